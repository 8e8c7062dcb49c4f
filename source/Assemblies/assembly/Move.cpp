#include "assembly/Move.h"

#include <utility>

#include "assembly/Instance.h"
#include "frame/Persistence.h"

namespace KVX::DMO {

Move::Move(const PersistentObject& display, PersistentAssembly newAssembly)
    : display_(display), source_(instanceProperOf(*display_)), newAssembly_(std::move(newAssembly)) {}

bool Move::isNeeded() {
  oldAssembly_.noThrowAssign(parentOf(*source_));
  return oldAssembly_ && !isSame(*oldAssembly_, newAssembly_);
}

IInstanceSequence Move::toUnder(const PersistentInstance& target, const IInstanceSequence& places) {
  IInstanceSequence mirrors;
  bool mirrored = false;
  for (const PersistentInstance& shown : displayInstancesOf(*source_)) {
    if (!isSame(*oldAssembly_, owningAssemblyOf(*shown))) continue;
    if (!std::exchange(mirrored, true)) {
      for (const PersistentInstance& place : places)
        if (!isSame(*target, place)) mirrors.push_back(Instance::createDisplayInstanceTree(shown, {}, place));
    }
    if (!isSame(*display_, shown)) Instance::removeDisplayInstanceTree(shown);
  }

  check(source_->setParent(newAssembly_, true));
  oldParent_ = parentOf(*display_);
  newParent_ = target ? PersistentObject(target) : PersistentObject(newAssembly_);
  check(display_->setParent(newParent_, true));
  return mirrors;
}

void requireModel(IPersistentObjectInterface& object, IPersistentObjectInterface& model) {
  if (!isSame(model, read(object, &IPersistentObjectInterface::getModel)))
    throwUserException(u"Cannot move or copy an instance to another model.");
}

PersistentInstance Listed::current() const {
  return isDeleted(*display) ? displayInstancesOf(*instance).at(0) : display;
}

std::vector<Listed> checkedBulkList(const IDMOInstanceSequence& instances, IPersistentObjectInterface& target) {
  for (const InstancePtr& instance : instances)
    if (!instance) throwUserException(u"Cannot move a NULL Instance.");
  const PersistentModel model = read(target, &IPersistentObjectInterface::getModel);
  std::vector<Listed> listed;
  listed.reserve(instances.size());
  for (const InstancePtr& instance : instances) {
    const auto display = coreOf<IInstanceInterface>(instance);
    requireModel(*display, *model);
    listed.push_back({display, instanceProperOf(*display)});
  }
  return listed;
}

void finishBulkMove(DMOObject& actor, const IDMOObjectSequence& touched) {
  for (const ObjectPtr& object : touched) object->setStaleState();
  requiredCast<IDMODependencyManagerInterface>(actor.getObjectFactory())->propagateChanges(touched);
}

}  // namespace KVX::DMO
