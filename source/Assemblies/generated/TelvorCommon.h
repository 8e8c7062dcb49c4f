#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "frame/ComponentInfo.h"
#include "frame/KVXITelvorServiceAccess.h"

namespace KVX::DMO::generated {

/// The first part of every tie: the framework's service access with the component's factory methods.
class TelvorCommon : public ServiceAccessPart<KVXITelvorServiceAccess> {
 public:
  using ServiceAccessPart::getService;
  using ServiceAccessPart::ServiceAccessPart;

  /// Adds the component's service table to the option.
  KVXIService getService(const std::string& name, const std::string& option, KVXResult_24_8& result) final;

  KVXIService getAssemblyManager(const ObjectFactoryPtr& factory) final;
  KVXIService getAssembly(const ManagerPtr& manager, const PersistentObject& object, ConstructOption option) final;
  KVXIService getAssemblyRepManager(const ObjectFactoryPtr& factory) final;
  KVXIService getAssemblyRep(const ManagerPtr& manager, const PersistentObject& object, ConstructOption option) final;
  KVXIService getComputationalAssemblyDataManager(const ObjectFactoryPtr& factory) final;
  KVXIService getComputationalAssemblyData(const ManagerPtr& manager, const DynamicPersistentObject& object,
                                           ConstructOption option) final;
  KVXIService getComputationalAssemblyRepManager(const ObjectFactoryPtr& factory) final;
  KVXIService getComputationalAssemblyRep(const ManagerPtr& manager, const DynamicPersistentObject& object,
                                          ConstructOption option) final;
  KVXIService getInstanceManager(const ObjectFactoryPtr& factory) final;
  KVXIService getInstance(const ManagerPtr& manager, const PersistentObject& object, ConstructOption option) final;
  KVXIService getInstanceChangeEntry(std::uint64_t revision) final;

 private:
  template <class NewTie, class... Arguments>
  KVXIService createTie(const Arguments&... arguments);
};

/// A new object service, which has no reference yet.
KVXIServiceAccess* createTelvorTie(KVXIFactoryAccess* factoryAccess);

inline std::string implementationNameOf(std::string_view className) {
  return std::string(kServiceName).append(":").append(className);
}

}  // namespace KVX::DMO::generated
