// Managers create, wrap and open the objects of one class; a component's object service holds its managers.
#pragma once

#include <cstdint>
#include <string>

#include "IDMOObject.h"

namespace KVX::DMO {

class IDMOExtensionFactoryInterface : public Extends<KVXIServiceInterface, "KVX.DMO.IDMOExtensionFactory"> {
 public:
  /// An object that adds interfaces to `object`, which will own it; it may hold `object` only weakly.
  virtual KVXIService createExtension(const KVXIService& object, const std::string& context) = 0;
};

using ExtensionFactoryPtr = KVXSmartPointer<IDMOExtensionFactoryInterface>;

class IDMOExtensionObjectManagerInterface : public Extends<KVXIServiceInterface, "KVX.DMO.IDMOExtensionObjectManager"> {
 public:
  /// From now on the manager's objects also answer for `interfaces`.
  virtual void registerExtensionFactory(const ExtensionFactoryPtr& factory, const UnicodeString& name,
                                        const KVXUUIDSequence& interfaces) = 0;
  virtual void removeExtensionFactory(const KVXUUIDSequence& interfaces) = 0;
  /// Fails with `kNoSuchExtension` if no factory offers the interface.
  virtual KVXResult_24_8 getExtensionFactory(KVXUUID id, ExtensionFactoryPtr& factory, KVXUUIDSequence& interfaces,
                                             UnicodeString& name) = 0;
};

/// A parent, or an object to wrap, may be given as a persistent object or as its wrapper.
class IDMOObjectManagerInterface : public Extends<IDMOExtensionObjectManagerInterface, "KVX.DMO.IDMOObjectManager"> {
 public:
  /// The class name of the manager's objects.
  virtual UnicodeString getTypeIdentifier() = 0;
  virtual UnicodeString getManagerInterfaceName() = 0;
  virtual UnicodeString getObjectInterfaceName() = 0;
  virtual ObjectFactoryPtr getObjectFactory() = 0;
  virtual ObjectPtr createObject(const UnicodeString& name, const KVXIService& parent) = 0;
  virtual ObjectPtr wrapObject(const KVXIService& object) = 0;
  /// Raises a user exception if the parent has no such child.
  virtual ObjectPtr openObject(const UnicodeString& name, const KVXIService& parent) = 0;
  virtual void setDebug(std::int64_t level) = 0;
  virtual std::int64_t getDebug(std::int64_t channel) = 0;
  virtual bool getUseProxyCache() = 0;
  virtual ModelPtr getModelCache() = 0;
  virtual void setModelCache(const ModelPtr& model) = 0;
};

class IDMOObjectServiceInterface : public Extends<KVXIServiceInterface, "KVX.DMO.IDMOObjectService"> {
 public:
  /// Where `getManager` looks for the types of other components.
  virtual void setFallbackFactory(const ObjectFactoryPtr& factory) = 0;
  /// The class names of the service's managers, in the order they were added.
  virtual KVXUStringSequence getAdaptedTypes() = 0;
  /// Takes a class name or a registered persistent type name. Raises a user exception for any other.
  virtual ManagerPtr getManager(const UnicodeString& typeName) = 0;
  /// Reaches every manager, and through them every object.
  virtual void setDebug(std::int64_t level) = 0;
  virtual std::int64_t getDebug(std::int64_t channel) = 0;
};

}  // namespace KVX::DMO
