/*
 * Gathers change entries in memory and writes them to their targets later. The methods that add
 * entries only queue them and note touched objects; nothing reaches a target until `record` runs
 * through the queue. Entries from `add` and `addUpwards` carry the actor's revision, while those
 * for leaves carry the leaf's own.
 */
#include "assembly/ChangeEntries.h"

#include "frame/KVXITelvorServiceAccess.h"
#include "frame/Persistence.h"

namespace KVX::DMO {

std::uint64_t ChangeEntries::actorRevision() {
  // Read once, so all entries that use the actor's revision agree, even if the actor's own has
  // moved on meanwhile.
  if (!actorRevisionRead_) {
    actorRevision_ = actor_.getCurrentRevision();
    actorRevisionRead_ = true;
  }
  return actorRevision_;
}

void ChangeEntries::add(const ObjectPtr& target, const Change& change) {
  entries_.push_back({target, change, actorRevision(), false});
}

void ChangeEntries::addUpwards(PersistentObject parent, Change change) {
  for (; parent && !implements<IAssemblyInterface>(parent); parent = parentOf(*parent)) {
    const ObjectPtr object = actor_.wrapAnyObject(parent);
    add(object, change);
    touch(object);
    // Only the first object keeps the caller's type. For a place P inside Q inside the root
    // assembly, a ChildRemoved change gives P ChildRemoved and Q DescendantChanged, and the walk
    // stops at the assembly.
    change.type = InstanceChangeType::DescendantChanged;
  }
}

void ChangeEntries::addToLeaves(const InstancePtr& instance, const Change& change) {
  if (!instance) return;
  const IDMOInstanceSequence children = instance->getChildInstances();
  for (const InstancePtr& each : children) addToLeaves(each, change);
  // Only instances without children get an entry, and the one that `change.child` names is left
  // out even if it has none.
  if (!children.empty() || instance->getGUID() == change.child) return;
  entries_.push_back({instance, change, instance->getCurrentRevision(), true});
  touch(instance);
}

void ChangeEntries::record(IDMOObjectSequence* touched) const {
  KVXITelvorServiceAccess& access = componentAccess(actor_.getServiceAccess());
  for (const Entry& each : entries_) {
    const auto entry = requiredCast<IDMOInstanceChangeEntryInterface>(access.getInstanceChangeEntry(each.revision));
    entry->setInstanceChangeType(each.change.type);
    entry->setObjectType(each.byTarget ? each.target->getTypeName() : actor_.getTypeName());
    entry->setOldParent(each.change.oldParent);
    entry->setNewParent(each.change.newParent);
    entry->setChild(each.change.child);
    each.target->addChange(entry);
  }
  if (touched)
    for (const ObjectPtr& object : touched_) touched->push_back(object);
}

}  // namespace KVX::DMO
