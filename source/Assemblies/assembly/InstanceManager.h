#pragma once

#include "assembly/UnfinishedCalls.h"
#include "frame/ObjectManager.h"

namespace KVX::DMO {

class InstanceManager final
    : public ObjectManager<InstanceManager, IDMOInstanceManagerInterface, IDMOInstanceInterface> {
 public:
  InstanceManager(KVXIServiceAccess* access, const ObjectFactoryPtr& factory);

  [[noreturn]] InstancePtr create(const UnicodeString& name, const KVXIService& parent);
  InstancePtr wrap(const KVXIService& object);
  InstancePtr quickwrap(const PersistentObject& object);
  /// The wrapper of a display child that the component has just listed under one of this host's instances. The listing
  /// vouches for what `wrap` checks: the child is a display instance of the same model, which has no class of its own.
  InstancePtr wrapListed(const PersistentInstance& displayChild);

  /// What failed calls on this host's instances left for their repeats.
  UnfinishedCalls& unfinishedCalls() { return unfinished_; }

 private:
  UnfinishedCalls unfinished_;
};

}  // namespace KVX::DMO
