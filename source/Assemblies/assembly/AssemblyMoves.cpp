// Moving instances in bulk to the root assembly.
#include "assembly/Assembly.h"
#include "assembly/Instance.h"
#include "assembly/Move.h"
#include "frame/Persistence.h"

namespace KVX::DMO {
namespace {

/// Every place that shows what `oldParent` shows, and so has lost a child.
IInstanceSequence placesLike(const PersistentObject& oldParent) {
  // Several display instances can show one assembly, so the search goes from `oldParent` to its
  // ultimate master and back out to all its places. With the assembly shown at three places, all
  // three are returned.
  const PersistentObject master = ultimateMasterOf(borrow<IInstanceInterface>(oldParent));
  if (const auto instance = optionalCast<IInstanceInterface>(master)) return displayInstancesOf(*instance);
  if (const auto assembly = optionalCast<IAssemblyInterface>(master)) return Instance::getAllDisplayInstances(assembly);
  throwUserException(u"Cannot add change entries. The old parent of the object is not a display instance");
}

}  // namespace

void Assembly::bulkMoveInstancesToRootAssembly(const IDMOInstanceSequence& instances) {
  // The name and the model's own root must both agree.
  if (!isRootAssembly() || !isRootOfModel())
    throwUserException(
        u"This method can only be called on the Root Assembly. To move bulk instances to another assembly instance "
        u"call IDMOInstance::bulkMoveInstancesToMe()");
  // The whole list goes through its check before the lock is taken and the first move starts.
  const std::vector<Listed> listed = checkedBulkList(instances, persistent());

  const ScopedLock lock = lockOf(persistent());
  bulkMove(*this, [&](IDMOObjectSequence& touched) {
    for (const Listed& each : listed) moveToEx(each.current(), touched);
  });
}

void Assembly::moveToEx(const PersistentInstance& display, IDMOObjectSequence& touched) {
  Move move(display, PersistentAssembly(getObject()));
  // Read before `toRoot`, since the move itself may change the answer. `recordMove` runs in either
  // case and is told which it was.
  const bool needed = move.isNeeded();
  if (needed) move.toRoot();
  // The new parent is an assembly, so only the old side and the leaves get entries.
  recordMove(*this, UnfinishedCall::MoveInstanceToRootAssembly, move, needed, &touched,
             [&](ChangeEntries& entries, const PersistentObject& oldParent, const PersistentObject& newParent) {
               const InstancePtr moved = wrapAnyObject<IDMOInstanceInterface>(display);
               const GUIDDATA from = guidOf(*oldParent);
               const GUIDDATA to = guidOf(*newParent);
               entries.add(moved, {InstanceChangeType::Moved, from, to});
               // `addToLeaves` skips the instance with this GUID, so a moved part that has no
               // children gets the Moved entry but not an AncestorMoved one as well.
               const GUIDDATA child = guidOf(*display);
               entries.touch(moved);
               // The place itself gets ChildRemoved, and the instances above it get
               // DescendantChanged.
               for (const PersistentInstance& place : placesLike(oldParent))
                 entries.addUpwards(place, {.type = InstanceChangeType::ChildRemoved, .newParent = to, .child = child});
               entries.addToLeaves(moved, {InstanceChangeType::AncestorMoved, from, to, child});
             });
}

}  // namespace KVX::DMO
