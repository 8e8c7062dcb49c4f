#pragma once

#include "frame/ObjectManager.h"

namespace KVX::DMO {

class AssemblyRepManager final
    : public ObjectManager<AssemblyRepManager, IDMOAssemblyRepManagerInterface, IDMOAssemblyRepInterface> {
 public:
  AssemblyRepManager(KVXIServiceAccess* access, const ObjectFactoryPtr& factory);

  AssemblyRepPtr create(const UnicodeString& name, const KVXIService& parent);
  AssemblyRepPtr wrap(const KVXIService& object);
};

}  // namespace KVX::DMO
