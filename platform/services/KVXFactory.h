#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "KVXServiceInterfaces.h"
#include "ServiceObject.h"

namespace KVX {

/// What all the objects of one loaded component share.
class KVXIFactoryAccess {
 public:
  virtual ServiceFactoryPtr getFactory() = 0;
  virtual PublisherPtr getPublisher() = 0;
  /// Asks the publisher, then each added provider. Empty if none has the service.
  virtual KVXIService findService(const std::string& name, const std::string& option) = 0;
  virtual void addProvider(const ProviderPtr& provider) = 0;
  /// Counts the instances of the service as they come (1) and go (-1).
  virtual void countServices(std::int32_t change) = 0;

 protected:
  ~KVXIFactoryAccess() = default;
};

/// The base of a component's factory. It publishes itself, and from then on is kept alive by the publisher and by
/// every object of the component. It holds the publisher in turn, which is what keeps the library loaded.
class KVX_KERNEL_API KVXFactory_24_8 : public KVXIServiceFactoryInterface,
                                       public KVXIFactoryAccess,
                                       private KVXIDisposable {
 public:
  KVXFactory_24_8(const PublisherPtr& publisher, std::string serviceName, bool shared, std::string majorVersion,
                  std::string minorVersion, std::string signature);
  KVXFactory_24_8(const KVXFactory_24_8&) = delete;
  KVXFactory_24_8& operator=(const KVXFactory_24_8&) = delete;

  void addReference() final;
  void releaseReference(void** finished) final;
  std::int32_t getInterface(const KVXUUID& id, void** out) final;
  std::int64_t getInstanceID() final;
  KVXIService getServiceInstance() final;
  void orphanFactory() final;
  KVXResult_24_8 checkServiceUnpublish() final;

  virtual ~KVXFactory_24_8();
  /// A new service, which has no reference yet.
  virtual KVXIServiceInterface* createServiceInstance(KVXIFactoryAccess* factoryAccess) = 0;
  virtual std::string getVersionInfo(const std::string& key) = 0;

 private:
  ServiceFactoryPtr getFactory() final;
  PublisherPtr getPublisher() final;
  KVXIService findService(const std::string& name, const std::string& option) final;
  void addProvider(const ProviderPtr& provider) final;
  void countServices(std::int32_t change) final;
  std::int32_t getReferenceCount() final { return count_.get(); }
  bool addReferenceIfAlive() final { return count_.addIfAlive(); }
  std::int32_t compareReferenceCount(std::int32_t count) final { return count_.compare(count); }
  void dispose() final;

  ReferenceCount count_;
  std::atomic<std::int32_t> liveServices_ = 0;
  PublisherPtr publisher_;
  std::vector<ProviderPtr> providers_;
};

}  // namespace KVX
