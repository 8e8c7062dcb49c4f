// The component's questions to the persistence layer, as plain functions. A failed result raises a `DMOException`.
#pragma once

#include <cstdint>

#include "IDMOObject.h"
#include "IPart.h"
#include "PersistenceCalls.h"
#include "TrashBinSight.h"
#include "frame/Errors.h"

namespace KVX::DMO {

inline constexpr Reader<check> read;

/// The object layer's objects and the host's raise a system exception where a call that they make fails. A walk that
/// reads in place of a wrapper reads with this, and fails as the wrapper would.
inline void checkAsWrapper(const KVXResult_24_8& result) {
  if (result.failed()) raiseSystemException(result.getCode(), result.toString(0, 1));
}

inline constexpr Reader<checkAsWrapper> readAsWrapper;

/// A wrapper's persistent object, after a required cast.
template <class Interface, class Wrapper>
KVXSmartPointer<Interface> coreOf(const KVXSmartPointer<Wrapper>& wrapper) {
  return requiredCast<Interface>(wrapper->getCoreObject());
}

inline UnicodeString nameOf(IPersistentObjectInterface& object) {
  return read(object, &IPersistentObjectInterface::getName);
}
inline UnicodeString typeNameOf(IPersistentObjectInterface& object) {
  return read(object, &IPersistentObjectInterface::getTypeName);
}
inline GUIDDATA guidOf(IPersistentObjectInterface& object) {
  return read(object, &IPersistentObjectInterface::getGUID);
}
inline std::uint64_t keyOf(IPersistentObjectInterface& object) {
  return read(object, &IPersistentObjectInterface::getKey);
}
inline PersistentObject parentOf(IPersistentObjectInterface& object) {
  return read(object, &IPersistentObjectInterface::getParent);
}

inline bool isSame(IPersistentObjectInterface& object, const PersistentObject& other) {
  return read(object, &IPersistentObjectInterface::isSameObject, other);
}

/// Whether the object has been deleted. Any other failure raises.
inline bool isDeleted(IPersistentObjectInterface& object) {
  const KVXResult_24_8 result = object.ensureLoaded();
  if (result.getCode() == kObjectDeleted) return true;
  check(result);
  return false;
}

/// What the component's walks see of the trash bin. Every check made for the solver sees from the model; a listing that
/// reaches further than one step, from the object that it is asked of.
inline constexpr TrashBinSight<check> fromModel{SeenFrom::Model};
inline constexpr TrashBinSight<check> fromObject{SeenFrom::Object};

[[nodiscard]] inline ScopedLock lockOf(IPersistentObjectInterface& object) {
  return read(object, &IPersistentObjectInterface::getScopedLock, LockMode::Exclusive);
}

/// Raises a user exception for another host's object than that of `context`: each host has an object factory of its
/// own, which every manager of its objects holds.
inline void requireSameHost(const DMOObject& context, IDMOObjectInterface& object) {
  if (object.getManager()->getObjectFactory().get() != context.getObjectFactory().get())
    throwUserException(u"The object given belongs to a model of another host.");
}

/// Done to every object that the component creates in its own right.
template <class Interface>
KVXSmartPointer<Interface> markedInUse(KVXSmartPointer<Interface> object) {
  ignore(object->setFlag(PersistentFlag::InUse, true));
  return object;
}

inline IDynamicPersistentObjectSequence dynamicObjectsOf(const KVXIService& container, const UnicodeString& className) {
  return read(borrow<IContainerInterface>(container), &IContainerInterface::getDynamicObjects,
              DPOFilter{.typeName = className});
}

inline PersistentObject directMasterOf(IInstanceInterface& instance) {
  return read(instance, &IInstanceInterface::getDirectMaster);
}
inline PersistentObject ultimateMasterOf(IInstanceInterface& instance) {
  return read(instance, &IInstanceInterface::getUltimateMaster);
}
inline PersistentObject owningAssemblyOf(IInstanceInterface& instance) {
  return read(instance, &IInstanceInterface::getOwningAssembly);
}
inline InstanceSpec specOf(IInstanceInterface& instance) { return read(instance, &IInstanceInterface::getSpec); }
inline IInstanceSequence displayInstancesOf(IInstanceInterface& instance) {
  return read(instance, &IInstanceInterface::getDisplayInstances);
}

/// The instance that a display instance shows; a cast error for an instance proper.
inline PersistentInstance instanceProperOf(IInstanceInterface& display) {
  return requiredCast<IInstanceInterface>(directMasterOf(display));
}

/// The display instance above `instance`, which `holder` comes to hold; null at the top, whose parent is an assembly.
/// It reads the parent as the instance's wrapper does, and counts no reference of its own for the cast, so that a climb
/// holds one reference for each step.
inline IInstanceInterface* parentInstanceOf(IPersistentObjectInterface& instance, PersistentObject& holder) {
  holder = readAsWrapper(instance, &IPersistentObjectInterface::getParent);
  return tryBorrow<IInstanceInterface>(holder);
}

inline bool showsAssembly(IInstanceInterface& instance) {
  return implements<IAssemblyInterface>(ultimateMasterOf(instance));
}

inline IInstanceSequence displayChildrenOf(IInstanceInterface& display) {
  IInstanceSequence children;
  if (const KVXResult_24_8 result = display.getDisplayChildren(children); result.getCode() != kNoDisplayChildren)
    check(result);
  return children;
}

/// The instances proper that the assembly owns.
inline IInstanceSequence instancesOf(IAssemblyInterface& assembly) {
  IInstanceSequence instances;
  if (const KVXResult_24_8 result = assembly.getInstances(instances); result.getCode() != kNoInstances) check(result);
  return instances;
}

inline PersistentAssemblyRep createRepresentationIn(IAssemblyInterface& assembly, const RepresentationKey& key) {
  PersistentAssemblyRep created = markedInUse(read(assembly, &IAssemblyInterface::createRepresentation, key));
  ignore(created->markModified());
  return created;
}

/// The wrappers of persistent objects, in order, each after a required cast.
template <class Interface = IDMOObjectInterface, class Persistent>
KVXSequence<KVXSmartPointer<Interface>> wrapAll(const DMOObject& context, const KVXSequence<Persistent>& objects) {
  return transformed(objects, [&](const Persistent& object) { return context.wrapAnyObject<Interface>(object); });
}

/// The first dynamic child of that class, which is created under `name` if there is none. One that the parent does not
/// see for the trash bin is refused: a second would stand beside it once it came back, and only the first is ever
/// found. The listing of dynamic children leaves such a one out, so only a parent that lists none looks for it.
template <class Interface>
KVXSmartPointer<Interface> findOrCreateChild(const DMOObject& parent, const UnicodeString& className,
                                             const UnicodeString& name) {
  const IDynamicPersistentObjectSequence found = dynamicObjectsOf(parent.getObject(), className);
  if (!found.empty()) return parent.wrapAnyObject<Interface>(found[0]);
  for (const PersistentObject& child : read(parent.getObject(), &IPersistentObjectInterface::getEveryChild))
    if (!implements<IInstanceInterface>(child) && !fromObject.seesHeld(*child) &&
        parent.wrapAnyObject(child)->getTypeName() == className)
      throwUserException(u"Cannot create the", name, u"container of", nameOf(*parent.getObject()),
                         u"since the one that it has is in the trash bin.");
  return requiredCast<Interface>(parent.createAnyObject(className, name, parent.getObject()));
}

}  // namespace KVX::DMO
