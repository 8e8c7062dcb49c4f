/*
 * Declares the manager for computational assembly data records; it passes itself to its base
 * template, which is also given the manager interface, the record interface and the persistent
 * object type.
 */
#pragma once

#include "frame/ObjectManager.h"

namespace KVX::DMO {

class ComputationalAssemblyDataManager final
    : public ObjectManager<ComputationalAssemblyDataManager, IDMOComputationalAssemblyDataManagerInterface,
                           IDMOComputationalAssemblyDataInterface, DynamicPersistentObject> {
 public:
  ComputationalAssemblyDataManager(KVXIServiceAccess* access, const ObjectFactoryPtr& factory);

  ComputationalDataPtr create(const UnicodeString& name, const KVXIService& parent);
  ComputationalDataPtr wrap(const KVXIService& object);
};

}  // namespace KVX::DMO
