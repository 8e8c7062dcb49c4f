#include "generated/TelvorCommon.h"

#include "frame/ExceptionRegistrations.h"
#include "generated/Ties.h"

namespace KVX::DMO::generated {

const RaisingUnit registrations;

KVXIService TelvorCommon::getService(const std::string& name, const std::string& option, KVXResult_24_8& result) {
  const std::string prefix = option.empty() ? "#=" : option + ",serviceTable=";
  return ServiceAccessPart::getService(name, prefix + "KVX_DMO_Telvor_10_0_ServiceTable", result);
}

KVXIServiceAccess* createTelvorTie(KVXIFactoryAccess* factoryAccess) { return new TelvorTie(factoryAccess); }

template <class NewTie, class... Arguments>
KVXIService TelvorCommon::createTie(const Arguments&... arguments) {
  return (new NewTie(getFactoryAccess(), false, arguments...))->getKVXIService();
}

KVXIService TelvorCommon::getAssemblyManager(const ObjectFactoryPtr& factory) {
  return createTie<AssemblyManagerTie>(factory);
}

KVXIService TelvorCommon::getAssembly(const ManagerPtr& manager, const PersistentObject& object,
                                      ConstructOption option) {
  return createTie<AssemblyTie>(manager, object, option);
}

KVXIService TelvorCommon::getAssemblyRepManager(const ObjectFactoryPtr& factory) {
  return createTie<AssemblyRepManagerTie>(factory);
}

KVXIService TelvorCommon::getAssemblyRep(const ManagerPtr& manager, const PersistentObject& object,
                                         ConstructOption option) {
  return createTie<AssemblyRepTie>(manager, object, option);
}

KVXIService TelvorCommon::getComputationalAssemblyDataManager(const ObjectFactoryPtr& factory) {
  return createTie<ComputationalAssemblyDataManagerTie>(factory);
}

KVXIService TelvorCommon::getComputationalAssemblyData(const ManagerPtr& manager, const DynamicPersistentObject& object,
                                                       ConstructOption option) {
  return createTie<ComputationalAssemblyDataTie>(manager, object, option);
}

KVXIService TelvorCommon::getComputationalAssemblyRepManager(const ObjectFactoryPtr& factory) {
  return createTie<ComputationalAssemblyRepManagerTie>(factory);
}

KVXIService TelvorCommon::getComputationalAssemblyRep(const ManagerPtr& manager, const DynamicPersistentObject& object,
                                                      ConstructOption option) {
  return createTie<ComputationalAssemblyRepTie>(manager, object, option);
}

KVXIService TelvorCommon::getInstanceManager(const ObjectFactoryPtr& factory) {
  return createTie<InstanceManagerTie>(factory);
}

KVXIService TelvorCommon::getInstance(const ManagerPtr& manager, const PersistentObject& object,
                                      ConstructOption option) {
  return createTie<InstanceTie>(manager, object, option);
}

KVXIService TelvorCommon::getInstanceChangeEntry(std::uint64_t revision) {
  return createTie<InstanceChangeEntryTie>(revision);
}

}  // namespace KVX::DMO::generated
