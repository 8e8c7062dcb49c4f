#pragma once

#include "DMOObject.h"
#include "IDMOAssembly.h"

namespace KVX::DMO {

class ChangeEntries;
class InstanceManager;
class UnfinishedCalls;

/// Implements `IDMOInstanceInterface`. Every operation goes to the persistent instance.
class Instance final : public DMOCoreObject {
 public:
  Instance(KVXIServiceAccess* access, const ManagerPtr& manager, const PersistentObject& persistentObject,
           ConstructOption option);

  // Instance.cpp

  ObjectPtr getMaster();
  IDMOInstanceSequence getChildInstances();
  IDMOSensorSequence getSensors();
  SensorPtr createSensor(const UnicodeString& typeName, const UnicodeString& name);
  void deleteSensor(const SensorPtr& sensor);
  void clearSensors();

  /// Refused: an instance changes its place only by a move, which keeps its display instances in the tree.
  [[noreturn]] void reParent(const ObjectPtr& parent);
  /// A display instance does not go alone: its instance goes, with all its other places, as `removeInstance` does.
  void cleanupBeforeDelete();

  /// What failed calls on this host's instances left for their repeats.
  UnfinishedCalls& unfinishedCalls();
  /// The wrapper of a display child that the component has just made or listed under this display instance, made
  /// without the checks of a wrap: the child is a display instance of the same model, with no class of its own.
  InstancePtr wrapChild(const PersistentInstance& child);
  /// The same under a display instance's wrapper, which, as every wrapper of an instance, is one of this component's.
  static InstancePtr wrapChildOf(IDMOInstanceInterface& parent, const PersistentInstance& child);
  /// The implementation behind the wrapper that a host made of a persistent instance, which is always one of this
  /// component's ties; null for an empty one and for one of another host than that of `context`.
  static Instance* implementationOf(const DMOObject& context, const InstancePtr& wrapper);

  InstanceSpec getSpec();
  bool isDisplayInstance();
  static bool isDisplayInstance(const PersistentInstance& persistentInstance);

  // InstancePlacement.cpp

  void setCoordSystem(const CoordSystemPtr& coordSystem);
  CoordSystemPtr getCoordSystem();
  bool hasCoordSystem();
  void getLocalTransformation(TransformationMatrix& out) { out = local(); }
  void getGlobalTransformation(TransformationMatrix& out) { out = global(); }
  void getRelativeTransformation(const InstancePtr& other, TransformationMatrix& out) { out = relativeTo(other); }
  void setLocalTransformation(const TransformationMatrix& matrix);
  void setGlobalTransformation(const TransformationMatrix& matrix);
  bool isRotatedLocally();
  bool isRotated();
  bool isRotatedRelativeTo(const InstancePtr& other);
  bool isTranslatedLocally();
  bool isTranslated();
  bool isTranslatedRelativeTo(const InstancePtr& other);
  bool isMovedLocally();
  bool isMoved();
  bool isMovedRelativeTo(const InstancePtr& other);

  // InstanceMoves.cpp

  void moveTo(const InstancePtr& target) { moveToEx(target); }
  IDMOInstanceSequence moveToEx(const InstancePtr& target);
  InstancePtr moveToRootAssembly();
  void bulkMoveTo(const InstancePtr& target) { bulkMoveToEx(target); }
  IDMOInstanceSequence bulkMoveToEx(const InstancePtr& target);
  InstancePtr bulkMoveToRootAssembly();
  IDMOInstanceSequence bulkMoveInstancesToMe(const IDMOInstanceSequence& instances);
  InstancePtr copyTo(const InstancePtr& target);
  IDMOInstanceSequence copyToEx(const InstancePtr& target);
  InstancePtr copyToRootAssembly();

  // DisplayTrees.cpp

  /// Every display instance that shows the assembly.
  static IInstanceSequence getAllDisplayInstances(const PersistentAssembly& assembly);
  /// Both mirror the display tree of `source`. Its top shows `newMaster` instead, if that is given.
  static PersistentInstance createDisplayInstanceTree(const PersistentInstance& source,
                                                      const PersistentInstance& newMaster,
                                                      const PersistentInstance& parent);
  static PersistentInstance createDisplayInstanceTreeFromInstance(const PersistentInstance& source,
                                                                  const PersistentInstance& newMaster,
                                                                  const PersistentAssembly& parentAssembly);
  /// Deletes children before their parent.
  static void removeDisplayInstanceTree(const PersistentInstance& displayInstance);

 private:
  IInstanceInterface& persistent() const { return borrow<IInstanceInterface>(getObject()); }
  InstanceManager& instanceManager();
  InstancePtr self() const { return InstancePtr(getServiceAccess()->getKVXIService()); }
  AssemblyPtr rootAssembly() { return AssemblyPtr(getModel()->getRootAssembly()); }

  TransformationMatrix local();
  TransformationMatrix global();
  TransformationMatrix relativeTo(const InstancePtr& other);
  template <class Visit>
  void forEachParentPlacement(Visit visit);

  IDMOInstanceSequence moveToExImpl(const ObjectPtr& target, bool toRoot, IDMOObjectSequence* touched);
  /// Fills `result`, where there is one, with this place and the assembly's others.
  void moveInstanceToMe(const PersistentInstance& display, const PersistentAssembly& assembly,
                        IDMOObjectSequence& touched, IDMOInstanceSequence* result);
  IDMOInstanceSequence copyToExImpl(const AssemblyPtr& targetAssembly, bool toRoot);

  void addCopyChangeEntry(const InstancePtr& copy, const PersistentObject& oldParent,
                          const PersistentObject& newParent);
  /// The entries of a bulk move on the display instance's old and new parents and their ancestors, and on the leaves
  /// below it.
  void addChangeEntries(ChangeEntries& entries, const PersistentInstance& moved, const PersistentObject& oldParent,
                        const PersistentObject& newParent);
};

/// The first of the display instances that stands directly under `parent`; empty if none does.
InstancePtr firstUnder(const ObjectPtr& parent, const IDMOInstanceSequence& displayInstances);

}  // namespace KVX::DMO
