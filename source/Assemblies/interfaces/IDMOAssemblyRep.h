// An assembly representation says which representation stands for each instance when the assembly goes to a solver.
//
//   rep->addEntry(boltInstance, boltMesh);
//   rep->removeBadEntries(true);
//   rep->resolveAllIdConflicts(renumberedNodeParts, renumberedElementParts);
//
// The order of the operations is fixed.
#pragma once

#include <cstdint>
#include <tuple>

#include "IDMOInstance.h"

namespace KVX::DMO {

struct AssemblyRepEntry {
  InstancePtr instance;
  ObjectPtr representation;
};

/// The node IDs or the element IDs of one part.
struct IdRange {
  std::uint64_t minId = 0;
  std::uint64_t maxId = 0;
  UnicodeString partName{};
  PersistentMeshPart meshPart{};
  /// Where the resolver keeps the part's list of IDs.
  std::uint64_t idListIndex = 0;
  /// What the resolver has added to the bounds; 0 if the part keeps its IDs.
  std::int64_t idOffset = 0;

  bool operator<(const IdRange& other) const {
    return std::tie(minId, maxId, partName) < std::tie(other.minId, other.maxId, other.partName);
  }
};

using AssemblyRepEntries = KVXSequence<AssemblyRepEntry>;
using IdRanges = KVXSequence<IdRange>;

class IDMOAssemblyRepInterface : public Extends<IDMOCoreObjectInterface, "KVX.DMO.IDMOAssemblyRep"> {
 public:
  /// `representation` is a persistent representation or its wrapper. Raises if it is this one or contains it.
  /// The entry leaves while either of its objects is in the trash bin, and for good if one is deleted.
  virtual void addEntry(const InstancePtr& instance, const KVXIService& representation) = 0;
  /// Removes every entry of the instance.
  virtual void removeEntry(const InstancePtr& instance) = 0;
  virtual void removeAllEntries() = 0;
  /// Ordered by instance name; equal names stay in the order they were added.
  virtual AssemblyRepEntries getEntries() = 0;
  virtual bool hasRepresentationOfType(const UnicodeString& className) = 0;
  virtual AssemblyRepEntries getEntriesOfType(const UnicodeString& className) = 0;
  /// Empty if the instance has no entry.
  virtual ObjectPtr getRepresentation(const InstancePtr& instance) = 0;
  virtual IDMOInstanceSequence getInstancesOfRepresentation(const KVXIService& representation) = 0;

  /// Appends the events that apply here and below, except broken ones. `instance` shows the assembly, or is empty at
  /// the top level. Only part representations fill the last two lists.
  virtual void getAvailableEvents(const InstancePtr& instance, KVXSequence<BoundaryEventEntry>& boundaryEvents,
                                  KVXSequence<LoadEventEntry>& loadEvents, IDMOObjectSequence& initialConditions,
                                  IDMOObjectSequence& outputRequests) = 0;
  /// The assembly's connections whose sides both lie on meshed bodies of parts represented here or below.
  virtual KVXSequence<ConnectionPtr> getContactBodies() = 0;
  virtual bool hasValidationContainer() = 0;
  /// Creates the container if there is none.
  virtual ValidationContainerPtr getValidationContainer() = 0;
  /// The assembly's only one, or else the first that is not marked as having no data. May be empty.
  virtual ComputationalRepPtr getComputationalAssemblyRep() = 0;
  /// Removes a working-set representation's link in the model.
  virtual void deleteModelLinks() = 0;
  /// The ties of the assemblies above this one that connect at least two instances represented here or below.
  virtual IDMOGeomTieConnectorRepSequence getReferencedTies() = 0;

  /// Removes, here and below, the entries that a solver cannot use: unmeshed parts, broken or dangling connections,
  /// and sub-assemblies without a part. With `verbose`, says why on standard output. Leaves a working-set
  /// representation alone, and raises `std::out_of_range` if the assembly is shown nowhere.
  virtual void removeBadEntries(const bool& verbose) = 0;
  /// With `full`, whether two meshes, or a mesh and the model, share an ID; otherwise whether their ranges overlap.
  virtual bool hasPartIdConflicts(bool full) = 0;
  /// Renumbers each mesh that shares an ID with another or with the model. Replaces the two lists with the new
  /// ranges of those meshes, each with its offset.
  virtual void resolveAllIdConflicts(IdRanges& renumberedNodeParts, IdRanges& renumberedElementParts) = 0;
  /// Appends a range for each entry of a part with exactly one mesh, and for each sub-assembly's own mesh.
  virtual void getPartIdRanges(IdRanges& nodeRanges, IdRanges& elementRanges) = 0;

  /// Each container of the finite-element parts here and below once, with all its IDs in ascending order.
  virtual KVXSequence<MassContainerEntry> getAvailableMassContainers() = 0;
};

}  // namespace KVX::DMO
