// Moving instances in bulk to the root assembly.
#include "assembly/Assembly.h"
#include "assembly/ChangeEntries.h"
#include "assembly/Instance.h"
#include "assembly/Move.h"
#include "frame/Persistence.h"

namespace KVX::DMO {
namespace {

/// Every place that shows what `oldParent` shows, and so has lost a child.
IInstanceSequence placesLike(const PersistentObject& oldParent) {
  const PersistentObject master = ultimateMasterOf(borrow<IInstanceInterface>(oldParent));
  if (const auto instance = optionalCast<IInstanceInterface>(master)) return displayInstancesOf(*instance);
  if (const auto assembly = optionalCast<IAssemblyInterface>(master)) return Instance::getAllDisplayInstances(assembly);
  throwUserException(u"Cannot add change entries. The old parent of the object is not a display instance");
}

}  // namespace

void Assembly::bulkMoveInstancesToRootAssembly(const IDMOInstanceSequence& instances) {
  if (!isRootAssembly() || !isRootOfModel())
    throwUserException(
        u"This method can only be called on the Root Assembly. To move bulk instances to another assembly instance "
        u"call IDMOInstance::bulkMoveInstancesToMe()");
  const std::vector<Listed> listed = checkedBulkList(instances, persistent());

  const ScopedLock lock = lockOf(persistent());
  bulkMove(*this, [&](IDMOObjectSequence& touched) {
    for (const Listed& each : listed) moveToEx(each.current(), touched);
  });
}

void Assembly::moveToEx(const PersistentInstance& display, IDMOObjectSequence& touched) {
  Move move(display, PersistentAssembly(getObject()));
  if (!move.isNeeded()) return;
  move.toRoot();
  const InstancePtr moved = wrapAnyObject<IDMOInstanceInterface>(display);
  addMoveChangeEntry(moved, move);
  addMoveChangeEntries(moved, move, touched);
}

void Assembly::addMoveChangeEntry(const InstancePtr& display, const Move& move) {
  recordChange(*this, *display, {InstanceChangeType::Moved, guidOf(*move.oldParent()), guidOf(*move.newParent())});
}

/// The new parent is an assembly, so only the old side and the leaves get entries.
void Assembly::addMoveChangeEntries(const InstancePtr& display, const Move& move, IDMOObjectSequence& touched) {
  const GUIDDATA to = guidOf(*move.newParent());
  const GUIDDATA child = guidOf(*move.display());
  touched.push_back(display);
  for (const PersistentInstance& place : placesLike(move.oldParent()))
    recordChangeUpwards(*this, place, {.type = InstanceChangeType::ChildRemoved, .newParent = to, .child = child},
                        touched);
  Instance::propagateChangeEntries(getServiceAccess(), display, child, guidOf(*move.oldParent()), to,
                                   InstanceChangeType::AncestorMoved, &touched);
}

}  // namespace KVX::DMO
