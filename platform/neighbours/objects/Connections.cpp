#include "IDMOConnectionsForwarders.h"
#include "Neighbour.h"
#include "Neighbours.h"

namespace KVX::DMO::Neighbours {
namespace {

const UnicodeString kConnectionClass = u"Connections::Connection";
const UnicodeString kInteractionClass = u"Interactions::Interaction";
const UnicodeString kRegionClass = u"Regions::Region";

template <class Data>
const Data& sideOf(const std::array<Data, 2>& sides, Side side) {
  return sides[side == Side::Second];
}

template <class Pointer>
Pointer findOrEmpty(const std::map<std::uint32_t, Pointer>& map, std::uint32_t key) {
  const auto found = map.find(key);
  return found == map.end() ? nullptr : found->second;
}

/// A tie or a region forgets what has been deleted.
ObjectPtr living(const ObjectPtr& object) { return object && object->getCoreObject()->getProxy() ? object : nullptr; }

struct Region : Holding<RegionData> {
  using Holding::Holding;

  RegionKind getKind() { return data.kind; }
  RegionBasis getBasis() { return data.basis; }
  IGeometrySequence getGeometries() {
    IGeometrySequence geometries;
    for (const GeometryPtr& each : data.geometries)
      if (living(each)) geometries.push_back(PersistentGeometry(each->getCoreObject()));
    return geometries;
  }
  ObjectPtr getMeshBody() { return living(data.meshBody); }
  UInt64Array getContent() {
    return UInt64Array(std::span<const std::uint64_t>(data.content.begin(), data.content.size()));
  }
};

struct Interaction : CoreNeighbour {
  using CoreNeighbour::CoreNeighbour;

  IDMOObjectSequence getInstances() { return displayInstances(); }
};

struct Connection : Holding<ConnectionData> {
  using Holding::Holding;

  std::uint64_t getConnectorId() { return data.connectorId; }
  bool hasInstance(Side side) { return bool(getInstance(side)); }
  ObjectPtr getInstance(Side side) { return sideOf(data.sides, side).instance; }
  bool hasRegion(Side side) { return bool(getRegion(side)); }
  RegionPtr getRegion(Side side) { return sideOf(data.sides, side).region; }
  bool hasRegionList(Side side) { return sideOf(data.sides, side).regionList.has_value(); }
  IDMOApplicationRegionSequence getRegionList(Side side) {
    return sideOf(data.sides, side).regionList.value_or(IDMOApplicationRegionSequence());
  }
  SideKind getSideKind(Side side) { return sideOf(data.sides, side).kind; }
};

struct ConnectionContainer : DynamicNeighbour {
  using DynamicNeighbour::DynamicNeighbour;

  KVXSequence<ConnectionPtr> getConnections() {
    return transformed(getChildrenByType(kConnectionClass), requiredCast<IDMOConnectionInterface>);
  }
};

struct Glue : Holding<GlueData> {
  using Holding::Holding;

  GlueKind getKind() { return data.kind; }
  bool hasPatch(Side side) { return !sideOf(data.sides, side).patch.empty(); }
  IDMOApplicationRegionSequence getSurfaceRegions(Side side) { return patchIf(data.kind == GlueKind::Surface, side); }
  IDMOApplicationRegionSequence getEdgeRegions(Side side) { return patchIf(data.kind != GlueKind::Surface, side); }
  IDMOObjectSequence getInstances(Side side) { return sideOf(data.sides, side).instances; }

  IDMOApplicationRegionSequence patchIf(bool ofThatKind, Side side) {
    return ofThatKind ? sideOf(data.sides, side).patch : IDMOApplicationRegionSequence();
  }
};

/// The representation is its own connector.
struct Tie : Holding<std::optional<TieData>> {
  using Holding::Holding;

  bool hasConnector() { return data.has_value(); }
  TieConnectorPtr getConnector() { return data ? TieConnectorPtr(getServiceAccess()->getKVXIService()) : nullptr; }

  bool hasFirstInstance() { return data && data->firstInstance; }
  bool hasFirstGeometry() { return data && data->firstGeometry; }
  bool hasSecondInstances() { return data && data->secondInstances; }
  bool hasSecondGeometries() { return data && data->secondGeometries; }
  ObjectPtr getFirstInstance() { return living(sides().firstInstance.value_or(nullptr)); }
  ObjectPtr getFirstGeometry() { return living(sides().firstGeometry.value_or(nullptr)); }
  IDMOObjectSequence getSecondInstances() {
    return transformed(sides().secondInstances.value_or(IDMOObjectSequence()), living);
  }
  IDMOObjectSequence getSecondGeometries() {
    return transformed(sides().secondGeometries.value_or(IDMOObjectSequence()), living);
  }

  TieData sides() const { return data.value_or(TieData()); }
};

struct DiscreteTie : Holding<DiscreteTieData> {
  using Holding::Holding;

  std::uint64_t getNodeTieCount() { return data.nodeTies.size(); }
  KVXUInt32Sequence getNodeTieIds() {
    return transformed(data.nodeTies, [](const auto& each) { return each.first; });
  }
  NamedIdListRecord getNodeTie(std::uint32_t id) { return nodeTie(id); }
  void removeNodeTie(std::uint32_t id) { data.nodeTies.erase(id); }
  ObjectPtr getInstance(std::uint32_t instanceId) { return living(findOrEmpty(data.instances, instanceId)); }
  RegionPtr getRegion(std::uint32_t id) { return findOrEmpty(data.regions, id); }

  KVXSequence<NamedIdListRecord> getNodeTies(bool validOnly) {
    KVXSequence<NamedIdListRecord> records;
    for (const auto& [id, record] : data.nodeTies)
      if (!validOnly || !record.instanceIds.empty()) records.push_back(record);
    return records;
  }

  void setAttachments(std::uint32_t id, const KVXUInt32Sequence& nodeIds, const KVXUInt32Sequence& components,
                      const KVXUInt32Sequence& instanceIds) {
    NamedIdListRecord& record = nodeTie(id);
    record.nodeIds = nodeIds;
    record.components = components;
    record.instanceIds = instanceIds;
  }

  NamedIdListRecord& nodeTie(std::uint32_t id) {
    if (!data.nodeTies.contains(id)) raiseUserException("There is no node tie " + std::to_string(id) + ".");
    return data.nodeTies[id];
  }
};

struct Joint : Holding<JointData> {
  using Holding::Holding;

  bool hasReferencePoint(Side side) { return bool(sideOf(data, side).point); }
  bool hasAttachments(Side side) { return !sideOf(data, side).attachments.empty(); }
  SideKind getSideKind(Side side) { return sideOf(data, side).kind; }

  void getReferencePoint(Side side, RegionPtr& point, ObjectPtr& instance) {
    point = sideOf(data, side).point;
    instance = sideOf(data, side).instance;
  }

  void getAttachments(Side side, bool withInstances, IDMOApplicationRegionSequence& regions,
                      IDMOObjectSequence& instances) {
    regions = sideOf(data, side).attachments;
    if (withInstances) instances = sideOf(data, side).attachmentInstances;
  }
};

}  // namespace

std::vector<NeighbourClass> connectionClasses() {
  using namespace PersistentType;
  return {
      NeighbourClass::of<Region, IDMOApplicationRegionInterface>(kRegionClass, kGenericContainer),
      NeighbourClass::of<Interaction, IDMOInteractionInterface>(kInteractionClass, kInteraction),
      NeighbourClass::of<Connection, IDMOConnectionInterface>(kConnectionClass, kGenericContainer),
      NeighbourClass::of<ConnectionContainer, IDMOConnectionContainerInterface>(ClassName::kConnectionContainer,
                                                                                kGenericContainer),
      NeighbourClass::of<Glue, IDMOGlueRepInterface>(ClassName::kGlueRep, kRepresentation),
      NeighbourClass::of<Tie, IDMOGeomTieConnectorRepInterface, IDMOTieConnectorInterface>(
          ClassName::kGeomTieConnectorRep, kRepresentation),
      NeighbourClass::of<DiscreteTie, IDMODiscreteTieContainerInterface>(ClassName::kDiscreteTieContainer,
                                                                         kRepresentation),
      NeighbourClass::of<Joint, IDMOJointRepInterface>(ClassName::kJointRep, kRepresentation),
  };
}

ApplicationRegionPtr addRegion(const ObjectPtr& parent, RegionData data) {
  return addWith<IDMOApplicationRegionInterface, Region>(parent, kRegionClass, {}, std::move(data));
}

ConnectionPtr addConnection(const ConnectionContainerPtr& container, const UnicodeString& name, ConnectionData data) {
  return addWith<IDMOConnectionInterface, Connection>(container, kConnectionClass, name, std::move(data));
}

InteractionPtr addInteraction(const ModelPtr& model, const UnicodeString& name) {
  return add<IDMOInteractionInterface>(model, kInteractionClass, name);
}

GlueRepPtr addGlue(const InteractionPtr& interaction, const UnicodeString& name, GlueData data) {
  return addWith<IDMOGlueRepInterface, Glue>(interaction, ClassName::kGlueRep, name, std::move(data));
}

TieRepPtr addTie(const InteractionPtr& interaction, const UnicodeString& name, std::optional<TieData> data) {
  return addWith<IDMOGeomTieConnectorRepInterface, Tie>(interaction, ClassName::kGeomTieConnectorRep, name,
                                                        std::move(data));
}

DiscreteTiePtr addDiscreteTie(const InteractionPtr& interaction, const UnicodeString& name, DiscreteTieData data) {
  return addWith<IDMODiscreteTieContainerInterface, DiscreteTie>(interaction, ClassName::kDiscreteTieContainer, name,
                                                                 std::move(data));
}

JointRepPtr addJoint(const InteractionPtr& interaction, const UnicodeString& name, JointData data) {
  return addWith<IDMOJointRepInterface, Joint>(interaction, ClassName::kJointRep, name, std::move(data));
}

}  // namespace KVX::DMO::Neighbours
