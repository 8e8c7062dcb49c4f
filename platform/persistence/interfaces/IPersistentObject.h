// What all persistent objects can do. Every call answers with a result and gives its values through its last
// arguments. Finding nothing is a success with an empty value, unless a comment says otherwise. A deleted object
// stays allocated while it is referenced, and calls on it fail with `kObjectDeleted`. What lies below an object in
// the trash bin is in it too. Listings leave out objects in the trash bin, except instances, which are listed wherever
// they are.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "KVXResult.h"
#include "PersistenceTypes.h"

namespace KVX::PersistenceFW::CAEData {

/// Held until its last reference goes. A thread may take it again while it holds it.
class IScopedLockInterface : public Extends<KVXIServiceInterface, "KVX.PersistenceFW.CAEData.IScopedLock"> {};

/// Stands for one attribute name, for all objects and models, until the process ends.
class IAttributeDescriptorInterface
    : public Extends<KVXIServiceInterface, "KVX.PersistenceFW.CAEData.IAttributeDescriptor"> {
 public:
  virtual UnicodeString getName() = 0;
};

class IPersistentObjectInterface : public Extends<KVXIServiceInterface, "KVX.PersistenceFW.CAEData.IPersistentObject"> {
 public:
  virtual KVXResult_24_8 getTypeName(UnicodeString& typeName) = 0;
  /// The object-layer class recorded at creation; empty if the type name alone decides it.
  virtual KVXResult_24_8 getClassName(UnicodeString& className) = 0;
  virtual KVXResult_24_8 getName(UnicodeString& name) = 0;
  virtual KVXResult_24_8 setName(const UnicodeString& name) = 0;
  virtual KVXResult_24_8 getGUID(GUIDDATA& guid) = 0;
  /// Unique among the objects of this process.
  virtual KVXResult_24_8 getKey(std::uint64_t& key) = 0;
  virtual KVXResult_24_8 isSameObject(const PersistentObject& other, bool& same) = 0;

  virtual KVXResult_24_8 getModel(PersistentModel& model) = 0;
  virtual KVXResult_24_8 getParent(PersistentObject& parent) = 0;
  /// The object becomes the parent's last child. `asModification` gives it a new revision. A move into the trash bin
  /// or out of it tells the referrers as `setFlag` does; if one of them fails, the object is back in its old place.
  virtual KVXResult_24_8 setParent(const PersistentObject& parent, bool asModification) = 0;
  /// The instances, then the other children, each in the order they came: every instance, and the others that were
  /// not put in the trash bin themselves. Whether this object is in the trash bin makes no difference.
  virtual KVXResult_24_8 getChildren(IPersistentObjectSequence& children) = 0;
  /// As `getChildren`, with those in the trash bin: all that a deletion takes with it.
  virtual KVXResult_24_8 getEveryChild(IPersistentObjectSequence& children) = 0;
  /// Leaves the child alive, without a parent.
  virtual KVXResult_24_8 removeChild(const PersistentObject& child) = 0;
  /// Deletes the object with its children and its instances. The referrers of each are told first.
  virtual KVXResult_24_8 destroy() = 0;

  virtual KVXResult_24_8 getScopedLock(LockMode mode, ScopedLock& lock) = 0;
  /// Putting an object in the trash bin, or taking it out, sets or clears its own flag; setting it again does nothing.
  /// Where that changes whether the object is in the trash bin, it tells the referrers of it and of each object below
  /// it that was not put there itself, as `notifyReferrers` does: before the flag is set, or after it is cleared. A
  /// failed call leaves the flag, and what the referrers were told, as they were, and can be made again.
  /// `PutInTrashBin` cannot be set.
  virtual KVXResult_24_8 setFlag(PersistentFlag flag, bool value) = 0;
  /// `InTrashBin` reads true for an object below one in the trash bin too, `PutInTrashBin` only for one put there
  /// itself.
  virtual KVXResult_24_8 getFlag(PersistentFlag flag, bool& value) = 0;
  /// Makes sure that the object's data is in memory.
  virtual KVXResult_24_8 ensureLoaded() = 0;
  /// Gives the object a new revision.
  virtual KVXResult_24_8 markModified() = 0;
  /// The model's count of changes when this object last changed.
  virtual KVXResult_24_8 getRevision(std::uint64_t& revision) = 0;

  /// Records that `referrer` depends on this object; `kind` is the referrer's own number. References are counted.
  virtual KVXResult_24_8 addReferrer(const PersistentObject& referrer, std::uint64_t kind) = 0;
  /// Undoes one `addReferrer`, if there was one.
  virtual KVXResult_24_8 removeReferrer(const PersistentObject& referrer) = 0;
  /// Undoes every `addReferrer` of this kind.
  virtual KVXResult_24_8 forgetReferrer(const PersistentObject& referrer, std::uint64_t kind) = 0;
  virtual KVXResult_24_8 clearReferrers() = 0;
  virtual KVXResult_24_8 getReferrers(IPersistentObjectSequence& referrers) = 0;
  /// Tells each referrer, once for each kind, that this object goes away or comes back.
  virtual KVXResult_24_8 notifyReferrers(bool restored) = 0;

  virtual KVXResult_24_8 getAttributeDescriptor(const UnicodeString& name, AttributeDescriptor& descriptor) = 0;

  /// The object layer's wrapper, held until the object is deleted or its model closes. Neither call can fail.
  virtual KVXIServiceInterface* getProxy() = 0;
  virtual void setProxy(const KVXIService& proxy) = 0;
};

struct PersistentObjectPair {
  PersistentObject first;
  PersistentObject second;
};

/// Selects dynamic persistent objects. An empty field selects all.
struct DPOFilter {
  UnicodeString name{};
  /// The class that the objects were created as.
  UnicodeString typeName{};
  /// Attributes, and the values that they must have.
  KVXUStringSequence names{};
  KVXSequence<KVXAny_24_8> values{};
};

struct ObjectSpec {
  const UnicodeString& typeName;
  const UnicodeString& className;
  const UnicodeString& name;
};

class IContainerInterface : public Extends<IPersistentObjectInterface, "KVX.PersistenceFW.CAEData.IContainer"> {
 public:
  /// For the types that have no creating call of their own.
  virtual KVXResult_24_8 createObject(const ObjectSpec& spec, PersistentObject& created) = 0;
  /// A representation with attributes, which reports the given type name whatever that is.
  virtual KVXResult_24_8 createExtendedCore(const ObjectSpec& spec, PersistentObject& created) = 0;
  virtual KVXResult_24_8 getDynamicObjects(const DPOFilter& filter, IDynamicPersistentObjectSequence& objects) = 0;
  virtual KVXResult_24_8 deleteDynamicObject(const DynamicPersistentObject& object) = 0;
};

/// The number under which a write registers its object as a referrer. Without one, registrations are left alone.
using Registration = std::optional<std::uint64_t>;

/// An object with attributes, each of which holds a plain value or a list of references.
class IDynamicPersistentObjectInterface
    : public Extends<IContainerInterface, "KVX.PersistenceFW.CAEData.IDynamicPersistentObject"> {
 public:
  /// Those that have been written, in order.
  virtual KVXResult_24_8 getAttributeNames(KVXUStringSequence& names) = 0;
  virtual KVXResult_24_8 getValue(const AttributeDescriptor& attribute, KVXAny_24_8& value) = 0;
  virtual KVXResult_24_8 setValue(const AttributeDescriptor& attribute, KVXAny_24_8 value) = 0;
  /// Appends an array to an array of the same type, in time that does not depend on what is stored.
  virtual KVXResult_24_8 appendValues(const AttributeDescriptor& attribute, const KVXAny_24_8& values) = 0;

  /// A deleted object reads as an empty reference.
  virtual KVXResult_24_8 getReferences(const AttributeDescriptor& attribute, IPersistentObjectSequence& targets) = 0;
  /// A registering write first undoes the attribute's earlier registrations.
  virtual KVXResult_24_8 setReferences(const AttributeDescriptor& attribute, const IPersistentObjectSequence& targets,
                                       Registration registration) = 0;
  virtual KVXResult_24_8 appendReference(const AttributeDescriptor& attribute, const PersistentObject& target,
                                         Registration registration, std::uint64_t& index) = 0;
  /// Takes `target` out of every attribute.
  virtual KVXResult_24_8 dropReferencesTo(const PersistentObject& target) = 0;

  virtual KVXResult_24_8 setAttributeFlag(std::uint8_t number, bool value) = 0;
  virtual KVXResult_24_8 getAttributeFlag(std::uint8_t number, bool& value) = 0;
};

class IRepresentationInterface
    : public Extends<IDynamicPersistentObjectInterface, "KVX.PersistenceFW.CAEData.IRepresentation"> {};

struct BlobDescription {
  /// The blob's name, and the file that it was copied from.
  UnicodeString text1;
  UnicodeString text2;
  /// The size in bytes.
  std::uint64_t number1 = 0;
  /// The directory of the copy, and the copy's whole path.
  UnicodeString text3;
  UnicodeString text4;
  /// How many attributes hold the blob.
  std::uint64_t number2 = 0;
  std::string narrowText;
};

/// A file in the model's directory. Blob and file go when the last attribute that held the blob lets go of it.
class IBlobInterface : public Extends<IPersistentObjectInterface, "KVX.PersistenceFW.CAEData.IBlob"> {
 public:
  virtual KVXResult_24_8 getDescription(BlobDescription& description) = 0;
};

}  // namespace KVX::PersistenceFW::CAEData
