/*
 * Hands out the wrappers of instances, reusing one that exists and binding a new one otherwise.
 * The entry points differ in how much they check: `wrap` refuses an instance proper, while
 * `quickwrap` and `wrapListed` leave that to the caller. Creation is refused, since an instance is
 * made through an assembly.
 */
#include "assembly/InstanceManager.h"

#include "frame/ExceptionRegistrations.h"
#include "frame/Persistence.h"

namespace KVX::DMO {
namespace {

const RaisingUnit registrations;

// False also for an object that is no instance, and for an instance without a master.
bool isInstanceProper(const PersistentObject& object) {
  IInstanceInterface* const instance = tryBorrow<IInstanceInterface>(object);
  const PersistentObject master = instance ? directMasterOf(*instance) : nullptr;
  return master && !implements<IInstanceInterface>(master);
}

}  // namespace

InstanceManager::InstanceManager(KVXIServiceAccess* access, const ObjectFactoryPtr& factory)
    : ObjectManager(access, factory, ClassName::kInstance, &KVXITelvorServiceAccess::getInstance) {
  factory->registerType(PersistentType::kInstance, ClassName::kInstance);
}

InstancePtr InstanceManager::create(const UnicodeString& /*name*/, const KVXIService& /*parent*/) {
  throwUserException(u"Use Assembly::createInstance instead of InstanceManager::create.");
}

InstancePtr InstanceManager::wrap(const KVXIService& object) {
  return existingOrBound(ConstructOption::Wrapped, [&](ObjectPtr& existing) {
    PersistentObject instance = wrapCore(object, PersistentType::kInstance, existing);
    // Asked only when a new wrapper is about to be bound; one found by `wrapCore` is returned as
    // it is.
    if (!existing && isInstanceProper(instance)) throwUserException(u"Only display instances can be wrapped.");
    return instance;
  });
}

InstancePtr InstanceManager::quickwrap(const PersistentObject& object) {
  return existingOrBound(ConstructOption::Wrapped,
                         [&](ObjectPtr& existing) { return quickwrapCore(object, existing); });
}

InstancePtr InstanceManager::wrapListed(const PersistentInstance& displayChild) {
  if (!displayChild) return {};
  // The proxy is the wrapper that the child already has.
  if (KVXIServiceInterface* proxy = displayChild->getProxy())
    return InstancePtr(&borrow<IDMOInstanceInterface>(*proxy));
  return bind(PersistentObject(displayChild), ConstructOption::Wrapped);
}

}  // namespace KVX::DMO
