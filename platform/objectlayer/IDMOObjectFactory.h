// The service "KVX.DMO.DMOCore", which knows the managers of all components, and the interfaces that it also has.
#pragma once

#include <cstdint>

#include "IDMOObjectManager.h"

namespace KVX::DMO {

inline constexpr const char* kObjectFactoryService = "KVX.DMO.DMOCore";

class IDMOObjectFactoryInterface : public Extends<KVXIServiceInterface, "KVX.DMO.IDMOObjectFactory"> {
 public:
  virtual ObjectPtr createObject(const UnicodeString& className, const UnicodeString& name,
                                 const KVXIService& parent) = 0;
  /// The existing wrapper or a new one; empty for empty.
  virtual ObjectPtr getObject(const KVXIService& persistentObject) = 0;
  /// Raises a user exception if the parent has no such child.
  virtual ObjectPtr openObject(const UnicodeString& className, const UnicodeString& name,
                               const KVXIService& parent) = 0;
  /// Empty if no open model has the object.
  virtual ObjectPtr getObjectByGUID(const GUIDDATA& guid) = 0;
  /// A registered persistent type name has the identifier of its class.
  virtual std::uint32_t getTypeId(const UnicodeString& typeName) = 0;
  /// Says which class wraps the objects of a persistent type that have none recorded.
  virtual void registerType(const UnicodeString& persistentTypeName, const UnicodeString& className) = 0;
  /// The class registered for a persistent type name; any other name unchanged.
  virtual UnicodeString resolveTypeName(const UnicodeString& typeName) = 0;
  virtual UnicodeString getClassName(IPersistentObjectInterface& object) = 0;
  /// Empty if the class has no manager.
  virtual ManagerPtr findManager(const UnicodeString& className) = 0;
  /// Whether the model is one that this factory has open, rather than one of another host's.
  virtual bool hasOpenModel(const PersistentModel& model) = 0;
};

class IDMOProxyCacheInterface : public Extends<KVXIServiceInterface, "KVX.DMO.IDMOProxyCache"> {
 public:
  /// Makes `object` the wrapper of its persistent object until that is deleted or its model closes.
  virtual void addProxy(const ObjectPtr& object) = 0;
};

class IDMODependencyManagerInterface : public Extends<KVXIServiceInterface, "KVX.DMO.IDMODependencyManager"> {
 public:
  /// Marks everything downstream of the changed objects stale.
  virtual void propagateChanges(const IDMOObjectSequence& changed) = 0;
};

class ITypeRegistryInterface : public Extends<KVXIServiceInterface, "KVX.DMO.ITypeRegistry"> {
 public:
  virtual std::uint32_t getTypeId(const UnicodeString& typeName) = 0;
};

class IDMOCoreAccessorInterface : public Extends<KVXIServiceInterface, "KVX.DMO.IDMOCoreAccessor"> {
 public:
  /// The number by which a result names the object layer as its source.
  virtual std::int32_t getResultSource() = 0;
  virtual KVXSmartPointer<ITypeRegistryInterface> getTypeRegistry() = 0;
};

}  // namespace KVX::DMO
