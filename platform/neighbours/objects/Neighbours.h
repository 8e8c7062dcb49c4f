// Builds the objects that other components would bring to a model. Each holds the data that it is given:
//
//   const MeshedPart bolt = addMeshedPart(model, u"Bolt", {.nodes = idRange(1, 100), .elements = idRange(1, 40)});
//   const CoordSystemPtr corner = addCoordSystem(model, {10, 0, 0});
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>

#include "ClassNames.h"
#include "IDMOConnections.h"
#include "IDMOModel.h"

namespace KVX::DMO::Neighbours {

// Parts.

struct PartData {
  /// What `matches` tests a selector against.
  std::uint64_t traits = 0;
  KVXUInt64Sequence connectors{};
};

struct MeshData {
  KVXUInt64Sequence nodes{};
  KVXUInt64Sequence elements{};
};

struct PartRepData {
  IDMOBoundaryEventSequence boundaryEvents{};
  IDMOLoadEventSequence loadEvents{};
  KVXSequence<MassContainerEntry> massContainers{};
};

/// A part with one mesh, and a finite-element representation that has one mesh body.
struct MeshedPart {
  PartPtr part;
  MeshPartPtr mesh;
  FEPartRepPtr rep;
  ObjectPtr meshBody;
};

inline constexpr Matrix3 kNoRotation{1, 0, 0, 0, 1, 0, 0, 0, 1};

/// The IDs from `first` to `last` inclusive.
KVXUInt64Sequence idRange(std::uint64_t first, std::uint64_t last);

CoordSystemPtr addCoordSystem(const ModelPtr& model, const Point3& origin, const Matrix3& matrix = kNoRotation);
PartPtr addPart(const ModelPtr& model, const UnicodeString& name, PartData data = {});
/// `owner` is a part or an assembly.
MeshPartPtr addMesh(const ObjectPtr& owner, MeshData data);
/// Not meshed until it is given a mesh body.
FEPartRepPtr addFEPartRep(const PartPtr& part, PartRepData data = {});
ObjectPtr addMeshBody(const FEPartRepPtr& rep);
ComputationalPartRepPtr addComputationalPartRep(const PartPtr& part, PartRepData data = {});
MeshedPart addMeshedPart(const ModelPtr& model, const UnicodeString& name, MeshData mesh, PartRepData data = {});
/// A geometry in a new body of the part, with one mesh for each list of nodes.
GeometryPtr addGeometry(const PartPtr& part, const KVXSequence<KVXUInt64Sequence>& meshes = {});

// Connections.

struct RegionData {
  RegionKind kind = RegionKind::Application;
  RegionBasis basis = RegionBasis::None;
  IDMOGeometrySequence geometries{};
  ObjectPtr meshBody{};
  UInt64Array content{};
};

struct ContactSide {
  ObjectPtr instance{};
  RegionPtr region{};
  std::optional<IDMOApplicationRegionSequence> regionList{};
  SideKind kind = SideKind::Structure;
};

struct ConnectionData {
  std::uint64_t connectorId = 0;
  std::array<ContactSide, 2> sides{};
};

struct GlueSide {
  IDMOObjectSequence instances{};
  IDMOApplicationRegionSequence patch{};
};

struct GlueData {
  std::array<GlueSide, 2> sides{};
  GlueKind kind = GlueKind::Surface;
};

/// Each side is given by instances or by geometries.
struct TieData {
  std::optional<ObjectPtr> firstInstance{};
  std::optional<IDMOObjectSequence> secondInstances{};
  std::optional<ObjectPtr> firstGeometry{};
  std::optional<IDMOObjectSequence> secondGeometries{};
};

struct DiscreteTieData {
  std::map<std::uint32_t, NamedIdListRecord> nodeTies{};
  std::map<std::uint32_t, ObjectPtr> instances{};
  /// By the ID of their node tie.
  std::map<std::uint32_t, RegionPtr> regions{};
};

struct JointSide {
  RegionPtr point{};
  ObjectPtr instance{};
  IDMOApplicationRegionSequence attachments{};
  IDMOObjectSequence attachmentInstances{};
  SideKind kind = SideKind::Structure;
};

using JointData = std::array<JointSide, 2>;

ApplicationRegionPtr addRegion(const ObjectPtr& parent, RegionData data = {});
ConnectionPtr addConnection(const ConnectionContainerPtr& container, const UnicodeString& name, ConnectionData data);
InteractionPtr addInteraction(const ModelPtr& model, const UnicodeString& name);
GlueRepPtr addGlue(const InteractionPtr& interaction, const UnicodeString& name, GlueData data);
/// Without data, the tie has no connector.
TieRepPtr addTie(const InteractionPtr& interaction, const UnicodeString& name, std::optional<TieData> data);
DiscreteTiePtr addDiscreteTie(const InteractionPtr& interaction, const UnicodeString& name, DiscreteTieData data);
JointRepPtr addJoint(const InteractionPtr& interaction, const UnicodeString& name, JointData data);

// Events.

/// `owner` is an assembly, an instance or an assembly representation.
LoadEventPtr addAssemblyLoad(const ObjectPtr& owner, const UnicodeString& name);
/// Both refer to the object that they act on, such as a region.
LoadEventPtr addLoad(const ObjectPtr& target, const UnicodeString& name);
BoundaryEventPtr addConstraint(const ObjectPtr& target, const UnicodeString& name);
CommunicatorPtr addCommunicator(const ModelPtr& model, const UnicodeString& name);

void addToWorkingSet(const ObjectPtr& object);

}  // namespace KVX::DMO::Neighbours
