// Creating, listing and removing an assembly's instances.
#include "assembly/Assembly.h"

#include <vector>

#include "assembly/Instance.h"
#include "assembly/NestingCheck.h"
#include "assembly/UnfinishedCalls.h"
#include "frame/ExceptionRegistrations.h"
#include "frame/KVXITelvorServiceAccess.h"
#include "frame/Persistence.h"

namespace KVX::DMO {
namespace {

const RaisingUnit registrations;

/// A part, an assembly or an interaction.
bool isPlaceable(const ObjectPtr& object) {
  return implements<IDMOPartInterface>(object) || implements<IDMOAssemblyInterface>(object) ||
         implements<IDMOInteractionInterface>(object);
}

/// The persistent part, assembly or interaction that `master` is or is an instance of.
PersistentObject placeableObjectOf(const ObjectPtr& master) {
  // An instance stands for its master, so passing an instance of a part places the part itself
  // once more, not the instance.
  const auto instance = optionalCast<IDMOInstanceInterface>(master);
  const ObjectPtr object = instance ? instance->getMaster() : master;
  if (isPlaceable(object))
    if (PersistentObject persistent = object->getCoreObject()) return persistent;
  throwUserException(u"Assembly instances can only be created on a PFW/DMO part, assembly, or interaction.");
}

}  // namespace

Assembly::Assembly(KVXIServiceAccess* access, const ManagerPtr& manager, const PersistentObject& persistentObject,
                   ConstructOption option)
    : DMOCoreObject(access, manager, persistentObject, option, true) {}

bool Assembly::isRootAssembly() { return getName() == kRootAssemblyName; }

// Compares persistent identity with the root that the model names, so an assembly that merely
// bears the root's name does not pass.
bool Assembly::isRootOfModel() {
  const PersistentModel model = read(persistent(), &IAssemblyInterface::getModel);
  return isSame(persistent(), read(model, &IModelInterface::getRootAssembly));
}

// Leaves the creation to `createInstanceNamed` and has `firstUnder` choose from its result the one
// to return for `parent`. The whole assembly gains the instance, not just the place given by
// `parent`.
InstancePtr Assembly::createInstance(const UnicodeString& name, const ObjectPtr& master, const ObjectPtr& coordSystem,
                                     const ObjectPtr& parent) {
  if (!master) throwUserException(u"Cannot create an instance of a NULL Master or Instance.");
  if (!parent) throwUserException(u"The parent passed in is NULL.");
  // Read before anything is written, so that a deleted parent raises while the assembly is as it was.
  static_cast<void>(parent->getGUID());
  return firstUnder(parent, createInstanceNamed(name, master, coordSystem));
}

// Creates one instance proper in this assembly and then a display instance of it for each place
// that shows the assembly. With three places, one of them in the trash bin, three display
// instances are created and two returned. An assembly other than the root that has no place still
// gains the instance, but the result is empty.
IDMOInstanceSequence Assembly::createInstanceNamed(const UnicodeString& name, const ObjectPtr& master,
                                                   const ObjectPtr& coordSystem) {
  if (!master) throwUserException(u"Cannot create an instance of a NULLSP");
  InstanceSpec spec{.name = name, .persistentObject = placeableObjectOf(master)};
  // The default comes from the resolved object: a part named Wheel gives Wheel.1, whether the part
  // or an instance of it was passed. No number is counted up here.
  if (name.isEmpty()) spec.name = nameOf(*spec.persistentObject) + u".1";
  if (coordSystem) spec.coordSystem = coreOf<ICoordSystemInterface>(coordSystem);
  // Runs before the instance is written, so a refusal leaves the assembly unchanged.
  // `showContents` descends through masters and would not end if an assembly contained itself.
  NestingCheck(persistent()).requirePlaceable(spec.persistentObject);
  const PersistentInstance instance = markedInUse(read(persistent(), &IAssemblyInterface::createInstance, spec));

  // A place in the trash bin is kept whole, so that it comes back as it would have been; what it gains is not
  // returned.
  const InstanceSpec displaySpec{.persistentObject = instance};
  const IInstanceSequence places = getAllDisplayInstances();
  IDMOInstanceSequence shown;
  for (const PersistentInstance& place : places) {
    const PersistentInstance display = createDisplayInstances(place, displaySpec);
    const InstancePtr shownPlace = wrapAnyObject<IDMOInstanceInterface>(place);
    if (shownPlace->isInTrashBin()) continue;
    shown.push_back(Instance::wrapChildOf(*shownPlace, display));
  }
  // The root is shown nowhere; its display instances stand directly in it.
  if (places.empty() && isRootOfModel()) {
    const PersistentInstance display =
        markedInUse(read(persistent(), &IAssemblyInterface::createInstance, displaySpec));
    showContents(display, *instance);
    shown.push_back(wrapAnyObject<IDMOInstanceInterface>(display));
  }
  return shown;
}

/// Shows the instance that `spec` has as its master, with all that it contains, under a display instance.
PersistentInstance Assembly::createDisplayInstances(const PersistentInstance& parent, const InstanceSpec& spec) {
  // Recurses with `showContents`: this method makes one display instance, and that one calls back
  // for each instance in the sub-assembly. Placing an assembly that holds one sub-assembly with
  // two parts makes 1 + 1 + 2 = 4 display instances under `parent`.
  const auto instance = optionalCast<IInstanceInterface>(spec.persistentObject);
  if (!instance) throwUserException(u"Must be a valid Instance of Part, Assembly or Interaction");
  if (!parent) throwUserException(u"The parent passed in is NULL.");
  PersistentInstance display = markedInUse(read(parent, &IInstanceInterface::createDisplayChild, spec));
  showContents(display, *instance);
  return display;
}

void Assembly::showContents(const PersistentInstance& display, IInstanceInterface& instance) {
  const auto subAssembly = optionalCast<IAssemblyInterface>(directMasterOf(instance));
  // A part or an interaction ends the recursion, as it has no instances to show.
  if (!subAssembly) return;
  for (const PersistentInstance& each : instancesOf(*subAssembly))
    createDisplayInstances(display, {.persistentObject = each});
}

IInstanceSequence Assembly::getAllDisplayInstances() {
  return Instance::getAllDisplayInstances(PersistentAssembly(getObject()));
}

IDMOInstanceSequence Assembly::getAllInstances() {
  IDMOInstanceSequence shown;
  for (const InstancePtr& display : wrapAll<IDMOInstanceInterface>(*this, getAllDisplayInstances()))
    if (!display->isInTrashBin()) shown.push_back(display);
  return shown;
}

void Assembly::reParent(const ObjectPtr& parent) {
  // An empty parent is left to the base, which refuses it as every object does.
  if (parent && !isSame(*read(persistent(), &IAssemblyInterface::getModel), parent->getCoreObject()))
    throwUserException(u"Cannot reparent Assembly", getName(), u"since an assembly belongs to its model.");
  DMOCoreObject::reParent(parent);
}

// One display instance leads to the instance proper, which is removed together with all its
// display instances, so it vanishes from every place of the assembly.
void Assembly::removeInstance(const ObjectPtr& displayInstance) {
  if (!displayInstance) return;
  const auto display = coreOf<IInstanceInterface>(displayInstance);
  UnfinishedCalls* unfinished = nullptr;
  const PersistentInstance instance = instanceToRemove(displayInstance, display, unfinished);
  // Held to the end of the call, so the ownership test and the removal happen under one lock.
  const ScopedLock lock = lockOf(*instance);
  if (!isSame(persistent(), parentOf(*instance)))
    throwUserException(u"Cannot remove Instance", nameOf(*instance), u"since it does not belong to Assembly",
                       getName());

  // The instance proper goes last, since the list of its display instances is read from it.
  try {
    for (const PersistentInstance& shown : displayInstancesOf(*instance)) Instance::removeDisplayInstanceTree(shown);
    check(persistent().removeInstance(instance));
  } catch (...) {
    // Kept only once the display instance that leads to the instance is gone.
    if (isDeleted(*display))
      if (Instance* through =
              getImplementationObject<Instance>(*this, optionalCast<IDMOInstanceInterface>(displayInstance)))
        through->unfinishedCalls().keep(UnfinishedCall::Removal, display, {.instance = instance});
    // The caller still sees the failure; repeating the call with the same display instance can
    // then find the instance through `instanceToRemove`.
    throw;
  }
  // Set only when the display instance was already deleted on entry. The record is dropped after
  // success, so a repeat that fails again keeps it.
  if (unfinished) unfinished->drop(display);
}

PersistentInstance Assembly::instanceToRemove(const ObjectPtr& displayInstance, const PersistentInstance& display,
                                              UnfinishedCalls*& unfinished) {
  PersistentObject master;
  // The code is looked at before `check`, because a deleted display instance may mean the repeat
  // of a failed removal. Other failures raise at the `check` below, as does a deletion with
  // nothing kept.
  const KVXResult_24_8 result = display->getDirectMaster(master);
  if (result.getCode() == kObjectDeleted) {
    // Only the repeat of a removal that failed once this display instance had gone finds an instance to remove.
    if (Instance* through =
            getImplementationObject<Instance>(*this, optionalCast<IDMOInstanceInterface>(displayInstance))) {
      unfinished = &through->unfinishedCalls();
      if (const auto left = unfinished->find(UnfinishedCall::Removal, display)) return left->instance;
    }
  }
  check(result);
  return requiredCast<IInstanceInterface>(master);
}

void Assembly::removeByMaster(const ObjectPtr& master) {
  if (!isPlaceable(master)) return;
  const PersistentObject placed = master->getCoreObject();
  std::vector<PersistentInstance> instances;
  for (const PersistentInstance& instance : instancesOf(persistent()))
    if (isSame(*placed, directMasterOf(*instance))) instances.push_back(instance);

  // All display trees go before the first instance proper is removed, so no display instance is
  // left showing something that is gone.
  for (const PersistentInstance& instance : instances)
    for (const PersistentInstance& display : displayInstancesOf(*instance))
      Instance::removeDisplayInstanceTree(display);
  for (const PersistentInstance& instance : instances) {
    check(persistent().removeChild(instance));
    check(instance->destroy());
  }
}

IDMOObjectSequence Assembly::getChildren() {
  if (!getObject()) return {};
  IDMOObjectSequence visible;
  for (const PersistentObject& child : read(getObject(), &IPersistentObjectInterface::getChildren)) {
    const auto instance = optionalCast<IInstanceInterface>(child);
    // `instance` is empty for a child of another kind, which is kept. Display instances stand
    // directly in the root assembly, so that is where they appear as children.
    if (!instance || Instance::isDisplayInstance(instance)) visible.push_back(wrapAnyObject(child));
  }
  return visible;
}

}  // namespace KVX::DMO
