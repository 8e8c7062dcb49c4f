/*
 * Finds an object's added interfaces in a map from interface id to extension. On a miss it asks
 * `getAggregatedInterface` for an extension and remembers it under each interface listed.
 */
#include "KVXServiceAggregates.h"

#include <map>

namespace KVX {

struct KVXServiceAggregates_24_8::Extensions {
  std::string context;
  std::map<KVXUUID, KVXIService> byInterface;
};

// Defined here because the `unique_ptr` needs the complete `Extensions` to destroy it.
KVXServiceAggregates_24_8::KVXServiceAggregates_24_8() = default;
KVXServiceAggregates_24_8::~KVXServiceAggregates_24_8() = default;

std::int32_t KVXServiceAggregates_24_8::getInterface(const KVXUUID& id, void** out, KVXIServiceInterface& tie) {
  if (!extensions_ || !extensions_->byInterface.contains(id)) {
    static const std::string kNoContext;
    KVXIService extension(&tie);
    auto type = AggregationType::None;
    KVXUUIDSequence interfaces;
    const KVXResult_24_8 result =
        getAggregatedInterface(id, extensions_ ? extensions_->context : kNoContext, extension, type, interfaces);
    if (result.failed()) {
      // A failure is not remembered, so the next request for this id asks again.
      if (result.getCode() != kNoSuchExtension) reportAggregationError(result);
      return kNoSuchInterface;
    }
    // Covers a list that omits `id`, which the final `at(id)` needs. `emplace` leaves interfaces
    // already mapped to an earlier extension unchanged.
    interfaces.push_back(id);
    for (const KVXUUID& added : interfaces) extensions().byInterface.emplace(added, extension);
  }
  return extensions_->byInterface.at(id)->getInterface(id, out);
}

void KVXServiceAggregates_24_8::setAggregationContext(std::string context) {
  extensions().context = std::move(context);
}

KVXServiceAggregates_24_8::Extensions& KVXServiceAggregates_24_8::extensions() {
  if (!extensions_) extensions_ = std::make_unique<Extensions>();
  return *extensions_;
}

}  // namespace KVX
