/*
 * Creates and wraps computational assembly representations, and hands out wrappers that are
 * entered in the proxy cache.
 */
#include "computational/ComputationalAssemblyRepManager.h"

#include "frame/ExceptionRegistrations.h"

namespace KVX::DMO {

const PlainUnit registrations;

ComputationalAssemblyRepManager::ComputationalAssemblyRepManager(KVXIServiceAccess* access,
                                                                 const ObjectFactoryPtr& factory)
    : ObjectManager(access, factory, ClassName::kComputationalAssemblyRep,
                    &KVXITelvorServiceAccess::getComputationalAssemblyRep) {}

ComputationalRepPtr ComputationalAssemblyRepManager::create(const UnicodeString& name, const KVXIService& parent) {
  // A new object cannot have a wrapper yet, so it is bound at once, without the lookup that `wrap`
  // makes.
  return bind(createExtendedCore(name, parent, ObjectTypeGroup::Representation, true, PersistentType::kAssembly, {}),
              ConstructOption::Created);
}

ComputationalRepPtr ComputationalAssemblyRepManager::wrap(const KVXIService& object) {
  // The lambda sets `existing` when the object already has a wrapper, which is then returned
  // instead of a second one.
  return existingOrBound(ConstructOption::Wrapped,
                         [&](ObjectPtr& existing) { return wrapExtendedCore(object, existing, {}); });
}

}  // namespace KVX::DMO
