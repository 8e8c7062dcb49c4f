// Entries that have left a representation's persistent lists because one of their objects went away.
//
//   parked.beginGoing(instanceKey);
//   parked.park({{instance, instanceKey}, {representation, representationKey}});  // for each entry, in order
//   parked.restore(key, [&](Pair& pair) { ...; return Restored::Done; });
//   for (const Pair& each : parked.takeAllOf(key)) ...  // the object is deleted for good
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "IModel.h"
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
  void park(Pair&& pair);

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

  /// In the order in which they were parked.
  template <class Visit>
  void forEach(const Visit& visit) const {
    std::vector<std::uint64_t> ids;
    ids.reserve(pairs_.size());
    for (const auto& [id, pair] : pairs_) ids.push_back(id);
    std::ranges::sort(ids);
    for (const std::uint64_t id : ids) visit(pairs_.find(id)->second);
  }

  void clear() { *this = {}; }

 private:
  /// Most objects have one entry, which a going parks and a return restores, so one id is kept in place.
  using Ids = absl::InlinedVector<std::uint64_t, 1>;

  void hold(std::uint64_t id, std::uint64_t secondKey);
  void leave(std::uint64_t id, std::uint64_t secondKey);
  void swapSides(std::uint64_t id, Pair& pair);
  /// The ids of the entries whose other object has this key, each once, in the order they wait, without `leaving`.
  std::vector<std::uint64_t> heldBy(std::uint64_t secondKey, const Ids& ids, std::uint64_t leaving) const;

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

  /// The entries whose other object is one object. Ids of entries that have left may stand among them, once or more,
  /// until they outnumber those that have not.
  struct Holding {
    Ids ids;
    std::size_t held = 0;
  };

  /// Ids grow as entries are parked. The maps keep their room as entries leave, so a going and a return of an object
  /// whose entries are few allocates nothing once they have been made.
  std::uint64_t nextId_ = 0;
  absl::flat_hash_map<std::uint64_t, Pair> pairs_;
  /// By the key of the object that each waits for. An entry that has left, or that now waits for its other object, may
  /// still stand here, and is passed over.
  absl::flat_hash_map<std::uint64_t, Waiting> byFirst_;
  /// By the key of each entry's other object.
  absl::flat_hash_map<std::uint64_t, Holding> bySecond_;
};

}  // namespace KVX::DMO
