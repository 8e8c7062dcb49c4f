// What a representation does when it is deleted or upgraded, and when the objects of its entries go and come back.
#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "IDMOComputationalAssemblyData.h"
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
  try {
    const auto unlink = [&](const PersistentObject& first, const PersistentObject& second) {
      if (!first || !second) return;
      ignore(first->removeReferrer(getObject()));
      ignore(second->removeReferrer(getObject()));
    };
    for (const auto& [first, second] : parkedEntries) unlink(first, second);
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
  check(persistent().removeEntry(instance));
  for (const PersistentRepresentation& representation : representations)
    parkedEntries.push_back({instance, representation});
}

void AssemblyRep::parkEntriesOf(const PersistentRepresentation& representation) {
  for (const PersistentInstance& instance :
       read(entryLists(), &IAssemblyRepInterface::getInstancesOf, representation)) {
    takeOut({instance, representation});
    parkedEntries.push_back({representation, instance});
  }
  putBackDisplaced();
}

void AssemblyRep::restoreEntriesOf(const PersistentObject& object, bool isInstance) {
  // Answers whether the pair is done with.
  const auto restore = [&](PersistentObjectPair& pair) {
    if (!isSame(*object, pair.first)) return false;
    // While the entry was away, its other object may have been deleted unannounced or have gone away too. Its
    // representation cannot have come to contain this one, since `isReachableFrom` counts the entries that are away.
    if (isDeleted(*pair.second)) {
      undroppedReferences.push_back(pair.first);
      return true;
    }
    if (wrapAnyObject(pair.second)->isInTrashBin()) {
      std::swap(pair.first, pair.second);
      return false;
    }
    const PersistentInstance instance(isInstance ? pair.first : pair.second);
    const PersistentRepresentation representation(isInstance ? pair.second : pair.first);
    check(entryLists().addEntry(instance, representation));
    return true;
  };

  // A pair is emptied as soon as it is done with, so that an exception cannot leave it to be restored twice.
  for (PersistentObjectPair& pair : parkedEntries)
    if (pair.first && restore(pair)) pair = {};
  std::erase_if(parkedEntries, [](const PersistentObjectPair& pair) { return !pair.first; });
  dropReferences();
}

void AssemblyRep::dropParkedEntriesOf(const PersistentObject& object) {
  // The pairs that hold it are found before any leaves.
  std::vector<PersistentObject> others;
  std::vector<std::size_t> holding;
  for (std::size_t i = 0; i < parkedEntries.size(); ++i) {
    const auto& [first, second] = parkedEntries[i];
    if (!first) continue;
    if (isSame(*object, first)) {
      others.push_back(second);
    } else if (isSame(*object, second)) {
      others.push_back(first);
    } else {
      continue;
    }
    holding.push_back(i);
  }
  for (const std::size_t i : holding) parkedEntries[i] = {};
  std::erase_if(parkedEntries, [](const PersistentObjectPair& pair) { return !pair.first; });
  // Its own references go last: while one is left, a repeat of its deletion tells this representation again.
  std::ranges::move(others, std::back_inserter(undroppedReferences));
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
