#include "assemblyrep/EntryFaults.h"

#include <algorithm>

#include "assembly/TieSearch.h"
#include "frame/Persistence.h"

namespace KVX::DMO {
namespace {

constexpr Reason kPartNotFound = " because at least one of its parts was not found in the assembly.";

bool isBroken(IDMOObjectInterface& object) { return object.getState() == DMOObjectState::Broken; }

/// Only the first region of a patch counts.
bool isPatchEmpty(IDMOGlueRepInterface& glue, Side side) {
  if (!glue.hasPatch(side)) return true;
  const auto regions = glue.getKind() == GlueKind::Surface ? glue.getSurfaceRegions(side) : glue.getEdgeRegions(side);
  return regions.empty() || !regions[0] || regions[0]->getContent().empty();
}

struct JointSide {
  JointSide(IDMOJointRepInterface& joint, Side side) {
    joint.getReferencePoint(side, point, pointInstance);
    joint.getAttachments(side, true, attachments, instances);
  }

  RegionPtr point;
  ObjectPtr pointInstance;
  IDMOApplicationRegionSequence attachments;
  IDMOObjectSequence instances;
};

Reason faultOfSide(IDMOJointRepInterface& joint, Side side) {
  const bool first = side == Side::First;
  const JointSide data(joint, side);
  if (!joint.hasAttachments(side)) {
    if (data.point->getKind() != RegionKind::FreePoint || joint.getSideKind(side) == SideKind::Ground) return nullptr;
    return first ? " because reference point 1 of the JointRep is not attached to the structure."
                 : " because reference point 2 of the JointRep is not attached to the structure.";
  }
  if (std::ranges::any_of(data.attachments, [](const auto& region) { return region && region->getMeshBody(); }))
    return nullptr;
  return first ? " because the attachment regions on side 1 of the JointRep contain no mesh."
               : " because the attachment regions on side 2 of the JointRep contain no mesh.";
}

bool anyMissing(const IDMOObjectSequence& instances, const JudyBitSet& found) {
  return std::ranges::any_of(instances,
                             [&](const ObjectPtr& instance) { return instance && !isAmong(instance, found); });
}

}  // namespace

Reason faultOf(const FEPartRepPtr& part) {
  const auto body = read(coreOf<IFEPartRepInterface>(part), &IFEPartRepInterface::getBodyInstance);
  return body && read(body, &IBodyInstanceInterface::getMeshBodyCount) != 0 ? nullptr
                                                                            : " because the part has not been meshed.";
}

Reason faultOf(const GlueRepPtr& glue) {
  if (isBroken(*glue)) return " because the GlueRep is BROKEN.";
  if (isPatchEmpty(*glue, Side::First)) return " because the glue patch 1 is empty.";
  if (isPatchEmpty(*glue, Side::Second)) return " because glue patch 2 is empty.";
  return nullptr;
}

Reason faultOf(const TieRepPtr& tie) {
  return isBroken(*tie) ? " because the GeomTieConnectorRep is BROKEN." : nullptr;
}

Reason faultOf(const DiscreteTiePtr& container) {
  if (isBroken(*container)) return " because the DiscreteTie is BROKEN.";
  if (container->getNodeTieCount() == 0) return " because the DiscreteTie has no node ties.";
  if (container->getNodeTies(true).empty()) return " because it contains no valid NodeTies.";
  return nullptr;
}

Reason faultOf(const JointRepPtr& joint) {
  if (isBroken(*joint)) return " because the JointRep is BROKEN.";
  if (!joint->hasReferencePoint(Side::First) || !joint->hasReferencePoint(Side::Second))
    return " because the JointRep does not have two reference points.";
  const Reason first = faultOfSide(*joint, Side::First);
  return first ? first : faultOfSide(*joint, Side::Second);
}

Reason faultOf(const GlueRepPtr& glue, const JudyBitSet& found) {
  for (const Side side : kBothSides) {
    const IDMOObjectSequence instances = glue->getInstances(side);
    const bool hasNone = std::ranges::none_of(instances, [](const ObjectPtr& instance) { return bool(instance); });
    if (hasNone || anyMissing(instances, found)) return kPartNotFound;
  }
  return nullptr;
}

Reason faultOf(const TieRepPtr& tie, const JudyBitSet& found) {
  const bool connects =
      connectsTwoInstances(tie->getConnector(), [&](const ObjectPtr& each) { return isAmong(each, found); });
  return connects ? nullptr : " because it does not connect at least two parts in the assembly.";
}

Reason faultOf(const JointRepPtr& joint, const JudyBitSet& found) {
  for (const Side side : kBothSides) {
    const JointSide data(*joint, side);
    if (anyMissing({data.pointInstance}, found) || anyMissing(data.instances, found)) return kPartNotFound;
  }
  return nullptr;
}

}  // namespace KVX::DMO
