// What a representation does when it is deleted or upgraded, and when the objects of its entries go and come back.
#include "IDMOComputationalAssemblyData.h"
#include "assemblyrep/AssemblyRep.h"
#include "frame/Persistence.h"
#include "frame/Trace.h"

namespace KVX::DMO {

void AssemblyRep::cleanupBeforeDelete() {
  try {
    for (const auto& [first, second] : parkedEntries) {
      if (!first || !second) continue;
      ignore(first->removeReferrer(getObject()));
      ignore(second->removeReferrer(getObject()));
    }
    removeBacklinks({});
    parkedEntries.clear();
    deleteModelLinks();
  } catch (...) {
    // Nothing may keep the object from being deleted.
  }
}

void AssemblyRep::updateReference(const PersistentObject& object, std::uint64_t kind, bool restored) {
  if (kind != kInstanceReference && kind != kRepresentationReference)
    throwUserException(u"AssemblyRep does not have a reference to type:", typeNameOf(*object));

  if (restored) {
    restoreEntriesOf(object, kind == kInstanceReference);
  } else if (kind == kInstanceReference) {
    parkEntriesOf(optionalCast<IInstanceInterface>(object));
  } else {
    parkEntriesOf(optionalCast<IRepresentationInterface>(object));
  }
}

void AssemblyRep::parkEntriesOf(const PersistentInstance& instance) {
  for (const auto& representation : read(persistent(), &IAssemblyRepInterface::getRepresentationsOf, instance)) {
    parkedEntries.push_back({instance, representation});
    ignore(persistent().removeEntry(instance));
  }
}

void AssemblyRep::parkEntriesOf(const PersistentRepresentation& representation) {
  for (const PersistentInstance& instance :
       read(persistent(), &IAssemblyRepInterface::getInstancesOf, representation)) {
    // Removing an entry removes all the entries of its instance, so the others have to be put back.
    IRepresentationSequence others;
    for (const auto& each : read(persistent(), &IAssemblyRepInterface::getRepresentationsOf, instance))
      if (!isSame(*representation, each)) others.push_back(each);

    parkedEntries.push_back({representation, instance});
    if (persistent().removeEntry(instance).failed()) continue;
    for (const PersistentRepresentation& other : others) check(persistent().addEntry(instance, other));
  }
}

void AssemblyRep::restoreEntriesOf(const PersistentObject& object, bool isInstance) {
  const auto restore = [&](const PersistentObjectPair& pair) {
    if (!saysSame(*object, pair.first)) return false;
    const PersistentInstance instance(isInstance ? pair.first : pair.second);
    const PersistentRepresentation representation(isInstance ? pair.second : pair.first);
    // While the entry was away, its representation may have been deleted, or have come to contain this one.
    if (representation->ensureLoaded().failed() || isReachableFrom(representation)) return false;
    return !persistent().addEntry(instance, representation).failed();
  };

  // A pair is emptied as soon as its entry is back, so that an exception cannot leave it to be restored twice.
  for (PersistentObjectPair& pair : parkedEntries)
    if (pair.first && restore(pair)) pair = {};
  std::erase_if(parkedEntries, [](const PersistentObjectPair& pair) { return !pair.first; });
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
