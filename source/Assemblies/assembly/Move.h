#pragma once

#include <functional>
#include <vector>

#include "DMOObject.h"
#include "IDMOInstance.h"
#include "assembly/ChangeEntries.h"
#include "assembly/UnfinishedCalls.h"

namespace KVX::DMO {

/// Takes the instance that a display instance shows into another assembly. Every kind of move is one of these.
class Move {
 public:
  Move(const PersistentObject& display, PersistentAssembly newAssembly);

  const PersistentInstance& display() const { return display_; }
  /// The instance proper.
  const PersistentInstance& source() const { return source_; }

  /// False if no assembly owns the instance, or the new one owns it and shows the display instance. Must be asked
  /// before the move is made.
  bool isNeeded();

  /// Whether a move that failed midway has left the instance shown anywhere but once in each place of its assembly.
  bool isSplit() const;

  /// Puts the display instance under `target`, one of the `places` where the new assembly is shown, mirrors it under
  /// the others and removes the instance's other display instances. Returns the mirrors. The instance changes its
  /// assembly before the display instance moves, so a move that failed midway is made whole by making it again.
  IInstanceSequence toUnder(const PersistentInstance& target, const IInstanceSequence& places);
  /// Puts the display instance directly under the new assembly.
  void toRoot() { toUnder({}, {}); }

  /// The display instance's parents, once it has moved.
  const PersistentObject& oldParent() const { return oldParent_; }
  const PersistentObject& newParent() const { return newParent_; }

 private:
  PersistentInstance display_;
  PersistentInstance source_;
  PersistentAssembly oldAssembly_;
  PersistentAssembly newAssembly_;
  PersistentObject oldParent_;
  PersistentObject newParent_;
};

/// What failed calls on the host of `actor` left for their repeats, reached through the wrapper of `display`.
UnfinishedCalls& unfinishedCallsOf(const DMOObject& actor, const PersistentInstance& display);

/// Finishes a move once it has been made (`made`): `finish(entries, old parent, new parent)` does what is left of the
/// call, such as its result, and gathers its change entries, which are then recorded. Should that fail, what the call
/// `call` left is kept for its repeat, which finds the move not needed and finishes it here with the parents that were
/// kept; a move that was not needed otherwise does nothing here.
template <class Finish>
void recordMove(DMOObject& actor, UnfinishedCall call, const Move& move, bool made, IDMOObjectSequence* touched,
                Finish finish) {
  ChangeEntries entries(actor);
  if (!made) {
    UnfinishedCalls& unfinished = unfinishedCallsOf(actor, move.display());
    const auto left = unfinished.find(call, move.display());
    if (!left) return;
    finish(entries, left->oldParent, left->newParent);
    entries.record(touched);
    unfinished.drop(move.display());
    return;
  }
  try {
    finish(entries, move.oldParent(), move.newParent());
  } catch (...) {
    try {
      unfinishedCallsOf(actor, move.display())
          .keep(call, move.display(),
                {.instance = move.source(), .oldParent = move.oldParent(), .newParent = move.newParent()});
    } catch (...) {
      // The failure of the move is the one to report; without a record, its repeat has nothing to finish.
    }
    throw;
  }
  entries.record(touched);
}

/// Raises a user exception unless the object belongs to `model`.
void requireModel(IPersistentObjectInterface& object, IPersistentObjectInterface& model);

/// A display instance that a bulk move was given, with the instance that it shows.
struct Listed {
  PersistentInstance display;
  PersistentInstance instance;

  /// The display instance, or, once an earlier move of the same list has removed it, another place of its instance.
  PersistentInstance current() const;
};

/// A bulk move's list, in order. Raises before anything is written if an element is empty, is not a display instance
/// or belongs to another model than `target`.
std::vector<Listed> checkedBulkList(const IDMOInstanceSequence& instances, IPersistentObjectInterface& target);

/// Makes the moves of a bulk move, which add what they touch to the list, then marks the touched objects stale and
/// hands them to the dependency manager. A move that fails has what the moves before it touched handled all the same,
/// since a repeat passes over what they moved.
void bulkMove(DMOObject& actor, const std::function<void(IDMOObjectSequence& touched)>& moves);

}  // namespace KVX::DMO
