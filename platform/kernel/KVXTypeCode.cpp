#include "KVXTypeCode.h"

#include <atomic>
#include <map>

#include "KVXInterface.h"
#include "ProcessWide.h"

namespace KVX {
namespace {

class TypeDescription final : public KVXTypeCodeObject {
 public:
  explicit TypeDescription(const KVXUUID& id) : id_(id) {}

  bool isValid() const override { return id_ != KVXUUID{}; }
  KVXUUID getId() const override { return id_; }
  void addTypeReference() override { count_.fetch_add(1, std::memory_order_relaxed); }
  void releaseTypeReference() override {
    if (count_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }

 private:
  ~TypeDescription() = default;

  KVXUUID id_;
  std::atomic<std::int32_t> count_ = 0;
};

KVXTypeCode_24_8 lookUp(const KVXUUID& id, bool onlyIfKnown = false) {
  const ProcessWide<std::map<KVXUUID, KVXTypeCode_24_8>> codes;
  if (const auto known = codes->find(id); known != codes->end()) return known->second;
  if (onlyIfKnown) return {};
  return (*codes)[id] = KVXTypeCode_24_8(new TypeDescription(id));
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
