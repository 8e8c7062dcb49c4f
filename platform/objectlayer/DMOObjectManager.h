#pragma once

#include <cstdint>
#include <vector>

#include "IDMOModel.h"
#include "IDMOObjectFactory.h"
#include "KVXServiceAccess.h"
#include "ObjectLayerExport.h"

namespace KVX::DMO {

/// The base of managers. It finds and creates persistent objects; the derived class binds wrappers to them.
///
/// The operations that wrap raise a user exception for an object of another class. They set `existing` to the
/// object's wrapper if it has one. A `className` that is empty stands for the manager's own.
class DMO_BASE_API DMOObjectManager {
 public:
  DMOObjectManager(KVXIServiceAccess* access, ObjectFactoryPtr objectFactory);
  DMOObjectManager(const DMOObjectManager&) = delete;
  DMOObjectManager& operator=(const DMOObjectManager&) = delete;

  virtual ~DMOObjectManager();
  virtual void registerExtensionFactory(const ExtensionFactoryPtr& factory, const UnicodeString& name,
                                        const KVXUUIDSequence& interfaces);
  virtual void removeExtensionFactory(const KVXUUIDSequence& interfaces);
  virtual KVXResult_24_8 getExtensionFactory(KVXUUID id, ExtensionFactoryPtr& factory, KVXUUIDSequence& interfaces,
                                             UnicodeString& name);
  virtual UnicodeString getTypeIdentifier() = 0;
  virtual UnicodeString getManagerInterfaceName() = 0;
  virtual UnicodeString getObjectInterfaceName() = 0;
  virtual ObjectFactoryPtr getObjectFactory() { return objectFactory_; }
  virtual ObjectPtr createObject(const UnicodeString& name, const KVXIService& parent) = 0;
  virtual ObjectPtr wrapObject(const KVXIService& object) = 0;
  virtual ObjectPtr openObject(const UnicodeString& name, const KVXIService& parent) = 0;
  virtual void setDebug(std::int64_t level) { debugLevel_ = level; }
  virtual std::int64_t getDebug(std::int64_t /*channel*/) { return debugLevel_; }
  virtual bool getUseProxyCache() { return true; }
  virtual ModelPtr getModelCache() { return modelCache_; }
  virtual void setModelCache(const ModelPtr& model) { modelCache_ = model; }

 protected:
  KVXIServiceAccess* getServiceAccess() const { return access_; }
  /// What `getObjectFactory` gives, without a reference of its own.
  IDMOObjectFactoryInterface& objectFactory() const { return *objectFactory_; }

  /// The persistent object that `object` is or wraps; empty for empty. `method` is for the error's text.
  PersistentObject getPFWPO(const char* method, const KVXIService& object);
  /// `name` itself, or for an empty one a new name in the model of `relative`.
  UnicodeString nameOrDefault(const UnicodeString& name, IPersistentObjectInterface& relative, ObjectTypeGroup group);

  PersistentObject openCore(const UnicodeString& name, const KVXIService& parent);
  PersistentObject quickwrapCore(const PersistentObject& object, ObjectPtr& existing);
  PersistentObject wrapCore(const KVXIService& object, const UnicodeString& typeName, ObjectPtr& existing);
  /// The same for the persistent object itself, which `getPFWPO` has given.
  PersistentObject wrapPersistentCore(PersistentObject persistent, const UnicodeString& typeName, ObjectPtr& existing);

  /// With `nameIfUnnamed`, an empty name is replaced by a new one of the group.
  DynamicPersistentObject createDPO(const UnicodeString& name, const KVXIService& parent, ObjectTypeGroup group,
                                    bool nameIfUnnamed, const UnicodeString& typeName, const UnicodeString& className);
  DynamicPersistentObject openDPO(const UnicodeString& name, const KVXIService& parent, const UnicodeString& className);
  DynamicPersistentObject quickwrapDPO(const DynamicPersistentObject& object, ObjectPtr& existing);
  DynamicPersistentObject wrapDPO(const KVXIService& object, ObjectPtr& existing, const UnicodeString& className);

  DynamicPersistentObject createExtendedCore(const UnicodeString& name, const KVXIService& parent,
                                             ObjectTypeGroup group, bool nameIfUnnamed, const UnicodeString& typeName,
                                             const UnicodeString& className);
  DynamicPersistentObject wrapExtendedCore(const KVXIService& object, ObjectPtr& existing,
                                           const UnicodeString& className);

 private:
  struct Extension {
    ExtensionFactoryPtr factory;
    UnicodeString name;
    KVXUUIDSequence interfaces;
  };

  using Creation = KVXResult_24_8 (IContainerInterface::*)(const ObjectSpec&, PersistentObject&);

  UnicodeString classOrOwn(const UnicodeString& className);
  DynamicPersistentObject createUnder(const KVXIService& parent, Creation creation, const ObjectSpec& spec,
                                      ObjectTypeGroup group, bool nameIfUnnamed);
  PersistentObject findChild(const UnicodeString& name, const KVXIService& parent, const UnicodeString& className);
  PersistentObject checkForWrapping(PersistentObject object, const UnicodeString& className, ObjectPtr& existing);
  /// Sets `existing` to the wrapper of `object`, if it has one, and hands the object back.
  static PersistentObject withWrapper(PersistentObject object, ObjectPtr& existing);

  KVXIServiceAccess* access_;
  ObjectFactoryPtr objectFactory_;
  ModelPtr modelCache_;
  std::vector<Extension> extensions_;
  std::int64_t debugLevel_ = 0;
};

}  // namespace KVX::DMO
