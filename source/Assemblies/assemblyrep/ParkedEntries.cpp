/*
 * Keeps each parked entry once, in `pairs_`, under an id that grows with parking, while the two
 * indexes by key hold only ids. An id in an index may be out of date, so readers check it against
 * `pairs_` before they use it. `beginGoing` has to run before the `park` calls of the same going,
 * or the new entries would queue after the old ones.
 */
#include "assemblyrep/ParkedEntries.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace KVX::DMO {

// Moves what is still unread to `behind`, so that newly parked ids, which go to `ids`, are read
// first. With `ids` {4, 5, 6}, `next` 1 and `behind` {7}, `behind` becomes {5, 6, 7}; parking 8
// then gives the order 8, 5, 6, 7.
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

void ParkedEntries::park(Pair&& pair) {
  const std::uint64_t id = nextId_++;
  byFirst_[pair.first.key].ids.push_back(id);
  hold(id, pair.second.key);
  pairs_.try_emplace(id, std::move(pair));
}

std::vector<ParkedEntries::Pair> ParkedEntries::takeAllOf(std::uint64_t key) {
  std::vector<std::uint64_t> ids;
  if (const auto found = byFirst_.find(key); found != byFirst_.end()) {
    for (std::uint64_t id = 0; found->second.front(id); found->second.popFront())
      if (const auto pair = pairs_.find(id); pair != pairs_.end() && pair->second.first.key == key) ids.push_back(id);
    byFirst_.erase(found);
  }
  if (const auto holding = bySecond_.find(key); holding != bySecond_.end()) {
    // `nextId_` has not been given to an entry yet, so passing it as `leaving` excludes none.
    const std::vector<std::uint64_t> held = heldBy(key, holding->second.ids, nextId_);
    ids.insert(ids.end(), held.begin(), held.end());
    bySecond_.erase(holding);
  }
  std::vector<Pair> taken;
  taken.reserve(ids.size());
  for (const std::uint64_t id : ids) {
    const auto pair = pairs_.find(id);
    // Entries with the key on their second side need no `leave`, as their whole holding was erased
    // above.
    if (pair->second.first.key == key) leave(id, pair->second.second.key);
    taken.push_back(std::move(pair->second));
    pairs_.erase(pair);
  }
  return taken;
}

void ParkedEntries::hold(std::uint64_t id, std::uint64_t secondKey) {
  Holding& holding = bySecond_[secondKey];
  holding.ids.push_back(id);
  ++holding.held;
}

void ParkedEntries::leave(std::uint64_t id, std::uint64_t secondKey) {
  const auto found = bySecond_.find(secondKey);
  if (found == bySecond_.end()) return;
  Holding& holding = found->second;
  if (--holding.held == 0) {
    bySecond_.erase(found);
    return;
  }
  // Those that have left are passed over until they outnumber the others, so a leaving costs no search.
  if (holding.ids.size() <= 2 * holding.held) return;
  // The entry is still in `pairs_` under its old second key here, so it must be excluded by id. If
  // `held` drops from 3 to 2 while 5 ids stand, 5 > 4 and the list is rebuilt with 2.
  const std::vector<std::uint64_t> held = heldBy(secondKey, holding.ids, id);
  holding.ids.assign(held.begin(), held.end());
}

std::vector<std::uint64_t> ParkedEntries::heldBy(std::uint64_t secondKey, const Ids& ids, std::uint64_t leaving) const {
  std::vector<std::uint64_t> held;
  held.reserve(ids.size());
  for (const std::uint64_t id : ids) {
    if (id == leaving) continue;
    const auto pair = pairs_.find(id);
    if (pair != pairs_.end() && pair->second.second.key == secondKey) held.push_back(id);
  }
  // An entry that left and came back to the same object stands twice; ids grow in the order in which entries wait.
  std::ranges::sort(held);
  held.erase(std::unique(held.begin(), held.end()), held.end());
  return held;
}

// `leave` must see the second key from before the swap, and `hold` the one from after it.
void ParkedEntries::swapSides(std::uint64_t id, Pair& pair) {
  leave(id, pair.second.key);
  std::swap(pair.first, pair.second);
  byFirst_[pair.first.key].pushBack(id);
  hold(id, pair.second.key);
}

}  // namespace KVX::DMO
