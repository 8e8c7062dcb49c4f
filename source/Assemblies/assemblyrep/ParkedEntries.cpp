#include "assemblyrep/ParkedEntries.h"

#include <cstdint>
#include <limits>
#include <utility>

namespace KVX::DMO {

void ParkedEntries::beginGoing(std::uint64_t key) {
  const auto found = byFirst_.find(key);
  if (found == byFirst_.end()) return;
  Waiting& waiting = found->second;
  Ids behind(waiting.ids.begin() + static_cast<std::ptrdiff_t>(waiting.next), waiting.ids.end());
  behind.insert(behind.end(), waiting.behind.begin(), waiting.behind.end());
  waiting.ids.clear();
  waiting.next = 0;
  waiting.behind = std::move(behind);
}

void ParkedEntries::park(Pair pair) {
  const std::uint64_t id = nextId_++;
  byFirst_[pair.first.key].ids.push_back(id);
  bySecond_.emplace(pair.second.key, id);
  pairs_.emplace_hint(pairs_.end(), id, std::move(pair));
}

std::vector<ParkedEntries::Pair> ParkedEntries::takeAllOf(std::uint64_t key) {
  std::vector<std::uint64_t> ids;
  if (const auto found = byFirst_.find(key); found != byFirst_.end()) {
    for (std::uint64_t id = 0; found->second.front(id); found->second.popFront())
      if (const auto pair = pairs_.find(id); pair != pairs_.end() && pair->second.first.key == key) ids.push_back(id);
    byFirst_.erase(found);
  }
  // Ids grow as entries are parked, which is the order in which these wait.
  const auto from = bySecond_.lower_bound({key, 0});
  const auto to = bySecond_.upper_bound({key, std::numeric_limits<std::uint64_t>::max()});
  for (auto holding = from; holding != to; ++holding) ids.push_back(holding->second);
  bySecond_.erase(from, to);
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

void ParkedEntries::leave(std::uint64_t id, std::uint64_t secondKey) { bySecond_.erase({secondKey, id}); }

void ParkedEntries::swapSides(std::uint64_t id, Pair& pair) {
  leave(id, pair.second.key);
  std::swap(pair.first, pair.second);
  byFirst_[pair.first.key].pushBack(id);
  bySecond_.emplace(pair.second.key, id);
}

}  // namespace KVX::DMO
