#include "KVXTypeCode.h"

#include <map>

#include "KVXInterface.h"
#include "ProcessWide.h"

namespace KVX {
namespace {

KVXTypeCode_24_8 lookUp(const KVXUUID& id, bool onlyIfKnown = false) {
  const ProcessWide<std::map<KVXUUID, KVXTypeCode_24_8>> codes;
  if (const auto known = codes->find(id); known != codes->end()) return known->second;
  if (onlyIfKnown) return {};
  return (*codes)[id] = KVXTypeCode_24_8(std::make_shared<const KVXUUID>(id));
}

}  // namespace

void getCachedTypeCodeInit_24_8(std::uint64_t low, std::uint64_t high, KVXTypeCode_24_8& holder) {
  holder = lookUp({low, high});
}

KVXTypeCode_24_8 getCachedTypeCode_24_8(const std::string& name, bool onlyIfKnown) {
  return lookUp(uuidOf(name), onlyIfKnown);
}

KVXTypeCode_24_8 getTC_KVX_KVXIService_24_8() { return lookUp(KVXIServiceInterface::kId); }
KVXTypeCode_24_8 getTC_KVX_KVXInt32_24_8() { return lookUp(uuidOf("KVX.KVXInt32")); }
KVXTypeCode_24_8 getTC_KVX_KVXInt64_24_8() { return lookUp(uuidOf("KVX.KVXInt64")); }
KVXTypeCode_24_8 getTC_KVX_KVXUInt64_24_8() { return lookUp(uuidOf("KVX.KVXUInt64")); }
KVXTypeCode_24_8 getTC_KVX_KVXReal64_24_8() { return lookUp(uuidOf("KVX.KVXReal64")); }
KVXTypeCode_24_8 getTC_KVX_KVXUInt64Sequence_24_8() { return lookUp(uuidOf("KVX.KVXUInt64Sequence")); }
KVXTypeCode_24_8 getTC_KVX_KVXUStringSequence_24_8() { return lookUp(uuidOf("KVX.KVXUStringSequence")); }

}  // namespace KVX
