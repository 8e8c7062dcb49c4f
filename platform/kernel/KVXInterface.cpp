#include "KVXInterface.h"

#include <map>

#include "ProcessWide.h"

namespace KVX {

const KVXInterfaceInfo* internInterfaceInfo(std::string_view name) {
  const KVXUUID id = uuidOf(name);
  const ProcessWide<std::map<KVXUUID, KVXInterfaceInfo>> records;
  return &records->try_emplace(id, KVXInterfaceInfo{std::string(name), id}).first->second;
}

}  // namespace KVX
