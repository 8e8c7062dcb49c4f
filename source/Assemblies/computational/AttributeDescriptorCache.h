#pragma once

#include <atomic>
#include <mutex>
#include <utility>

#include "DMODynamicObject.h"

namespace KVX::DMO {

/// An attribute's name, and its descriptor once a lookup has succeeded. Shared by all objects of a class, on all
/// threads, until the library is unloaded.
class AttributeDescriptorCache {
 public:
  AttributeDescriptorCache(UnicodeString name) : name_(std::move(name)) {}
  AttributeDescriptorCache(const char16_t* name) : name_(name) {}

  const UnicodeString& name() const { return name_; }

  /// Empty if the lookup fails; the next call then tries again.
  const AttributeDescriptor& descriptorFor(const DMODynamicObject& object) const {
    if (filled_.load(std::memory_order_acquire)) return descriptor_;
    static const AttributeDescriptor kNone;

    const std::lock_guard lock(filling_);
    if (!descriptor_) ignore(object.getObject()->getAttributeDescriptor(name_, descriptor_));
    if (!descriptor_) return kNone;
    filled_.store(true, std::memory_order_release);
    return descriptor_;
  }

 private:
  UnicodeString name_;
  mutable std::mutex filling_;
  mutable std::atomic<bool> filled_ = false;
  mutable AttributeDescriptor descriptor_;
};

}  // namespace KVX::DMO
