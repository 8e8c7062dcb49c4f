#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "IDMOModel.h"
#include "IDMOObjectFactory.h"
#include "ServiceObject.h"

namespace KVX::DMO {

/// The service "KVX.DMO.DMOCore": knows every manager and every open model.
class ObjectFactory final
    : public ServiceObject<"KVX.Host:DMOCore", IDMOObjectFactoryInterface, IDMOProxyCacheInterface,
                           IDMODependencyManagerInterface, IDMOCoreAccessorInterface, ITypeRegistryInterface> {
 public:
  void addManager(const ManagerPtr& manager);
  ModelPtr createModel(const UnicodeString& name);
  void closeModel(const PersistentModel& model);
  /// Closes the models and lets go of the managers, which hold this factory.
  void shutDown();

  ObjectPtr createObject(const UnicodeString& className, const UnicodeString& name, const KVXIService& parent) override;
  ObjectPtr getObject(const KVXIService& persistentObject) override;
  ObjectPtr openObject(const UnicodeString& className, const UnicodeString& name, const KVXIService& parent) override;
  ObjectPtr getObjectByGUID(const GUIDDATA& guid) override;
  bool hasOpenModel(const PersistentModel& model) override;
  std::uint32_t getTypeId(const UnicodeString& typeName) override;
  void registerType(const UnicodeString& persistentTypeName, const UnicodeString& className) override;
  UnicodeString resolveTypeName(const UnicodeString& typeName) override;
  UnicodeString getClassName(IPersistentObjectInterface& object) override;
  ManagerPtr findManager(const UnicodeString& className) override;

  void addProxy(const ObjectPtr& object) override;
  void propagateChanges(const IDMOObjectSequence& changed) override;
  std::int32_t getResultSource() override;
  KVXSmartPointer<ITypeRegistryInterface> getTypeRegistry() override;

 private:
  template <class Value>
  using ByName = std::unordered_map<UnicodeString, Value, UnicodeStringHash>;

  IDMOObjectManagerInterface& managerOf(const UnicodeString& className);
  /// The manager of the object's class, which is looked up by name once for each kind of object of a model.
  IDMOObjectManagerInterface& managerOf(IPersistentObjectInterface& object);
  /// Called whenever a class may have changed its manager.
  void forgetManagersOfKinds();
  KVXResult_24_8 tellReferrer(const PersistentObject& referrer, const PersistentObject& object, std::uint64_t kind,
                              bool restored);
  void unlinkErased(KVXIServiceInterface& proxy, const GUIDDATA& guid);
  /// The wrapper of a living object of one of the models, found without a call that can fail.
  KVXIServiceInterface* livingProxyOf(const GUIDDATA& guid) const;

  ByName<ManagerPtr> managers_;
  ByName<UnicodeString> classOfType_;
  ByName<std::uint32_t> typeIds_;
  std::vector<PersistentModel> models_;
  const std::function<KVXIServiceInterface*(const GUIDDATA&)> findLiving_ =
      std::bind_front(&ObjectFactory::livingProxyOf, this);
};

}  // namespace KVX::DMO
