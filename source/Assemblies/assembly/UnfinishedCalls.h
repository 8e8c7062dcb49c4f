// What failed calls left for their repeats, for the models of one host.
//
//   if (const auto left = unfinished.find(UnfinishedCall::Removal, display)) instance = left->instance;
//
// Two calls can fail where their repeat cannot start again from the beginning:
// - a removal of an instance, by `removeInstance` or by deleting a display instance of it, that failed once the display
//   instance that it was given had gone, so that the repeat no longer reaches the instance through it;
// - a move that failed once the instance had moved, before it recorded its change entries, which the repeat, finding
//   nothing left to move, would never record.
// Each is kept here under the display instance that the call was given, and only the repeat of that call finishes it.
// It finishes it only while the instance stands where the failed call left it: in the same assembly, shown in the same
// places, and the display instance under the same parent. Anything that has changed that since, a move, a new place,
// a deletion, drops what was kept, and the repeat finds nothing to finish.
//
// The records belong to the host whose instance manager holds them, so another host's calls never reach them.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "DMOTypes.h"
#include "IModel.h"

namespace KVX::DMO {

/// The calls whose repeat may finish what they left. Each kind of move records its own change entries.
enum class UnfinishedCall : std::uint8_t {
  Removal,
  Move,
  BulkMove,
  MoveInstanceToMe,
  MoveInstanceToRootAssembly,
};

class UnfinishedCalls {
 public:
  /// What a failed call left: the instance proper, and for a move the moved display instance's parents.
  struct Left {
    PersistentInstance instance{};
    PersistentObject oldParent{};
    PersistentObject newParent{};
  };

  /// Keeps what `call` left through `display`, in place of anything kept for it before. Keeps nothing if where the
  /// instance stands cannot be read: the repeat then has nothing to finish.
  void keep(UnfinishedCall call, const PersistentInstance& display, Left left) noexcept;

  /// What `call` left through `display`, if the instance still stands where it was left. What was kept for `display`
  /// by another call, or what the model has moved past, is dropped. A failure to read where the instance stands raises,
  /// and leaves the record for another repeat.
  std::optional<Left> find(UnfinishedCall call, const PersistentInstance& display);

  /// Forgets what was kept for `display`, once its call is finished.
  void drop(const PersistentInstance& display) noexcept;

 private:
  /// Where an instance stands, by GUIDs: its assembly, its display instances, and the parent of the display instance
  /// that the call was given, which is zero once that has gone.
  struct Standing {
    GUIDDATA assembly{};
    std::vector<GUIDDATA> shown{};
    GUIDDATA parent{};

    friend bool operator==(const Standing&, const Standing&) = default;
  };

  struct Record {
    UnfinishedCall call;
    /// Found by the display instance's own handle: the repeat is given the same wrapper, which holds it, and a deleted
    /// object has no other.
    PersistentInstance display;
    Left left;
    Standing standing;
  };

  static Standing standingOf(IInstanceInterface& instance, IInstanceInterface& display);
  std::vector<Record>::iterator recordOf(const PersistentInstance& display);

  std::vector<Record> records_;
};

}  // namespace KVX::DMO
