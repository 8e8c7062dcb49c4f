// The change entries that tell clients how the instance tree changed.
//
//   ChangeEntries entries(*this);
//   entries.add(moved, {InstanceChangeType::Moved, guidOf(*oldParent), guidOf(*newParent)});
//   entries.record(touched);
#pragma once

#include <cstdint>

#include "DMOObject.h"
#include "IDMOInstance.h"
#include "absl/container/inlined_vector.h"

namespace KVX::DMO {

/// What a change entry says. A GUID that does not apply stays zero.
struct Change {
  InstanceChangeType type;
  GUIDDATA oldParent{};
  GUIDDATA newParent{};
  GUIDDATA child{};
};

/// The change entries of one move or copy, gathered before any of them is added. Gathering reads the model; recording
/// makes no persistence call, so a call that fails while it gathers has added no entry, and its repeat adds them all,
/// each once.
class ChangeEntries {
 public:
  /// Entries that `actor`, the object that the operation runs on, authors with its revision and class name.
  explicit ChangeEntries(DMOObject& actor) : actor_(actor) {}

  /// An entry on `target`.
  void add(const ObjectPtr& target, const Change& change);

  /// An entry on `parent`, and one that says that a descendant changed on each of its ancestors below the nearest
  /// assembly; each of them counts as touched. Nothing if `parent` is itself an assembly.
  void addUpwards(PersistentObject parent, Change change);

  /// An entry on each leaf below `instance`, which is the display instance `child` or lies below it, authored by the
  /// leaf itself; each leaf counts as touched.
  void addToLeaves(const InstancePtr& instance, const Change& change);

  /// Counts an object as touched without an entry of its own.
  void touch(const ObjectPtr& object) { touched_.push_back(object); }

  /// Adds the entries in the order in which they were gathered, and appends what they touched to `touched`, where
  /// that is given.
  void record(IDMOObjectSequence* touched) const;

 private:
  struct Entry {
    ObjectPtr target;
    Change change;
    std::uint64_t revision;
    /// A leaf's entry is its own: it has the leaf's revision and class name, not the actor's.
    bool byTarget;
  };

  std::uint64_t actorRevision();

  DMOObject& actor_;
  std::uint64_t actorRevision_ = 0;
  bool actorRevisionRead_ = false;
  // Most moves record an entry or two.
  absl::InlinedVector<Entry, 2> entries_;
  absl::InlinedVector<ObjectPtr, 2> touched_;
};

}  // namespace KVX::DMO
