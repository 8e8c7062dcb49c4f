/*
 * Creates and wraps computational assembly data records: both paths obtain a persistent object
 * from the base manager and bind it to a record, with the construct option telling the new from
 * the wrapped.
 */
#include "computational/ComputationalAssemblyDataManager.h"

#include "frame/ExceptionRegistrations.h"

namespace KVX::DMO {

const PlainUnit registrations;

ComputationalAssemblyDataManager::ComputationalAssemblyDataManager(KVXIServiceAccess* access,
                                                                   const ObjectFactoryPtr& factory)
    : ObjectManager(access, factory, ClassName::kComputationalAssemblyData,
                    &KVXITelvorServiceAccess::getComputationalAssemblyData) {}

ComputationalDataPtr ComputationalAssemblyDataManager::create(const UnicodeString& name, const KVXIService& parent) {
  return bind(createDPO(name, parent, ObjectTypeGroup::General, true, PersistentType::kGenericContainer, {}),
              ConstructOption::Created);
}

// The lambda takes `existing` by reference, so wrapDPO can report an object that is already there.
ComputationalDataPtr ComputationalAssemblyDataManager::wrap(const KVXIService& object) {
  return existingOrBound(ConstructOption::Wrapped, [&](ObjectPtr& existing) { return wrapDPO(object, existing, {}); });
}

}  // namespace KVX::DMO
