#include <numeric>

#include "IDMOPartForwarders.h"
#include "Neighbour.h"
#include "Neighbours.h"

namespace KVX::DMO::Neighbours {
namespace {

const UnicodeString kBodyInstanceClass = u"Part::BodyInstance";
const UnicodeString kCoordSystemClass = u"Regions::CoordSystem";
const UnicodeString kGeometryClass = u"Part::Geometry";
const UnicodeString kMeshBodyClass = u"Part::MeshBody";
const UnicodeString kMeshClass = u"Part::Mesh";
const UnicodeString kMeshPartClass = u"Part::MeshPart";

struct CoordSystem : CoreNeighbour {
  using CoreNeighbour::CoreNeighbour;

  void setOrigin(const Point3& origin) { check(stored.setOrigin(origin)); }
  void getOrigin(Point3& origin) { check(stored.getOrigin(origin)); }
  void setMatrix(const Matrix3& matrix) { check(stored.setMatrix(matrix)); }
  void getMatrix(Matrix3& matrix) { check(stored.getMatrix(matrix)); }

  ICoordSystemInterface& stored = persistent<ICoordSystemInterface>();
};

struct Geometry : Holding<std::array<std::int32_t, 2>, CoreNeighbour> {
  using Holding::Holding;

  std::int32_t getDimension() { return data[0]; }
  std::int32_t getTopologyId() { return data[1]; }
};

struct GeomBody : CoreNeighbour {
  using CoreNeighbour::CoreNeighbour;

  GeometryPtr createGeometry(std::int32_t dimension, std::int32_t topologyId) {
    const ObjectPtr self(getServiceAccess()->getKVXIService());
    return addWith<IDMOGeometryInterface, Geometry>(self, kGeometryClass, {}, {dimension, topologyId});
  }
};

struct MeshPart : CoreNeighbour {
  using CoreNeighbour::CoreNeighbour;

  KVXUInt64Sequence getIds(IdKind kind) { return read(getObject(), &IMeshInterface::getIds, kind); }
};

struct Part : Holding<PartData, CoreNeighbour> {
  using Holding::Holding;

  IDMOObjectSequence getInstances() { return displayInstances(); }
  IDMOObjectSequence getMeshes() { return getChildrenByType(kMeshPartClass); }
  bool matches(std::uint64_t selector) { return (data.traits & selector) == selector; }
  KVXUInt64Sequence getConnectors() { return data.connectors; }
};

template <class Base>
struct PartRep : Holding<PartRepData, Base> {
  using Holding<PartRepData, Base>::Holding;

  void getAvailableEvents(const ObjectPtr& instance, KVXSequence<BoundaryEventEntry>& boundaryEvents,
                          KVXSequence<LoadEventEntry>& loadEvents, IDMOObjectSequence& /*initialConditions*/,
                          IDMOObjectSequence& /*outputRequests*/) {
    const std::uint64_t key = instance ? instance->getInternalID() : 0;
    for (const BoundaryEventPtr& event : this->data.boundaryEvents)
      boundaryEvents.push_back({event, this->getName(), key});
    for (const LoadEventPtr& event : this->data.loadEvents) loadEvents.push_back({event, this->getName(), key});
  }

  KVXSequence<MassContainerEntry> getMassContainers() { return this->data.massContainers; }
};

using FEPartRep = PartRep<CoreNeighbour>;
using ComputationalPartRep = PartRep<DynamicNeighbour>;

}  // namespace

std::vector<NeighbourClass> partClasses() {
  using namespace PersistentType;
  return {
      NeighbourClass::of<CoordSystem, IDMOCoordSystemInterface>(kCoordSystemClass, kCoordSystem),
      NeighbourClass::of<Part, IDMOPartInterface>(ClassName::kPart, kPart),
      NeighbourClass::of<GeomBody, IDMOGeomBodyInterface>(ClassName::kGeomBody, kGeomBody),
      NeighbourClass::of<Geometry, IDMOGeometryInterface>(kGeometryClass, kGeometry),
      NeighbourClass::of<MeshPart, IDMOMeshPartInterface>(kMeshPartClass, kMeshPart),
      NeighbourClass::of<FEPartRep, IDMOFEPartRepInterface>(ClassName::kFEPartRep, kFEPartRep),
      NeighbourClass::of<ComputationalPartRep, IDMOComputationalPartRepInterface>(ClassName::kComputationalPartRep,
                                                                                  kRepresentation),
      NeighbourClass::of<CoreNeighbour, IDMOCoreObjectInterface>(kMeshClass, kMesh),
      NeighbourClass::of<CoreNeighbour, IDMOCoreObjectInterface>(kBodyInstanceClass, kBodyInstance),
      NeighbourClass::of<CoreNeighbour, IDMOCoreObjectInterface>(kMeshBodyClass, kMeshBody),
      NeighbourClass::of<CoreNeighbour, IDMOCoreObjectInterface>(u"Model::Blob", kBlob),
      NeighbourClass::of<DynamicNeighbour, IDMOPlaneInterface>(ClassName::kPlane, kGenericContainer),
      NeighbourClass::of<DynamicNeighbour, IDMOSensorInterface>(ClassName::kPointSensor, kGenericContainer),
      NeighbourClass::of<DynamicNeighbour, IDMONonStructuralMassContainerInterface>(
          ClassName::kNonStructuralMassContainer, kGenericContainer),
  };
}

KVXUInt64Sequence idRange(std::uint64_t first, std::uint64_t last) {
  std::vector<std::uint64_t> ids(last < first ? 0 : last - first + 1);
  std::iota(ids.begin(), ids.end(), first);
  return KVXUInt64Sequence(std::move(ids));
}

CoordSystemPtr addCoordSystem(const ModelPtr& model, const Point3& origin, const Matrix3& matrix) {
  CoordSystemPtr coordSystem = add<IDMOCoordSystemInterface>(model, kCoordSystemClass, {});
  coordSystem->setOrigin(origin);
  coordSystem->setMatrix(matrix);
  return coordSystem;
}

PartPtr addPart(const ModelPtr& model, const UnicodeString& name, PartData data) {
  return addWith<IDMOPartInterface, Part>(model, ClassName::kPart, name, std::move(data));
}

MeshPartPtr addMesh(const ObjectPtr& owner, MeshData data) {
  MeshPartPtr mesh = add<IDMOMeshPartInterface>(owner, kMeshPartClass, u"Mesh");
  const PersistentMeshPart stored(mesh->getCoreObject());
  check(stored->setIds(IdKind::Node, std::move(data.nodes)));
  check(stored->setIds(IdKind::Element, std::move(data.elements)));
  return mesh;
}

FEPartRepPtr addFEPartRep(const PartPtr& part, PartRepData data) {
  return addWith<IDMOFEPartRepInterface, FEPartRep>(part, ClassName::kFEPartRep, part->getName() + u" FE",
                                                    std::move(data));
}

ObjectPtr addMeshBody(const FEPartRepPtr& rep) {
  const IDMOObjectSequence existing = rep->getChildrenByType(kBodyInstanceClass);
  return add(existing.empty() ? add(rep, kBodyInstanceClass, {}) : existing[0], kMeshBodyClass, {});
}

ComputationalPartRepPtr addComputationalPartRep(const PartPtr& part, PartRepData data) {
  return addWith<IDMOComputationalPartRepInterface, ComputationalPartRep>(
      part, ClassName::kComputationalPartRep, part->getName() + u" Reduced", std::move(data));
}

MeshedPart addMeshedPart(const ModelPtr& model, const UnicodeString& name, MeshData mesh, PartRepData data) {
  const PartPtr part = addPart(model, name);
  const FEPartRepPtr rep = addFEPartRep(part, std::move(data));
  return {part, addMesh(part, std::move(mesh)), rep, addMeshBody(rep)};
}

GeometryPtr addGeometry(const PartPtr& part, const KVXSequence<KVXUInt64Sequence>& meshes) {
  GeometryPtr geometry = add<IDMOGeomBodyInterface>(part, ClassName::kGeomBody, u"Body")->createGeometry(2, 1);
  for (const KVXUInt64Sequence& nodes : meshes)
    check(requiredCast<IMeshInterface>(add(geometry, kMeshClass, {})->getCoreObject())->setIds(IdKind::Node, nodes));
  return geometry;
}

}  // namespace KVX::DMO::Neighbours
