#pragma once

#include <type_traits>

#include "DMOObjectManager.h"
#include "IDMOManagers.h"
#include "frame/KVXITelvorServiceAccess.h"
#include "frame/Persistence.h"

namespace KVX::DMO {

/// What the five managers share. `Manager` adds `create` and `wrap`.
template <class Manager, class ManagerInterface, class ObjectInterface, class Persistent = PersistentObject>
class ObjectManager : public DMOObjectManager {
 public:
  using Pointer = KVXSmartPointer<ObjectInterface>;

  UnicodeString getTypeIdentifier() final { return className_; }
  UnicodeString getManagerInterfaceName() final { return fromUtf8(ManagerInterface::kName); }
  UnicodeString getObjectInterfaceName() final { return fromUtf8(ObjectInterface::kName); }

  ObjectPtr createObject(const UnicodeString& name, const KVXIService& parent) final {
    return self().create(name, parent);
  }
  ObjectPtr wrapObject(const KVXIService& object) final { return self().wrap(object); }
  ObjectPtr openObject(const UnicodeString& name, const KVXIService& parent) final { return open(name, parent); }

  Pointer open(const UnicodeString& name, const KVXIService& parent) {
    return existingOrBound(ConstructOption::Opened, [&](ObjectPtr& existing) {
      if constexpr (std::is_same_v<Persistent, DynamicPersistentObject>) {
        return quickwrapDPO(openDPO(name, parent, {}), existing);
      } else {
        return quickwrapCore(openCore(name, parent), existing);
      }
    });
  }

 protected:
  // The managers reach the objects that they are given only through these. Each refuses one of a model that this
  // host has not opened, before anything is written: another host may own that model, and its objects would get
  // wrappers of a manager that their own host does not know.

  PersistentObject getPFWPO(const char* method, const KVXIService& object) {
    return DMOObjectManager::getPFWPO(method, ofThisHost(method, object));
  }
  /// `name` itself, or for an empty one a new name from the name manager of the model of `relative`.
  UnicodeString nameOrDefault(const UnicodeString& name, IPersistentObjectInterface& relative, ObjectTypeGroup group) {
    if (!name.isEmpty()) return name;
    const ObjectPtr model = factory_.getObject(readAsWrapper(relative, &IPersistentObjectInterface::getModel));
    return borrow<IDMONameManagerInterface>(model).getUniqueName(group, {});
  }
  /// The parent of a new object, which must be a `Parent`. One of another kind is refused first, as
  /// "<class>::create - parent must be a <kind>.".
  template <class Parent>
  KVXSmartPointer<Parent> parentOfNew(const KVXIService& parent, const char16_t* kind) {
    auto persistent = optionalCast<Parent>(DMOObjectManager::getPFWPO("create", parent));
    if (!persistent) throwUserException(getTypeIdentifier() + u"::create - parent must be a " + kind + u".");
    requireThisHost("create", persistent);
    return persistent;
  }
  PersistentObject openCore(const UnicodeString& name, const KVXIService& parent) {
    return DMOObjectManager::openCore(name, ofThisHost("open", parent));
  }
  DynamicPersistentObject openDPO(const UnicodeString& name, const KVXIService& parent,
                                  const UnicodeString& className) {
    return DMOObjectManager::openDPO(name, ofThisHost("open", parent), className);
  }
  PersistentObject quickwrapCore(const PersistentObject& object, ObjectPtr& existing) {
    return DMOObjectManager::quickwrapCore(ofThisHost("wrap", object), existing);
  }
  PersistentObject wrapCore(const KVXIService& object, const UnicodeString& typeName, ObjectPtr& existing) {
    return wrapPersistentCore(persistentOfThisHost("wrap", object), typeName, existing);
  }
  DynamicPersistentObject wrapDPO(const KVXIService& object, ObjectPtr& existing, const UnicodeString& className) {
    return DMOObjectManager::wrapDPO(ofThisHost("wrap", object), existing, className);
  }
  DynamicPersistentObject wrapExtendedCore(const KVXIService& object, ObjectPtr& existing,
                                           const UnicodeString& className) {
    return DMOObjectManager::wrapExtendedCore(ofThisHost("wrap", object), existing, className);
  }
  DynamicPersistentObject createDPO(const UnicodeString& name, const KVXIService& parent, ObjectTypeGroup group,
                                    bool nameIfUnnamed, const UnicodeString& typeName, const UnicodeString& className) {
    return DMOObjectManager::createDPO(name, ofThisHost("create", parent), group, nameIfUnnamed, typeName, className);
  }
  DynamicPersistentObject createExtendedCore(const UnicodeString& name, const KVXIService& parent,
                                             ObjectTypeGroup group, bool nameIfUnnamed, const UnicodeString& typeName,
                                             const UnicodeString& className) {
    return DMOObjectManager::createExtendedCore(name, ofThisHost("create", parent), group, nameIfUnnamed, typeName,
                                                className);
  }

  using TieFactory = KVXIService (KVXITelvorServiceAccess::*)(const ManagerPtr&, const Persistent&, ConstructOption);

  ObjectManager(KVXIServiceAccess* access, const ObjectFactoryPtr& factory, const UnicodeString& className,
                TieFactory createTie)
      : DMOObjectManager(access, factory),
        factory_(*factory),
        tie_(componentAccess(access)),
        className_(className),
        createTie_(createTie) {}

  /// Makes a wrapper for the persistent object and enters it in the proxy cache.
  Pointer bind(const Persistent& object, ConstructOption option) {
    Pointer wrapper((tie_.*createTie_)(ManagerPtr(tie_.getKVXIService()), object, option));
    borrow<IDMOProxyCacheInterface>(factory_).addProxy(wrapper);
    return wrapper;
  }

  /// `find` returns a persistent object, and sets its argument if that already has a wrapper.
  template <class Find>
  Pointer existingOrBound(ConstructOption option, Find find) {
    ObjectPtr existing;
    const Persistent object = find(existing);
    return existing ? Pointer(existing) : bind(object, option);
  }

 private:
  Manager& self() { return static_cast<Manager&>(*this); }

  /// `object` itself, unless it is of a model that this host has not open: the object factory knows only its own.
  template <class Object>
  const Object& ofThisHost(const char* method, const Object& object) {
    requireThisHost(method, DMOObjectManager::getPFWPO(method, object));
    return object;
  }

  /// The same, for a caller that goes on with the persistent object rather than with what it was given: a wrap finds
  /// it once rather than twice.
  PersistentObject persistentOfThisHost(const char* method, const KVXIService& object) {
    PersistentObject persistent = DMOObjectManager::getPFWPO(method, object);
    requireThisHost(method, persistent);
    return persistent;
  }

  void requireThisHost(const char* method, const PersistentObject& persistent) {
    if (persistent && !factory_.hasOpenModel(read(persistent, &IPersistentObjectInterface::getModel)))
      throwUserException(getTypeIdentifier() + u"::" + fromUtf8(method) +
                         u" - the object given belongs to a model of another host.");
  }

  /// The factory that the base holds, reached without a reference of its own.
  IDMOObjectFactoryInterface& factory_;
  KVXITelvorServiceAccess& tie_;
  const UnicodeString& className_;
  TieFactory createTie_;
};

}  // namespace KVX::DMO
