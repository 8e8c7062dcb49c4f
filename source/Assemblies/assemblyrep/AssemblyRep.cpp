// Adding, removing and listing entries.
#include "assemblyrep/AssemblyRep.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <utility>

#include "frame/ExceptionRegistrations.h"
#include "frame/KVXITelvorServiceAccess.h"
#include "frame/Persistence.h"

namespace KVX::DMO {
namespace {

const RaisingUnit registrations;

/// The two parallel lists of a persistent representation.
struct StoredEntries {
  explicit StoredEntries(IAssemblyRepInterface& stored) {
    check(stored.getEntries(instances, representations));
    if (instances.size() != representations.size()) Sequence::throwOutOfRange();
  }

  std::size_t size() const { return instances.size(); }

  /// Moves entry i out of the lists, so that its references go with the caller's copy.
  std::pair<PersistentInstance, PersistentRepresentation> take(std::size_t i) {
    return {std::move(instances.writableElement(i)), std::move(representations.writableElement(i))};
  }

  IInstanceSequence instances;
  IRepresentationSequence representations;
};

/// Orders positions by the names that come with them, and equal names by position, comparing UTF-16 code units as
/// `UnicodeString` does. The names' units are kept end to end, so that the sort reaches little memory.
class NameOrder {
 public:
  explicit NameOrder(std::size_t expected) { names_.reserve(expected); }

  void add(const UnicodeString& name) {
    names_.push_back({units_.size(), static_cast<std::size_t>(name.length())});
    units_.append(name.getBuffer(), names_.back().length);
  }

  /// The positions given so far, in that order.
  std::vector<std::size_t> positions() const {
    std::vector<std::size_t> positions(names_.size());
    std::iota(positions.begin(), positions.end(), std::size_t{0});
    std::ranges::stable_sort(positions,
                             [&](std::size_t left, std::size_t right) { return textOf(left) < textOf(right); });
    return positions;
  }

 private:
  struct Name {
    std::size_t start;
    std::size_t length;
  };

  std::u16string_view textOf(std::size_t position) const {
    return std::u16string_view(units_).substr(names_[position].start, names_[position].length);
  }

  std::vector<Name> names_;
  std::u16string units_;
};

/// What `entryOf` makes of each stored entry, in the order of the instances' names; an entry that it makes nothing of
/// is left out. One pass reaches the objects of each entry, which may lie anywhere in memory, and lets go of the
/// stored references while they are at hand; the sort then only moves small records.
template <class EntryOf>
auto inNameOrder(StoredEntries stored, const EntryOf& entryOf) {
  using Entry =
      typename std::invoke_result_t<EntryOf, const PersistentInstance&, const PersistentRepresentation&>::value_type;
  std::vector<Entry> entries;
  entries.reserve(stored.size());
  NameOrder order(stored.size());
  for (std::size_t i = 0; i < stored.size(); ++i) {
    const auto [instance, representation] = stored.take(i);
    std::optional<Entry> entry = entryOf(instance, representation);
    if (!entry) continue;
    order.add(nameOf(*instance));
    entries.push_back(std::move(*entry));
  }
  return transformed(order.positions(), [&](std::size_t position) { return std::move(entries[position]); });
}

bool isOfClass(const ObjectPtr& object, const UnicodeString& className) {
  return object && object->getTypeName() == className;
}

}  // namespace

RepresentationKind kindOf(const ObjectPtr& representation) {
  static constexpr std::pair<const UnicodeString*, RepresentationKind> kKinds[]{
      {&ClassName::kFEPartRep, RepresentationKind::FEPart},
      {&ClassName::kComputationalPartRep, RepresentationKind::ComputationalPart},
      {&ClassName::kAssemblyRep, RepresentationKind::SubAssembly},
      {&ClassName::kGlueRep, RepresentationKind::Glue},
      {&ClassName::kGeomTieConnectorRep, RepresentationKind::Tie},
      {&ClassName::kDiscreteTieContainer, RepresentationKind::DiscreteTie},
      {&ClassName::kJointRep, RepresentationKind::Joint},
  };
  const UnicodeString className = representation ? representation->getTypeName() : UnicodeString();
  for (const auto& [name, kind] : kKinds)
    if (className == *name) return kind;
  return RepresentationKind::Other;
}

AssemblyRep::AssemblyRep(KVXIServiceAccess* access, const ManagerPtr& manager, const PersistentObject& persistentObject,
                         ConstructOption option)
    : DMOCoreObject(access, manager, persistentObject, option, true) {}

AssemblyRep* AssemblyRep::nested(const ObjectPtr& representation) const {
  return getImplementationObject<AssemblyRep>(*this, optionalCast<IDMOAssemblyRepInterface>(representation));
}

PersistentRepresentation AssemblyRep::getPFWRepresentation(const KVXIService& representation) {
  if (auto stored = optionalCast<IRepresentationInterface>(representation)) return stored;
  if (implements<IDMOCoreObjectInterface>(representation) ||
      implements<IDMOExtendedCoreObjectInterface>(representation))
    return coreOf<IRepresentationInterface>(ObjectPtr(representation));
  throwUserException(u"Assembly instances can only be created on PFW/DMO part or assemblies.");
}

bool AssemblyRep::isReachableFrom(const PersistentRepresentation& representation) {
  std::vector<PersistentAssemblyRep> pending;
  std::unordered_set<std::uint64_t> visited;
  // One deleted unannounced still stands in the entries, and contains nothing.
  const auto reach = [&](const PersistentObject& each) {
    auto below = optionalCast<IAssemblyRepInterface>(each);
    if (!below) return;
    std::uint64_t key = 0;
    const KVXResult_24_8 result = below->getKey(key);
    if (result.getCode() == kObjectDeleted) return;
    check(result);
    if (visited.insert(key).second) pending.push_back(std::move(below));
  };

  reach(representation);
  while (!pending.empty()) {
    const PersistentAssemblyRep candidate = std::move(pending.back());
    pending.pop_back();
    if (isSame(persistent(), candidate)) return true;
    std::ranges::for_each(StoredEntries(*candidate).representations, reach);
    // An entry that is away counts too, as it is to come back.
    const AssemblyRep* away = nested(wrapAnyObject(candidate));
    if (!away) continue;
    away->parkedEntries.forEach([&](const ParkedEntries::Pair& parked) {
      reach(parked.first.object);
      reach(parked.second.object);
    });
    away->displacedEntries.forEach([&](const StoredEntry& displaced) { reach(displaced.representation); });
  }
  return false;
}

void AssemblyRep::addEntry(const InstancePtr& instance, const KVXIService& representation) {
  if (!instance) throwUserException(u"Cannot add an entry to the AssemblyRep since the entry contains a NULL Instance");
  if (!representation)
    throwUserException(u"Cannot add an entry to the AssemblyRep since the entry contains a NULL Representation");
  const auto storedInstance = coreOf<IInstanceInterface>(instance);
  const PersistentRepresentation storedRepresentation = getPFWRepresentation(representation);
  // An entry must hold living objects of this model: one for an object in the trash bin would be neither parked nor
  // pruned, and the persistent lists refuse one of another model.
  const PersistentObject ownModel = read(persistent(), &IPersistentObjectInterface::getModel);
  for (const PersistentObject& object : {PersistentObject(storedInstance), PersistentObject(storedRepresentation)}) {
    check(object->ensureLoaded());
    if (!isSame(*ownModel, read(object, &IPersistentObjectInterface::getModel)))
      throwUserException(u"Cannot add an entry to the AssemblyRep since", nameOf(*object),
                         u"belongs to another model.");
    if (!fromModel.seesLinked(*object))
      throwUserException(u"Cannot add an entry to the AssemblyRep since", nameOf(*object), u"is in the trash bin.");
  }
  if (isReachableFrom(storedRepresentation))
    throwUserException(u"Cannot add AssemblyRep", nameOf(*storedRepresentation), u"to AssemblyRep", getName(),
                       u"since a representation cannot contain itself.");

  // The references come before the entry, so that it hears of its objects' going as soon as it is written. Those that a
  // failure leaves without their entry are dropped again, now or with the next change of the lists.
  IAssemblyRepInterface& lists = entryLists();
  const std::pair<PersistentObject, std::uint64_t> references[]{{storedInstance, kInstanceReference},
                                                                {storedRepresentation, kRepresentationReference}};
  std::size_t recorded = 0;
  try {
    for (const auto& [object, kind] : references) {
      check(object->addReferrer(getObject(), kind));
      ++recorded;
    }
    check(lists.addEntry(storedInstance, storedRepresentation));
  } catch (const KVXException_24&) {
    for (std::size_t i = 0; i < recorded; ++i) undroppedReferences.push_back(references[i].first);
    try {
      dropReferences();
    } catch (const KVXException_24&) {
      // The first failure is the one to report; what is left is dropped later.
    }
    throw;
  }
}

std::vector<StoredEntry> AssemblyRep::storedEntries() {
  const StoredEntries stored(persistent());
  std::vector<StoredEntry> entries;
  entries.reserve(stored.size());
  for (std::size_t i = 0; i < stored.size(); ++i) entries.push_back({stored.instances[i], stored.representations[i]});
  return entries;
}

void AssemblyRep::dropReferences() {
  while (!undroppedReferences.empty()) {
    const KVXResult_24_8 result = undroppedReferences.front()->removeReferrer(getObject());
    if (result.getCode() != kObjectDeleted) check(result);
    undroppedReferences.pop_front();
  }
}

void AssemblyRep::removeBacklinks(const std::vector<StoredEntry>& entries) {
  for (const auto& [instance, representation] : entries) {
    if (!instance || !representation) continue;
    undroppedReferences.emplace_back(instance);
    undroppedReferences.emplace_back(representation);
  }
  dropReferences();
}

void AssemblyRep::takeOut(const StoredEntry& entry) {
  const auto isItsRepresentation = [&](const PersistentRepresentation& representation) {
    return isSame(*entry.representation, representation);
  };
  if (!displacedEntries.empty() && displacedEntries.takeOut(keyOf(*entry.instance), isItsRepresentation)) return;
  if (read(persistent(), &IAssemblyRepInterface::getRepresentationsOf, entry.instance).size() <= 1)
    return check(persistent().removeEntry(entry.instance));

  // The other entries of the instance would come back at the end, so all the others are displaced.
  const std::uint64_t instanceKey = keyOf(*entry.instance);
  StoredEntries stored(persistent());
  std::vector<DisplacedEntries::Keyed> others;
  others.reserve(stored.size());
  bool found = false;
  for (std::size_t i = 0; i < stored.size(); ++i) {
    auto [instance, representation] = stored.take(i);
    const std::uint64_t key = keyOf(*instance);
    if (!found && key == instanceKey && isItsRepresentation(representation)) {
      found = true;
    } else {
      others.push_back({key, {std::move(instance), std::move(representation)}});
    }
  }
  check(persistent().removeAllEntries());
  displacedEntries.putInFront(std::move(others));
}

void AssemblyRep::putBackDisplaced() {
  displacedEntries.putBack(
      [&](const StoredEntry& each) { check(persistent().addEntry(each.instance, each.representation)); });
}

IAssemblyRepInterface& AssemblyRep::entryLists() {
  putBackDisplaced();
  dropReferences();
  return persistent();
}

void AssemblyRep::removeEntry(const InstancePtr& instance) {
  if (!instance) return;
  const auto stored = coreOf<IInstanceInterface>(instance);
  std::vector<StoredEntry> removed;
  for (const auto& representation : read(entryLists(), &IAssemblyRepInterface::getRepresentationsOf, stored))
    removed.push_back({stored, representation});
  check(persistent().removeEntry(stored));
  removeBacklinks(removed);
}

void AssemblyRep::removeOneEntry(const AssemblyRepEntry& entry) {
  const StoredEntry stored{coreOf<IInstanceInterface>(entry.instance), getPFWRepresentation(entry.representation)};
  takeOut(stored);
  removeBacklinks({stored});
}

void AssemblyRep::removeAllEntries() {
  std::vector<StoredEntry> removed = storedEntries();
  check(persistent().removeAllEntries());
  std::ranges::move(displacedEntries.release(), std::back_inserter(removed));
  removeBacklinks(removed);
}

AssemblyRepEntries AssemblyRep::getEntries() {
  const ScopedLock lock = lockOf(persistent());
  return inNameOrder(StoredEntries(entryLists()),
                     [&](const PersistentInstance& instance, const PersistentRepresentation& representation) {
                       return std::optional<AssemblyRepEntry>(
                           {wrapAnyObject<IDMOInstanceInterface>(instance), wrapAnyObject(representation)});
                     });
}

IDMOObjectSequence AssemblyRep::getEntryRepresentations() {
  const ScopedLock lock = lockOf(persistent());
  return inNameOrder(StoredEntries(entryLists()),
                     [&](const PersistentInstance&, const PersistentRepresentation& representation) {
                       return std::optional(wrapAnyObject(representation));
                     });
}

AssemblyRepEntries AssemblyRep::getEntriesOfType(const UnicodeString& className) {
  return inNameOrder(StoredEntries(entryLists()), [&](const PersistentInstance& instance,
                                                      const PersistentRepresentation& stored) {
    ObjectPtr representation = wrapAnyObject(stored);
    if (!isOfClass(representation, className)) return std::optional<AssemblyRepEntry>();
    return std::optional<AssemblyRepEntry>({wrapAnyObject<IDMOInstanceInterface>(instance), std::move(representation)});
  });
}

bool AssemblyRep::hasRepresentationOfType(const UnicodeString& className) {
  return std::ranges::any_of(StoredEntries(entryLists()).representations, [&](const PersistentRepresentation& each) {
    return isOfClass(wrapAnyObject(each), className);
  });
}

ObjectPtr AssemblyRep::getRepresentation(const InstancePtr& instance) {
  if (!instance) throwUserException(u"Cannot retrieve Representation for a NULL Instance");
  return wrapAnyObject(
      read(entryLists(), &IAssemblyRepInterface::getRepresentation, coreOf<IInstanceInterface>(instance)));
}

IDMOInstanceSequence AssemblyRep::getInstancesOfRepresentation(const KVXIService& representation) {
  if (!representation) throwUserException(u"Cannot retrieve Instance for a NULL Rep");
  return wrapAll<IDMOInstanceInterface>(
      *this, read(entryLists(), &IAssemblyRepInterface::getInstancesOf, getPFWRepresentation(representation)));
}

}  // namespace KVX::DMO
