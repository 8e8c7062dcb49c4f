// An object's identity, its place in the tree, and its references.
#include "DMOObject.h"

#include <algorithm>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <unordered_set>

#include "DMOObjectExtras.h"
#include "ObjectLayerCalls.h"
#include "TrashBinSight.h"

namespace KVX::DMO {

using platform::check;
using platform::read;
using Persistent = IPersistentObjectInterface;

namespace {

/// The listings reach further than one step from the object that they are asked of.
constexpr PersistenceFW::CAEData::TrashBinSight<check> sight{PersistenceFW::CAEData::SeenFrom::Object};

/// The master of an instance proper; empty for any other object.
PersistentObject placedMasterOf(const PersistentObject& object) {
  if (!implements<IInstanceInterface>(object)) return {};
  PersistentObject master = read(object, &IInstanceInterface::getDirectMaster);
  return implements<IInstanceInterface>(master) ? nullptr : master;
}

using Listing = KVXResult_24_8 (Persistent::*)(IPersistentObjectSequence&);

/// The children that `listing` gives, by default those that clients may see, and that pass `test`. With
/// `withMasters`, each instance proper stands for its master, which is listed once, if the walk sees both.
template <class Test>
IPersistentObjectSequence childrenOf(const PersistentObject& parent, bool withMasters, Test test,
                                     Listing listing = &Persistent::getChildren) {
  IPersistentObjectSequence children;
  std::unordered_set<Persistent*> masters;
  for (const PersistentObject& child : read(parent, listing)) {
    const PersistentObject master = placedMasterOf(child);
    if (!master) {
      if (test(*child)) children.push_back(child);
      continue;
    }
    if (!withMasters || masters.contains(master.get()) || !test(*master)) continue;
    if (!sight.seesPlaced(borrow<IInstanceInterface>(child)) || !sight.seesLinked(*master)) continue;
    masters.insert(master.get());
    children.push_back(master);
  }
  return children;
}

bool any(Persistent& /*object*/) { return true; }

auto ofClass(const ObjectFactoryPtr& factory, const UnicodeString& className) {
  return [factory, className](Persistent& object) {
    return className.isEmpty() || factory->getClassName(object) == className;
  };
}

auto ofTypeId(const ObjectFactoryPtr& factory, std::uint32_t typeId) {
  return [factory, typeId](Persistent& object) { return factory->getTypeId(factory->getClassName(object)) == typeId; };
}

/// What the object contains at any depth. A listing leaves out what was put in the trash bin itself, but for the
/// instances, which it always shows: what lies below one of those in the trash bin is left out here.
template <class Test>
void collectDescendants(const PersistentObject& parent, const Test& test, IPersistentObjectSequence& found) {
  for (const PersistentObject& child : childrenOf(parent, false, any)) {
    if (test(*child)) found.push_back(child);
    if (!implements<IInstanceInterface>(child) || sight.seesHeld(*child)) collectDescendants(child, test, found);
  }
}

/// Everything below the object, in the trash bin or not.
void collectEverything(const PersistentObject& parent, IPersistentObjectSequence& found) {
  for (const PersistentObject& child : childrenOf(parent, false, any, &Persistent::getEveryChild)) {
    found.push_back(child);
    collectEverything(child, found);
  }
}

IDMOObjectSequence wrapAll(const DMOObject& context, const IPersistentObjectSequence& objects) {
  return transformed(objects, [&](const PersistentObject& object) { return context.wrapAnyObject(object); });
}

}  // namespace

DMOObject::DMOObject(KVXIServiceAccess* access, const ManagerPtr& manager, const PersistentObject& object,
                     ConstructOption option, bool stampWhenCreated, bool isCore)
    : access_(access),
      manager_(manager.get()),
      object_(object),
      internalId_(object_ ? read(object_, &Persistent::getKey) : 0),
      isCore_(isCore) {
  if (stampWhenCreated && option == ConstructOption::Created) setTimestamp();
}

DMOObject::~DMOObject() = default;

DMOCoreObject::DMOCoreObject(KVXIServiceAccess* access, const ManagerPtr& manager, const PersistentObject& object,
                             ConstructOption option, bool stampWhenCreated)
    : DMOObject(access, manager, object, option, stampWhenCreated, true) {}

const DMOObject::Extras& DMOObject::extras() const {
  static const Extras kNone{};
  return extras_ ? *extras_ : kNone;
}

DMOObject::Extras& DMOObject::writableExtras() {
  if (!extras_) extras_ = std::make_unique<Extras>();
  return *extras_;
}

DMOObject& DMOObject::behind(KVXIServiceInterface& wrapper) {
  void* found = nullptr;
  const std::int32_t answer = wrapper.getInterface(kDMOObjectId, &found);
  if (answer != kInterfaceFound) throwCastFailure("KVX.DMO.DMOObject", answer);
  return *static_cast<DMOObject*>(found);
}

void DMOObject::refuseAsDeleted() {
  raiseSystemException(kObjectDeleted, KVXResult_24_8(kObjectDeleted, kObjectDeletedText).toString(0, 1));
}

KVXResult_24_8 DMOObject::getAggregatedInterface(const KVXUUID& id, const std::string& context, KVXIService& service,
                                                 AggregationType& type, KVXUUIDSequence& interfaces) {
  if (!manager_) return KVXResult_24_8(kNoSuchExtension);
  ExtensionFactoryPtr factory;
  UnicodeString name;
  if (KVXResult_24_8 result = manager_->getExtensionFactory(id, factory, interfaces, name); result.failed())
    return result;
  service = factory->createExtension(service, context);
  if (!service) return {kNoSuchService, "The extension factory " + toUtf8(name) + " made no extension."};
  type = AggregationType::Extension;
  return {};
}

void DMOObject::reportAggregationError(const KVXResult_24_8& error) {
  std::cerr << toUtf8(getTypeName()) << ": " << error.toString(0, 1) << '\n';
}

ObjectPtr DMOObject::createAnyObject(const UnicodeString& className, const UnicodeString& name,
                                     const KVXIService& parent) const {
  return getObjectFactory()->createObject(className, name, parent);
}

ObjectPtr DMOObject::noThrowWrapAnyObject(const PersistentObject& object) const {
  try {
    return wrapAnyObject(object);
  } catch (const KVXException_24&) {
    return {};
  }
}

UnicodeString DMOObject::getName() { return read(object_, &Persistent::getName); }
void DMOObject::setName(const UnicodeString& name) { check(object_->setName(name)); }

UnicodeString DMOObject::getNameWithGUID() {
  const GUIDDATA guid = getGUID();
  std::ostringstream digits;
  digits << std::hex << std::setfill('0') << " {" << std::setw(16) << guid.first << std::setw(16) << guid.second << '}';
  return getName() + fromUtf8(digits.str());
}

void DMOObject::setNameWithCount(UnicodeString& name) {
  const ModelPtr model = getModel();
  if (name != getName() && read(model->getCoreObject(), &IModelInterface::isNameTaken, name))
    name = borrow<IDMONameManagerInterface>(model).getUniqueName(ObjectTypeGroup::General, name);
  setName(name);
}

UnicodeString DMOObject::getFullName() {
  UnicodeString path = getName();
  for (auto above = read(object_, &Persistent::getParent); above; above = read(above, &Persistent::getParent))
    path = read(above, &Persistent::getName) + u'/' + path;
  return path;
}

UnicodeString DMOObject::getFullInstanceTreeName(const KVXIService& instance) {
  return instance ? borrow<IDMOObjectInterface>(instance).getFullName() + u'/' + getName() : getFullName();
}

std::uint32_t DMOObject::getTypeID() { return getObjectFactory()->getTypeId(getTypeName()); }
GUIDDATA DMOObject::getGUID() { return read(object_, &Persistent::getGUID); }
bool DMOObject::compareGUID(const ObjectPtr& other) { return other && getGUID() == other->getGUID(); }
std::int32_t DMOObject::compareGUIDs(GUIDDATA left, GUIDDATA right) { return (left > right) - (left < right); }
bool DMOObject::isWorkingSetObject() { return read(object_, &Persistent::getFlag, PersistentFlag::WorkingSet); }

void DMOObject::setDebug(std::int64_t level) { writableExtras().debugLevel = level; }

std::int64_t DMOObject::getDebug(std::int64_t channel) {
  const std::optional<std::int64_t>& own = extras().debugLevel;
  return own ? *own : manager_->getDebug(channel);
}

ObjectPtr DMOObject::getParent() { return wrapAnyObject(read(object_, &Persistent::getParent)); }
void DMOObject::reParent(const ObjectPtr& parent) { check(object_->setParent(parent->getCoreObject(), true)); }
ModelPtr DMOObject::getModel() { return wrapAnyObject<IDMOModelInterface>(read(object_, &Persistent::getModel)); }
ObjectPtr DMOObject::openObjectByGUID(const GUIDDATA& guid) { return getObjectFactory()->getObjectByGUID(guid); }

UnicodeString DMOObject::getModelDirectory() {
  return read(read(object_, &Persistent::getModel), &IModelInterface::getDirectory);
}

bool DMOObject::hasChildren() { return !childrenOf(object_, false, any).empty(); }
IDMOObjectSequence DMOObject::getChildren() { return wrapAll(*this, childrenOf(object_, false, any)); }

IDMOObjectSequence DMOObject::getChildrenByType(const UnicodeString& className) {
  return wrapAll(*this, childrenOf(object_, true, ofClass(getObjectFactory(), className)));
}

IDMOObjectSequence DMOObject::getChildrenByTypeID(std::uint32_t typeId) {
  return wrapAll(*this, childrenOf(object_, true, ofTypeId(getObjectFactory(), typeId)));
}

bool DMOObject::hasChildrenOfTypeID(std::uint32_t typeId) {
  return !childrenOf(object_, true, ofTypeId(getObjectFactory(), typeId)).empty();
}

ObjectPtr DMOObject::findChild(std::uint32_t typeId, const UnicodeString& name) {
  for (const PersistentObject& child : childrenOf(object_, true, ofTypeId(getObjectFactory(), typeId)))
    if (read(child, &Persistent::getName) == name) return wrapAnyObject(child);
  return {};
}

IDMOObjectSequence DMOObject::getContainedObjects() { return getContainedObjectsByType({}); }

IDMOObjectSequence DMOObject::getContainedObjectsByType(const UnicodeString& className) {
  IPersistentObjectSequence found;
  collectDescendants(object_, ofClass(getObjectFactory(), className), found);
  return wrapAll(*this, found);
}

bool DMOObject::isInTrashBin() { return read(object_, &Persistent::getFlag, PersistentFlag::InTrashBin); }

void DMOObject::setIsInTrashBin(bool inTrashBin) {
  // The persistent object compares with its own flag, not with what it shares with those above it, and tells the
  // referrers of all that goes or comes back with it.
  check(object_->setFlag(PersistentFlag::InTrashBin, inTrashBin));
}

void DMOObject::deleteAnyObject(ObjectPtr& object, bool toTrashBin) {
  const ObjectPtr doomed = object;
  if (!doomed) return;
  refuseAnotherHosts(*doomed);
  if (toTrashBin) {
    doomed->setIsInTrashBin(true);
  } else if (behind(*doomed).deleted_) {
    // Nothing is left to delete. Only a display instance whose removal failed once it had gone has something left,
    // which its cleanup finishes; every other cleanup raises, as any call on a deleted object does.
    doomed->cleanupBeforeDelete();
  } else {
    const ModelPtr model = doomed->getModel();
    if (doomed->compareGUID(model) || doomed->compareGUID(model->getRootAssembly()))
      raiseUserException("A model and its root assembly cannot be deleted.");
    // Those in the trash bin go with it too.
    IPersistentObjectSequence below;
    collectEverything(doomed->getCoreObject(), below);
    const IDMOObjectSequence contained = wrapAll(*this, below);
    doomed->cleanupBeforeDelete();
    // A cleanup may take other objects with it, as a display instance's takes those below each place of its instance.
    for (const ObjectPtr& each : contained)
      if (!behind(*each).deleted_) each->cleanupBeforeDelete();
    // It may take its own object too.
    if (const KVXResult_24_8 result = doomed->getCoreObject()->destroy(); result.getCode() != kObjectDeleted)
      check(result);
  }
  object.reset();
}

void DMOObject::cleanupBeforeDelete() { admitOperation(); }

void DMOObject::refuseAnotherHosts(IDMOObjectInterface& object) const {
  // Each host has an object factory of its own, which every manager of its objects holds.
  if (behind(object).getObjectFactory().get() != getObjectFactory().get())
    raiseUserException("The object given belongs to a model of another host.");
}

void DMOObject::removeBacklinksToMe() { check(object_->clearReferrers()); }
void DMOObject::clearReferences() { check(object_->notifyReferrers(false)); }
void DMOObject::restoreReferences() { check(object_->notifyReferrers(true)); }

IDMOObjectSequence DMOObject::getAllReferencesToMe(const UnicodeString& className) {
  const auto wanted = ofClass(getObjectFactory(), className);
  IDMOObjectSequence referrers;
  for (const PersistentObject& referrer : read(object_, &Persistent::getReferrers))
    if (wanted(*referrer)) referrers.push_back(wrapAnyObject(referrer));
  return referrers;
}

IDMOObjectSequence DMOObject::getReferencesToMe(const UnicodeString& className) {
  IDMOObjectSequence referrers;
  for (const ObjectPtr& referrer : getAllReferencesToMe(className))
    if (!referrer->isInTrashBin()) referrers.push_back(referrer);
  return referrers;
}

void DMOObject::setNoReferenceRestore(const ObjectPtr& object, std::uint64_t number) {
  writableExtras().notRestored.emplace(number, object->getGUID());
}

void DMOObject::clearNoReferenceRestore(const ObjectPtr& object, std::uint64_t number) {
  writableExtras().notRestored.erase({number, object->getGUID()});
}

bool DMOObject::shouldRestoreReference(std::uint64_t number) {
  return std::ranges::none_of(extras().notRestored, [&](const auto& each) { return each.first == number; });
}

void DMOObject::clearNoRestoreReferences() { writableExtras().notRestored.clear(); }

}  // namespace KVX::DMO
