/*
 * Declares the manager that creates assemblies in a model and wraps existing persistent ones, on
 * top of the shared `ObjectManager` template.
 */
#pragma once

#include "frame/ObjectManager.h"

namespace KVX::DMO {

class AssemblyManager final
    : public ObjectManager<AssemblyManager, IDMOAssemblyManagerInterface, IDMOAssemblyInterface> {
 public:
  AssemblyManager(KVXIServiceAccess* access, const ObjectFactoryPtr& factory);

  AssemblyPtr create(const UnicodeString& name, const KVXIService& parent);
  AssemblyPtr wrap(const KVXIService& object);
};

}  // namespace KVX::DMO
