#include "Neighbour.h"

#include "IDMOObjectManagerForwarders.h"

namespace KVX::DMO::Neighbours {
namespace {

class NeighbourManager final : public DMOObjectManager {
 public:
  NeighbourManager(KVXIServiceAccess* tie, const ObjectFactoryPtr& factory, NeighbourClass neighbourClass)
      : DMOObjectManager(tie, factory), class_(std::move(neighbourClass)) {
    const bool sharesItsType = class_.persistentType == PersistentType::kGenericContainer ||
                               class_.persistentType == PersistentType::kRepresentation;
    if (!sharesItsType) factory->registerType(class_.persistentType, class_.className);
  }

  UnicodeString getTypeIdentifier() override { return class_.className; }
  UnicodeString getManagerInterfaceName() override { return fromUtf8(IDMOObjectManagerInterface::kName); }
  UnicodeString getObjectInterfaceName() override { return fromUtf8(class_.interfaceName); }

  ObjectPtr createObject(const UnicodeString& name, const KVXIService& parent) override {
    const ObjectSpec spec{class_.persistentType, class_.className, name};
    return bind(read(getPFWPO("create", parent), &IContainerInterface::createObject, spec), ConstructOption::Created);
  }

  ObjectPtr wrapObject(const KVXIService& object) override {
    return findOrBind(getPFWPO("wrap", object), ConstructOption::Wrapped);
  }

  ObjectPtr openObject(const UnicodeString& name, const KVXIService& parent) override {
    return findOrBind(openCore(name, parent), ConstructOption::Opened);
  }

 private:
  ObjectPtr findOrBind(const PersistentObject& object, ConstructOption option) {
    ObjectPtr existing;
    quickwrapCore(object, existing);
    return existing ? existing : bind(object, option);
  }

  ObjectPtr bind(const PersistentObject& object, ConstructOption option) {
    const KVXIService wrapper = class_.bind(ManagerPtr(getServiceAccess()->getKVXIService()), object, option);
    object->setProxy(wrapper);
    return ObjectPtr(wrapper);
  }

  NeighbourClass class_;
};

}  // namespace

ManagerPtr createManager(const ObjectFactoryPtr& factory, NeighbourClass neighbourClass) {
  return ManagerPtr(HostTie<NeighbourManager, IDMOObjectManagerInterface>::create(factory, std::move(neighbourClass)));
}

IDMOObjectSequence CoreNeighbour::displayInstances() const {
  IDMOObjectSequence displays;
  for (const PersistentInstance& instance : read(getObject(), &IMasterInterface::getPlacements))
    for (const PersistentInstance& display : read(instance, &IInstanceInterface::getDisplayInstances))
      displays.push_back(wrapAnyObject(display));
  return displays;
}

}  // namespace KVX::DMO::Neighbours
