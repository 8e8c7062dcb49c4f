#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "DMOObject.h"
#include "IDMOAssembly.h"
#include "IDMOAssemblyRep.h"
#include "assemblyrep/DisplacedEntries.h"
#include "assemblyrep/ParkedEntries.h"

namespace KVX::DMO {

class JudyBitSet;

/// The classes of representation that the operations tell apart.
enum class RepresentationKind { FEPart, ComputationalPart, SubAssembly, Glue, Tie, DiscreteTie, Joint, Other };

/// `Other` for an empty pointer.
RepresentationKind kindOf(const ObjectPtr& representation);

/// Implements `IDMOAssemblyRepInterface`. The entries live in the persistent representation. An entry stays recorded
/// on its two objects for as long as it is in the persistent lists, so that it hears of their going: the references
/// are added before an entry and dropped after it.
class AssemblyRep final : public DMOCoreObject {
 public:
  AssemblyRep(KVXIServiceAccess* access, const ManagerPtr& manager, const PersistentObject& persistentObject,
              ConstructOption option);

  // AssemblyRep.cpp

  void addEntry(const InstancePtr& instance, const KVXIService& representation);
  void removeEntry(const InstancePtr& instance);
  void removeAllEntries();
  AssemblyRepEntries getEntries();
  bool hasRepresentationOfType(const UnicodeString& className);
  AssemblyRepEntries getEntriesOfType(const UnicodeString& className);
  ObjectPtr getRepresentation(const InstancePtr& instance);
  IDMOInstanceSequence getInstancesOfRepresentation(const KVXIService& representation);
  /// Removes this one entry; the other entries of its instance stay, in their order. Those that it displaces come back
  /// with the next operation that reaches the persistent lists, so that many removals rewrite them once.
  void removeOneEntry(const AssemblyRepEntry& entry);

  /// The object behind a sub-assembly's representation; null if that is another component's.
  AssemblyRep* nested(const ObjectPtr& representation) const;

  // AssemblyRepLifecycle.cpp

  /// Never raises.
  void cleanupBeforeDelete();
  void updateReference(const PersistentObject& object, std::uint64_t kind, bool restored);
  KVXResult_24_8 objectUpgrade(const std::string& versionIndex, std::uint32_t localVersion,
                               const PersistentObject& persistentObject, IDMOObjectSequence& objects);
  void deleteModelLinks();

  // AssemblyRepEvents.cpp

  void getAvailableEvents(const InstancePtr& instance, KVXSequence<BoundaryEventEntry>& boundaryEvents,
                          KVXSequence<LoadEventEntry>& loadEvents, IDMOObjectSequence& initialConditions,
                          IDMOObjectSequence& outputRequests);
  KVXSequence<MassContainerEntry> getAvailableMassContainers();
  bool hasValidationContainer();
  ValidationContainerPtr getValidationContainer();
  ComputationalRepPtr getComputationalAssemblyRep();

  // AssemblyRepConnections.cpp

  KVXSequence<ConnectionPtr> getContactBodies();
  IDMOGeomTieConnectorRepSequence getReferencedTies();

  // AssemblyRepPruning.cpp

  void removeBadEntries(const bool& verbose);
  /// Prunes this level and those below. Adds the instances that stay usable to `foundInstances`, and returns how many
  /// parts there are among them.
  std::uint64_t removeBadEntriesSubassembly(JudyBitSet& foundInstances, const JudyBitSet& outerInstances, bool verbose);

  // AssemblyRepIds.cpp

  void getPartIdRanges(IdRanges& nodeRanges, IdRanges& elementRanges);
  bool hasPartIdConflicts(bool full);
  void resolveAllIdConflicts(IdRanges& renumberedNodeParts, IdRanges& renumberedElementParts);

 private:
  /// The kinds under which an entry is recorded as a reference on its two objects.
  static constexpr std::uint64_t kInstanceReference = 1;
  static constexpr std::uint64_t kRepresentationReference = 2;

  IAssemblyRepInterface& persistent() const { return borrow<IAssemblyRepInterface>(getObject()); }
  /// The persistent lists, once what a failure left undone is done: the displaced entries are back in them, and the
  /// references of entries that have left are dropped. Only clearing the lists and cleaning up reach them otherwise.
  IAssemblyRepInterface& entryLists();
  ObjectPtr self() const { return ObjectPtr(getServiceAccess()->getKVXIService()); }
  AssemblyPtr owningAssembly() { return AssemblyPtr(getParent()); }

  static PersistentRepresentation getPFWRepresentation(const KVXIService& representation);
  /// Whether an entry for `representation` would make this one contain itself. Entries that are away count, so that
  /// none needs the check again when it comes back.
  bool isReachableFrom(const PersistentRepresentation& representation);
  std::vector<StoredEntry> storedEntries();
  /// Drops the references that these entries, which have left, recorded.
  void removeBacklinks(const std::vector<StoredEntry>& entries);
  /// Drops each reference in `undroppedReferences`, in order. A deleted object has none left to drop.
  void dropReferences();
  /// Takes one entry out of the entries, which are the persistent lists followed by `displacedEntries`. The lists can
  /// only remove all the entries of an instance, so if it has others there, every other entry there is displaced.
  void takeOut(const StoredEntry& entry);
  void putBackDisplaced();

  void parkEntriesOf(const PersistentInstance& instance);
  void parkEntriesOf(const PersistentRepresentation& representation);
  void restoreEntriesOf(const PersistentObject& object, bool isInstance);
  /// Drops the parked entries that hold an object deleted for good, with the references that they recorded.
  void dropParkedEntriesOf(const PersistentObject& object);
  template <class Condition>
  void removeModelLinkIf(Condition condition);

  /// Visits each part entry of this representation and those below it, in order.
  template <class Visit>
  void forEachPartEntry(const Visit& visit) {
    for (const AssemblyRepEntry& entry : getEntries()) {
      const RepresentationKind kind = kindOf(entry.representation);
      if (kind == RepresentationKind::FEPart || kind == RepresentationKind::ComputationalPart) visit(entry, kind);
      if (kind != RepresentationKind::SubAssembly) continue;
      if (AssemblyRep* below = nested(entry.representation)) below->forEachPartEntry(visit);
    }
  }

  /// The representations of `getEntries`, in its order, for a walk that has no use for the instances' wrappers.
  IDMOObjectSequence getEntryRepresentations();
  std::vector<FEPartRepPtr> getAllPartReps();
  void gatherInstanceKeys(JudyBitSet& keys);
  ObjectPtr findRepresentation(const InstancePtr& instance);

  struct IdSurvey;
  IdSurvey surveyIds();

  /// Entries that have left because one of their objects went away.
  ParkedEntries parkedEntries;
  /// Entries that left the persistent lists only so that another entry could, in their order, and that have not yet
  /// come back.
  DisplacedEntries displacedEntries;
  /// The objects of entries that have left, one for each reference that the entry recorded there and that is still to
  /// be dropped. Each leaves once its reference is dropped, so that a failure can neither keep it for good nor have it
  /// dropped twice.
  std::deque<PersistentObject> undroppedReferences;
};

}  // namespace KVX::DMO
