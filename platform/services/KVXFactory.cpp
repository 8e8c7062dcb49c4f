/*
 * Publishes a component's factory and links the lifetimes around it: publisher and factory hold
 * each other until `orphanFactory` breaks that ring. The component's objects receive the factory
 * as their `KVXIFactoryAccess` and use it to find services, add providers and count themselves.
 * `checkServiceUnpublish` answers from that count.
 */
#include "KVXFactory.h"

#include <utility>

namespace KVX {

KVXFactory_24_8::KVXFactory_24_8(const PublisherPtr& publisher, std::string serviceName, bool shared,
                                 std::string majorVersion, std::string minorVersion, std::string signature)
    : publisher_(publisher), providers_{publisher} {
  // Comes last because the publisher receives `*this`, so the members must be ready.
  // `createServiceInstance` is still pure virtual at this point.
  publisher->publish(
      {std::move(serviceName), shared, std::move(majorVersion), std::move(minorVersion), std::move(signature)}, *this);
}

KVXFactory_24_8::~KVXFactory_24_8() = default;

void KVXFactory_24_8::addReference() { count_.add(); }
void KVXFactory_24_8::releaseReference(void** finished) { count_.release(this, finished); }
std::int64_t KVXFactory_24_8::getInstanceID() { return instanceIdOf(this); }

std::int32_t KVXFactory_24_8::getInterface(const KVXUUID& id, void** out) {
  if (id != KVXIServiceFactoryInterface::kId && id != KVXIServiceInterface::kId) return kNoSuchInterface;
  *out = static_cast<KVXIServiceInterface*>(this);
  return kInterfaceFound;
}

KVXIService KVXFactory_24_8::getServiceInstance() { return KVXIService(createServiceInstance(this)); }

void KVXFactory_24_8::orphanFactory() {
  // Withdrawing may drop the last other reference; `self` keeps the members usable until the
  // function returns.
  const ServiceFactoryPtr self = getFactory();
  // Slot 0 is the publisher, set by the constructor. With two added providers the size goes from 3
  // to 1.
  providers_.resize(1);
  publisher_->withdraw(*this);
}

KVXResult_24_8 KVXFactory_24_8::checkServiceUnpublish() {
  return liveServices_ == 0 ? KVXResult_24_8() : KVXResult_24_8(kServiceInUse, "The service is still in use.");
}

ServiceFactoryPtr KVXFactory_24_8::getFactory() { return ServiceFactoryPtr(this); }
PublisherPtr KVXFactory_24_8::getPublisher() { return publisher_; }
void KVXFactory_24_8::addProvider(const ProviderPtr& provider) { providers_.push_back(provider); }
void KVXFactory_24_8::countServices(std::int32_t change) { liveServices_ += change; }

KVXIService KVXFactory_24_8::findService(const std::string& name, const std::string& option) {
  // The first non-empty answer wins, so a published service hides an added provider's service of
  // the same name.
  for (const ProviderPtr& provider : providers_)
    if (KVXIService service = provider->getService(name, option)) return service;
  return {};
}

void KVXFactory_24_8::dispose() {
  // The destructor is the component's code, so the library has to stay until it has returned.
  const PublisherPtr library = publisher_;
  delete this;
}

}  // namespace KVX
