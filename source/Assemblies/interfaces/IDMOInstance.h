// An instance places a master (a part, an assembly or an interaction) in an assembly. Clients hold display instances:
// an instance has one for each place where its assembly is shown, and they share its placement. Each takes the
// instance's name when it is made; `setName` renames only the display instance that it is called on.
//
//   TransformationMatrix where;
//   bolt->getGlobalTransformation(where);
//   bolt->moveTo(bracket);  // Into the assembly that `bracket` shows.
//
// The order of the operations is fixed.
#pragma once

#include <array>

#include "TelvorTypes.h"

namespace KVX::DMO {

/// Four rows of four. Points are columns, so the translation is in elements 3, 7 and 11, and a child's matrix goes to
/// the right of its parent's.
using TransformationMatrix = std::array<double, 16>;

class IDMOInstanceInterface : public Extends<IDMOCoreObjectInterface, "KVX.DMO.IDMOInstance"> {
 public:
  /// Raises for an empty pointer.
  virtual void setCoordSystem(const CoordSystemPtr& coordSystem) = 0;
  /// Empty if the instance has none.
  virtual CoordSystemPtr getCoordSystem() = 0;
  virtual bool hasCoordSystem() = 0;
  /// The part, assembly or interaction that the instance stands for.
  virtual ObjectPtr getMaster() = 0;
  virtual IDMOInstanceSequence getChildInstances() = 0;

  // A target is a display instance of an assembly in the same model. An instance that its assembly already owns is
  // not moved, and an assembly is never moved or copied into itself. Each move and copy is recorded in a change entry.

  /// Moves the instance into the target's assembly and this display instance under the target. The instance's other
  /// display instances are deleted, and it gets new ones wherever else that assembly is shown.
  virtual void moveTo(const InstancePtr& target) = 0;
  /// Returns this display instance, then the new ones.
  virtual IDMOInstanceSequence moveToEx(const InstancePtr& target) = 0;
  virtual InstancePtr moveToRootAssembly() = 0;
  /// Returns the copy's display instance under the target. A copy in the same assembly has " - Copy" after its name.
  virtual InstancePtr copyTo(const InstancePtr& target) = 0;
  /// Returns all the copy's display instances.
  virtual IDMOInstanceSequence copyToEx(const InstancePtr& target) = 0;
  virtual InstancePtr copyToRootAssembly() = 0;

  /// The identity for an instance without a coordinate system.
  virtual void getLocalTransformation(TransformationMatrix& out) = 0;
  virtual void getGlobalTransformation(TransformationMatrix& out) = 0;
  /// Places this instance in the frame of `other`, whose placement must be rigid.
  virtual void getRelativeTransformation(const InstancePtr& other, TransformationMatrix& out) = 0;
  /// Both ignore the bottom row, and raise for an instance without a coordinate system.
  virtual void setLocalTransformation(const TransformationMatrix& matrix) = 0;
  virtual void setGlobalTransformation(const TransformationMatrix& matrix) = 0;

  // Whether the local, the global or the relative transformation differs from the identity by 1e-6 or more.

  virtual bool isRotatedLocally() = 0;
  virtual bool isRotated() = 0;
  virtual bool isRotatedRelativeTo(const InstancePtr& other) = 0;
  virtual bool isTranslatedLocally() = 0;
  virtual bool isTranslated() = 0;
  virtual bool isTranslatedRelativeTo(const InstancePtr& other) = 0;
  virtual bool isMovedLocally() = 0;
  virtual bool isMoved() = 0;
  virtual bool isMovedRelativeTo(const InstancePtr& other) = 0;

  // A bulk move also gives change entries to the old and new ancestors and to the leaves below the moved instance,
  // marks all of them stale and tells the dependency manager.

  virtual void bulkMoveTo(const InstancePtr& target) = 0;
  virtual IDMOInstanceSequence bulkMoveToEx(const InstancePtr& target) = 0;
  virtual InstancePtr bulkMoveToRootAssembly() = 0;

  virtual IDMOSensorSequence getSensors() = 0;
  /// "Part::PointSensor" is the only type.
  virtual SensorPtr createSensor(const UnicodeString& typeName, const UnicodeString& name) = 0;
  virtual void deleteSensor(const SensorPtr& sensor) = 0;
  virtual void clearSensors() = 0;

  /// Bulk-moves each instance with this one as the target, once however many of its display instances are listed.
  /// Returns this display instance and, if the first instance did move, the other places where this one's assembly is
  /// shown.
  virtual IDMOInstanceSequence bulkMoveInstancesToMe(const IDMOInstanceSequence& instances) = 0;
};

/// A record of a move or a copy, found through `getChanges`. A GUID that does not apply is all zero.
class IDMOInstanceChangeEntryInterface : public Extends<IDMOChangeEntryInterface, "KVX.DMO.IDMOInstanceChangeEntry"> {
 public:
  virtual InstanceChangeType getInstanceChangeType() = 0;
  virtual void setInstanceChangeType(InstanceChangeType type) = 0;
  virtual void setOldParent(const GUIDDATA& guid) = 0;
  virtual GUIDDATA getOldParent() = 0;
  virtual void setNewParent(const GUIDDATA& guid) = 0;
  virtual GUIDDATA getNewParent() = 0;
  virtual void setChild(const GUIDDATA& guid) = 0;
  virtual GUIDDATA getChild() = 0;
  virtual void setObjectType(const UnicodeString& type) = 0;
  virtual UnicodeString getObjectType() = 0;
};

}  // namespace KVX::DMO
