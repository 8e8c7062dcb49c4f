// What hangs on an assembly besides its instances: representations, geometry, containers and connectors.
#include <algorithm>

#include "assembly/Assembly.h"
#include "assembly/Instance.h"
#include "frame/Persistence.h"

namespace KVX::DMO {

// A representation is looked up by type and name together, so creating and finding must both build
// the key here.
RepresentationKey Assembly::representationKey(const UnicodeString& name) {
  return {getObjectFactory()->getTypeId(PersistentType::kAssemblyRep), name};
}

ObjectPtr Assembly::createAssemblyRep(const UnicodeString& name) {
  return wrapAnyObject(createRepresentationIn(persistent(), representationKey(name)));
}

ObjectPtr Assembly::getAssemblyRep(const UnicodeString& name) {
  return wrapAnyObject(read(persistent(), &IAssemblyInterface::findRepresentation, representationKey(name)));
}

IDMOObjectSequence Assembly::getAssemblyReps() {
  return wrapAll(*this, read(persistent(), &IAssemblyInterface::getRepresentations));
}

void Assembly::removeAssemblyRep(const ObjectPtr& representation) {
  // Null and objects of another kind both end up empty here and raise the same exception.
  const auto stored = representation ? optionalCast<IAssemblyRepInterface>(representation->getCoreObject()) : nullptr;
  if (!stored) throwUserException(u"The object passed to removeAssemblyRep method must be a valid Assembly Rep");
  if (!isSame(*parentOf(*stored), getObject())) {
    check(persistent().removeRepresentation(stored));  // Refused: it is another assembly's.
    return;
  }
  // Deleted as any object is, so that it leaves the dependency graph and lets go of its entries' objects.
  ObjectPtr doomed = representation;
  deleteAnyObject(doomed, false);
}

/// Empty unless the child is an instance proper of a part that matches, and neither is hidden in the trash bin. The
/// root also holds the display instances of its own instances, which would count each part twice.
PartPtr Assembly::matchingPartOf(const PersistentObject& child, std::uint64_t selector) {
  const auto instance = optionalCast<IInstanceInterface>(child);
  if (!instance || Instance::isDisplayInstance(instance)) return {};
  // Follows the chain of masters to its end; an instance of a sub-assembly ends at an assembly and
  // so does not match.
  const PersistentObject master = ultimateMasterOf(*instance);
  // The non-throwing wrap makes an object that cannot be wrapped count as no match, so one such
  // child does not stop the whole search.
  const auto part = optionalCast<IDMOPartInterface>(noThrowWrapAnyObject(master));
  if (!part || !fromObject.seesPlaced(*instance) || !fromObject.seesLinked(*master)) return {};
  return part->matches(selector) ? part : nullptr;
}

// Stops at the first match. Like `getParts`, it looks at direct children only and does not descend
// into sub-assemblies.
bool Assembly::hasPart(std::uint64_t selector) {
  return std::ranges::any_of(read(persistent(), &IAssemblyInterface::getChildren),
                             [&](const PersistentObject& child) { return bool(matchingPartOf(child, selector)); });
}

// Adds a part once for each matching instance, so a part placed twice in the assembly appears
// twice.
IDMOPartSequence Assembly::getParts(std::uint64_t selector) {
  IDMOPartSequence parts;
  for (const PersistentObject& child : read(persistent(), &IAssemblyInterface::getChildren))
    if (const PartPtr part = matchingPartOf(child, selector)) parts.push_back(part);
  return parts;
}

IDMOGeomBodyInterface& Assembly::openOrCreateGeomBody() {
  if (geomBody_) return *geomBody_;
  const UnicodeString name = u"AssemblyGeomBody";
  const KVXIService self = getServiceAccess()->getKVXIService();
  // Tries the fixed name first, so a body that already exists is used again. Only a
  // `KVXUserException_24` leads to creation; an unrelated exception passes to the caller.
  try {
    geomBody_ = getObjectFactory()->openObject(ClassName::kGeomBody, name, self);
  } catch (const KVXUserException_24&) {
    geomBody_ = createAnyObject(ClassName::kGeomBody, name, self);
  }
  if (!geomBody_) throwUserException(u"Assembly::openOrCreateGeomBody Error! Failed to open or create GeomBody object");
  return *geomBody_;
}

// Goes through `openOrCreateGeomBody`, so even listing or removing geometry creates the body if
// there is none.
KVXSmartPointer<IGeomBodyInterface> Assembly::persistentGeomBody() {
  return requiredCast<IGeomBodyInterface>(openOrCreateGeomBody().getCoreObject());
}

GeometryPtr Assembly::createGeometry(std::int32_t dimension, std::int32_t topologyId) {
  return openOrCreateGeomBody().createGeometry(dimension, topologyId);
}

IDMOGeometrySequence Assembly::getGeometries() {
  return wrapAll<IDMOGeometryInterface>(*this, read(persistentGeomBody(), &IGeomBodyInterface::getGeometries));
}

void Assembly::removeGeometry(const ObjectPtr& geometry) {
  // Fetched before the null test, so a body that cannot be opened or created raises even for a
  // null geometry.
  const auto body = persistentGeomBody();
  if (geometry) check(body->removeGeometry(coreOf<IGeometryInterface>(geometry)));
}

void Assembly::removeGeometries(const IDMOGeometrySequence& geometries) {
  const auto body = persistentGeomBody();
  // Null entries are dropped, and the rest go to the body in one call instead of one call each.
  IGeometrySequence stored;
  for (const GeometryPtr& geometry : geometries)
    if (geometry) stored.push_back(coreOf<IGeometryInterface>(geometry));
  check(body->removeGeometries(stored));
}

void Assembly::getMeshPart(KVXIService& meshPart) {
  // Cleared first, so the caller does not keep an old mesh part if the read raises.
  meshPart.reset();
  meshPart.noThrowAssign(wrapAnyObject(read(persistent(), &IAssemblyInterface::getMeshPart)));
}

bool Assembly::hasConnectionContainer() {
  // Only looks, whereas `getConnectionContainer` creates a missing container.
  return !dynamicObjectsOf(getObject(), ClassName::kConnectionContainer).empty();
}

ConnectionContainerPtr Assembly::getConnectionContainer() {
  return findOrCreateChild<IDMOConnectionContainerInterface>(*this, ClassName::kConnectionContainer, u"Connectors");
}

bool Assembly::hasNonStructuralMassContainer() {
  return !dynamicObjectsOf(getObject(), ClassName::kNonStructuralMassContainer).empty();
}

MassContainerPtr Assembly::getNonStructuralMassContainer() {
  return findOrCreateChild<IDMONonStructuralMassContainerInterface>(*this, ClassName::kNonStructuralMassContainer,
                                                                    u"NonStructuralMasses");
}

PlanePtr Assembly::createDatumPlane(const UnicodeString& name) {
  return PlanePtr(createAnyObject(ClassName::kPlane, name, getServiceAccess()->getKVXIService()));
}

IDMOPlaneSequence Assembly::getDatumPlanes() {
  return wrapAll<IDMOPlaneInterface>(*this, dynamicObjectsOf(getObject(), ClassName::kPlane));
}

KVXUInt64Sequence Assembly::getConnectors() {
  KVXUInt64Sequence connectors;
  // Asked first because `getConnectionContainer` would create an empty container just to report no
  // connectors.
  if (!hasConnectionContainer()) return connectors;
  for (const ConnectionPtr& connection : getConnectionContainer()->getConnections())
    if (connection) connectors.push_back(connection->getConnectorId());
  return connectors;
}

// `connectorsOf` picks the method to call on each child, so parts and sub-assemblies share this
// loop. Children that do not offer `Interface` are skipped, and results are appended to what
// `connectors` already holds.
template <class Interface>
void Assembly::collectConnectors(KVXUInt64Sequence& connectors, const UnicodeString& className,
                                 KVXUInt64Sequence (Interface::*connectorsOf)()) {
  for (const ObjectPtr& child : getChildrenByType(className))
    if (const auto owner = optionalCast<Interface>(child)) connectors.append((*owner.*connectorsOf)());
}

// Lists the assembly's own connectors, then those of its child parts, then those of its child
// assemblies, where `getAllConnectors` covers the deeper levels. Own 2, a part's 3 and a child
// assembly's 1 give 6 IDs in that order; repeated IDs are not merged.
KVXUInt64Sequence Assembly::getAllConnectors() {
  KVXUInt64Sequence connectors = getConnectors();
  collectConnectors(connectors, ClassName::kPart, &IDMOPartInterface::getConnectors);
  collectConnectors(connectors, ClassName::kAssembly, &IDMOAssemblyInterface::getAllConnectors);
  return connectors;
}

void Assembly::setIsImported(bool imported) { check(persistent().setFlag(PersistentFlag::Imported, imported)); }
bool Assembly::isImported() { return read(persistent(), &IAssemblyInterface::getFlag, PersistentFlag::Imported); }

}  // namespace KVX::DMO
