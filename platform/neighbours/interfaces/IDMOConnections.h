// What joins parts: regions, contact connections, glue, ties and joints. Instances travel here as plain objects.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "IDMOPart.h"

namespace KVX::DMO {

enum class Side : std::int32_t { First, Second };
inline constexpr std::array kBothSides{Side::First, Side::Second};

/// A free point is not on the structure by itself.
enum class RegionKind : std::int32_t { Application = 0, Node = 1, FreePoint = 2 };
enum class RegionBasis : std::int32_t { None = 0, Geometry = 1, MeshBody = 2, Other = 3 };
enum class SideKind : std::int32_t { Structure = 0, Ground = 2 };
enum class GlueKind : std::int32_t { Surface = 0, Edge = 1 };

class IDMORegionInterface : public Extends<IDMODynamicObjectInterface, "KVX.DMO.IDMORegion"> {
 public:
  virtual RegionKind getKind() = 0;
};

class IDMOApplicationRegionInterface : public Extends<IDMORegionInterface, "KVX.DMO.IDMOApplicationRegion"> {
 public:
  virtual RegionBasis getBasis() = 0;
  virtual IGeometrySequence getGeometries() = 0;
  /// Empty if the region holds no mesh.
  virtual ObjectPtr getMeshBody() = 0;
  virtual UInt64Array getContent() = 0;
};

using ApplicationRegionPtr = KVXSmartPointer<IDMOApplicationRegionInterface>;
using RegionPtr = KVXSmartPointer<IDMORegionInterface>;
using IDMOApplicationRegionSequence = KVXSequence<ApplicationRegionPtr>;

class IDMOInteractionInterface : public Extends<IDMOCoreObjectInterface, "KVX.DMO.IDMOInteraction"> {
 public:
  /// The display instances that show the interaction.
  virtual IDMOObjectSequence getInstances() = 0;
};

class IDMOConnectionInterface : public Extends<IDMODynamicObjectInterface, "KVX.DMO.IDMOConnection"> {
 public:
  virtual std::uint64_t getConnectorId() = 0;
  virtual bool hasInstance(Side side) = 0;
  virtual ObjectPtr getInstance(Side side) = 0;
  virtual bool hasRegion(Side side) = 0;
  virtual RegionPtr getRegion(Side side) = 0;
  virtual bool hasRegionList(Side side) = 0;
  virtual IDMOApplicationRegionSequence getRegionList(Side side) = 0;
  virtual SideKind getSideKind(Side side) = 0;
};

using ConnectionPtr = KVXSmartPointer<IDMOConnectionInterface>;

class IDMOConnectionContainerInterface : public Extends<IDMODynamicObjectInterface, "KVX.DMO.IDMOConnectionContainer"> {
 public:
  virtual KVXSequence<ConnectionPtr> getConnections() = 0;
};

class IDMOGlueRepInterface : public Extends<IDMOExtendedCoreObjectInterface, "KVX.DMO.IDMOGlueRep"> {
 public:
  virtual GlueKind getKind() = 0;
  virtual bool hasPatch(Side side) = 0;
  /// The regions of a patch: the first for a surface glue, the second for any other.
  virtual IDMOApplicationRegionSequence getSurfaceRegions(Side side) = 0;
  virtual IDMOApplicationRegionSequence getEdgeRegions(Side side) = 0;
  virtual IDMOObjectSequence getInstances(Side side) = 0;
};

/// Ties one instance or geometry to several. The parent of a geometry's parent is its part.
class IDMOTieConnectorInterface : public Extends<KVXIServiceInterface, "KVX.DMO.IDMOTieConnector"> {
 public:
  virtual bool hasFirstInstance() = 0;
  virtual ObjectPtr getFirstInstance() = 0;
  virtual bool hasFirstGeometry() = 0;
  virtual ObjectPtr getFirstGeometry() = 0;
  virtual bool hasSecondInstances() = 0;
  virtual IDMOObjectSequence getSecondInstances() = 0;
  virtual bool hasSecondGeometries() = 0;
  virtual IDMOObjectSequence getSecondGeometries() = 0;
};

using TieConnectorPtr = KVXSmartPointer<IDMOTieConnectorInterface>;

class IDMOGeomTieConnectorRepInterface
    : public Extends<IDMOExtendedCoreObjectInterface, "KVX.DMO.IDMOGeomTieConnectorRep"> {
 public:
  virtual bool hasConnector() = 0;
  virtual TieConnectorPtr getConnector() = 0;
};

struct IdListPair {
  GUIDDATA key;
  KVXUInt64Sequence firstIds;
  KVXUInt64Sequence secondIds;
};

/// A node tie. Its three lists run in parallel, one position for each attachment.
struct NamedIdListRecord {
  UnicodeString name{};
  UnicodeString description{};
  std::array<double, 6> frame{};
  ObjectPtr coordSystem{};
  /// 0 for none.
  std::uint32_t referenceInstanceId = 0;
  std::uint32_t referenceNodeId = 0;
  KVXUInt32Sequence nodeIds{};
  KVXUInt32Sequence components{};
  KVXUInt32Sequence instanceIds{};
  double tolerance = 0;
  KVXSequence<IdListPair> pairs{};
  std::uint64_t options = 0;
};

class IDMODiscreteTieContainerInterface
    : public Extends<IDMOExtendedCoreObjectInterface, "KVX.DMO.IDMODiscreteTieContainer"> {
 public:
  virtual std::uint64_t getNodeTieCount() = 0;
  virtual KVXUInt32Sequence getNodeTieIds() = 0;
  virtual NamedIdListRecord getNodeTie(std::uint32_t id) = 0;
  /// A node tie is valid if it has an attachment.
  virtual KVXSequence<NamedIdListRecord> getNodeTies(bool validOnly) = 0;
  virtual void removeNodeTie(std::uint32_t id) = 0;
  virtual void setAttachments(std::uint32_t id, const KVXUInt32Sequence& nodeIds, const KVXUInt32Sequence& components,
                              const KVXUInt32Sequence& instanceIds) = 0;
  /// Both are empty if there is none.
  virtual ObjectPtr getInstance(std::uint32_t instanceId) = 0;
  virtual RegionPtr getRegion(std::uint32_t id) = 0;
};

class IDMOJointRepInterface : public Extends<IDMOExtendedCoreObjectInterface, "KVX.DMO.IDMOJointRep"> {
 public:
  virtual bool hasReferencePoint(Side side) = 0;
  virtual void getReferencePoint(Side side, RegionPtr& point, ObjectPtr& instance) = 0;
  virtual bool hasAttachments(Side side) = 0;
  /// `withInstances` asks for the second list too.
  virtual void getAttachments(Side side, bool withInstances, IDMOApplicationRegionSequence& regions,
                              IDMOObjectSequence& instances) = 0;
  virtual SideKind getSideKind(Side side) = 0;
};

using ConnectionContainerPtr = KVXSmartPointer<IDMOConnectionContainerInterface>;
using DiscreteTiePtr = KVXSmartPointer<IDMODiscreteTieContainerInterface>;
using GlueRepPtr = KVXSmartPointer<IDMOGlueRepInterface>;
using InteractionPtr = KVXSmartPointer<IDMOInteractionInterface>;
using JointRepPtr = KVXSmartPointer<IDMOJointRepInterface>;
using TieRepPtr = KVXSmartPointer<IDMOGeomTieConnectorRepInterface>;

using IDMOGeomTieConnectorRepSequence = KVXSequence<TieRepPtr>;
using IDMOGlueRepSequence = KVXSequence<GlueRepPtr>;

}  // namespace KVX::DMO
