/*
 * Gives a tie its lifetime, its weak reference and its route to the component's factory. A tie
 * keeps one `WeakReference`, made on first request, and expires it in its destructor; the weak
 * reference's mutex orders that against `lock`. Without a factory access, a service lookup finds
 * nothing.
 */
#include "KVXServiceAccess.h"

#include <memory>
#include <mutex>

namespace KVX {

class KVXServiceAccess_24_8::WeakReference final
    : public ServiceObject<"KVX.Kernel:WeakReference", KVXIWeakReferenceInterface> {
 public:
  explicit WeakReference(KVXServiceAccess_24_8& target) : target_(&target) {}

  KVXIService lock() override {
    const std::lock_guard guard(mutex_);
    // A count of 0 stays 0, so a tie being destroyed is not revived. Otherwise a count of 1
    // becomes 2 here, 3 with `strong`, and 2 again after the release.
    if (!target_ || !target_->addReferenceIfAlive()) return {};
    KVXIService strong = target_->getKVXIService();
    void* finished = nullptr;
    target_->releaseReference(&finished);  // Never the last: `strong` holds one.
    return strong;
  }

  /// Called by the target as it goes.
  void expire() {
    // Declared before the guard so that it is destroyed after it: if this is the last reference,
    // the mutex is unlocked before it is deleted.
    const KVXSmartPointer<KVXIWeakReferenceInterface> self = std::move(heldForTarget_);
    const std::lock_guard guard(mutex_);
    target_ = nullptr;
  }

 private:
  std::mutex mutex_;
  KVXServiceAccess_24_8* target_;
  // The object's reference to itself keeps the target's plain pointer valid until `expire` breaks
  // the cycle.
  KVXSmartPointer<KVXIWeakReferenceInterface> heldForTarget_{this};
};

KVXServiceAccess_24_8::KVXServiceAccess_24_8(KVXIFactoryAccess* factoryAccess, bool isService)
    : isService_(isService),
      factoryAccess_(factoryAccess),
      factory_(factoryAccess ? factoryAccess->getFactory().get() : nullptr) {}

KVXServiceAccess_24_8::~KVXServiceAccess_24_8() {
  if (WeakReference* weak = weakReference_) weak->expire();
  if (tracked_) factoryAccess_->countServices(-1);
}

std::int32_t KVXServiceAccess_24_8::getInterface(const KVXUUID& id, void** out) {
  const KVXUUID& wanted = id == KVXIServiceInterface::kId ? KVXIServiceAccess::kId : id;
  const bool found = offerInterface<KVXIServiceAccess>(root_, wanted, out) ||
                     offerInterface<KVXIWeakReferenceSupportInterface>(this, wanted, out);
  return found ? kInterfaceFound : kNoSuchInterface;
}

KVXSmartPointer<KVXIWeakReferenceInterface> KVXServiceAccess_24_8::getWeakReference() {
  if (!weakReference_) {
    auto* fresh = new WeakReference(*this);
    WeakReference* none = nullptr;
    // If two threads race, the loser's `expire` drops the only reference to its own object, and
    // both return the winner's.
    if (!weakReference_.compare_exchange_strong(none, fresh)) fresh->expire();
  }
  return KVXSmartPointer<KVXIWeakReferenceInterface>(weakReference_.load());
}

KVXIService KVXServiceAccess_24_8::getService(const std::string& name, const std::string& option,
                                              KVXResult_24_8& result) {
  KVXIService service = factoryAccess_ ? factoryAccess_->findService(name, option) : KVXIService();
  result = service ? KVXResult_24_8() : KVXResult_24_8(kNoSuchService, "There is no service " + name + ".");
  return service;
}

PublisherPtr KVXServiceAccess_24_8::getKVXIServicePublisher() {
  return factoryAccess_ ? factoryAccess_->getPublisher() : nullptr;
}

void KVXServiceAccess_24_8::addNewProvider(const ProviderPtr& provider) {
  if (!factoryAccess_ || !provider)
    raiseUserException("Only an object of a component takes a provider, and not an empty one.");
  factoryAccess_->addProvider(provider);
}

KVXResult_24_8 KVXServiceAccess_24_8::trackObject() {
  if (!isService_ || !factoryAccess_) return {kNoSuchService, "Only a service can be tracked."};
  // Repeated calls succeed but count once, matching the single -1 in the destructor.
  if (!std::exchange(tracked_, true)) factoryAccess_->countServices(1);
  return {};
}

void KVXServiceAccess_24_8::dispose() {
  // The destructor is the component's code, so the library has to stay until it has returned.
  const CountedPointer library = std::move(factory_);
  // `library` also keeps the factory alive for the destructor's `countServices(-1)`, since
  // `factory_` has been moved from.
  delete this;
}

}  // namespace KVX
