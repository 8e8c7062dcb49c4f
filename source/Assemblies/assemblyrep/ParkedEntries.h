// Entries that have left a representation's persistent lists because one of their objects went away.
//
//   parked.beginGoing(instanceKey);
//   parked.park({{instance, instanceKey}, {representation, representationKey}});  // for each entry, in order
//   parked.restore(key, [&](Pair& pair) { ...; return Restored::Done; });
//   for (const Pair& each : parked.takeAllOf(key)) ...  // the object is deleted for good
#pragma once

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "IModel.h"

namespace KVX::DMO {

using namespace PersistenceFW::CAEData;

/// Parked entries, each found by the keys of its two objects, so that an object's going or coming back costs what its
/// own entries cost, however many others wait.
class ParkedEntries {
 public:
  /// One object of an entry, with its key.
  struct Side {
    PersistentObject object;
    std::uint64_t key = 0;
  };
  /// An entry and the object whose return restores it: `first`, the one that went away or the last still away.
  struct Pair {
    Side first;
    Side second;
  };
  /// What became of an entry that `restore` handed on.
  enum class Restored { Done, WaitsForSecond };

  bool empty() const { return pairs_.empty(); }

  /// Begins to park the entries of an object that goes away. Those that wait for it already are what a failed return
  /// of it left behind: they followed the entries that came back, and will follow those parked now.
  void beginGoing(std::uint64_t key);
  /// Parks an entry, to wait for its `first`, after those of the same going.
  void park(const Pair& pair);

  /// Hands each entry that waits for the object with this key, in order, to `restore`. One that is done leaves; one
  /// that waits for its second object now waits for that, after those that wait for it already. An entry leaves only
  /// once `restore` returns, so that a failure keeps it and those after it, in their order.
  template <class Restore>
  void restore(std::uint64_t key, const Restore& restore) {
    const auto found = byFirst_.find(key);
    if (found == byFirst_.end()) return;
    // Elements of the map keep their place when it grows.
    Waiting& waiting = found->second;
    for (std::uint64_t id = 0; waiting.front(id);) {
      const auto pair = pairs_.find(id);
      if (pair == pairs_.end() || pair->second.first.key != key) {
        waiting.popFront();
        continue;
      }
      const Restored outcome = restore(pair->second);
      waiting.popFront();
      if (outcome == Restored::Done) {
        leave(pair->first, pair->second.second.key);
        pairs_.erase(pair);
      } else {
        swapSides(pair->first, pair->second);
      }
    }
    byFirst_.erase(key);
  }

  /// Takes out every entry that holds the object with this key, on either side, in the order in which they wait.
  std::vector<Pair> takeAllOf(std::uint64_t key);

  template <class Visit>
  void forEach(const Visit& visit) const {
    for (const auto& [id, pair] : pairs_) visit(pair);
  }

  void clear() { *this = {}; }

 private:
  void leave(std::uint64_t id, std::uint64_t secondKey);
  void swapSides(std::uint64_t id, Pair& pair);

  /// The entries that wait for one object, in order: `ids` from `next` on, then `behind`.
  struct Waiting {
    std::vector<std::uint64_t> ids;
    std::size_t next = 0;
    std::vector<std::uint64_t> behind;

    bool front(std::uint64_t& id) {
      if (next == ids.size() && !behind.empty()) *this = {std::move(behind), 0, {}};
      if (next == ids.size()) return false;
      id = ids[next];
      return true;
    }
    void popFront() { ++next; }
    void pushBack(std::uint64_t id) { (behind.empty() ? ids : behind).push_back(id); }
  };

  std::uint64_t nextId_ = 0;
  std::unordered_map<std::uint64_t, Pair> pairs_;
  /// By the key of the object that each waits for. An entry that has left, or that now waits for its other object, may
  /// still stand here, and is passed over.
  std::unordered_map<std::uint64_t, Waiting> byFirst_;
  /// By the key of the other object.
  std::unordered_map<std::uint64_t, std::unordered_set<std::uint64_t>> bySecond_;
};

}  // namespace KVX::DMO
