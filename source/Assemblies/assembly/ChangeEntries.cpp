#include "assembly/ChangeEntries.h"

#include <cstdint>

#include "assembly/Instance.h"
#include "frame/KVXITelvorServiceAccess.h"
#include "frame/Persistence.h"

namespace KVX::DMO {
namespace {

/// `author` is an implementation object or a published one.
void record(KVXIServiceAccess* access, auto& author, IDMOObjectInterface& target, const Change& change) {
  const auto entry = requiredCast<IDMOInstanceChangeEntryInterface>(
      componentAccess(access).getInstanceChangeEntry(author.getCurrentRevision()));
  entry->setInstanceChangeType(change.type);
  entry->setObjectType(author.getTypeName());
  entry->setOldParent(change.oldParent);
  entry->setNewParent(change.newParent);
  entry->setChild(change.child);
  target.addChange(entry);
}

}  // namespace

void recordChange(DMOObject& actor, IDMOObjectInterface& target, const Change& change) {
  record(actor.getServiceAccess(), actor, target, change);
}

void recordChangeUpwards(DMOObject& actor, PersistentObject parent, Change change, IDMOObjectSequence& touched) {
  for (; parent && !implements<IAssemblyInterface>(parent); parent = parentOf(*parent)) {
    const ObjectPtr object = actor.wrapAnyObject(parent);
    recordChange(actor, *object, change);
    touched.push_back(object);
    change.type = InstanceChangeType::DescendantChanged;
  }
}

void Instance::addChangeEntry(const InstancePtr& child, const PersistentObject& oldParent,
                              const PersistentObject& newParent, InstanceChangeType changeType) {
  recordChange(*this, *child, {changeType, guidOf(*oldParent), guidOf(*newParent)});
}

void Instance::addChangeEntries(const PersistentInstance& moved, const PersistentObject& oldParent,
                                const PersistentObject& newParent, IDMOObjectSequence& touched) {
  const GUIDDATA to = guidOf(*newParent);
  const GUIDDATA child = guidOf(*moved);
  const InstancePtr movedObject = wrapAnyObject<IDMOInstanceInterface>(moved);
  touched.push_back(movedObject);
  recordChangeUpwards(*this, oldParent, {.type = InstanceChangeType::ChildRemoved, .newParent = to, .child = child},
                      touched);
  recordChangeUpwards(*this, newParent, {.type = InstanceChangeType::ChildAdded, .newParent = to, .child = child},
                      touched);
  propagateChangeEntries(getServiceAccess(), movedObject, child, guidOf(*oldParent), to,
                         InstanceChangeType::AncestorMoved, &touched);
}

void Instance::propagateChangeEntries(KVXIServiceAccess* access, const InstancePtr& instance, const GUIDDATA& child,
                                      const GUIDDATA& oldParent, const GUIDDATA& newParent,
                                      InstanceChangeType changeType, IDMOObjectSequence* touched) {
  if (!instance) return;
  const IDMOInstanceSequence children = instance->getChildInstances();
  for (const InstancePtr& each : children)
    propagateChangeEntries(access, each, child, oldParent, newParent, changeType, touched);
  if (!children.empty() || instance->getGUID() == child) return;

  record(access, *instance, *instance, {changeType, oldParent, newParent, child});
  if (touched) touched->push_back(instance);
}

}  // namespace KVX::DMO
