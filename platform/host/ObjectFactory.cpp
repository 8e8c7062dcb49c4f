/*
 * Finds the manager for a class name or a persistent object and has it create, open or wrap the
 * object. Objects that already have a proxy are answered with that proxy. Each model gets two
 * callbacks into this factory when it is created, one for changed references and one for erased
 * objects. The manager found for a kind of object is remembered in a slot of its model, so a
 * change to the managers or the registered types must clear those slots.
 */
#include "ObjectFactory.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <unordered_set>
#include <utility>

#include "DMOObject.h"
#include "MemoryModel.h"
#include "ObjectLayerCalls.h"

namespace KVX::DMO {

using platform::read;
namespace Memory = PersistenceFW::Memory;

void ObjectFactory::addManager(const ManagerPtr& manager) {
  managers_[manager->getTypeIdentifier()] = manager;
  // The slots hold bare pointers, and one may still point to a manager that was just replaced
  // under the same type identifier.
  forgetManagersOfKinds();
}

ModelPtr ObjectFactory::createModel(const UnicodeString& name) {
  // Both callbacks hold a bare pointer to this factory, so the models must be closed before it
  // goes, which shutDown does. The model is listed before it is wrapped, so a lookup made during
  // the wrapping already finds it.
  models_.push_back(Memory::createModel(name, this, std::bind_front(&ObjectFactory::tellReferrer, this),
                                        std::bind_front(&ObjectFactory::unlinkErased, this)));
  return ModelPtr(getObject(models_.back()));
}

void ObjectFactory::closeModel(const PersistentModel& model) {
  // Only a model that is open yet unknown here is refused. One that was closed before is in no
  // list and passes through.
  if (std::ranges::find(models_, model) == models_.end() && Memory::isOpen(model))
    raiseUserException("The model belongs to another host, which alone can close it.");
  Memory::closeModel(model);
  // Comes after the close, so that callbacks made during it can still find the model's objects.
  std::erase(models_, model);
}

void ObjectFactory::shutDown() {
  // Both tables are emptied before their contents are visited, so a call that comes back into the
  // factory cannot change the range being looped over, and a second shutDown finds nothing to do.
  for (const PersistentModel& model : std::exchange(models_, {})) Memory::closeModel(model);
  // The empty cache makes the manager drop its hold on this factory, which would otherwise keep
  // the two alive together.
  for (const auto& [className, manager] : std::exchange(managers_, {})) manager->setModelCache({});
}

ObjectPtr ObjectFactory::createObject(const UnicodeString& className, const UnicodeString& name,
                                      const KVXIService& parent) {
  return managerOf(className).createObject(name, parent);
}

ObjectPtr ObjectFactory::openObject(const UnicodeString& className, const UnicodeString& name,
                                    const KVXIService& parent) {
  return managerOf(className).openObject(name, parent);
}

ObjectPtr ObjectFactory::getObject(const KVXIService& persistentObject) {
  if (!persistentObject) return {};
  auto& object = borrow<IPersistentObjectInterface>(persistentObject);
  // Reusing the proxy keeps one wrapper per object; a manager wraps the object only when there is
  // none.
  if (KVXIServiceInterface* proxy = object.getProxy()) return ObjectPtr(&borrow<IDMOObjectInterface>(*proxy));
  return managerOf(object).wrapObject(persistentObject);
}

ObjectPtr ObjectFactory::getObjectByGUID(const GUIDDATA& guid) {
  // Searches the models in the order they were created; a GUID found in none of them gives a null
  // pointer.
  for (const PersistentModel& model : models_)
    if (const PersistentObject found = read(model, &IModelInterface::findObject, guid)) return getObject(found);
  return {};
}

bool ObjectFactory::hasOpenModel(const PersistentModel& model) {
  return std::ranges::find(models_, model) != models_.end();
}

std::uint32_t ObjectFactory::getTypeId(const UnicodeString& typeName) {
  // Numbers start at 1 and entries are never removed, so no number is given twice. If two names
  // got 1 and 2, asking for the first again returns 1 and leaves next unused. Resolving comes
  // first, so a registered persistent type shares the number of its class.
  const auto next = static_cast<std::uint32_t>(typeIds_.size() + 1);
  return typeIds_.try_emplace(resolveTypeName(typeName), next).first->second;
}

void ObjectFactory::registerType(const UnicodeString& persistentTypeName, const UnicodeString& className) {
  classOfType_[persistentTypeName] = className;
  forgetManagersOfKinds();
}

UnicodeString ObjectFactory::resolveTypeName(const UnicodeString& typeName) {
  const auto registered = classOfType_.find(typeName);
  return registered == classOfType_.end() ? typeName : registered->second;
}

UnicodeString ObjectFactory::getClassName(IPersistentObjectInterface& object) {
  UnicodeString className = read(object, &IPersistentObjectInterface::getClassName);
  // The class name stored with the object wins; its type name is translated only when that is
  // empty.
  return className.isEmpty() ? resolveTypeName(read(object, &IPersistentObjectInterface::getTypeName)) : className;
}

ManagerPtr ObjectFactory::findManager(const UnicodeString& className) {
  const auto found = managers_.find(className);
  return found == managers_.end() ? nullptr : found->second;
}

IDMOObjectManagerInterface& ObjectFactory::managerOf(const UnicodeString& className) {
  const auto found = managers_.find(className);
  if (found == managers_.end()) raiseUserException("There is no manager for the type " + toUtf8(className) + ".");
  return *found->second;
}

IDMOObjectManagerInterface& ObjectFactory::managerOf(IPersistentObjectInterface& object) {
  // Without a slot, each call looks the manager up by name. The slot is untyped, so it must be
  // written and read as the same interface pointer type.
  void** const slot = Memory::hostSlotOf(object, this);
  if (slot && *slot) return *static_cast<IDMOObjectManagerInterface*>(*slot);
  IDMOObjectManagerInterface& manager = managerOf(getClassName(object));
  if (slot) *slot = &manager;
  return manager;
}

void ObjectFactory::forgetManagersOfKinds() {
  for (const PersistentModel& model : models_) Memory::clearHostSlots(model);
}

void ObjectFactory::addProxy(const ObjectPtr& object) { object->getCoreObject()->setProxy(object); }

// Marks everything downstream of the changed objects as stale, visiting each GUID once so that
// cycles end. If A and B depend on each other and A changed, B is marked, then A through B, and B
// is not queued again. A changed object that nothing leads back to is not marked itself.
void ObjectFactory::propagateChanges(const IDMOObjectSequence& changed) {
  std::vector<GUIDDATA> pending;
  std::unordered_set<GUIDDATA, GUIDHash> seen;
  const auto reachFrom = [&](const ObjectPtr& object) {
    for (const GUIDDATA& guid : object->getDownstreamGUIDs())
      if (seen.insert(guid).second) pending.push_back(guid);
  };

  for (const ObjectPtr& object : changed) reachFrom(object);
  while (!pending.empty()) {
    const ObjectPtr object = getObjectByGUID(pending.back());
    pending.pop_back();
    // A GUID without an object in the open models is dropped, and nothing is followed beyond it.
    if (!object) continue;
    object->setStaleState();
    reachFrom(object);
  }
}

std::int32_t ObjectFactory::getResultSource() {
  constexpr std::int32_t kObjectLayer = 10;
  return kObjectLayer;
}

KVXSmartPointer<ITypeRegistryInterface> ObjectFactory::getTypeRegistry() {
  return KVXSmartPointer<ITypeRegistryInterface>(this);
}

/// The persistence layer answers with results, so no exception may pass through it.
KVXResult_24_8 ObjectFactory::tellReferrer(const PersistentObject& referrer, const PersistentObject& object,
                                           std::uint64_t kind, bool restored) {
  try {
    const ObjectPtr wrapper = getObject(referrer);
    // An ordinary change always reaches the wrapper; a restored reference does so only if the
    // wrapper asks for that kind.
    if (!restored || wrapper->shouldRestoreReference(kind)) wrapper->updateReference(object, kind, restored);
    return {};
  } catch (const KVXException_24& error) {
    return {kReferrerFailed, error.what()};
  } catch (const std::exception& error) {
    return {kReferrerFailed, error.what()};
  }
}

/// Links end with either of their objects, however it is deleted. The persistence layer calls this, so no exception
/// may pass through it, and it may make no call that can fail, so that a deletion is never left half done.
void ObjectFactory::unlinkErased(KVXIServiceInterface& proxy, const GUIDDATA& guid) {
  try {
    DMOObject::objectErased(proxy, guid, findLiving_);
  } catch (const KVXException_24&) {
    // A wrapper that is not the object layer's has no links.
  }
}

// Asks for existing proxies only and never wraps an object, unlike getObjectByGUID, which may need
// a manager and raise.
KVXIServiceInterface* ObjectFactory::livingProxyOf(const GUIDDATA& guid) const {
  for (const PersistentModel& model : models_)
    if (KVXIServiceInterface* found = Memory::proxyOf(model, guid)) return found;
  return nullptr;
}

}  // namespace KVX::DMO
