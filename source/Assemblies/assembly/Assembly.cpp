// Creating, listing and removing an assembly's instances.
#include "assembly/Assembly.h"

#include <unordered_set>
#include <vector>

#include "assembly/Instance.h"
#include "assembly/NestingCheck.h"
#include "frame/ExceptionRegistrations.h"
#include "frame/Persistence.h"

namespace KVX::DMO {
namespace {

const RaisingUnit registrations;

/// The persistent part, assembly or interaction that `master` is or is an instance of.
PersistentObject placeableObjectOf(const ObjectPtr& master) {
  const auto instance = optionalCast<IDMOInstanceInterface>(master);
  const ObjectPtr object = instance ? instance->getMaster() : master;
  if (implements<IDMOPartInterface>(object) || implements<IDMOAssemblyInterface>(object) ||
      implements<IDMOInteractionInterface>(object))
    if (PersistentObject persistent = object->getCoreObject()) return persistent;
  throwUserException(u"Assembly instances can only be created on a PFW/DMO part, assembly, or interaction.");
}

UnicodeString defaultInstanceName(IPersistentObjectInterface& master) {
  UnicodeString name;
  ignore(master.getName(name));
  return name + u".1";
}

IDMOObjectSequence displayInstancesOfMaster(const ObjectPtr& master) {
  if (const auto part = optionalCast<IDMOPartInterface>(master)) return part->getInstances();
  if (const auto interaction = optionalCast<IDMOInteractionInterface>(master)) return interaction->getInstances();
  if (const auto assembly = optionalCast<IDMOAssemblyInterface>(master))
    return transformed(assembly->getAllInstances(), requiredCast<IDMOObjectInterface>);
  return {};
}

}  // namespace

Assembly::Assembly(KVXIServiceAccess* access, const ManagerPtr& manager, const PersistentObject& persistentObject,
                   ConstructOption option)
    : DMOCoreObject(access, manager, persistentObject, option, true) {}

bool Assembly::isRootAssembly() { return getName() == kRootAssemblyName; }

bool Assembly::isRootOfModel() {
  const PersistentModel model = read(persistent(), &IAssemblyInterface::getModel);
  return isSame(persistent(), read(model, &IModelInterface::getRootAssembly));
}

InstancePtr Assembly::createInstance(const UnicodeString& name, const ObjectPtr& master, const ObjectPtr& coordSystem,
                                     const ObjectPtr& parent) {
  if (!master) throwUserException(u"Cannot create an instance of a NULL Master or Instance.");
  if (!parent) throwUserException(u"The parent passed in is NULL.");
  return firstUnder(parent, createInstanceNamed(name, master, coordSystem));
}

IDMOInstanceSequence Assembly::createInstanceNamed(const UnicodeString& name, const ObjectPtr& master,
                                                   const ObjectPtr& coordSystem) {
  if (!master) throwUserException(u"Cannot create an instance of a NULLSP");
  InstanceSpec spec{.name = name, .persistentObject = placeableObjectOf(master)};
  if (name.isEmpty()) spec.name = defaultInstanceName(*spec.persistentObject);
  if (coordSystem) spec.coordSystem = coreOf<ICoordSystemInterface>(coordSystem);
  NestingCheck(persistent()).requirePlaceable(spec.persistentObject);
  const PersistentInstance instance = markedInUse(read(persistent(), &IAssemblyInterface::createInstance, spec));

  const InstanceSpec displaySpec{.persistentObject = instance};
  const IInstanceSequence places = getAllDisplayInstances();
  for (const PersistentInstance& place : places)
    if (!wrapAnyObject<IDMOInstanceInterface>(place)->isInTrashBin()) createDisplayInstances(place, displaySpec);
  // The root is shown nowhere; its display instances stand directly in it.
  if (places.empty() && isRootOfModel())
    showContents(markedInUse(read(persistent(), &IAssemblyInterface::createInstance, displaySpec)), *instance);

  return wrapAll<IDMOInstanceInterface>(*this, displayInstancesOf(*instance));
}

/// Shows the instance that `spec` has as its master, with all that it contains, under a display instance.
void Assembly::createDisplayInstances(const PersistentInstance& parent, const InstanceSpec& spec) {
  const auto instance = optionalCast<IInstanceInterface>(spec.persistentObject);
  if (!instance) throwUserException(u"Must be a valid Instance of Part, Assembly or Interaction");
  if (!parent) throwUserException(u"The parent passed in is NULL.");
  showContents(markedInUse(read(parent, &IInstanceInterface::createDisplayChild, spec)), *instance);
}

void Assembly::showContents(const PersistentInstance& display, IInstanceInterface& instance) {
  const auto subAssembly = optionalCast<IAssemblyInterface>(directMasterOf(instance));
  if (!subAssembly) return;
  IInstanceSequence contents;
  ignore(subAssembly->getInstances(contents));
  for (const PersistentInstance& each : contents) createDisplayInstances(display, {.persistentObject = each});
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

void Assembly::removeInstance(const ObjectPtr& displayInstance) {
  if (!displayInstance) return;
  const PersistentInstance instance = instanceProperOf(*coreOf<IInstanceInterface>(displayInstance));
  const ScopedLock lock = lockOf(*instance);
  if (!isSame(persistent(), parentOf(*instance)))
    throwUserException(u"Cannot remove Instance", nameOf(*instance), u"since it does not belong to Assembly",
                       getName());

  for (const PersistentInstance& display : displayInstancesOf(*instance)) Instance::removeDisplayInstanceTree(display);
  check(persistent().removeInstance(instance));
}

void Assembly::removeByMaster(const ObjectPtr& master) {
  std::vector<PersistentInstance> instances;
  std::unordered_set<std::uint64_t> chosen;
  for (const ObjectPtr& each : displayInstancesOfMaster(master)) {
    const auto display = coreOf<IInstanceInterface>(each);
    if (!saysSame(persistent(), owningAssemblyOf(*display))) continue;
    const auto instance = optionalCast<IInstanceInterface>(directMasterOf(*display));
    if (instance && chosen.insert(keyOf(*instance)).second) instances.push_back(instance);
    Instance::removeDisplayInstanceTree(display);
  }

  for (const PersistentInstance& instance : instances) {
    check(persistent().removeChild(instance));
    check(instance->destroy());
  }
}

IDMOObjectSequence Assembly::getChildren() {
  if (!getObject()) return {};
  IPersistentObjectSequence children;
  ignore(getObject()->getChildren(children));

  IDMOObjectSequence visible;
  for (const PersistentObject& child : children) {
    const auto instance = optionalCast<IInstanceInterface>(child);
    if (!instance || Instance::isDisplayInstance(instance)) visible.push_back(wrapAnyObject(child));
  }
  return visible;
}

}  // namespace KVX::DMO
