// What a representation does when it is deleted or upgraded, and when the objects of its entries go and come back.
#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "IDMOComputationalAssemblyData.h"
#include "absl/container/inlined_vector.h"
#include "assemblyrep/AssemblyRep.h"
#include "frame/Persistence.h"
#include "frame/Trace.h"

namespace KVX::DMO {
namespace {

/// Whether the object goes for good rather than to the trash bin. An empty or deleted one is not told apart.
bool isBeingDeleted(const PersistentObject& object) {
  bool deleting = false;
  if (!object) return false;
  if (const KVXResult_24_8 result = object->getFlag(PersistentFlag::BeingDeleted, deleting);
      result.getCode() != kObjectDeleted)
    check(result);
  return deleting;
}

}  // namespace

void AssemblyRep::cleanupBeforeDelete() {
  // A representation's deletion cannot fail once it has gone, so there is nothing to finish then.
  DMOCoreObject::cleanupBeforeDelete();
  try {
    const auto unlink = [&](const PersistentObject& first, const PersistentObject& second) {
      if (!first || !second) return;
      ignore(first->removeReferrer(getObject()));
      ignore(second->removeReferrer(getObject()));
    };
    parkedEntries.forEach([&](const ParkedEntries::Pair& each) { unlink(each.first.object, each.second.object); });
    displacedEntries.forEach([&](const StoredEntry& each) { unlink(each.instance, each.representation); });
    for (const PersistentObject& object : std::exchange(undroppedReferences, {}))
      ignore(object->removeReferrer(getObject()));
    removeBacklinks(storedEntries());
    parkedEntries.clear();
    displacedEntries = {};
    deleteModelLinks();
  } catch (...) {
    // Nothing may keep the object from being deleted.
  }
}

void AssemblyRep::updateReference(const PersistentObject& object, std::uint64_t kind, bool restored) {
  if (kind != kInstanceReference && kind != kRepresentationReference)
    throwUserException(u"AssemblyRep does not have a reference to type:", typeNameOf(*object));

  if (restored) return restoreEntriesOf(object, kind == kInstanceReference);
  if (kind == kInstanceReference) {
    parkEntriesOf(optionalCast<IInstanceInterface>(object));
  } else {
    parkEntriesOf(optionalCast<IRepresentationInterface>(object));
  }
  if (isBeingDeleted(object)) dropParkedEntriesOf(object);
}

// An entry is parked only once it has left the persistent lists, so that a failure can neither leave it behind for a
// deleted object nor have it restored twice.

void AssemblyRep::parkEntriesOf(const PersistentInstance& instance) {
  const IRepresentationSequence representations =
      read(entryLists(), &IAssemblyRepInterface::getRepresentationsOf, instance);
  if (representations.empty()) return;
  const ParkedEntries::Side away{PersistentObject(instance), keyOf(*instance)};
  // Most instances have one entry.
  absl::InlinedVector<ParkedEntries::Side, 1> others;
  for (const PersistentRepresentation& representation : representations)
    others.push_back({PersistentObject(representation), keyOf(*representation)});
  check(persistent().removeEntry(instance));
  parkedEntries.beginGoing(away.key);
  for (ParkedEntries::Side& other : others) parkedEntries.park({away, std::move(other)});
}

void AssemblyRep::parkEntriesOf(const PersistentRepresentation& representation) {
  const IInstanceSequence instances = read(entryLists(), &IAssemblyRepInterface::getInstancesOf, representation);
  if (instances.empty()) return putBackDisplaced();
  const ParkedEntries::Side away{PersistentObject(representation), keyOf(*representation)};
  parkedEntries.beginGoing(away.key);
  for (const PersistentInstance& instance : instances) {
    const std::uint64_t instanceKey = keyOf(*instance);
    takeOut({instance, representation});
    parkedEntries.park({away, {PersistentObject(instance), instanceKey}});
  }
  putBackDisplaced();
}

void AssemblyRep::restoreEntriesOf(const PersistentObject& object, bool isInstance) {
  using Restored = ParkedEntries::Restored;
  if (parkedEntries.empty()) return dropReferences();
  parkedEntries.restore(keyOf(*object), [&](const ParkedEntries::Pair& pair) {
    // While the entry was away, its other object may have been deleted unannounced or have gone away too. Its
    // representation cannot have come to contain this one, since `isReachableFrom` counts the entries that are away.
    if (isDeleted(*pair.second.object)) {
      undroppedReferences.push_back(pair.first.object);
      return Restored::Done;
    }
    if (!fromModel.seesLinked(*pair.second.object)) return Restored::WaitsForSecond;
    const PersistentInstance instance(isInstance ? pair.first.object : pair.second.object);
    const PersistentRepresentation representation(isInstance ? pair.second.object : pair.first.object);
    check(entryLists().addEntry(instance, representation));
    return Restored::Done;
  });
  dropReferences();
}

void AssemblyRep::dropParkedEntriesOf(const PersistentObject& object) {
  if (parkedEntries.empty()) return;
  const std::uint64_t key = keyOf(*object);
  // The pairs that hold it all leave before any reference is dropped.
  std::vector<ParkedEntries::Pair> holding = parkedEntries.takeAllOf(key);
  for (ParkedEntries::Pair& pair : holding)
    undroppedReferences.push_back(std::move(pair.first.key == key ? pair.second : pair.first).object);
  // Its own references go last: while one is left, a repeat of its deletion tells this representation again.
  undroppedReferences.insert(undroppedReferences.end(), holding.size(), object);
  dropReferences();
}

template <class Condition>
void AssemblyRep::removeModelLinkIf(Condition condition) {
  if (!isWorkingSetObject()) return;
  const ModelPtr model = getModel();
  const ModelLinksPtr links = model ? model->getLinks(LinkKind::WorkingSet) : nullptr;
  const ObjectPtr linked = links ? links->getLinkedObject(self()) : nullptr;
  if (linked && condition(linked)) links->removeLink(self(), linked, LinkKind::WorkingSet);
}

void AssemblyRep::deleteModelLinks() {
  removeModelLinkIf([](const ObjectPtr&) { return true; });
}

KVXResult_24_8 AssemblyRep::objectUpgrade(const std::string& versionIndex, std::uint32_t localVersion,
                                          const PersistentObject& /*persistentObject*/,
                                          IDMOObjectSequence& /*objects*/) {
  try {
    const Trace trace("AssemblyRep::objectUpgrade ", *this);
    trace("method called with versionIndex = ", versionIndex, ", localVersion = ", localVersion);
    if (localVersion == 35 || localVersion == 142) {
      deleteModelLinks();
    } else if (localVersion == 220 || localVersion == 270) {
      removeModelLinkIf(
          [](const ObjectPtr& linked) { return ComputationalDataPtr(linked)->checkLoadEventGuidsIsSet(); });
    }
    return {};
  } catch (const KVXException_24& error) {
    return upgradeFailure(*this, "AssemblyRep::objectUpgrade", error);
  }
}

}  // namespace KVX::DMO
