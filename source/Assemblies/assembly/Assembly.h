/*
 * Declares the wrapper that gives callers an assembly's instances, contents and global IDs, while
 * the data itself stays in a persistent assembly reached through `persistent()`. An instance
 * exists in two layers: the instance proper, held once by the assembly, and a display instance for
 * each place where the assembly is shown. Callers receive display instances, so creation has to
 * add to both layers and removal has to clear both. The global ID calls are handed straight on by
 * `forward`. The one piece of state declared here is the geometry body, opened or created on first
 * use.
 */
#pragma once

#include <cstdint>

#include "DMOObject.h"
#include "IDMOAssembly.h"
#include "frame/Errors.h"

namespace KVX::DMO {

class Move;
class UnfinishedCalls;

/// Implements `IDMOAssemblyInterface` on a persistent assembly.
class Assembly final : public DMOCoreObject {
 public:
  Assembly(KVXIServiceAccess* access, const ManagerPtr& manager, const PersistentObject& persistentObject,
           ConstructOption option);

  // Assembly.cpp

  bool isRootAssembly();
  // `master` and `parent` must not be null. An empty `name` gets a default, and an empty
  // `coordSystem` is simply not put into the spec.
  InstancePtr createInstance(const UnicodeString& name, const ObjectPtr& master, const ObjectPtr& coordSystem,
                             const ObjectPtr& parent);
  IDMOInstanceSequence createInstanceNamed(const UnicodeString& name, const ObjectPtr& master,
                                           const ObjectPtr& coordSystem);
  void removeInstance(const ObjectPtr& displayInstance);
  // Removes the instances here whose direct master is `master`, with their display instances.
  // Anything but a part, assembly or interaction is ignored without an exception.
  void removeByMaster(const ObjectPtr& master);
  IDMOInstanceSequence getAllInstances();
  /// Leaves out instances proper.
  IDMOObjectSequence getChildren();
  /// Refused for any parent but the assembly's model: the tree shows an assembly only through its instances.
  void reParent(const ObjectPtr& parent);

  // AssemblyContents.cpp

  ObjectPtr createAssemblyRep(const UnicodeString& name);
  ObjectPtr getAssemblyRep(const UnicodeString& name);
  IDMOObjectSequence getAssemblyReps();
  void removeAssemblyRep(const ObjectPtr& representation);
  bool hasPart(std::uint64_t selector);
  IDMOPartSequence getParts(std::uint64_t selector);
  GeometryPtr createGeometry(std::int32_t dimension, std::int32_t topologyId);
  IDMOGeometrySequence getGeometries();
  void removeGeometry(const ObjectPtr& geometry);
  void removeGeometries(const IDMOGeometrySequence& geometries);
  void getMeshPart(KVXIService& meshPart);
  bool hasConnectionContainer();
  ConnectionContainerPtr getConnectionContainer();
  bool hasNonStructuralMassContainer();
  MassContainerPtr getNonStructuralMassContainer();
  PlanePtr createDatumPlane(const UnicodeString& name);
  IDMOPlaneSequence getDatumPlanes();
  KVXUInt64Sequence getConnectors();
  KVXUInt64Sequence getAllConnectors();
  void setIsImported(bool imported);
  bool isImported();

  // AssemblyTies.cpp

  IDMOGeomTieConnectorRepSequence getAvailableTies();

  // AssemblyMoves.cpp

  void bulkMoveInstancesToRootAssembly(const IDMOInstanceSequence& instances);

  // The global IDs, which are the persistent assembly's business.

  void getNumberOfGlobalNodeIds(std::uint32_t& count) { forward(&Ids::getNumberOfGlobalIds, IdKind::Node, count); }
  void getMinGlobalNodeId(std::uint64_t& id) { forward(&Ids::getMinGlobalId, IdKind::Node, id); }
  void getMaxGlobalNodeId(std::uint64_t& id) { forward(&Ids::getMaxGlobalId, IdKind::Node, id); }
  void getNextGlobalNodeId(std::uint64_t id, std::uint64_t& next) {
    forward(&Ids::getNextGlobalId, IdKind::Node, id, next);
  }
  // `ids = {}` empties the caller's sequence and still passes the caller's own object, so the
  // result is empty rather than stale when there is no persistent object. The scalar outputs above
  // keep their old value in that case.
  void getGlobalNodeIds(KVXUInt64Sequence& ids) { forward(&Ids::getGlobalIds, IdKind::Node, ids = {}); }
  void isGlobalNodeId(std::uint64_t id, bool& global) { forward(&Ids::isGlobalId, IdKind::Node, id, global); }
  void markGlobalNodeId(std::uint64_t id) { forward(&Ids::markGlobalId, IdKind::Node, id); }
  void unmarkGlobalNodeId(std::uint64_t id) { forward(&Ids::unmarkGlobalId, IdKind::Node, id); }

  void getNumberOfGlobalElementIds(std::uint32_t& count) {
    forward(&Ids::getNumberOfGlobalIds, IdKind::Element, count);
  }
  void getMinGlobalElementId(std::uint64_t& id) { forward(&Ids::getMinGlobalId, IdKind::Element, id); }
  void getMaxGlobalElementId(std::uint64_t& id) { forward(&Ids::getMaxGlobalId, IdKind::Element, id); }
  void getNextGlobalElementId(std::uint64_t id, std::uint64_t& next) {
    forward(&Ids::getNextGlobalId, IdKind::Element, id, next);
  }
  void getGlobalElementIds(KVXUInt64Sequence& ids) { forward(&Ids::getGlobalIds, IdKind::Element, ids = {}); }
  void isGlobalElementId(std::uint64_t id, bool& global) { forward(&Ids::isGlobalId, IdKind::Element, id, global); }
  void markGlobalElementId(std::uint64_t id) { forward(&Ids::markGlobalId, IdKind::Element, id); }
  void unmarkGlobalElementId(std::uint64_t id) { forward(&Ids::unmarkGlobalId, IdKind::Element, id); }

 private:
  using Ids = IGlobalIdsInterface;

  // Calls one operation of the `Ids` interface and raises if it reports failure; without a
  // persistent object it does nothing. The arguments are passed on as lvalues, so an output
  // parameter reaches the caller's variable: `getNextGlobalNodeId(7, next)` becomes
  // `getNextGlobalId(IdKind::Node, 7, next)`.
  template <class Operation, class... Arguments>
  void forward(Operation operation, Arguments&&... arguments) {
    if (getObject()) check((borrow<Ids>(getObject()).*operation)(arguments...));
  }

  // Does no test of its own for a missing persistent object, unlike `forward`.
  IAssemblyInterface& persistent() const { return borrow<IAssemblyInterface>(getObject()); }
  /// The instance proper that `display` shows, or for one that a failed removal deleted, what the removal left to its
  /// repeat, in which case `unfinished` says where that is kept. A deleted display instance with nothing left raises.
  PersistentInstance instanceToRemove(const ObjectPtr& displayInstance, const PersistentInstance& display,
                                      UnfinishedCalls*& unfinished);
  /// Unlike `isRootAssembly`, this does not go by the name.
  bool isRootOfModel();

  // Places in the trash bin are included, which `getAllInstances` leaves out.
  IInstanceSequence getAllDisplayInstances();
  PersistentInstance createDisplayInstances(const PersistentInstance& parent, const InstanceSpec& spec);
  void showContents(const PersistentInstance& display, IInstanceInterface& instance);

  RepresentationKey representationKey(const UnicodeString& name);
  PartPtr matchingPartOf(const PersistentObject& child, std::uint64_t selector);
  IDMOGeomBodyInterface& openOrCreateGeomBody();
  KVXSmartPointer<IGeomBodyInterface> persistentGeomBody();
  // Defined in AssemblyContents.cpp, so only code there can instantiate it.
  template <class Interface>
  void collectConnectors(KVXUInt64Sequence& connectors, const UnicodeString& className,
                         KVXUInt64Sequence (Interface::*connectorsOf)());

  // Moves one display instance to the root. The moves of one bulk call share `touched`, which
  // gathers the objects they affect.
  void moveToEx(const PersistentInstance& display, IDMOObjectSequence& touched);

  /// Opened or created on first use, and never looked up again.
  GeomBodyPtr geomBody_;
};

}  // namespace KVX::DMO
