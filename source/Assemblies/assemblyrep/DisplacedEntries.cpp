#include "assemblyrep/DisplacedEntries.h"

#include <utility>

namespace KVX::DMO {

void DisplacedEntries::putInFront(std::vector<Keyed> entries) {
  for (std::size_t i = next_; i < slots_.size(); ++i)
    if (std::optional<StoredEntry>& slot = slots_[i].entry)
      entries.push_back({slots_[i].instanceKey, std::move(*slot)});
  *this = {};
  count_ = entries.size();
  slots_.reserve(entries.size());
  byInstance_.reserve(entries.size());
  for (auto& [instanceKey, entry] : entries) {
    byInstance_.emplace(instanceKey, slots_.size());
    slots_.push_back({instanceKey, std::move(entry)});
  }
}

std::vector<StoredEntry> DisplacedEntries::release() {
  std::vector<StoredEntry> entries;
  for (std::size_t i = next_; i < slots_.size(); ++i)
    if (std::optional<StoredEntry>& slot = slots_[i].entry) entries.push_back(std::move(*slot));
  *this = {};
  return entries;
}

}  // namespace KVX::DMO
