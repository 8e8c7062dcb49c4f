// What every object of the object layer can do. These are the first slots of each published object interface, so
// their order is fixed. A failure is an exception of the `KVXException_24` family.
#pragma once

#include <cstdint>
#include <string>

#include "DMOTypes.h"

namespace KVX::DMO {

class IObjectRepairInterface : public Extends<KVXIServiceInterface, "KVX.DMO.IObjectRepair"> {
 public:
  virtual KVXResult_24_8 repairReference(std::string attribute) = 0;
  virtual KVXResult_24_8 repairReferenceFixedArray(std::string attribute, const KVXUInt64Sequence& indices) = 0;
  virtual KVXResult_24_8 repairReferenceVArray(std::string attribute,
                                               const KVXSmartPointer<KVXIInt32SetInterface>& indices) = 0;
};

/// The dependency graph: what is downstream of an object goes stale when it changes.
class IDMODependenciesInterface : public Extends<IObjectRepairInterface, "KVX.DMO.IDMODependencies"> {
 public:
  /// Both refuse, before anything is written, an object of a model that another host has open.
  virtual void addDownstreamNode(const ObjectPtr& node) = 0;
  virtual void addDownstreamNodes(const IDMOObjectSequence& nodes) = 0;
  virtual void addDownstreamGUID(const GUIDDATA& guid) = 0;
  virtual void addDownstreamGUIDs(const GUIDSequence& guids) = 0;
  virtual void removeDownstreamNode(const ObjectPtr& node) = 0;
  virtual void removeDownstreamNodes(const IDMOObjectSequence& nodes) = 0;
  virtual void removeDownstreamGUID(const GUIDDATA& guid) = 0;
  virtual void removeDownstreamGUIDs(const GUIDSequence& guids) = 0;
  /// Both lists are in the order the dependencies were added, each once. A link ends as either of its objects is
  /// deleted.
  virtual GUIDSequence getUpstreamGUIDs() = 0;
  virtual GUIDSequence getDownstreamGUIDs() = 0;
  virtual std::uint64_t getLastUpdateRevision() = 0;
  virtual void setLastUpdateRevision(std::uint64_t revision) = 0;
  /// Grows whenever the object changes.
  virtual std::uint64_t getCurrentRevision() = 0;
  /// The lowest current revision of this object and all that is upstream of it.
  virtual std::uint64_t getLowestRevisionNumberInGraph() = 0;
  virtual void setBrokenState() = 0;
  virtual void setDeferredUpdate() = 0;
  virtual void setImmediateUpdate() = 0;
  virtual void generate() = 0;
  virtual void generateAsImmediate(bool immediate) = 0;
  virtual void generateAll() = 0;
  virtual DMOObjectStateChanges getObjectStateChangesInGenerate() = 0;
  virtual DMOObjectUpdateMode getUpdateMode() = 0;
  virtual DMOObjectState getState() = 0;
  virtual UnicodeString exportToDOT(const UnicodeString& file) = 0;
  virtual void internal_setState(DMOObjectState state) = 0;
  virtual void objectOperationSetupCalls(bool begin) = 0;
  virtual bool isInGenerate() = 0;
  virtual KVXResult_24_8 setRemoteKernelData(const UnicodeString& machine, const UnicodeString& directory,
                                             const ProjectSpecification& project, const ModelSpecification& model,
                                             const GUIDDATA& guid, std::int64_t job,
                                             const KVXSequence<KVXAny_24_8>& arguments) = 0;
  virtual void setRemoteRun(bool remote) = 0;
  /// A broken object stays broken.
  virtual void setStaleState() = 0;
  virtual void printGraphWithNames() = 0;
};

/// Once an object is deleted, however that came about, every operation of its interfaces raises `kObjectDeleted` and
/// changes nothing, but for `getInternalID`, `getCoreObject` and `getDynObject`; `cleanupBeforeDelete`,
/// `updateReference` and `shouldRestoreReference`, which the object layer and the host call as they delete objects;
/// and `setStaleState` and `getDownstreamGUIDs`, which do nothing and answer that nothing is linked, as a bulk move
/// marks and hands on every object that it touched, also one that a later move of the same call deleted.
class IDMOObjectInterface : public Extends<IDMODependenciesInterface, "KVX.DMO.IDMOObject"> {
 public:
  virtual UnicodeString getName() = 0;
  virtual UnicodeString getNameWithGUID() = 0;
  virtual void setName(const UnicodeString& name) = 0;
  /// The class name, such as "Assembly::Instance".
  virtual UnicodeString getTypeName() = 0;
  virtual GUIDDATA getGUID() = 0;
  virtual std::uint64_t getInternalID() = 0;
  /// Whether `other` is this object; false for an empty pointer.
  virtual bool compareGUID(const ObjectPtr& other) = 0;
  /// Negative, 0 or positive as `left` sorts before, with or after `right`.
  virtual std::int32_t compareGUIDs(GUIDDATA left, GUIDDATA right) = 0;
  /// The names from the model down to this object, joined by slashes.
  virtual UnicodeString getFullName() = 0;
  /// This object's name after the full name of the instance through which it is seen.
  virtual UnicodeString getFullInstanceTreeName(const InstancePtr& instance) = 0;
  virtual UnicodeString getInterfaceName() = 0;
  virtual bool isDynamicObject() = 0;
  virtual bool isCoreObject() = 0;
  /// Both give the persistent object.
  virtual PersistentObject getCoreObject() = 0;
  virtual PersistentObject getDynObject() = 0;
  virtual ManagerPtr getManager() = 0;
  /// Until it is given its own, an object has its manager's level. 0 means no diagnostics.
  virtual void setDebug(std::int64_t level) = 0;
  virtual std::int64_t getDebug(std::int64_t channel) = 0;
  virtual ObjectPtr getParent() = 0;
  /// No listing of children holds an instance proper.
  virtual bool hasChildren() = 0;
  virtual IDMOObjectSequence getChildren() = 0;
  /// On an assembly this also lists, once each, the masters of that class of its own instances.
  virtual IDMOObjectSequence getChildrenByType(const UnicodeString& className) = 0;
  virtual IDMOObjectSequence getChildrenByTypeID(std::uint32_t typeId) = 0;
  virtual bool hasChildrenOfTypeID(std::uint32_t typeId) = 0;
  /// Empty if there is none.
  virtual ObjectPtr findChild(std::uint32_t typeId, const UnicodeString& name) = 0;
  virtual ModelPtr getModel() = 0;
  virtual UnicodeString getModelDirectory() = 0;
  virtual std::uint32_t getTypeID() = 0;
  virtual void setTag(const UnicodeString& name, const KVXAny_24_8& value) = 0;
  virtual KVXAny_24_8 getTag(const UnicodeString& name) = 0;
  virtual void removeTag(const UnicodeString& name) = 0;
  virtual void getTags(KVXUStringSequence& names, KVXSequence<KVXAny_24_8>& values) = 0;
  virtual bool isInTrashBin() = 0;
  /// Calls `updateReference` on each object that refers to this one.
  virtual void setIsInTrashBin(bool inTrashBin) = 0;
  /// Deletes `object` with all that it contains, after `cleanupBeforeDelete` on each, or puts it in the trash bin.
  /// Empties the pointer. Refuses, before anything is written, an object of a model that another host has open. An
  /// object already deleted only has its `cleanupBeforeDelete` called, which finishes what a failed deletion left.
  virtual void deleteAnyObject(ObjectPtr& object, bool toTrashBin) = 0;
  virtual void saveExtensionData(std::string key, const KVXAny_24_8& value) = 0;
  virtual KVXAny_24_8 getExtensionData(std::string key) = 0;
  virtual KVXTypeCode_24_8 getExtensionDataType(std::string key) = 0;
  virtual void cleanupBeforeDelete() = 0;
  /// Both take the entries from revision `first` to `last` inclusive.
  virtual IDMOChangeEntrySequence getChanges(std::uint64_t first, std::uint64_t last) = 0;
  virtual void clearChanges(std::uint64_t first, std::uint64_t last) = 0;
  virtual void addChange(const ChangeEntryPtr& entry) = 0;
  /// Says that an object which this one refers to under `number` goes away or comes back.
  virtual void updateReference(const PersistentObject& reference, std::uint64_t number, bool restored) = 0;
  /// Forgets which objects refer to this one, without telling them.
  virtual void removeBacklinksToMe() = 0;
  virtual void cleanupBeforeOrphan(const PersistentContainer& parent, bool deleting, IDMOObjectSequence& affected) = 0;
  virtual void cleanupAfterRestore() = 0;
  /// Tell the objects that refer to this one that it goes away, and that it is back.
  virtual void clearReferences() = 0;
  virtual void restoreReferences() = 0;
  /// The referrers of that class, or of any for an empty name, except those in the trash bin.
  virtual IDMOObjectSequence getReferencesToMe(const UnicodeString& className) = 0;
  /// Adds a number to `name` if it is taken, and gives the object that name.
  virtual void setNameWithCount(UnicodeString& name) = 0;
  /// Brings an object that was stored by an older version up to date.
  virtual KVXResult_24_8 objectUpgrade(std::string versionIndex, std::uint32_t localVersion,
                                       const PersistentObject& persistentObject, IDMOObjectSequence& objects) = 0;
  virtual ObjectPtr openObjectByGUID(const GUIDDATA& guid) = 0;
  virtual void setTimestamp() = 0;
  /// Microseconds since 1970; 0 if never set.
  virtual std::int64_t getTimestamp() = 0;
  virtual void copyTimestamp(const ObjectPtr& source) = 0;
  virtual bool isWorkingSetObject() = 0;
  virtual void cleanupAfterImmutableCopyCreation(const ObjectPtr& original) = 0;
  /// Keeps this object's references under `number` from being restored, on behalf of `object`.
  virtual void setNoReferenceRestore(const ObjectPtr& object, std::uint64_t number) = 0;
  virtual void clearNoReferenceRestore(const ObjectPtr& object, std::uint64_t number) = 0;
  virtual bool shouldRestoreReference(std::uint64_t number) = 0;
  virtual void clearNoRestoreReferences() = 0;
  /// As `getReferencesToMe`, with those in the trash bin.
  virtual IDMOObjectSequence getAllReferencesToMe(const UnicodeString& className) = 0;
  virtual void reParent(const ObjectPtr& parent) = 0;
  virtual ObjectPtr cloneInSameModel() = 0;
  virtual ObjectPtr clone(const ObjectPtr& parent) = 0;
  virtual DisplayAttributes getDisplayAttributes(std::uint8_t view) = 0;
  virtual void setDisplayAttributes(const DisplayAttributes& attributes, std::uint8_t view) = 0;
  virtual void setDisplayColor(std::uint32_t color) = 0;
  virtual void setDisplayVisibility(std::uint8_t visibility, std::uint8_t view) = 0;
  virtual void setDisplayRenderStyle(std::uint8_t style, std::uint8_t view) = 0;
  virtual void setDisplayTransparency(std::uint8_t transparency) = 0;
  /// The children, their children and so on, each before its own.
  virtual IDMOObjectSequence getContainedObjects() = 0;
  virtual IDMOObjectSequence getContainedObjectsByType(const UnicodeString& className) = 0;
  virtual void setColorSetFlag(bool set) = 0;
  virtual void setVisibilitySetFlag(bool set, std::uint8_t view) = 0;
  virtual void setRenderStyleSetFlag(bool set, std::uint8_t view) = 0;
  virtual void setTransparencySetFlag(bool set) = 0;
  virtual void updateCacheData() = 0;
  virtual void clearCacheData() = 0;
  virtual std::uint8_t getDisplayVisibility(std::uint8_t view) = 0;
  virtual bool getVisibilitySetFlag(std::uint8_t view) = 0;
  virtual std::uint8_t getDisplayRenderStyle(std::uint8_t view) = 0;
  virtual bool getRenderStyleSetFlag(std::uint8_t view) = 0;
};

class IDMOCoreObjectInterface : public Extends<IDMOObjectInterface, "KVX.DMO.IDMOCoreObject"> {
 public:
  virtual void setDescription(const UnicodeString& description) = 0;
  virtual UnicodeString getDescription() = 0;
};

/// An object whose state is a set of named attributes. An external blob is a copy of a file in the model's directory.
class IDMODynamicObjectInterface : public Extends<IDMOObjectInterface, "KVX.DMO.IDMODynamicObject"> {
 public:
  /// The persistent container that holds the object.
  virtual PersistentContainer getContainer() = 0;
  virtual void setAttribute(const UnicodeString& attribute, const KVXAny_24_8& value) = 0;
  virtual KVXAny_24_8 getAttribute(const UnicodeString& attribute) = 0;
  virtual void setVariableArrayAttribute(const UnicodeString& attribute, const KVXAny_24_8& values) = 0;
  virtual KVXAny_24_8 getVariableArrayAttribute(const UnicodeString& attribute) = 0;
  virtual void setExternalBlobAttributeNamed(const UnicodeString& attribute, const UnicodeString& file,
                                             const UnicodeString& blobName) = 0;
  virtual void setExternalBlobSequenceAttributeNamed(const UnicodeString& attribute, const KVXUStringSequence& files,
                                                     const KVXUStringSequence& blobNames) = 0;
  virtual void addExternalBlobSequenceAttributeNamed(const UnicodeString& attribute, const UnicodeString& file,
                                                     const UnicodeString& blobName) = 0;
  /// An empty file name empties the attribute.
  virtual void setExternalBlobAttribute(const UnicodeString& attribute, const UnicodeString& file) = 0;
  virtual void setExternalBlobSequenceAttribute(const UnicodeString& attribute, const KVXUStringSequence& files) = 0;
  virtual void addExternalBlobSequenceAttribute(const UnicodeString& attribute, const UnicodeString& file) = 0;
  virtual void printAttributes() = 0;
  virtual void printAttributes2(std::int32_t indent) = 0;
};

class IDMOExtendedCoreObjectInterface : public Extends<IDMODynamicObjectInterface, "KVX.DMO.IDMOExtendedCoreObject"> {
 public:
  virtual void setDescription(const UnicodeString& description) = 0;
  virtual UnicodeString getDescription() = 0;
};

class IDMOObjectOperationInterface : public Extends<KVXIServiceInterface, "KVX.DMO.IDMOObjectOperation"> {
 public:
  /// Lets a copied object drop blobs that it must not share. True if all is in order.
  virtual bool updateBlobReferences() = 0;
};

class IDMOChangeEntryInterface : public Extends<KVXIServiceInterface, "KVX.DMO.IDMOChangeEntry"> {
 public:
  virtual std::uint64_t getRevisionNumber() = 0;
};

}  // namespace KVX::DMO
