// A tie publishes an implementation object: it has the interfaces and the reference count, and forwards each call.
// The implementation object sees its tie as a `KVXIServiceAccess`.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "KVXFactory.h"
#include "KVXServiceInterfaces.h"
#include "ServiceObject.h"

namespace KVX {

class KVXIServiceAccess : public Extends<KVXIServiceInterface, "KVX.KVXIServiceAccess"> {
 public:
  /// A service that nobody provides is empty, and `result` says so where there is one.
  virtual KVXIService getService(const std::string& name, KVXResult_24_8& result) = 0;
  virtual KVXIService getService(const std::string& name, const std::string& option, KVXResult_24_8& result) = 0;
  virtual KVXIService getService(const std::string& name, const std::string& option) = 0;
  /// The tie itself. Not for constructors: the tie has no reference yet, and would be deleted with this one.
  virtual KVXIService getKVXIService() = 0;
  virtual ProviderPtr getKVXIServiceProvider() = 0;
  virtual PublisherPtr getKVXIServicePublisher() = 0;
  virtual ServiceFactoryPtr getKVXIServiceFactory() = 0;
  virtual KVXIFactoryAccess* getFactoryAccess() = 0;
  virtual void* getImplementationObject() = 0;
  /// Gives the component one more place to look for services.
  virtual void addNewProvider(const ProviderPtr& provider) = 0;
  /// Negative, 0 or positive as the tie has fewer than, exactly or more than `count` references.
  virtual std::int32_t compareReferenceCount(std::int32_t count) = 0;
  /// Has the factory count a service as in use for as long as it lives.
  virtual KVXResult_24_8 trackObject() = 0;
  virtual void setAggregationContext(std::string context) = 0;
};

/// The part of a tie that counts its references, deletes it with the last one, and reaches the framework.
class KVX_KERNEL_API KVXServiceAccess_24_8 : public KVXIWeakReferenceSupportInterface, private KVXIDisposable {
 public:
  /// `factoryAccess` is null for the host's own objects. `isService` marks the tie that a factory hands out.
  KVXServiceAccess_24_8(KVXIFactoryAccess* factoryAccess, bool isService);
  KVXServiceAccess_24_8(const KVXServiceAccess_24_8&) = delete;
  KVXServiceAccess_24_8& operator=(const KVXServiceAccess_24_8&) = delete;

  void addReference() override { count_.add(); }
  void releaseReference(void** finished) override { count_.release(this, finished); }
  /// Answers for the root interface, the service access and the weak-reference support.
  std::int32_t getInterface(const KVXUUID& id, void** out) override;
  std::int64_t getInstanceID() override { return instanceIdOf(this); }
  KVXSmartPointer<KVXIWeakReferenceInterface> getWeakReference() final;
  virtual ~KVXServiceAccess_24_8();

  KVXIService getService(const std::string& name, const std::string& option, KVXResult_24_8& result);
  KVXIService getKVXIService() { return KVXIService(root_); }
  PublisherPtr getKVXIServicePublisher();
  ServiceFactoryPtr getKVXIServiceFactory() { return factory_; }
  KVXIFactoryAccess* getFactoryAccess() { return factoryAccess_; }
  void addNewProvider(const ProviderPtr& provider);
  std::int32_t compareReferenceCount(std::int32_t count) override { return count_.compare(count); }
  KVXResult_24_8 trackObject();

 protected:
  void setRootInterface(KVXIServiceAccess* root) { root_ = root; }

 private:
  class WeakReference;

  std::int32_t getReferenceCount() final { return count_.get(); }
  bool addReferenceIfAlive() final { return count_.addIfAlive(); }
  void dispose() final;

  ReferenceCount count_;
  bool isService_;
  bool tracked_ = false;
  KVXIServiceAccess* root_ = nullptr;
  KVXIFactoryAccess* factoryAccess_;
  CountedPointer<KVXIServiceFactoryInterface> factory_;
  std::atomic<WeakReference*> weakReference_ = nullptr;
};

/// Binds the operations of `KVXIServiceAccess`, which `Access` is or extends, to a `KVXServiceAccess_24_8`.
template <class Access>
class ServiceAccessPart : public Access, public KVXServiceAccess_24_8 {
  using Core = KVXServiceAccess_24_8;

 public:
  ServiceAccessPart(KVXIFactoryAccess* factoryAccess, bool isService) : Core(factoryAccess, isService) {
    setRootInterface(this);
  }

  KVXIService getService(const std::string& name, KVXResult_24_8& result) final {
    return Core::getService(name, {}, result);
  }
  KVXIService getService(const std::string& name, const std::string& option, KVXResult_24_8& result) override {
    return Core::getService(name, option, result);
  }
  KVXIService getService(const std::string& name, const std::string& option) final {
    KVXResult_24_8 unexamined;
    return getService(name, option, unexamined);
  }
  KVXIService getKVXIService() final { return Core::getKVXIService(); }
  ProviderPtr getKVXIServiceProvider() final { return Core::getKVXIServicePublisher(); }
  PublisherPtr getKVXIServicePublisher() final { return Core::getKVXIServicePublisher(); }
  ServiceFactoryPtr getKVXIServiceFactory() final { return Core::getKVXIServiceFactory(); }
  KVXIFactoryAccess* getFactoryAccess() final { return Core::getFactoryAccess(); }
  void addNewProvider(const ProviderPtr& provider) final { Core::addNewProvider(provider); }
  std::int32_t compareReferenceCount(std::int32_t count) final { return Core::compareReferenceCount(count); }
  KVXResult_24_8 trackObject() final { return Core::trackObject(); }
  void setAggregationContext(std::string /*context*/) override {}
};

}  // namespace KVX
