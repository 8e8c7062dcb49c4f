#include "assemblyrep/ParkedEntries.h"

#include <algorithm>
#include <utility>

namespace KVX::DMO {

void ParkedEntries::beginGoing(std::uint64_t key) {
  const auto found = byFirst_.find(key);
  if (found == byFirst_.end()) return;
  Waiting& waiting = found->second;
  std::vector<std::uint64_t> behind(waiting.ids.begin() + static_cast<std::ptrdiff_t>(waiting.next), waiting.ids.end());
  behind.insert(behind.end(), waiting.behind.begin(), waiting.behind.end());
  waiting = {{}, 0, std::move(behind)};
}

void ParkedEntries::park(const Pair& pair) {
  const std::uint64_t id = nextId_++;
  byFirst_[pair.first.key].ids.push_back(id);
  bySecond_[pair.second.key].insert(id);
  pairs_.emplace(id, pair);
}

std::vector<ParkedEntries::Pair> ParkedEntries::takeAllOf(std::uint64_t key) {
  std::vector<std::uint64_t> ids;
  if (const auto found = byFirst_.find(key); found != byFirst_.end()) {
    for (std::uint64_t id = 0; found->second.front(id); found->second.popFront())
      if (const auto pair = pairs_.find(id); pair != pairs_.end() && pair->second.first.key == key) ids.push_back(id);
    byFirst_.erase(found);
  }
  if (const auto holding = bySecond_.find(key); holding != bySecond_.end()) {
    // Ids grow as entries are parked, which is the order in which these wait.
    const std::size_t fromFirst = ids.size();
    ids.insert(ids.end(), holding->second.begin(), holding->second.end());
    std::sort(ids.begin() + static_cast<std::ptrdiff_t>(fromFirst), ids.end());
    bySecond_.erase(holding);
  }
  std::vector<Pair> taken;
  taken.reserve(ids.size());
  for (const std::uint64_t id : ids) {
    const auto pair = pairs_.find(id);
    if (pair->second.first.key == key) leave(id, pair->second.second.key);
    taken.push_back(std::move(pair->second));
    pairs_.erase(pair);
  }
  return taken;
}

void ParkedEntries::leave(std::uint64_t id, std::uint64_t secondKey) {
  const auto holding = bySecond_.find(secondKey);
  if (holding == bySecond_.end()) return;
  holding->second.erase(id);
  if (holding->second.empty()) bySecond_.erase(holding);
}

void ParkedEntries::swapSides(std::uint64_t id, Pair& pair) {
  leave(id, pair.second.key);
  std::swap(pair.first, pair.second);
  byFirst_[pair.first.key].pushBack(id);
  bySecond_[pair.second.key].insert(id);
}

}  // namespace KVX::DMO
