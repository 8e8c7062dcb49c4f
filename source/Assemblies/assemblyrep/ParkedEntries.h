// Entries that have left a representation's persistent lists because one of their objects went away.
//
//   parked.beginGoing(instanceKey);
//   parked.park({{instance, instanceKey}, {representation, representationKey}});  // for each entry, in order
//   parked.restore(key, [&](Pair& pair) { ...; return Restored::Done; });
//   for (const Pair& each : parked.takeAllOf(key)) ...  // the object is deleted for good
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "IModel.h"
#include "absl/container/btree_map.h"
#include "absl/container/btree_set.h"
#include "absl/container/flat_hash_map.h"
#include "absl/container/inlined_vector.h"

namespace KVX::DMO {

using namespace PersistenceFW::CAEData;

namespace Parked {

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

}  // namespace Parked

/// Parked entries, each found by the keys of its two objects, so that an object's going or coming back costs what its
/// own entries cost, however many others wait.
class ParkedEntries {
 public:
  using Side = Parked::Side;
  using Pair = Parked::Pair;
  /// What became of an entry that `restore` handed on.
  enum class Restored { Done, WaitsForSecond };

  bool empty() const { return pairs_.empty(); }

  /// Begins to park the entries of an object that goes away. Those that wait for it already are what a failed return
  /// of it left behind: they followed the entries that came back, and will follow those parked now.
  void beginGoing(std::uint64_t key);
  /// Parks an entry, to wait for its `first`, after those of the same going.
  void park(Pair pair);

  /// Hands each entry that waits for the object with this key, in order, to `restore`. One that is done leaves; one
  /// that waits for its second object now waits for that, after those that wait for it already. An entry leaves only
  /// once `restore` returns, so that a failure keeps it and those after it, in their order.
  template <class Restore>
  void restore(std::uint64_t key, const Restore& restore) {
    // Each step finds its place afresh: `restore` and the change of sides may add to the maps, which moves what they
    // hold.
    for (std::uint64_t id = 0;;) {
      const auto found = byFirst_.find(key);
      if (found == byFirst_.end() || !found->second.front(id)) break;
      const auto pair = pairs_.find(id);
      if (pair == pairs_.end() || pair->second.first.key != key) {
        found->second.popFront();
        continue;
      }
      const Restored outcome = restore(pair->second);
      byFirst_.find(key)->second.popFront();
      const auto done = pairs_.find(id);
      if (outcome == Restored::Done) {
        leave(id, done->second.second.key);
        pairs_.erase(done);
      } else {
        swapSides(id, done->second);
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

  /// Most objects have one entry, which a going parks and a return restores, so one id is kept in place.
  using Ids = absl::InlinedVector<std::uint64_t, 1>;

  /// The entries that wait for one object, in order: `ids` from `next` on, then `behind`.
  struct Waiting {
    Ids ids;
    std::size_t next = 0;
    Ids behind;

    bool front(std::uint64_t& id) {
      if (next == ids.size() && !behind.empty()) {
        ids = std::move(behind);
        behind.clear();
        next = 0;
      }
      if (next == ids.size()) return false;
      id = ids[next];
      return true;
    }
    void popFront() { ++next; }
    void pushBack(std::uint64_t id) { (behind.empty() ? ids : behind).push_back(id); }
  };

  std::uint64_t nextId_ = 0;
  /// In the order in which they were parked, since ids grow.
  absl::btree_map<std::uint64_t, Pair> pairs_;
  /// By the key of the object that each waits for. An entry that has left, or that now waits for its other object, may
  /// still stand here, and is passed over.
  absl::flat_hash_map<std::uint64_t, Waiting> byFirst_;
  /// The key of each entry's other object, then its id: those of one object lie together, in the order they wait.
  absl::btree_set<std::pair<std::uint64_t, std::uint64_t>> bySecond_;
};

}  // namespace KVX::DMO
