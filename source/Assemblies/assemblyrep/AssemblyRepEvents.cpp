// What a solver needs besides the parts: events, mass containers, and the validation and computational records.
#include <absl/container/btree_set.h>

#include <algorithm>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "IDMOComputationalAssemblyRep.h"
#include "assemblyrep/AssemblyRep.h"
#include "frame/Persistence.h"

namespace KVX::DMO {
namespace {

// Identifies one event as offered by one representation for one instance.
struct AvailableEventKey {
  std::uint64_t eventId;
  UnicodeString representationName;
  std::uint64_t instanceKey;

  // The two numbers are compared before the name, so strings are compared only when both numbers
  // are equal.
  bool operator<(const AvailableEventKey& other) const {
    return std::tie(eventId, instanceKey, representationName) <
           std::tie(other.eventId, other.instanceKey, other.representationName);
  }
};

/// Appends to a caller's list what one representation contributes for one instance, each event once.
template <class EventPtr>
class AvailableEvents {
 public:
  // Keeps references to the list and the name, so both must outlive this object.
  AvailableEvents(KVXSequence<EventEntry<EventPtr>>& list, const UnicodeString& representationName,
                  std::uint64_t instanceKey)
      : list_(list), representationName_(representationName), instanceKey_(instanceKey) {}

  // Skips empty and broken events. The key set knows only what this object has added, not what the
  // list already held or what nested representations append. If event 7 is offered twice here, the
  // second insertion fails and the list gains one entry.
  void add(const EventPtr& event) {
    if (!event || event->getState() == DMOObjectState::Broken) return;
    if (keys_.insert({event->getInternalID(), representationName_, instanceKey_}).second)
      list_.push_back({event, representationName_, instanceKey_});
  }

  /// Adds the events of one class that refer to the region.
  template <class Interface>
  void addReferrers(const RegionPtr& region, const UnicodeString& className) {
    for (const ObjectPtr& referrer : region->getReferencesToMe(className)) add(requiredCast<Interface>(referrer));
  }

 private:
  KVXSequence<EventEntry<EventPtr>>& list_;
  const UnicodeString& representationName_;
  std::uint64_t instanceKey_;
  absl::btree_set<AvailableEventKey> keys_;
};

}  // namespace

// Appends to the four lists without clearing them, which lets the representations below add to the
// same ones. This level contributes only loads and constraints itself; the initial conditions and
// output requests are just handed down.
void AssemblyRep::getAvailableEvents(const InstancePtr& instance, KVXSequence<BoundaryEventEntry>& boundaryEvents,
                                     KVXSequence<LoadEventEntry>& loadEvents, IDMOObjectSequence& initialConditions,
                                     IDMOObjectSequence& outputRequests) {
  if (isInTrashBin()) return;
  const UnicodeString name = getName();
  // Without a parent nothing is gathered, not even from the entries.
  const PersistentObject parent = parentOf(persistent());
  if (!parent) return;

  IDynamicPersistentObjectSequence assemblyLoads;
  const auto gatherLoadsOf = [&](const PersistentObject& owner) {
    assemblyLoads.append(dynamicObjectsOf(owner, ClassName::kApplyAssemblyLoad));
  };
  if (typeNameOf(*parent) == PersistentType::kAssembly) gatherLoadsOf(parent);
  // Key 0 stands for a call without an instance.
  const std::uint64_t instanceKey = instance ? keyOf(*instance->getCoreObject()) : 0;
  // An instance lists its loads wherever it is, so those of one that the solver does not see are left out here.
  if (instance && fromModel.seesPlaced(*coreOf<IInstanceInterface>(instance))) gatherLoadsOf(instance->getCoreObject());
  gatherLoadsOf(getObject());

  AvailableEvents loads(loadEvents, name, instanceKey);
  AvailableEvents constraints(boundaryEvents, name, instanceKey);
  // Loads appear in the order gathered: those of the parent assembly, of the instance, then of
  // this representation. One that turns up under several owners is added once.
  for (const DynamicPersistentObject& load : assemblyLoads)
    loads.add(wrapAnyObject<IDMOApplyAssemblyLoadInterface>(load));

  for (const AssemblyRepEntry& entry : getEntries()) {
    // Passes on the entry's own instance, not the one this call was given, so events from below
    // are filed under the instance placed at that level.
    const auto ask = [&](const auto& representation) {
      representation->getAvailableEvents(entry.instance, boundaryEvents, loadEvents, initialConditions, outputRequests);
    };
    switch (kindOf(entry.representation)) {
      case RepresentationKind::FEPart:
        ask(FEPartRepPtr(entry.representation));
        break;
      case RepresentationKind::ComputationalPart:
        ask(ComputationalPartRepPtr(entry.representation));
        break;
      case RepresentationKind::SubAssembly:
        ask(AssemblyRepPtr(entry.representation));
        break;
      case RepresentationKind::DiscreteTie: {
        const DiscreteTiePtr container(entry.representation);
        // Events found through a tie's regions are listed under this representation's name and the
        // outer instance's key, not the tie's. An event that refers to several of the regions is
        // still added once, because `loads` and `constraints` last for the whole loop.
        for (const std::uint32_t id : container->getNodeTieIds()) {
          const RegionPtr region = container->getRegion(id);
          if (!region) continue;
          loads.addReferrers<IDMOModelLoadEventInterface>(region, ClassName::kModelLoadEvent);
          constraints.addReferrers<IDMOModelConstraintEventInterface>(region, ClassName::kModelConstraintEvent);
        }
        break;
      }
      // The remaining kinds, such as glues and joints, contribute no events.
      default:
        break;
    }
  }
}

/// Only the finite-element ones, which are all that have mass containers.
std::vector<FEPartRepPtr> AssemblyRep::getAllPartReps() {
  std::vector<FEPartRepPtr> parts;
  // A representation placed several times is listed once for each place, so users of the list must
  // cope with repeats.
  forEachPartEntry([&](const AssemblyRepEntry& entry, RepresentationKind kind) {
    if (kind == RepresentationKind::FEPart) parts.emplace_back(entry.representation);
  });
  return parts;
}

// Merges what the parts report, so that each container appears once, in order of first appearance,
// with its IDs sorted and free of repeats. If one part gives container 5 the IDs 3 and 1 and
// another gives it 1 and 2, the result is one entry with 1, 2 and 3.
KVXSequence<MassContainerEntry> AssemblyRep::getAvailableMassContainers() {
  if (isInTrashBin()) return {};
  std::vector<MassContainerEntry> containers;
  // Maps a container's internal ID to its index in `containers`. An index stays valid when the
  // vector grows, where a pointer or reference to an element might not.
  std::unordered_map<std::uint64_t, std::size_t> positions;
  for (const FEPartRepPtr& part : getAllPartReps()) {
    for (const MassContainerEntry& item : part->getMassContainers()) {
      // The size before the push is the index that a new container will get, so the push must
      // follow directly, before `position->second` is used.
      const auto [position, isNew] = positions.try_emplace(item.container->getInternalID(), containers.size());
      if (isNew) containers.push_back({item.container, {}});
      containers[position->second].ids.append(item.ids);
    }
  }

  for (MassContainerEntry& each : containers) {
    const std::span<std::uint32_t> ids = each.ids.writableSpan();
    // `std::unique` drops only neighbouring repeats, so the IDs must be sorted first. The resize
    // then cuts off the leftover tail.
    std::ranges::sort(ids);
    each.ids.resize(static_cast<std::size_t>(std::unique(ids.begin(), ids.end()) - ids.begin()));
  }
  return KVXSequence(std::move(containers));
}

// Only looks for a container, whereas `getValidationContainer` may create one.
bool AssemblyRep::hasValidationContainer() {
  return !dynamicObjectsOf(getObject(), ClassName::kValidationContainer).empty();
}

ValidationContainerPtr AssemblyRep::getValidationContainer() {
  return findOrCreateChild<IDMOValidationContainerInterface>(*this, ClassName::kValidationContainer,
                                                             getName() + u"_Validation");
}

ComputationalRepPtr AssemblyRep::getComputationalAssemblyRep() {
  const IDMOObjectSequence candidates = getParent()->getChildrenByType(ClassName::kComputationalAssemblyRep);
  for (const ObjectPtr& candidate : candidates) {
    ComputationalRepPtr representation(candidate);
    // A sole candidate is returned whatever its no-data flag says. Among several, the first whose
    // flag is unset or false wins: with flags true, unset and false, it is the second. If all of
    // several are flagged, or there are none, the result is empty.
    if (candidates.size() == 1 || !representation->checkNoDataIsSet() || !representation->getNoData())
      return representation;
  }
  return {};
}

}  // namespace KVX::DMO
