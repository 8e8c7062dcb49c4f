// An assembly owns instances of parts, of other assemblies and of interactions.
//
//   const AssemblyPtr bracket = assemblies->create(u"Bracket", model);
//   const IDMOInstanceSequence shown = bracket->createInstanceNamed(u"Bolt.1", bolt, corner);
//
// The order of the operations is fixed.
#pragma once

#include <cstdint>

#include "IDMOInstance.h"

namespace KVX::DMO {

class IDMOAssemblyInterface : public Extends<IDMOCoreObjectInterface, "KVX.DMO.IDMOAssembly"> {
 public:
  /// Whether the name is "Root Assembly".
  virtual bool isRootAssembly() = 0;
  /// As `createInstanceNamed`, but returns only the display instance under `parent`. If none is there, the result is
  /// empty and the instance stays.
  virtual InstancePtr createInstance(const UnicodeString& name, const ObjectPtr& master, const ObjectPtr& coordSystem,
                                     const ObjectPtr& parent) = 0;
  /// Places `master`, or the master of an instance, in this assembly and shows it wherever the assembly is shown.
  /// Returns the new display instances, leaving out those in places that are in the trash bin, which are kept whole
  /// all the same. An empty name becomes the master's with ".1"; `coordSystem` may be empty. Raises if the assembly
  /// would come to contain itself.
  virtual IDMOInstanceSequence createInstanceNamed(const UnicodeString& name, const ObjectPtr& master,
                                                   const ObjectPtr& coordSystem) = 0;
  /// Removes the instance that this display instance shows, from every place. Raises if it is another assembly's.
  virtual void removeInstance(const ObjectPtr& displayInstance) = 0;
  /// The display instances that show this assembly, except those in the trash bin. Not the instances inside it.
  virtual IDMOInstanceSequence getAllInstances() = 0;

  virtual ObjectPtr createAssemblyRep(const UnicodeString& name) = 0;
  /// Raises if there is none of that name.
  virtual ObjectPtr getAssemblyRep(const UnicodeString& name) = 0;
  virtual IDMOObjectSequence getAssemblyReps() = 0;
  virtual void removeAssemblyRep(const ObjectPtr& representation) = 0;

  /// The parts placed directly in the assembly that match `selector`, once for each instance.
  virtual bool hasPart(std::uint64_t selector) = 0;
  virtual IDMOPartSequence getParts(std::uint64_t selector) = 0;

  // The assembly's own geometry. Any of these creates its geometry body if there is none.

  virtual GeometryPtr createGeometry(std::int32_t dimension, std::int32_t topologyId) = 0;
  virtual IDMOGeometrySequence getGeometries() = 0;
  virtual void removeGeometry(const ObjectPtr& geometry) = 0;
  virtual void removeGeometries(const IDMOGeometrySequence& geometries) = 0;

  virtual bool hasConnectionContainer() = 0;
  /// Creates the container if there is none.
  virtual ConnectionContainerPtr getConnectionContainer() = 0;
  /// Only for the model's root assembly. Each instance that the list shows moves once, however many of its display
  /// instances the list holds.
  virtual void bulkMoveInstancesToRootAssembly(const IDMOInstanceSequence& instances) = 0;
  /// Removes each of this assembly's instances of `master` from every place, whether it is shown or not.
  virtual void removeByMaster(const ObjectPtr& master) = 0;
  /// The ties of this assembly's interactions, then those of the assemblies above its first display instance that
  /// connect at least two parts inside this one.
  virtual IDMOGeomTieConnectorRepSequence getAvailableTies() = 0;
  virtual KVXUInt64Sequence getConnectors() = 0;
  /// Its own, then its parts', then its sub-assemblies'. Duplicates stay.
  virtual KVXUInt64Sequence getAllConnectors() = 0;

  // The IDs that the model itself uses, which no part may. 0 answers that there is none.

  virtual void getNumberOfGlobalNodeIds(std::uint32_t& count) = 0;
  virtual void getMinGlobalNodeId(std::uint64_t& id) = 0;
  virtual void getMaxGlobalNodeId(std::uint64_t& id) = 0;
  virtual void getNextGlobalNodeId(std::uint64_t id, std::uint64_t& next) = 0;
  virtual void getGlobalNodeIds(KVXUInt64Sequence& ids) = 0;
  virtual void isGlobalNodeId(std::uint64_t id, bool& global) = 0;
  virtual void markGlobalNodeId(std::uint64_t id) = 0;
  virtual void unmarkGlobalNodeId(std::uint64_t id) = 0;
  virtual void getNumberOfGlobalElementIds(std::uint32_t& count) = 0;
  virtual void getMinGlobalElementId(std::uint64_t& id) = 0;
  virtual void getMaxGlobalElementId(std::uint64_t& id) = 0;
  virtual void getNextGlobalElementId(std::uint64_t id, std::uint64_t& next) = 0;
  virtual void getGlobalElementIds(KVXUInt64Sequence& ids) = 0;
  virtual void isGlobalElementId(std::uint64_t id, bool& global) = 0;
  virtual void markGlobalElementId(std::uint64_t id) = 0;
  virtual void unmarkGlobalElementId(std::uint64_t id) = 0;

  /// Takes a smart pointer of any interface, and leaves it empty if there is no mesh part that has that interface.
  virtual void getMeshPart(KVXIService& meshPart) = 0;
  virtual PlanePtr createDatumPlane(const UnicodeString& name) = 0;
  virtual IDMOPlaneSequence getDatumPlanes() = 0;
  virtual bool hasNonStructuralMassContainer() = 0;
  /// Creates the container if there is none.
  virtual MassContainerPtr getNonStructuralMassContainer() = 0;
  virtual void setIsImported(bool imported) = 0;
  virtual bool isImported() = 0;
};

}  // namespace KVX::DMO
