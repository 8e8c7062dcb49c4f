/*
 * Serves calls on one instance by reading or changing its persistent object and wrapping what
 * comes back. Two kinds of instance meet here: a display instance, whose direct master is another
 * instance, and the instance proper that it leads to. Deleting a display instance therefore
 * becomes a removal of its instance from the assembly that holds it. Child wrappers and the
 * records of unfinished calls come through the host's instance manager, which the instances of one
 * host share.
 */
#include "assembly/Instance.h"

#include "assembly/InstanceManager.h"
#include "frame/ExceptionRegistrations.h"
#include "frame/KVXITelvorServiceAccess.h"
#include "frame/Persistence.h"
#include "generated/Ties.h"

namespace KVX::DMO {

const RaisingUnit registrations;

Instance::Instance(KVXIServiceAccess* access, const ManagerPtr& manager, const PersistentObject& persistentObject,
                   ConstructOption option)
    : DMOCoreObject(access, manager, persistentObject, option, true) {
  // The result of the load is dropped, so construction does not depend on it.
  if (persistentObject) ignore(persistentObject->ensureLoaded());
}

void Instance::reParent(const ObjectPtr& parent) {
  // An empty parent is left to the base, which refuses it as every object does.
  if (!parent) DMOCoreObject::reParent(parent);
  throwUserException(u"Cannot reparent Instance", getName(), u"since an instance changes its place only by a move.");
}

void Instance::cleanupBeforeDelete() {
  PersistentObject master;
  // Reading the master doubles as a test of whether this display instance still exists.
  if (const KVXResult_24_8 result = persistent().getDirectMaster(master); result.getCode() == kObjectDeleted) {
    // Only the repeat of a removal or deletion that failed once this display instance had gone finds one to finish.
    const auto left = unfinishedCalls().find(UnfinishedCall::Removal, PersistentInstance(getObject()));
    // With no such record the deleted result is raised. With one, the assembly is reached through
    // the recorded instance, since this object can no longer lead to it.
    if (!left) check(result);
    wrapAnyObject<IDMOAssemblyInterface>(parentOf(*left->instance))->removeInstance(self());
    return;
  }
  DMOCoreObject::cleanupBeforeDelete();
  // For an instance proper the base's cleanup is all; going on would ask its assembly for a
  // removal that only a display instance starts.
  if (!isDisplayInstance()) return;
  const PersistentInstance instance = instanceProperOf(persistent());
  wrapAnyObject<IDMOAssemblyInterface>(parentOf(*instance))->removeInstance(self());
}

UnfinishedCalls& Instance::unfinishedCalls() { return instanceManager().unfinishedCalls(); }

InstanceSpec Instance::getSpec() { return specOf(persistent()); }
ObjectPtr Instance::getMaster() { return wrapAnyObject(ultimateMasterOf(persistent())); }

IDMOInstanceSequence Instance::getChildInstances() {
  const IInstanceSequence children = displayChildrenOf(persistent());
  if (children.empty()) return {};
  InstanceManager& manager = instanceManager();
  return transformed(children, [&](const PersistentInstance& child) { return manager.wrapListed(child); });
}

InstancePtr Instance::wrapChild(const PersistentInstance& child) { return instanceManager().wrapListed(child); }

InstancePtr Instance::wrapChildOf(IDMOInstanceInterface& parent, const PersistentInstance& child) {
  // The child gets its wrapper from the parent's manager, not from that of the calling object.
  return static_cast<generated::InstanceTie&>(parent).implementation().wrapChild(child);
}

Instance* Instance::implementationOf(const DMOObject& context, const InstancePtr& wrapper) {
  if (!wrapper) return nullptr;
  auto& tie = static_cast<generated::InstanceTie&>(*wrapper);
  // Must stay ahead of the return: callers use the implementation as one of their own host.
  if (tie.getFactoryAccess() != context.getServiceAccess()->getFactoryAccess()) return nullptr;
  return &tie.implementation();
}

InstanceManager& Instance::instanceManager() {
  // Every instance's wrapper is made by the instance manager of its host, whose tie is known.
  const ManagerPtr published = getManager();
  // Two steps: up to the interface first, then down to the tie that implements it.
  return static_cast<generated::InstanceManagerTie&>(static_cast<IDMOInstanceManagerInterface&>(*published))
      .implementation();
}

bool Instance::isDisplayInstance() { return isDisplayInstance(PersistentInstance(getObject())); }

bool Instance::isDisplayInstance(const PersistentInstance& persistentInstance) {
  if (!persistentInstance) throwUserException(u"Cannot check if Display instance for a NULL reference.");
  // The direct master decides, not the ultimate one, which is what the whole chain of instances
  // ends in.
  return implements<IInstanceInterface>(directMasterOf(*persistentInstance));
}

IDMOSensorSequence Instance::getSensors() {
  return wrapAll<IDMOSensorInterface>(*this, dynamicObjectsOf(getObject(), ClassName::kPointSensor));
}

SensorPtr Instance::createSensor(const UnicodeString& typeName, const UnicodeString& name) {
  if (typeName != ClassName::kPointSensor)
    throwUserException(u"Instance::createSensor() cannot create object of type ", typeName);
  return SensorPtr(createAnyObject(typeName, name, getObject()));
}

void Instance::deleteSensor(const SensorPtr& sensor) {
  if (sensor) check(persistent().deleteDynamicObject(DynamicPersistentObject(sensor->getDynObject())));
}

void Instance::clearSensors() {
  // The sensors are listed once, before the first deletion.
  for (const DynamicPersistentObject& sensor : dynamicObjectsOf(getObject(), ClassName::kPointSensor))
    check(persistent().deleteDynamicObject(sensor));
}

InstancePtr firstUnder(const ObjectPtr& parent, const IDMOInstanceSequence& displayInstances) {
  // Matches by GUID and returns the first hit in list order. `parent` must be given unless the
  // list is empty.
  for (const InstancePtr& display : displayInstances)
    if (parent->compareGUID(display->getParent())) return display;
  return {};
}

}  // namespace KVX::DMO
