#pragma once

#include <type_traits>

#include "DMOObjectManager.h"
#include "IDMOManagers.h"
#include "frame/KVXITelvorServiceAccess.h"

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
  using TieFactory = KVXIService (KVXITelvorServiceAccess::*)(const ManagerPtr&, const Persistent&, ConstructOption);

  ObjectManager(KVXIServiceAccess* access, const ObjectFactoryPtr& factory, const UnicodeString& className,
                TieFactory createTie)
      : DMOObjectManager(access, factory),
        tie_(componentAccess(access)),
        className_(className),
        createTie_(createTie) {}

  /// Makes a wrapper for the persistent object and enters it in the proxy cache.
  Pointer bind(const Persistent& object, ConstructOption option) {
    Pointer wrapper((tie_.*createTie_)(ManagerPtr(tie_.getKVXIService()), object, option));
    borrow<IDMOProxyCacheInterface>(getObjectFactory()).addProxy(wrapper);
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

  KVXITelvorServiceAccess& tie_;
  const UnicodeString& className_;
  TieFactory createTie_;
};

}  // namespace KVX::DMO
