// The contact connections and the ties that concern a representation's parts.
#include <algorithm>

#include "assembly/TieSearch.h"
#include "assemblyrep/AssemblyRep.h"
#include "assemblyrep/JudyBitSet.h"
#include "frame/Persistence.h"

namespace KVX::DMO {
namespace {

// Compares with `isSame`, not by pointer, so two wrappers of one object count as equal. An empty
// body is never among the others.
bool isAmong(const PersistentObject& body, const IPersistentObjectSequence& bodies) {
  return body && std::ranges::any_of(bodies, [&](const PersistentObject& each) { return isSame(*body, each); });
}

// An object that is no mesh counts as having no nodes, and so does a mesh whose list of node IDs
// is empty.
IPersistentObjectSequence meshesOf(const PersistentGeometry& geometry) {
  return read(geometry, &IGeometryInterface::getMeshes);
}

bool hasNodes(const PersistentObject& object) {
  const auto mesh = optionalCast<IMeshInterface>(object);
  return mesh && !read(mesh, &IMeshInterface::getIds, IdKind::Node).empty();
}

/// The bodies of the part on one side of a connection, on which that side's regions must lie.
class SideBodies {
 public:
  // Both lists stay empty for anything but a finite-element part, the empty pointer included,
  // because `kindOf` gives `Other` for that. `isMeshed` is then false and `sideLiesOn` refuses the
  // side, so callers may pass the result of a failed search. The geometry bodies are read only
  // once mesh bodies are known to exist.
  explicit SideBodies(const ObjectPtr& representation) {
    if (kindOf(representation) != RepresentationKind::FEPart) return;
    const auto stored = coreOf<IFEPartRepInterface>(FEPartRepPtr(representation));
    const auto bodyInstance = read(stored, &IFEPartRepInterface::getBodyInstance);
    if (bodyInstance) meshBodies_ = read(bodyInstance, &IBodyInstanceInterface::getMeshBodies);
    if (!isMeshed()) return;
    if (const auto part = optionalCast<IDMOPartInterface>(representation->getParent()))
      geomBodies_ = read(coreOf<IPartInterface>(part), &IPartInterface::getGeomBodies);
  }

  bool isMeshed() const { return !meshBodies_.empty(); }

  // The test for a side's main region, stricter than the one for listed regions. A geometry region
  // must have exactly one geometry, which also makes `geometries[0]` valid. At least one of its
  // meshes must have nodes, so a mesh that is present but empty does not do. A basis other than
  // geometry or mesh body fails.
  bool holdsSingleRegion(const ApplicationRegionPtr& region) const {
    const RegionBasis basis = region->getBasis();
    if (basis != RegionBasis::Geometry) return basis == RegionBasis::MeshBody && holdsMeshBodyOf(region);
    const IGeometrySequence geometries = region->getGeometries();
    return geometries.size() == 1 && std::ranges::any_of(meshesOf(geometries[0]), hasNodes) && holds(geometries[0]);
  }

  // A listed region may have several geometries. Each needs a mesh, though not one with nodes, but
  // only the first must lie on a body of this part; for the rest it is enough that the model sees
  // them. With geometries G1, G2 and G3, `holds` is asked about G1 and `seen` about G2 and G3. The
  // test for emptiness must come first, as it guards `geometries[0]` and `begin() + 1`.
  bool holdsListedRegion(const ApplicationRegionPtr& region) const {
    if (region->getBasis() != RegionBasis::Geometry) return holdsMeshBodyOf(region);
    const IGeometrySequence geometries = region->getGeometries();
    const auto hasMesh = [](const PersistentGeometry& geometry) { return !meshesOf(geometry).empty(); };
    const auto seen = [](const PersistentGeometry& geometry) { return fromModel.seesLinked(*geometry); };
    return !geometries.empty() && std::ranges::all_of(geometries, hasMesh) && holds(geometries[0]) &&
           std::all_of(geometries.begin() + 1, geometries.end(), seen);
  }

 private:
  // A geometry belongs to the part through its parent body, so it is the parent that is looked up
  // in the list. The geometry itself must also be visible from the model.
  bool holds(const PersistentGeometry& geometry) const {
    return isAmong(requiredCast<IGeomBodyInterface>(parentOf(*geometry)), geomBodies_) &&
           fromModel.seesLinked(*geometry);
  }

  bool holdsMeshBodyOf(const ApplicationRegionPtr& region) const {
    const ObjectPtr body = region->getMeshBody();
    return body && isAmong(coreOf<IMeshBodyInterface>(body), meshBodies_);
  }

  IPersistentObjectSequence meshBodies_;
  IPersistentObjectSequence geomBodies_;
};

// A side passes if its main region fits and, where it has a region list, each listed region fits
// too. A free point lies on no body, so it is accepted only if a region list can decide instead or
// if the side is a ground. A ground side with a free point and no list therefore passes, but still
// only for a meshed part.
bool sideLiesOn(const SideBodies& bodies, IDMOConnectionInterface& connection, Side side) {
  if (!bodies.isMeshed()) return false;
  const RegionPtr region = connection.getRegion(side);
  switch (region->getKind()) {
    case RegionKind::Application:
      if (!bodies.holdsSingleRegion(ApplicationRegionPtr(region))) return false;
      break;
    case RegionKind::FreePoint:
      if (!connection.hasRegionList(side) && connection.getSideKind(side) != SideKind::Ground) return false;
      break;
    default:
      return false;
  }
  return !connection.hasRegionList(side) || std::ranges::all_of(connection.getRegionList(side), [&](const auto& each) {
    return bodies.holdsListedRegion(each);
  });
}

// Must hold before the sides are examined, since `getContactBodies` and `sideLiesOn` then fetch
// the instance and the region of a side without asking whether they exist.
bool isComplete(IDMOConnectionInterface& connection) {
  return connection.hasInstance(Side::First) && connection.hasInstance(Side::Second) &&
         connection.hasRegion(Side::First) && connection.hasRegion(Side::Second);
}

}  // namespace

/// Looks here first, then depth first through the sub-assemblies.
ObjectPtr AssemblyRep::findRepresentation(const InstancePtr& instance) {
  if (ObjectPtr own = getRepresentation(instance)) return own;
  // The first match in entry order wins, and a branch is searched to its bottom before the next
  // entry is tried. Entries for which `nested` gives null are passed over.
  for (const AssemblyRepEntry& entry : getEntries())
    if (AssemblyRep* below = nested(entry.representation))
      if (ObjectPtr found = below->findRepresentation(instance)) return found;
  return {};
}

// The result is empty if the representation is in the trash bin, or if its parent is missing, is
// no assembly or has no connection container. Connections keep the container's order.
KVXSequence<ConnectionPtr> AssemblyRep::getContactBodies() {
  KVXSequence<ConnectionPtr> contacts;
  if (isInTrashBin()) return contacts;
  const ObjectPtr parent = getParent();
  if (!parent || parent->getTypeName() != ClassName::kAssembly) return contacts;
  const AssemblyPtr assembly(parent);
  if (!assembly->hasConnectionContainer()) return contacts;

  for (const ConnectionPtr& connection : assembly->getConnectionContainer()->getConnections()) {
    // Evaluated only after the null and completeness tests below, which it relies on. The second
    // side is not looked up if the first fails.
    const auto qualifies = [&](Side side) {
      return sideLiesOn(SideBodies(findRepresentation(InstancePtr(connection->getInstance(side)))), *connection, side);
    };
    if (connection && isComplete(*connection) && std::ranges::all_of(kBothSides, qualifies))
      contacts.push_back(connection);
  }
  return contacts;
}

// Collects instances from all levels, for finite-element and computational parts alike. The keys
// are internal IDs, so whoever tests against the set must use `getInternalID` too, as
// `getReferencedTies` does.
void AssemblyRep::gatherInstanceKeys(JudyBitSet& keys) {
  forEachPartEntry(
      [&](const AssemblyRepEntry& entry, RepresentationKind) { keys.insert(entry.instance->getInternalID()); });
}

IDMOGeomTieConnectorRepSequence AssemblyRep::getReferencedTies() {
  const Trace trace("AssemblyRep::getReferencedTies, ", *this);
  trace("start");
  JudyBitSet keys;
  gatherInstanceKeys(keys);
  const AssemblyPtr assembly = owningAssembly();

  trace("begin walk up the display instance tree");
  TieSearch search(*this, trace, false);
  // The walk starts from the first place of the owning assembly only. An assembly that is placed
  // nowhere has nothing above it to search, so the walk is skipped and `places[0]` is never
  // reached.
  if (const IDMOInstanceSequence places = assembly->getAllInstances(); !places.empty()) {
    search.searchAbove(places[0], [&](const TieRepPtr& tie) {
      const TieConnectorPtr connector = tie->hasConnector() ? tie->getConnector() : nullptr;
      return connectsTwoInstances(connector,
                                  [&](const ObjectPtr& instance) { return keys.contains(instance->getInternalID()); });
    });
  }
  trace("stop");
  return search.found();
}

}  // namespace KVX::DMO
