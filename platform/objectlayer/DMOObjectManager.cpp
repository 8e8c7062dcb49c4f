#include "DMOObjectManager.h"

#include <algorithm>

#include "ObjectLayerCalls.h"

namespace KVX::DMO {

using platform::check;
using platform::read;
using Persistent = IPersistentObjectInterface;

DMOObjectManager::DMOObjectManager(KVXIServiceAccess* access, ObjectFactoryPtr objectFactory)
    : access_(access), objectFactory_(std::move(objectFactory)) {}

DMOObjectManager::~DMOObjectManager() = default;

void DMOObjectManager::registerExtensionFactory(const ExtensionFactoryPtr& factory, const UnicodeString& name,
                                                const KVXUUIDSequence& interfaces) {
  if (!factory) raiseUserException("An empty extension factory cannot be registered.");
  extensions_.push_back({factory, name, interfaces});
}

void DMOObjectManager::removeExtensionFactory(const KVXUUIDSequence& interfaces) {
  std::erase_if(extensions_, [&](const Extension& each) {
    return std::ranges::find_first_of(each.interfaces, interfaces) != each.interfaces.end();
  });
}

KVXResult_24_8 DMOObjectManager::getExtensionFactory(KVXUUID id, ExtensionFactoryPtr& factory,
                                                     KVXUUIDSequence& interfaces, UnicodeString& name) {
  for (const Extension& each : extensions_) {
    if (std::ranges::find(each.interfaces, id) == each.interfaces.end()) continue;
    factory = each.factory;
    interfaces = each.interfaces;
    name = each.name;
    return {};
  }
  return KVXResult_24_8(kNoSuchExtension);
}

PersistentObject DMOObjectManager::getPFWPO(const char* method, const KVXIService& object) {
  if (auto persistent = optionalCast<Persistent>(object); persistent || !object) return persistent;
  if (const auto wrapper = optionalCast<IDMOObjectInterface>(object)) return wrapper->getCoreObject();
  raiseUserException(toUtf8(getTypeIdentifier()) + "::" + method + " - the object given is not part of a model.");
}

UnicodeString DMOObjectManager::nameOrDefault(const UnicodeString& name, Persistent& relative, ObjectTypeGroup group) {
  if (!name.isEmpty()) return name;
  const ObjectPtr model = objectFactory_->getObject(read(relative, &Persistent::getModel));
  return borrow<IDMONameManagerInterface>(model).getUniqueName(group, {});
}

PersistentObject DMOObjectManager::openCore(const UnicodeString& name, const KVXIService& parent) {
  return findChild(name, parent, getTypeIdentifier());
}

PersistentObject DMOObjectManager::quickwrapCore(const PersistentObject& object, ObjectPtr& existing) {
  return checkForWrapping(object, getTypeIdentifier(), existing);
}

PersistentObject DMOObjectManager::wrapCore(const KVXIService& object, const UnicodeString& typeName,
                                            ObjectPtr& existing) {
  return wrapPersistentCore(getPFWPO("wrap", object), typeName, existing);
}

PersistentObject DMOObjectManager::wrapPersistentCore(PersistentObject persistent, const UnicodeString& typeName,
                                                      ObjectPtr& existing) {
  // An object that records no class has the class of its persistent type, so one of the very type asked for needs
  // no lookup.
  const bool ofThatTypeAlone = persistent && read(persistent, &Persistent::getClassName).isEmpty() &&
                               read(persistent, &Persistent::getTypeName) == typeName;
  if (ofThatTypeAlone) return withWrapper(std::move(persistent), existing);
  return checkForWrapping(std::move(persistent), objectFactory_->resolveTypeName(typeName), existing);
}

DynamicPersistentObject DMOObjectManager::createDPO(const UnicodeString& name, const KVXIService& parent,
                                                    ObjectTypeGroup group, bool nameIfUnnamed,
                                                    const UnicodeString& typeName, const UnicodeString& className) {
  return createUnder(parent, &IContainerInterface::createObject, {typeName, classOrOwn(className), name}, group,
                     nameIfUnnamed);
}

DynamicPersistentObject DMOObjectManager::openDPO(const UnicodeString& name, const KVXIService& parent,
                                                  const UnicodeString& className) {
  return DynamicPersistentObject(findChild(name, parent, classOrOwn(className)));
}

DynamicPersistentObject DMOObjectManager::quickwrapDPO(const DynamicPersistentObject& object, ObjectPtr& existing) {
  return DynamicPersistentObject(quickwrapCore(object, existing));
}

DynamicPersistentObject DMOObjectManager::wrapDPO(const KVXIService& object, ObjectPtr& existing,
                                                  const UnicodeString& className) {
  return DynamicPersistentObject(checkForWrapping(getPFWPO("wrap", object), classOrOwn(className), existing));
}

DynamicPersistentObject DMOObjectManager::createExtendedCore(const UnicodeString& name, const KVXIService& parent,
                                                             ObjectTypeGroup group, bool nameIfUnnamed,
                                                             const UnicodeString& typeName,
                                                             const UnicodeString& className) {
  return createUnder(parent, &IContainerInterface::createExtendedCore, {typeName, classOrOwn(className), name}, group,
                     nameIfUnnamed);
}

DynamicPersistentObject DMOObjectManager::wrapExtendedCore(const KVXIService& object, ObjectPtr& existing,
                                                           const UnicodeString& className) {
  return wrapDPO(object, existing, className);
}

UnicodeString DMOObjectManager::classOrOwn(const UnicodeString& className) {
  return className.isEmpty() ? getTypeIdentifier() : className;
}

DynamicPersistentObject DMOObjectManager::createUnder(const KVXIService& parent, Creation creation,
                                                      const ObjectSpec& spec, ObjectTypeGroup group,
                                                      bool nameIfUnnamed) {
  const auto container = optionalCast<IContainerInterface>(getPFWPO("create", parent));
  if (!container) raiseUserException(toUtf8(getTypeIdentifier()) + "::create - the parent cannot hold objects.");
  const UnicodeString name = nameIfUnnamed ? nameOrDefault(spec.name, *container, group) : spec.name;
  DynamicPersistentObject created(read(container, creation, ObjectSpec{spec.typeName, spec.className, name}));
  check(created->setFlag(PersistentFlag::InUse, true));
  return created;
}

PersistentObject DMOObjectManager::findChild(const UnicodeString& name, const KVXIService& parent,
                                             const UnicodeString& className) {
  if (const PersistentObject container = getPFWPO("open", parent)) {
    for (const PersistentObject& child : read(container, &Persistent::getChildren))
      if (read(child, &Persistent::getName) == name && objectFactory_->getClassName(*child) == className) return child;
  }
  raiseUserException(toUtf8(className) + "::open - the parent has no such object named " + toUtf8(name) + ".");
}

PersistentObject DMOObjectManager::checkForWrapping(PersistentObject object, const UnicodeString& className,
                                                    ObjectPtr& existing) {
  if (!object || objectFactory_->getClassName(*object) != className)
    raiseUserException(toUtf8(className) + "::wrap - the object given is not of this class.");
  return withWrapper(std::move(object), existing);
}

PersistentObject DMOObjectManager::withWrapper(PersistentObject object, ObjectPtr& existing) {
  existing = KVXIService(object->getProxy());
  return object;
}

}  // namespace KVX::DMO
