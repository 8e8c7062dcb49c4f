#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "KVXUUID.h"
#include "KernelExport.h"

namespace KVX {

/// A counted handle to the description of a type; it may be empty. There is one description for each type.
class KVXTypeCode_24_8 {
 public:
  KVXTypeCode_24_8() = default;
  explicit KVXTypeCode_24_8(std::shared_ptr<const KVXUUID> description) : description_(std::move(description)) {}

  /// Whether the handle describes a type.
  bool isValid() const { return getId() != KVXUUID{}; }
  KVXUUID getId() const { return description_ ? *description_ : KVXUUID{}; }

  friend bool operator==(const KVXTypeCode_24_8&, const KVXTypeCode_24_8&) = default;

 private:
  std::shared_ptr<const KVXUUID> description_;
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
