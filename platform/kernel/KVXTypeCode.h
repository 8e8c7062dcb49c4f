#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "KVXUUID.h"
#include "KernelExport.h"

namespace KVX {

/// The description of one type. The kernel makes one for each type, and counts the handles to it.
class KVXTypeCodeObject {
 public:
  /// Whether it describes a type.
  virtual bool isValid() const = 0;
  virtual KVXUUID getId() const = 0;
  virtual void addTypeReference() = 0;
  /// The kernel frees the object with its last reference.
  virtual void releaseTypeReference() = 0;

 protected:
  ~KVXTypeCodeObject() = default;
};

/// A counted handle to the description of a type, one pointer wide; it may be empty.
class KVXTypeCode_24_8 {
 public:
  KVXTypeCode_24_8() = default;
  /// Adds a reference to `object`, which may be null.
  explicit KVXTypeCode_24_8(KVXTypeCodeObject* object) : object_(object) {
    if (object_) object_->addTypeReference();
  }
  KVXTypeCode_24_8(const KVXTypeCode_24_8& other) : KVXTypeCode_24_8(other.object_) {}
  KVXTypeCode_24_8(KVXTypeCode_24_8&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  KVXTypeCode_24_8& operator=(KVXTypeCode_24_8 other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~KVXTypeCode_24_8() {
    if (object_) object_->releaseTypeReference();
  }

  /// Whether the handle describes a type.
  bool isValid() const { return object_ && object_->isValid(); }
  KVXUUID getId() const { return object_ ? object_->getId() : KVXUUID{}; }
  KVXTypeCodeObject* get() const { return object_; }

  /// A type has one description.
  friend bool operator==(const KVXTypeCode_24_8& left, const KVXTypeCode_24_8& right) {
    return left.object_ == right.object_;
  }

 private:
  KVXTypeCodeObject* object_ = nullptr;
};

/// Fills `holder` with the code of the type that has this identifier.
KVX_KERNEL_API void getCachedTypeCodeInit_24_8(std::uint64_t low, std::uint64_t high, KVXTypeCode_24_8& holder);

/// The code of the type that has this dotted name. With `onlyIfKnown`, a type never asked for gives an empty handle.
KVX_KERNEL_API KVXTypeCode_24_8 getCachedTypeCode_24_8(const std::string& name, bool onlyIfKnown);

KVX_KERNEL_API KVXTypeCode_24_8 getTC_KVX_KVXIService_24_8();
KVX_KERNEL_API KVXTypeCode_24_8 getTC_KVX_KVXInt32_24_8();
KVX_KERNEL_API KVXTypeCode_24_8 getTC_KVX_KVXInt64_24_8();
KVX_KERNEL_API KVXTypeCode_24_8 getTC_KVX_KVXUInt64_24_8();
KVX_KERNEL_API KVXTypeCode_24_8 getTC_KVX_KVXReal64_24_8();
KVX_KERNEL_API KVXTypeCode_24_8 getTC_KVX_KVXUInt64Sequence_24_8();
KVX_KERNEL_API KVXTypeCode_24_8 getTC_KVX_KVXUStringSequence_24_8();

}  // namespace KVX
