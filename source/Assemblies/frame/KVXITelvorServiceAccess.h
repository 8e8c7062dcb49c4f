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

/// The service access of one of the component's objects is always one of its ties, whose only service access is this
/// one, so the cast needs no lookup.
inline KVXITelvorServiceAccess& componentAccess(KVXIServiceAccess* access) {
  return static_cast<KVXITelvorServiceAccess&>(*access);
}

/// The implementation object behind a published interface of one of this component's ties, which the caller knows to
/// be an `Implementation`. Null for an empty pointer and for any object that is not one of this component's.
template <class Implementation>
Implementation* getImplementationObject(const KVXIService& object) {
  auto* const tie = dynamic_cast<KVXITelvorServiceAccess*>(object.get());
  return tie ? static_cast<Implementation*>(tie->getImplementationObject()) : nullptr;
}

/// The same, and null too for an object of another host than that of `context`, one of this component's objects: each
/// host has its own access to the component's factory, which all the ties that it makes share.
template <class Implementation>
Implementation* getImplementationObject(const DMOObject& context, const KVXIService& object) {
  auto* const tie = dynamic_cast<KVXITelvorServiceAccess*>(object.get());
  if (!tie || tie->getFactoryAccess() != context.getServiceAccess()->getFactoryAccess()) return nullptr;
  return static_cast<Implementation*>(tie->getImplementationObject());
}

}  // namespace KVX::DMO
