#pragma once

#include <cstdint>

#include "DMOObject.h"
#include "IDMOObjectFactory.h"
#include "KVXServiceAccess.h"

namespace KVX::DMO {

/// How the component's objects see their ties. Each factory method makes a new tie with a new implementation object,
/// checks nothing, and returns the tie's root interface with its one reference.
class KVXITelvorServiceAccess : public Extends<KVXIServiceAccess, "KVX.DMO.KVXITelvorServiceAccess"> {
 public:
  virtual KVXIService getAssemblyManager(const ObjectFactoryPtr& factory) = 0;
  virtual KVXIService getAssembly(const ManagerPtr& manager, const PersistentObject& object,
                                  ConstructOption option) = 0;
  virtual KVXIService getAssemblyRepManager(const ObjectFactoryPtr& factory) = 0;
  virtual KVXIService getAssemblyRep(const ManagerPtr& manager, const PersistentObject& object,
                                     ConstructOption option) = 0;
  virtual KVXIService getComputationalAssemblyDataManager(const ObjectFactoryPtr& factory) = 0;
  virtual KVXIService getComputationalAssemblyData(const ManagerPtr& manager, const DynamicPersistentObject& object,
                                                   ConstructOption option) = 0;
  virtual KVXIService getComputationalAssemblyRepManager(const ObjectFactoryPtr& factory) = 0;
  virtual KVXIService getComputationalAssemblyRep(const ManagerPtr& manager, const DynamicPersistentObject& object,
                                                  ConstructOption option) = 0;
  virtual KVXIService getInstanceManager(const ObjectFactoryPtr& factory) = 0;
  virtual KVXIService getInstance(const ManagerPtr& manager, const PersistentObject& object,
                                  ConstructOption option) = 0;
  virtual KVXIService getInstanceChangeEntry(std::uint64_t revision) = 0;
};

/// The service access of one of the component's objects is always one of its ties.
inline KVXITelvorServiceAccess& componentAccess(KVXIServiceAccess* access) {
  return dynamic_cast<KVXITelvorServiceAccess&>(*access);
}

/// The object behind a published interface, which the caller knows to be an `Implementation` if it is this
/// component's at all. Null for an empty pointer and for the host's or another component's object, which `context`, one
/// of this component's objects, tells apart by the factory of its tie.
template <class Implementation>
Implementation* getImplementationObject(const DMOObject& context, const KVXIService& object) {
  return static_cast<Implementation*>(context.ofSameFactory(object.get()));
}

}  // namespace KVX::DMO
