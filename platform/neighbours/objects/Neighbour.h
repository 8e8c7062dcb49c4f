// The one base of the host's own objects: a tie that holds its implementation, and a manager for each class.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "DMODynamicObject.h"
#include "DMOObjectManager.h"
#include "IDMOObjectForwarders.h"
#include "ObjectLayerCalls.h"

namespace KVX::DMO::Neighbours {

using platform::check;
using platform::read;

template <class Implementation, class... Interfaces>
class HostTie final : public ServiceAccessPart<KVXIServiceAccess>,
                      public Forwarder<Interfaces, HostTie<Implementation, Interfaces...>>... {
 public:
  template <class... Arguments>
  static KVXIService create(Arguments&&... arguments) {
    return (new HostTie(std::forward<Arguments>(arguments)...))->getKVXIService();
  }

  Implementation& implementation() { return implementation_; }

  void addReference() override { KVXServiceAccess_24_8::addReference(); }
  void releaseReference(void** finished) override { KVXServiceAccess_24_8::releaseReference(finished); }
  std::string getImplementationName() override { return "KVX.Host:" + toUtf8(className()); }
  std::int64_t getInstanceID() override { return KVXServiceAccess_24_8::getInstanceID(); }
  void* getImplementationObject() override { return &implementation_; }

  std::int32_t getInterface(const KVXUUID& id, void** out) override {
    if ((offerInterface<Interfaces>(this, id, out) || ...)) return kInterfaceFound;
    if constexpr (kIsObject)
      if (implementation_.getInterface(id, out) == kInterfaceFound) return kInterfaceFound;
    return KVXServiceAccess_24_8::getInterface(id, out);
  }

 private:
  static constexpr bool kIsObject = std::is_base_of_v<DMOObject, Implementation>;

  template <class... Arguments>
  explicit HostTie(Arguments&&... arguments)
      : ServiceAccessPart(nullptr, false), implementation_(this, std::forward<Arguments>(arguments)...) {}

  UnicodeString className() {
    if constexpr (kIsObject) {
      return implementation_.getTypeName();
    } else {
      return implementation_.getTypeIdentifier() + u"Manager";
    }
  }

  Implementation implementation_;
};

/// The base of neighbours whose persistent object has a type of its own.
class CoreNeighbour : public DMOCoreObject {
 public:
  CoreNeighbour(KVXIServiceAccess* tie, const ManagerPtr& manager, const PersistentObject& object,
                ConstructOption option)
      : DMOCoreObject(tie, manager, object, option, false) {}

 protected:
  template <class Interface>
  Interface& persistent() const {
    return borrow<Interface>(getObject());
  }

  /// The display instances of a master.
  IDMOObjectSequence displayInstances() const;
};

/// The base of the others.
class DynamicNeighbour : public DMODynamicObject {
 public:
  DynamicNeighbour(KVXIServiceAccess* tie, const ManagerPtr& manager, const PersistentObject& object,
                   ConstructOption option)
      : DMODynamicObject(tie, manager, DynamicPersistentObject(object), option, false,
                         implements<IRepresentationInterface>(object)) {}
};

/// A neighbour that holds a `Data` record. The proxy cache keeps it, and so the record, as long as its object lives.
template <class Data, class Base = DynamicNeighbour>
struct Holding : Base {
  using Base::Base;
  Data data{};
};

struct NeighbourClass {
  UnicodeString className;
  UnicodeString persistentType;
  std::string_view interfaceName;
  KVXIService (*bind)(const ManagerPtr& manager, const PersistentObject& object, ConstructOption option);

  template <class Implementation, class Interface, class... Others>
  static NeighbourClass of(const UnicodeString& className, const UnicodeString& persistentType) {
    return {className, persistentType, Interface::kName,
            [](const ManagerPtr& manager, const PersistentObject& object, ConstructOption option) {
              return HostTie<Implementation, Interface, Others...>::create(manager, object, option);
            }};
  }
};

/// A manager for the class. The class also becomes the default for a persistent type that is its alone.
ManagerPtr createManager(const ObjectFactoryPtr& factory, NeighbourClass neighbourClass);

std::vector<NeighbourClass> partClasses();
std::vector<NeighbourClass> connectionClasses();
std::vector<NeighbourClass> eventClasses();

/// Creates an object of a neighbour class through the object factory.
template <class Interface = IDMOObjectInterface>
KVXSmartPointer<Interface> add(const ObjectPtr& parent, const UnicodeString& className, const UnicodeString& name) {
  return requiredCast<Interface>(parent->getManager()->getObjectFactory()->createObject(className, name, parent));
}

/// The same for a class whose implementation holds `data`.
template <class Interface, class Implementation>
KVXSmartPointer<Interface> addWith(const ObjectPtr& parent, const UnicodeString& className, const UnicodeString& name,
                                   decltype(Implementation::data) data) {
  KVXSmartPointer<Interface> object = add<Interface>(parent, className, name);
  static_cast<Implementation*>(borrow<KVXIServiceAccess>(object).getImplementationObject())->data = std::move(data);
  return object;
}

}  // namespace KVX::DMO::Neighbours
