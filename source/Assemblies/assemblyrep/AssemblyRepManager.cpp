#include "assemblyrep/AssemblyRepManager.h"

#include "frame/ExceptionRegistrations.h"
#include "frame/Persistence.h"

namespace KVX::DMO {

const TypeRegistryUnit registrations;

AssemblyRepManager::AssemblyRepManager(KVXIServiceAccess* access, const ObjectFactoryPtr& factory)
    : ObjectManager(access, factory, ClassName::kAssemblyRep, &KVXITelvorServiceAccess::getAssemblyRep) {
  factory->registerType(PersistentType::kAssemblyRep, ClassName::kAssemblyRep);
}

AssemblyRepPtr AssemblyRepManager::create(const UnicodeString& name, const KVXIService& parent) {
  const auto assembly = parentOfNew<IAssemblyInterface>(parent, u"Assembly");

  const auto types = requiredCast<IDMOCoreAccessorInterface>(getObjectFactory())->getTypeRegistry();
  const RepresentationKey key{types->getTypeId(PersistentType::kAssemblyRep),
                              nameOrDefault(name, *assembly, ObjectTypeGroup::Representation)};
  return bind(createRepresentationIn(*assembly, key), ConstructOption::Created);
}

AssemblyRepPtr AssemblyRepManager::wrap(const KVXIService& object) {
  return existingOrBound(ConstructOption::Wrapped,
                         [&](ObjectPtr& existing) { return wrapCore(object, PersistentType::kAssemblyRep, existing); });
}

}  // namespace KVX::DMO
