#pragma once

#include <cstdint>
#include <vector>

#include "IDMOObjectFactory.h"
#include "KVXServiceAccess.h"
#include "ObjectLayerExport.h"

namespace KVX::DMO {

/// The base of a component's object service; `IDMOObjectServiceInterface` documents its operations.
class DMO_BASE_API DMOObjectService {
 public:
  explicit DMOObjectService(KVXIServiceAccess* access);
  DMOObjectService(const DMOObjectService&) = delete;
  DMOObjectService& operator=(const DMOObjectService&) = delete;

  virtual ~DMOObjectService();
  virtual void setFallbackFactory(const ObjectFactoryPtr& factory);
  virtual KVXUStringSequence getAdaptedTypes();
  virtual ManagerPtr getManager(const UnicodeString& typeName);
  virtual void setDebug(std::int64_t level);
  virtual std::int64_t getDebug(std::int64_t channel);
  /// Lets go of the managers and of the fallback factory.
  virtual KVXResult_24_8 cleanup();

 protected:
  KVXIServiceAccess* getServiceAccess() const { return access_; }
  void addManager(const ManagerPtr& manager);

 private:
  KVXIServiceAccess* access_;
  std::vector<ManagerPtr> managers_;
  ObjectFactoryPtr fallbackFactory_;
  std::int64_t debugLevel_ = 0;
};

}  // namespace KVX::DMO
