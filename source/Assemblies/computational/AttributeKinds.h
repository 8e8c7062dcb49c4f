// The ways in which a published value is stored. A kind has `write`, `read` and `erase`, and a list also `append`.
// `Attribute` adds the set flag:
//
//   static inline const Attribute<Text> kPartName{Flag{0}, {u"PartName"}};
//   void setPartName(const UnicodeString& name) { kPartName.set(*this, name); }
#pragma once

#include <algorithm>
#include <cstdint>

#include "DMODynamicObject.h"
#include "computational/AttributeDescriptorCache.h"

namespace KVX::DMO::attributes {

using Owner = DMODynamicObject;

/// The number of an `AttributeSetFlag`. It records that a value was given; reading never asks for it.
struct Flag {
  std::uint8_t number;
};

/// A write that raises leaves the flag as it was.
template <class Kind>
struct Attribute {
  void set(Owner& owner, const auto&... values) const {
    kind.write(owner, values...);
    owner.setAttributeSetFlag(flag.number);
  }

  void add(Owner& owner, const auto&... values) const {
    kind.append(owner, values...);
    owner.setAttributeSetFlag(flag.number);
  }

  auto get(Owner& owner, auto&... outputs) const { return kind.read(owner, outputs...); }
  bool isSet(Owner& owner) const { return owner.checkAttributeSetFlag(flag.number); }

  void clear(Owner& owner) const {
    kind.erase(owner);
    owner.clearAttributeSetFlag(flag.number);
  }

  /// For references: puts back one that has returned, or takes out one that goes away. The kind's `restore` answers
  /// whether the attribute holds the reference then, and `dropLeavesEmpty` whether the flag goes. A notice about an
  /// object that the attribute no longer holds changes nothing.
  void update(Owner& owner, const PersistentObject& reference, bool restored) const {
    if (restored) {
      if (kind.restore(owner, reference, flag.number)) owner.setAttributeSetFlag(flag.number);
    } else if (kind.dropLeavesEmpty(owner, reference, flag.number)) {
      owner.clearAttributeSetFlag(flag.number);
    }
  }

  Flag flag;
  Kind kind;
};

template <class Value, auto Set, auto Get, auto Add = nullptr>
struct Plain {
  void write(Owner& owner, const Value& value) const { (owner.*Set)(cache.descriptorFor(owner), value); }
  Value read(Owner& owner) const { return (owner.*Get)(cache.descriptorFor(owner)); }
  void erase(Owner& owner) const { write(owner, Value()); }
  void append(Owner& owner, auto element) const { (owner.*Add)(cache.descriptorFor(owner), element); }

  AttributeDescriptorCache cache;
};

using Text = Plain<UnicodeString, &Owner::setUStringAttributeV2, &Owner::getUStringAttributeV2>;
using Int32 = Plain<std::int32_t, &Owner::setInt32AttributeV2, &Owner::getInt32AttributeV2>;
using UInt64 = Plain<std::uint64_t, &Owner::setUInt64AttributeV2, &Owner::getUInt64AttributeV2>;
using Switch = Plain<bool, &Owner::setBoolAttributeV2, &Owner::getBoolAttributeV2>;
using Float = Plain<FloatValue, &Owner::setFloatValueAttributeV2, &Owner::getFloatValueAttributeV2>;
using Int32List = Plain<Int32Array, &Owner::setInt32DynamicArrayAttributeV2, &Owner::getInt32DynamicArrayAttributeV2,
                        &Owner::addInt32DynamicArrayAttributeV2>;
using Int64List = Plain<Int64Array, &Owner::setInt64DynamicArrayAttributeV2, &Owner::getInt64DynamicArrayAttributeV2,
                        &Owner::addInt64DynamicArrayAttributeV2>;
using UInt64List = Plain<UInt64Array, &Owner::setUInt64DynamicArrayAttributeV2,
                         &Owner::getUInt64DynamicArrayAttributeV2, &Owner::addUInt64DynamicArrayAttributeV2>;
using Real64List = Plain<Real64Array, &Owner::setReal64DynamicArrayAttributeV2,
                         &Owner::getReal64DynamicArrayAttributeV2, &Owner::addReal64DynamicArrayAttributeV2>;

/// GUIDs, which can also be read and written as the 64-bit words that they are stored in.
struct GuidList {
  void write(Owner& owner, const GUIDSequence& guids) const {
    owner.setGUIDAttributeValuesV2(cache.descriptorFor(owner), guids);
  }
  void write(Owner& owner, const UInt64Array& words) const {
    owner.setUInt64DynamicArrayAttributeV2(cache.descriptorFor(owner), words);
  }
  GUIDSequence read(Owner& owner) const { return owner.getGUIDAttributeValuesV2(cache.descriptorFor(owner)); }
  UInt64Array readWords(Owner& owner) const {
    return owner.getUInt64DynamicArrayAttributeV2(cache.descriptorFor(owner));
  }
  GUIDSequence readWorkingSet(Owner& owner) const {
    return owner.getWorkingSetGUIDAttributeValuesV2(cache.descriptorFor(owner));
  }
  void erase(Owner& owner) const { write(owner, UInt64Array()); }
  void append(Owner& owner, const GUIDDATA& guid) const {
    owner.addGUIDAttributeValueV2(cache.descriptorFor(owner), guid);
  }

  AttributeDescriptorCache cache;
};

struct SingleGuid {
  void write(Owner& owner, const GUIDDATA& guid) const { list.write(owner, GUIDSequence{guid}); }
  void erase(Owner& owner) const { list.erase(owner); }
  GUIDDATA read(Owner& owner) const {
    const GUIDSequence guids = list.read(owner);
    return guids.empty() ? GUIDDATA() : guids[0];
  }

  GuidList list;
};

/// Whether the object layer is to report, under which number, that a target goes away or comes back.
struct Tracking {
  bool tracked = false;
  std::uint64_t number = 0;
};

constexpr Tracking trackedAs(std::uint64_t number) { return {true, number}; }

/// A reference to one object, which is written and read as a wrapper or as a persistent object.
struct Reference {
  void write(Owner& owner, const ObjectPtr& target) const {
    owner.setDMOInfAttributeV2(cache.descriptorFor(owner), target, tracking.tracked, tracking.number);
  }
  ObjectPtr read(Owner& owner) const { return owner.getDMOInfAttributeV2(cache.descriptorFor(owner)); }
  void erase(Owner& owner) const { write(owner, {}); }

  /// A write that is tracked unregisters the target that it replaces, so every notice is about the one held.
  bool restore(Owner& owner, const PersistentObject& target, std::uint64_t number) const {
    owner.setPFWInfAttributeV2(cache.descriptorFor(owner), target, false, number);
    return true;
  }
  bool dropLeavesEmpty(Owner& owner, const PersistentObject& /*target*/, std::uint64_t number) const {
    return restore(owner, {}, number);
  }

  AttributeDescriptorCache cache;
  Tracking tracking{};
};

/// A blob, which is copied from a file or shared with another object. The tracking applies to the second.
struct Blob {
  void write(Owner& owner, const UnicodeString& file) const {
    owner.setExternalBlobAttribute(cache.name(), file, false, 0);
  }
  void write(Owner& owner, const PersistentObject& blob) const {
    owner.setPFWInfAttributeV2(cache.descriptorFor(owner), blob, tracking.tracked, tracking.number);
  }
  PersistentBlob read(Owner& owner) const {
    return PersistentBlob(owner.getPFWInfAttributeV2(cache.descriptorFor(owner)));
  }
  void erase(Owner& owner) const { write(owner, UnicodeString()); }

  bool holds(Owner& owner, const PersistentObject& target) const {
    return owner.getPFWInfAttributeV2(cache.descriptorFor(owner)) == target;
  }
  /// A blob stays held while it is away, so that its file is kept for its return: only the flag follows it.
  bool restore(Owner& owner, const PersistentObject& target, std::uint64_t /*number*/) const {
    return holds(owner, target);
  }
  bool dropLeavesEmpty(Owner& owner, const PersistentObject& target, std::uint64_t /*number*/) const {
    return holds(owner, target);
  }

  AttributeDescriptorCache cache;
  Tracking tracking{};
};

inline PersistentObject persistentObjectOf(const ObjectPtr& object) {
  return object ? object->getDynObject() : nullptr;
}

template <class Interface>
void setObjectArrayAttribute(Owner& owner, const AttributeDescriptor& attribute,
                             const KVXSequence<KVXSmartPointer<Interface>>& objects, Tracking tracking) {
  const IPODynamicArray targets(transformed(objects, persistentObjectOf));
  owner.setPOInfDynamicArrayAttributeV2(attribute, targets, tracking.tracked, tracking.number);
}

/// Returns the new element's index.
template <class Interface>
std::uint64_t addObjectToArrayAttribute(Owner& owner, const AttributeDescriptor& attribute,
                                        const KVXSmartPointer<Interface>& object, Tracking tracking) {
  return owner.addPOInfDynamicArrayAttributeV2(attribute, persistentObjectOf(object), tracking.tracked,
                                               tracking.number);
}

/// Leaves out empty references.
template <class Interface>
KVXSequence<KVXSmartPointer<Interface>> getObjectArrayAttribute(Owner& owner, const AttributeDescriptor& attribute) {
  KVXSequence<KVXSmartPointer<Interface>> objects;
  for (const PersistentObject& target : owner.getPOInfDynamicArrayAttributeV2(attribute))
    if (target) objects.push_back(owner.wrapAnyObject<Interface>(target));
  return objects;
}

/// References to objects with one interface.
template <class Interface>
struct ObjectList {
  using Pointer = KVXSmartPointer<Interface>;

  void write(Owner& owner, const KVXSequence<Pointer>& objects) const {
    setObjectArrayAttribute(owner, cache.descriptorFor(owner), objects, tracking);
  }
  KVXSequence<Pointer> read(Owner& owner) const {
    return getObjectArrayAttribute<Interface>(owner, cache.descriptorFor(owner));
  }
  void erase(Owner& owner) const { write(owner, {}); }
  void append(Owner& owner, const Pointer& object) const {
    addObjectToArrayAttribute(owner, cache.descriptorFor(owner), object, tracking);
  }

  /// Adds `target` only if it is missing, so that a restore made again, or after the list was set anew, adds nothing.
  bool restore(Owner& owner, const PersistentObject& target, std::uint64_t number) const {
    const AttributeDescriptor& attribute = cache.descriptorFor(owner);
    const IPODynamicArray held = owner.getPOInfDynamicArrayAttributeV2(attribute);
    if (std::ranges::find(held, target) == held.end())
      owner.addPOInfDynamicArrayAttributeV2(attribute, target, false, number);
    return true;
  }
  bool dropLeavesEmpty(Owner& owner, const PersistentObject& target, std::uint64_t /*number*/) const {
    bool nowEmpty = false;
    owner.removePFWDynamicArrayReferenceV2(cache.descriptorFor(owner), target, nowEmpty, false);
    return nowEmpty;
  }

  AttributeDescriptorCache cache;
  Tracking tracking{};
};

}  // namespace KVX::DMO::attributes
