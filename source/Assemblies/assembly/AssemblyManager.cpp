/*
 * Creates assemblies in a model and wraps existing ones. A new assembly is not left on its own:
 * `create` also puts an instance proper of it into the model's root assembly, and then a display
 * instance of that instance, before it binds the wrapper.
 */
#include "assembly/AssemblyManager.h"

#include "frame/ExceptionRegistrations.h"
#include "frame/Persistence.h"

namespace KVX::DMO {

const RaisingUnit registrations;

AssemblyManager::AssemblyManager(KVXIServiceAccess* access, const ObjectFactoryPtr& factory)
    : ObjectManager(access, factory, ClassName::kAssembly, &KVXITelvorServiceAccess::getAssembly) {
  factory->registerType(PersistentType::kAssembly, ClassName::kAssembly);
}

AssemblyPtr AssemblyManager::create(const UnicodeString& name, const KVXIService& parent) {
  const auto model = parentOfNew<IModelInterface>(parent, u"Model");

  const AssemblySpec spec{nameOrDefault(name, *model, ObjectTypeGroup::Assembly)};
  const PersistentAssembly assembly = markedInUse(read(model, &IModelInterface::createAssembly, spec));

  const PersistentAssembly root = read(model, &IModelInterface::getRootAssembly);
  const auto placeInRoot = [&](const InstanceSpec& instance) {
    return markedInUse(read(root, &IAssemblyInterface::createInstance, instance));
  };
  // An assembly named Frame is placed as Frame.1.
  const PersistentInstance instance = placeInRoot({.name = nameOf(*assembly) + u".1", .persistentObject = assembly});
  // Has the instance just made as its master, so it must come second. It is the one that stands
  // for the assembly in the displayed tree.
  placeInRoot({.persistentObject = instance});

  return bind(assembly, ConstructOption::Created);
}

AssemblyPtr AssemblyManager::wrap(const KVXIService& object) {
  return existingOrBound(ConstructOption::Wrapped,
                         [&](ObjectPtr& existing) { return wrapCore(object, PersistentType::kAssembly, existing); });
}

}  // namespace KVX::DMO
