/*
 * Gives a dynamic object its attributes: Dynamic is the interface side and Attributes the storage
 * behind it. Reads go through the base's call and writes through its change, and an empty
 * descriptor is turned away before the storage is reached. References are tracked twice, as
 * targets now held and as registrations with their targets, and the two may differ. When the node
 * is deleted, dropContents() clears the storage and gives both back.
 */
#pragma once

#include <bitset>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Stored.h"

namespace KVX::PersistenceFW::Memory {

/// The attributes of one dynamic object.
class Attributes {
 public:
  // Only the reference is stored here, so the owner may still be under construction, as it is when
  // Dynamic passes itself.
  explicit Attributes(Node& owner) : owner_(owner) {}

  KVXUStringSequence names() const;
  KVXAny_24_8 value(const AttributeDescriptor& attribute) const;
  void setValue(const AttributeDescriptor& attribute, KVXAny_24_8 value) {
    slots_[attribute.get()].value = std::move(value);
  }
  KVXResult_24_8 appendValues(const AttributeDescriptor& attribute, const KVXAny_24_8& values);

  IPersistentObjectSequence references(const AttributeDescriptor& attribute) const;
  KVXResult_24_8 setReferences(const AttributeDescriptor& attribute, const IPersistentObjectSequence& targets,
                               Registration registration);
  KVXResult_24_8 appendReference(const AttributeDescriptor& attribute, const PersistentObject& target,
                                 Registration registration, std::uint64_t& index);
  void dropReferencesTo(const PersistentObject& target);
  void clear();

 private:
  // What has to be uncounted later: the target, and the number under which the owner was counted
  // as its referrer.
  struct Registered {
    PersistentObject target;
    std::uint64_t number;
  };

  // Comes into being at the first write. The value and the targets are independent, so setting one
  // leaves the other.
  struct Slot {
    KVXAny_24_8 value;
    std::vector<PersistentObject> targets;
    /// May name objects that `targets` no longer does: one in the trash bin is taken out, but is to come back.
    std::vector<Registered> registered;
  };

  void hold(Slot& slot, const PersistentObject& target, Registration registration);
  static void letGo(const PersistentObject& target);
  void unregister(Slot& slot);

  Node& owner_;
  // The key is a bare pointer that holds no reference. Node::descriptorOf() gives one descriptor
  // for each name, which lets the address stand for the name.
  std::unordered_map<IAttributeDescriptorInterface*, Slot> slots_;
};

template <class Interface>
class Dynamic : public Container<Interface> {
 public:
  using Container<Interface>::Container;

  KVXResult_24_8 getAttributeNames(KVXUStringSequence& names) final {
    return this->call([&] { names = attributes_.names(); });
  }
  KVXResult_24_8 getValue(const AttributeDescriptor& attribute, KVXAny_24_8& value) final {
    return attribute ? this->call([&] { value = attributes_.value(attribute); }) : noDescriptor();
  }
  KVXResult_24_8 setValue(const AttributeDescriptor& attribute, KVXAny_24_8 value) final {
    // The value is moved inside the body, so it is consumed only if the body runs.
    return write(attribute, [&] { attributes_.setValue(attribute, std::move(value)); });
  }
  KVXResult_24_8 appendValues(const AttributeDescriptor& attribute, const KVXAny_24_8& values) final {
    return write(attribute, [&] { return attributes_.appendValues(attribute, values); });
  }

  KVXResult_24_8 getReferences(const AttributeDescriptor& attribute, IPersistentObjectSequence& targets) final {
    return attribute ? this->call([&] { targets = attributes_.references(attribute); }) : noDescriptor();
  }
  KVXResult_24_8 setReferences(const AttributeDescriptor& attribute, const IPersistentObjectSequence& targets,
                               Registration registration) final {
    return write(attribute, [&] { return attributes_.setReferences(attribute, targets, registration); });
  }
  KVXResult_24_8 appendReference(const AttributeDescriptor& attribute, const PersistentObject& target,
                                 Registration registration, std::uint64_t& index) final {
    return write(attribute, [&] { return attributes_.appendReference(attribute, target, registration, index); });
  }
  KVXResult_24_8 dropReferencesTo(const PersistentObject& target) final {
    return this->change([&] { attributes_.dropReferencesTo(target); });
  }

  KVXResult_24_8 setAttributeFlag(std::uint8_t number, bool value) final {
    // The number has eight bits, so 0 to 255 all fall within the 256 flags without a range check.
    return this->change([&] { attributeFlags_[number] = value; });
  }
  KVXResult_24_8 getAttributeFlag(std::uint8_t number, bool& value) final {
    return this->call([&] { value = attributeFlags_[number]; });
  }

 protected:
  // Node::finish() calls this once the node has left its store, so the targets can match this
  // owner only by address while its registrations are taken back.
  void dropContents() override { attributes_.clear(); }

 private:
  KVXResult_24_8 noDescriptor() {
    return this->call([] { return KVXResult_24_8(kBadArgument, "The attribute's descriptor is empty."); });
  }

  template <class Body>
  KVXResult_24_8 write(const AttributeDescriptor& attribute, Body body) {
    return attribute ? this->change(body) : noDescriptor();
  }

  // Compares by position, and sequences of unequal length do not match. Two empty ones do, so a
  // filter without attributes excludes nothing. An attribute that was never written counts as an
  // empty value.
  bool hasValues(const KVXUStringSequence& names, const KVXSequence<KVXAny_24_8>& values) final {
    return std::ranges::equal(names, values, [&](const UnicodeString& name, const KVXAny_24_8& value) {
      return attributes_.value(Node::descriptorOf(name)) == value;
    });
  }

  Attributes attributes_{*this};
  std::bitset<256> attributeFlags_;
};

}  // namespace KVX::PersistenceFW::Memory
