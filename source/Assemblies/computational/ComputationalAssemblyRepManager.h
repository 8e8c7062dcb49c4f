/*
 * Supplies the `create` and `wrap` that the shared manager base calls through its `Manager`
 * parameter; `DynamicPersistentObject` makes the inherited `open` go through `openDPO` and
 * `quickwrapDPO`.
 */
#pragma once

#include "frame/ObjectManager.h"

namespace KVX::DMO {

class ComputationalAssemblyRepManager final
    : public ObjectManager<ComputationalAssemblyRepManager, IDMOComputationalAssemblyRepManagerInterface,
                           IDMOComputationalAssemblyRepInterface, DynamicPersistentObject> {
 public:
  ComputationalAssemblyRepManager(KVXIServiceAccess* access, const ObjectFactoryPtr& factory);

  ComputationalRepPtr create(const UnicodeString& name, const KVXIService& parent);
  ComputationalRepPtr wrap(const KVXIService& object);
};

}  // namespace KVX::DMO
