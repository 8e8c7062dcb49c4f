// The base classes of implementation objects. Their operations are those of `IDMOObject.h`, which documents them;
// a class defines its own under the same name, and its tie then calls that one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "IDMOModel.h"
#include "IDMOObjectFactory.h"
#include "KVXServiceAccess.h"
#include "KVXServiceAggregates.h"
#include "ObjectLayerExport.h"

namespace KVX::DMO {

class DMO_BASE_API DMOObject {
 public:
  DMOObject(const DMOObject&) = delete;
  DMOObject& operator=(const DMOObject&) = delete;

  virtual ~DMOObject();
  virtual KVXResult_24_8 repairReference(const std::string& attribute);
  virtual KVXResult_24_8 repairReferenceVArray(const std::string& attribute,
                                               const KVXSmartPointer<KVXIInt32SetInterface>& indices);
  virtual void preURRefresh();
  virtual void postURRefresh();
  virtual void checkICConsistency();
  virtual ObjectPtr clone(const ObjectPtr& parent);
  virtual DisplayAttributes getDisplayAttributes(std::uint8_t view);
  virtual void setDisplayAttributes(const DisplayAttributes& attributes, std::uint8_t view);
  virtual void setDisplayColor(std::uint32_t color);
  virtual void setDisplayVisibility(std::uint8_t visibility, std::uint8_t view);
  virtual void setDisplayRenderStyle(std::uint8_t style, std::uint8_t view);
  virtual void setDisplayTransparency(std::uint8_t transparency);
  virtual void setColorSetFlag(bool set);
  virtual void setVisibilitySetFlag(bool set, std::uint8_t view);
  virtual void setRenderStyleSetFlag(bool set, std::uint8_t view);
  virtual void setTransparencySetFlag(bool set);
  /// For classes that cache display data; the base has none.
  virtual void updateCacheData() {}
  virtual void clearCacheData() {}
  virtual std::uint8_t getDisplayVisibility(std::uint8_t view);
  virtual bool getVisibilitySetFlag(std::uint8_t view);
  virtual std::uint8_t getDisplayRenderStyle(std::uint8_t view);
  virtual bool getRenderStyleSetFlag(std::uint8_t view);

  // For the tie and for derived classes.

  /// Asked by the tie before each operation, but those that an object answers in any state (the generated forwarders
  /// say which): a deleted object refuses them with `kObjectDeleted`, and changes nothing.
  void admitOperation() const {
    if (deleted_) [[unlikely]]
      refuseAsDeleted();
  }

  /// Asked before the tie's own lookup. It is how the object layer gets from any wrapper to its `DMOObject`.
  std::int32_t getInterface(const KVXUUID& id, void** out) {
    if (id != kDMOObjectId) return kNoSuchInterface;
    *out = this;
    return kInterfaceFound;
  }
  KVXResult_24_8 getAggregatedInterface(const KVXUUID& id, const std::string& context, KVXIService& service,
                                        AggregationType& type, KVXUUIDSequence& interfaces);
  void reportAggregationError(const KVXResult_24_8& error);

  KVXIServiceAccess* getServiceAccess() const { return access_; }
  const PersistentObject& getObject() const { return object_; }
  ObjectFactoryPtr getObjectFactory() const { return manager_->getObjectFactory(); }
  ObjectPtr createAnyObject(const UnicodeString& className, const UnicodeString& name, const KVXIService& parent) const;

  /// The wrapper of a persistent object, existing or new, after a required cast. Empty for empty.
  template <class Interface = IDMOObjectInterface, class Persistent>
  KVXSmartPointer<Interface> wrapAnyObject(const KVXSmartPointer<Persistent>& object) const {
    if (!object) return {};
    if (KVXIServiceInterface* proxy = object->getProxy()) return KVXSmartPointer<Interface>(&borrow<Interface>(*proxy));
    return requiredCast<Interface>(getObjectFactory()->getObject(object));
  }
  /// Empty where `wrapAnyObject` would raise.
  ObjectPtr noThrowWrapAnyObject(const PersistentObject& object) const;

  // Identity.

  UnicodeString getName();
  UnicodeString getNameWithGUID();
  void setName(const UnicodeString& name);
  void setNameWithCount(UnicodeString& name);
  UnicodeString getFullName();
  UnicodeString getFullInstanceTreeName(const KVXIService& instance);
  UnicodeString getTypeName() { return manager_->getTypeIdentifier(); }
  std::uint32_t getTypeID();
  UnicodeString getInterfaceName() { return manager_->getObjectInterfaceName(); }
  GUIDDATA getGUID();
  /// Still answers once the object is deleted, so that whatever names it can be seen to be out of date.
  std::uint64_t getInternalID() { return internalId_; }
  bool compareGUID(const ObjectPtr& other);
  std::int32_t compareGUIDs(GUIDDATA left, GUIDDATA right);
  bool isDynamicObject() { return false; }
  bool isCoreObject() { return isCore_; }
  bool isWorkingSetObject();
  PersistentObject getCoreObject() { return object_; }
  PersistentObject getDynObject() { return object_; }
  ManagerPtr getManager() { return manager_; }
  void setDebug(std::int64_t level);
  std::int64_t getDebug(std::int64_t channel);

  // The tree.

  ObjectPtr getParent();
  void reParent(const ObjectPtr& parent);
  bool hasChildren();
  IDMOObjectSequence getChildren();
  IDMOObjectSequence getChildrenByType(const UnicodeString& className);
  IDMOObjectSequence getChildrenByTypeID(std::uint32_t typeId);
  bool hasChildrenOfTypeID(std::uint32_t typeId);
  ObjectPtr findChild(std::uint32_t typeId, const UnicodeString& name);
  IDMOObjectSequence getContainedObjects();
  IDMOObjectSequence getContainedObjectsByType(const UnicodeString& className);
  ModelPtr getModel();
  UnicodeString getModelDirectory();
  ObjectPtr openObjectByGUID(const GUIDDATA& guid);

  // References, the trash bin and deletion.

  bool isInTrashBin();
  void setIsInTrashBin(bool inTrashBin);
  void deleteAnyObject(ObjectPtr& object, bool toTrashBin);
  /// The base has nothing to clean up: the host takes a deleted object out of the dependency graph. Called on an object
  /// that has been deleted, it raises as any call on it does; a class whose deletion can fail once its object has gone
  /// finishes that deletion here instead, and raises only when there is nothing to finish.
  void cleanupBeforeDelete();
  void cleanupAfterRestore() { clearNoRestoreReferences(); }
  /// The base holds no references, and has had only one stored form.
  void updateReference(const PersistentObject& /*reference*/, std::uint64_t /*number*/, bool /*restored*/) {}
  KVXResult_24_8 objectUpgrade(const std::string& /*versionIndex*/, std::uint32_t /*localVersion*/,
                               const PersistentObject& /*persistentObject*/, IDMOObjectSequence& /*objects*/) {
    return {};
  }
  void removeBacklinksToMe();
  void clearReferences();
  void restoreReferences();
  IDMOObjectSequence getReferencesToMe(const UnicodeString& className);
  IDMOObjectSequence getAllReferencesToMe(const UnicodeString& className);
  void setNoReferenceRestore(const ObjectPtr& object, std::uint64_t number);
  void clearNoReferenceRestore(const ObjectPtr& object, std::uint64_t number);
  bool shouldRestoreReference(std::uint64_t number);
  void clearNoRestoreReferences();

  // Dependencies, revisions and changes.

  void addDownstreamNode(const ObjectPtr& node);
  void addDownstreamNodes(const IDMOObjectSequence& nodes);
  void addDownstreamGUID(const GUIDDATA& guid);
  void addDownstreamGUIDs(const GUIDSequence& guids);
  void removeDownstreamNode(const ObjectPtr& node);
  void removeDownstreamNodes(const IDMOObjectSequence& nodes);
  void removeDownstreamGUID(const GUIDDATA& guid);
  void removeDownstreamGUIDs(const GUIDSequence& guids);
  GUIDSequence getUpstreamGUIDs();
  GUIDSequence getDownstreamGUIDs();
  std::uint64_t getLastUpdateRevision();
  void setLastUpdateRevision(std::uint64_t revision);
  std::uint64_t getCurrentRevision();
  std::uint64_t getLowestRevisionNumberInGraph();
  /// For the host, as it deletes the persistent object behind `wrapper`, whose GUID is `guid`, however the deletion
  /// came about: from then on the object refuses its operations (see `admitOperation`), and it leaves the dependency
  /// graph, on both sides of each link. `find` gives the wrapper of a living object by its GUID, or null. It makes no
  /// call that can fail, and `find` must make none either, so that the graph links living objects only, whatever
  /// deletes them and wherever a deletion stops.
  static void objectErased(KVXIServiceInterface& wrapper, const GUIDDATA& guid,
                           const std::function<KVXIServiceInterface*(const GUIDDATA&)>& find) {
    DMOObject& object = behind(wrapper);
    object.deleted_ = true;
    // Most objects have no links, and every deletion passes here.
    if (object.extras_) object.unlink(guid, find);
  }
  DMOObjectState getState() { return state_; }
  void internal_setState(DMOObjectState state) { state_ = state; }
  void setBrokenState() { state_ = DMOObjectState::Broken; }
  void setStaleState();
  DMOObjectUpdateMode getUpdateMode();
  void setDeferredUpdate();
  void setImmediateUpdate();
  bool isInGenerate() { return false; }
  IDMOChangeEntrySequence getChanges(std::uint64_t first, std::uint64_t last);
  void clearChanges(std::uint64_t first, std::uint64_t last);
  void addChange(const ChangeEntryPtr& entry);

  // What is simply stored.

  void setTag(const UnicodeString& name, const KVXAny_24_8& value);
  KVXAny_24_8 getTag(const UnicodeString& name);
  void removeTag(const UnicodeString& name);
  void getTags(KVXUStringSequence& names, KVXSequence<KVXAny_24_8>& values);
  void saveExtensionData(const std::string& key, const KVXAny_24_8& value);
  KVXAny_24_8 getExtensionData(const std::string& key);
  KVXTypeCode_24_8 getExtensionDataType(const std::string& key);
  void setDescription(const UnicodeString& description);
  UnicodeString getDescription();
  void setTimestamp();
  std::int64_t getTimestamp();
  void copyTimestamp(const ObjectPtr& source);

  // What the embedded host does not support: each of these raises a user exception that names it.

  KVXResult_24_8 repairReferenceFixedArray(const std::string& attribute, const KVXUInt64Sequence& indices);
  void generate();
  void generateAsImmediate(bool immediate);
  void generateAll();
  DMOObjectStateChanges getObjectStateChangesInGenerate();
  void objectOperationSetupCalls(bool begin);
  UnicodeString exportToDOT(const UnicodeString& file);
  void printGraphWithNames();
  KVXResult_24_8 setRemoteKernelData(const UnicodeString& machine, const UnicodeString& directory,
                                     const ProjectSpecification& project, const ModelSpecification& model,
                                     const GUIDDATA& guid, std::int64_t job, const KVXSequence<KVXAny_24_8>& arguments);
  void setRemoteRun(bool remote);
  ObjectPtr cloneInSameModel();
  void cleanupBeforeOrphan(const PersistentContainer& parent, bool deleting, IDMOObjectSequence& affected);
  void cleanupAfterImmutableCopyCreation(const ObjectPtr& original);

 protected:
  /// With `stampWhenCreated`, an object bound as newly created gets a timestamp.
  DMOObject(KVXIServiceAccess* access, const ManagerPtr& manager, const PersistentObject& object,
            ConstructOption option, bool stampWhenCreated, bool isCore);

 private:
  static constexpr KVXUUID kDMOObjectId = uuidOf("KVX.DMO.DMOObject");

  /// State that most objects never have, and so is allocated on the first write.
  struct Extras;
  const Extras& extras() const;
  Extras& writableExtras();

  static DMOObject& behind(KVXIServiceInterface& wrapper);
  /// Raises a user exception for another host's object, deleted or not: another host's objects are for it alone to
  /// change.
  void refuseAnotherHosts(IDMOObjectInterface& object) const;
  [[noreturn]] static void refuseAsDeleted();
  void unlink(const GUIDDATA& guid, const std::function<KVXIServiceInterface*(const GUIDDATA&)>& find);

  KVXIServiceAccess* access_;
  CountedPointer<IDMOObjectManagerInterface> manager_;
  PersistentObject object_;
  std::uint64_t internalId_;
  std::unique_ptr<Extras> extras_;
  DMOObjectState state_ = DMOObjectState::UpToDate;
  bool isCore_;
  bool deleted_ = false;
};

/// An object whose persistent object has a type of its own.
class DMO_BASE_API DMOCoreObject : public DMOObject {
 public:
  DMOCoreObject(KVXIServiceAccess* access, const ManagerPtr& manager, const PersistentObject& object,
                ConstructOption option, bool stampWhenCreated);
};

}  // namespace KVX::DMO
