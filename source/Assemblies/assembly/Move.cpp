#include "assembly/Move.h"

#include <algorithm>
#include <utility>

#include "assembly/Instance.h"
#include "frame/KVXITelvorServiceAccess.h"
#include "frame/Persistence.h"

namespace KVX::DMO {
namespace {

/// The assembly whose contents stand under `parent`: the one that it shows, or `parent` itself.
PersistentObject assemblyShownAt(const PersistentObject& parent) {
  const auto place = optionalCast<IInstanceInterface>(parent);
  return place ? ultimateMasterOf(*place) : parent;
}

}  // namespace

Move::Move(const PersistentObject& display, PersistentAssembly newAssembly)
    : display_(display), source_(instanceProperOf(*display_)), newAssembly_(std::move(newAssembly)) {}

bool Move::isNeeded() {
  oldAssembly_.noThrowAssign(parentOf(*source_));
  if (!oldAssembly_) return false;
  // A move that failed at its end has taken the instance into the new assembly, but not this display instance. One
  // that failed earlier has left it shown in places other than those of its assembly, or in too few of them: any move
  // of it finishes that first.
  return !isSame(*oldAssembly_, newAssembly_) || !isSame(*newAssembly_, assemblyShownAt(parentOf(*display_))) ||
         isSplit();
}

bool Move::isSplit() const {
  const IInstanceSequence shown = displayInstancesOf(*source_);
  std::vector<PersistentObject> parents;
  for (const PersistentInstance& each : shown) {
    PersistentObject parent = parentOf(*each);
    if (!isSame(*oldAssembly_, assemblyShownAt(parent))) return true;
    if (std::ranges::any_of(parents, [&](const PersistentObject& other) { return isSame(*parent, other); }))
      return true;
    parents.push_back(std::move(parent));
  }
  // The root assembly holds the display instances of its own instances too.
  const PersistentModel model = read(*oldAssembly_, &IPersistentObjectInterface::getModel);
  const bool isRoot = isSame(*oldAssembly_, read(*model, &IModelInterface::getRootAssembly));
  return shown.size() != Instance::getAllDisplayInstances(oldAssembly_).size() + (isRoot ? 1 : 0);
}

IInstanceSequence Move::toUnder(const PersistentInstance& target, const IInstanceSequence& places) {
  // Listed before the mirrors are made, so that what a move that failed midway left goes as well. The mirrors copy
  // the first display instance that belongs to the old assembly; with none, none is made. A repeat of a move that
  // failed once it had made a mirror copies the moved display instance instead, which is whole whatever was left.
  const IInstanceSequence shown = displayInstancesOf(*source_);
  const bool repeated = isSame(*oldAssembly_, newAssembly_) || std::ranges::any_of(shown, [&](const auto& each) {
                          return isSame(*newAssembly_, assemblyShownAt(parentOf(*each)));
                        });
  PersistentInstance mirrored = repeated ? display_ : nullptr;
  if (!repeated) {
    // Whether a display instance belongs to the old assembly is asked as any question is: a failure raises, where
    // passing over it would leave the new assembly's other places without the instance.
    const auto first = std::ranges::find_if(
        shown, [&](const PersistentInstance& each) { return isSame(*oldAssembly_, owningAssemblyOf(*each)); });
    if (first != shown.end()) mirrored = *first;
  }
  IInstanceSequence mirrors;
  if (mirrored)
    for (const PersistentInstance& place : places)
      if (!isSame(*target, place)) mirrors.push_back(Instance::createDisplayInstanceTree(mirrored, {}, place));
  for (const PersistentInstance& other : shown)
    if (isSame(*oldAssembly_, owningAssemblyOf(*other)) && !isSame(*display_, other))
      Instance::removeDisplayInstanceTree(other);

  if (!isSame(*oldAssembly_, newAssembly_)) check(source_->setParent(newAssembly_, true));
  oldParent_ = parentOf(*display_);
  newParent_ = target ? PersistentObject(target) : PersistentObject(newAssembly_);
  check(display_->setParent(newParent_, true));
  return mirrors;
}

UnfinishedCalls& unfinishedCallsOf(const DMOObject& actor, const PersistentInstance& display) {
  Instance* const wrapper = Instance::implementationOf(actor, actor.wrapAnyObject<IDMOInstanceInterface>(display));
  if (!wrapper) throwUserException(u"The display instance has no wrapper of this host.");
  return wrapper->unfinishedCalls();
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

namespace {

void handTouched(DMOObject& actor, const IDMOObjectSequence& touched) {
  for (const ObjectPtr& object : touched) object->setStaleState();
  requiredCast<IDMODependencyManagerInterface>(actor.getObjectFactory())->propagateChanges(touched);
}

}  // namespace

void bulkMove(DMOObject& actor, const std::function<void(IDMOObjectSequence& touched)>& moves) {
  IDMOObjectSequence touched;
  try {
    moves(touched);
  } catch (...) {
    // The failure of the move is the one to report.
    try {
      handTouched(actor, touched);
    } catch (...) {
    }
    throw;
  }
  handTouched(actor, touched);
}

}  // namespace KVX::DMO
