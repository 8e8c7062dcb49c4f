#pragma once

#include <cstdint>

#include "DMOObject.h"

namespace KVX::DMO {

/// The base of objects whose state is the attributes of a dynamic persistent object.
///
/// An attribute that was never written reads as empty or zero, and an empty array as a null handle; one that holds
/// another type than is asked for raises. Arrays are copied on the way in and on the way out.
class DMO_BASE_API DMODynamicObject : public DMOObject {
  using Attribute = const AttributeDescriptor&;

 public:
  DMODynamicObject(KVXIServiceAccess* access, const ManagerPtr& manager, const DynamicPersistentObject& object,
                   ConstructOption option, bool stampWhenCreated, bool isCore);

  bool isDynamicObject() { return true; }
  PersistentContainer getContainer();

  // Attributes by name.

  void setAttribute(const UnicodeString& attribute, const KVXAny_24_8& value);
  KVXAny_24_8 getAttribute(const UnicodeString& attribute);
  void setVariableArrayAttribute(const UnicodeString& attribute, const KVXAny_24_8& values);
  KVXAny_24_8 getVariableArrayAttribute(const UnicodeString& attribute);
  void printAttributes() { printAttributes2(0); }
  void printAttributes2(std::int32_t indent);

  // Set flags.

  void setAttributeSetFlag(std::uint8_t number);
  void clearAttributeSetFlag(std::uint8_t number);
  bool checkAttributeSetFlag(std::uint8_t number);

  // Single values.

  void setUStringAttributeV2(Attribute attribute, const UnicodeString& value);
  UnicodeString getUStringAttributeV2(Attribute attribute);
  void setInt32AttributeV2(Attribute attribute, std::int32_t value);
  std::int32_t getInt32AttributeV2(Attribute attribute);
  void setUInt64AttributeV2(Attribute attribute, std::uint64_t value);
  std::uint64_t getUInt64AttributeV2(Attribute attribute);
  void setBoolAttributeV2(Attribute attribute, bool value);
  bool getBoolAttributeV2(Attribute attribute);
  void setFloatValueAttributeV2(Attribute attribute, FloatValue value);
  FloatValue getFloatValueAttributeV2(Attribute attribute);

  // Arrays of numbers.

  void setInt32DynamicArrayAttributeV2(Attribute attribute, const Int32Array& values);
  Int32Array getInt32DynamicArrayAttributeV2(Attribute attribute);
  void addInt32DynamicArrayAttributeV2(Attribute attribute, std::int32_t value);
  void setInt64DynamicArrayAttributeV2(Attribute attribute, const Int64Array& values);
  Int64Array getInt64DynamicArrayAttributeV2(Attribute attribute);
  void addInt64DynamicArrayAttributeV2(Attribute attribute, std::int64_t value);
  void setUInt64DynamicArrayAttributeV2(Attribute attribute, const UInt64Array& values);
  UInt64Array getUInt64DynamicArrayAttributeV2(Attribute attribute);
  void addUInt64DynamicArrayAttributeV2(Attribute attribute, std::uint64_t value);
  void setReal64DynamicArrayAttributeV2(Attribute attribute, const Real64Array& values);
  Real64Array getReal64DynamicArrayAttributeV2(Attribute attribute);
  void addReal64DynamicArrayAttributeV2(Attribute attribute, double value);

  // GUIDs, stored as an unsigned 64-bit array with two words for each.

  void setGUIDAttributeValuesV2(Attribute attribute, const GUIDSequence& guids);
  GUIDSequence getGUIDAttributeValuesV2(Attribute attribute);
  void addGUIDAttributeValueV2(Attribute attribute, const GUIDDATA& guid);
  /// Each GUID whose object is linked to one of the working set is replaced by that one's.
  GUIDSequence getWorkingSetGUIDAttributeValuesV2(Attribute attribute);

  // References. With `track`, the object's `updateReference` is called with `number` when a target goes away or comes
  // back, and no longer for the targets that the write replaces. Without it, that stays as it was.

  void setPFWInfAttributeV2(Attribute attribute, const PersistentObject& target, bool track, std::uint64_t number);
  PersistentObject getPFWInfAttributeV2(Attribute attribute);
  void setDMOInfAttributeV2(Attribute attribute, const ObjectPtr& target, bool track, std::uint64_t number);
  ObjectPtr getDMOInfAttributeV2(Attribute attribute);
  void setPOInfDynamicArrayAttributeV2(Attribute attribute, const IPODynamicArray& targets, bool track,
                                       std::uint64_t number);
  IPODynamicArray getPOInfDynamicArrayAttributeV2(Attribute attribute);
  /// Returns the new element's index.
  std::uint64_t addPOInfDynamicArrayAttributeV2(Attribute attribute, const PersistentObject& target, bool track,
                                                std::uint64_t number);
  /// Returns the indices that `target` had. With `untrack` it is also no longer reported when it comes back.
  KVXUInt64Sequence removePFWDynamicArrayReferenceV2(Attribute attribute, const PersistentObject& target,
                                                     bool& nowEmpty, bool untrack);

  // External blobs. A missing file raises and changes nothing.

  void setExternalBlobAttribute(const UnicodeString& attribute, const UnicodeString& file, bool track = false,
                                std::uint64_t number = 0);
  void setExternalBlobAttributeNamed(const UnicodeString& attribute, const UnicodeString& file,
                                     const UnicodeString& blobName, bool track = false, std::uint64_t number = 0);
  void setExternalBlobSequenceAttribute(const UnicodeString& attribute, const KVXUStringSequence& files);
  void setExternalBlobSequenceAttributeNamed(const UnicodeString& attribute, const KVXUStringSequence& files,
                                             const KVXUStringSequence& blobNames);
  void addExternalBlobSequenceAttribute(const UnicodeString& attribute, const UnicodeString& file);
  void addExternalBlobSequenceAttributeNamed(const UnicodeString& attribute, const UnicodeString& file,
                                             const UnicodeString& blobName);
  /// Lets go of the blob; its file is deleted if no other object holds it.
  void removeExternalBlobFile(const PersistentBlob& blob);

  // A list of texts as one text with offsets and lengths, in UTF-16 code units.

  static void seq2UStringAttributes(const KVXUStringSequence& list, UnicodeString& text, Int32Array& offsets,
                                    Int32Array& lengths);
  /// Raises if the offsets and lengths do not fit each other or the text.
  static KVXUStringSequence UStringAttributes2Seq(const UnicodeString& text, const Int32Array& offsets,
                                                  const Int32Array& lengths);

 private:
  IDynamicPersistentObjectInterface& stored() const;
  AttributeDescriptor descriptorOf(const UnicodeString& attribute) const;
  PersistentBlob createBlob(const UnicodeString& file, const UnicodeString& blobName) const;
};

/// A dynamic object that also counts as a core object, and so can stand as a representation.
class DMO_BASE_API DMOExtendedCoreObject : public DMODynamicObject {
 public:
  DMOExtendedCoreObject(KVXIServiceAccess* access, const ManagerPtr& manager, const DynamicPersistentObject& object,
                        ConstructOption option, bool stampWhenCreated);
};

}  // namespace KVX::DMO
