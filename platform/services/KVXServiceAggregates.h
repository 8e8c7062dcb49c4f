#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "KVXServiceInterfaces.h"

namespace KVX {

enum class AggregationType : std::int32_t { None, Extension };

/// The part of a tie through which other components add interfaces to an object. An extension is made when one of
/// its interfaces is first asked for, and lives as long as the tie.
class KVX_KERNEL_API KVXServiceAggregates_24_8 : public KVXIServiceInterface {
 public:
  KVXServiceAggregates_24_8();
  virtual ~KVXServiceAggregates_24_8();

  /// Replaces `service`, the tie, with a new extension that has the interface `id`, and lists all the interfaces
  /// that it adds. Fails with `kNoSuchExtension` if nobody offers one.
  virtual KVXResult_24_8 getAggregatedInterface(const KVXUUID& id, const std::string& context, KVXIService& service,
                                                AggregationType& type, KVXUUIDSequence& interfaces) = 0;
  /// Told of every other failure of `getAggregatedInterface`.
  virtual void reportAggregationError(const KVXResult_24_8& error) = 0;

  using KVXIServiceInterface::getInterface;
  /// Looks for an extension with the interface `id` for the object that `tie` publishes.
  std::int32_t getInterface(const KVXUUID& id, void** out, KVXIServiceInterface& tie);
  void setAggregationContext(std::string context);

 private:
  struct Extensions;
  Extensions& extensions();

  std::unique_ptr<Extensions> extensions_;
};

}  // namespace KVX
