#include "frame/Telvor.h"

#include "frame/ExceptionRegistrations.h"
#include "frame/KVXITelvorServiceAccess.h"

namespace KVX::DMO {

const PlainUnit registrations;

Telvor::Telvor(KVXIServiceAccess* serviceAccess) : DMOObjectService(serviceAccess) {
  KVXITelvorServiceAccess& tie = componentAccess(getServiceAccess());
  const ObjectFactoryPtr factory(tie.getService(kObjectFactoryService, ""));
  if (!factory) throwCastFailure(IDMOObjectFactoryInterface::kName, kNoSuchInterface);

  addManager(ManagerPtr(tie.getAssemblyManager(factory)));
  addManager(ManagerPtr(tie.getAssemblyRepManager(factory)));
  addManager(ManagerPtr(tie.getComputationalAssemblyDataManager(factory)));
  addManager(ManagerPtr(tie.getComputationalAssemblyRepManager(factory)));
  addManager(ManagerPtr(tie.getInstanceManager(factory)));
}

}  // namespace KVX::DMO
