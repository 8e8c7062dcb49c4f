// Removing the entries that a solver cannot use.
#include <vector>

#include "assemblyrep/AssemblyRep.h"
#include "assemblyrep/EntryFaults.h"
#include "frame/Trace.h"

namespace KVX::DMO {
namespace {

/// Prunes one representation. The first pass judges each entry by itself and gathers the usable instances; the second
/// judges the connections against those.
class Pruning {
 public:
  Pruning(AssemblyRep& level, JudyBitSet& foundInstances, const JudyBitSet& outerInstances, bool verbose)
      : level_(level),
        name_(level.getName()),
        found_(foundInstances),
        outer_(outerInstances),
        trace_("AssemblyRep::removeBadEntriesSubassembly: Removing ", verbose) {}

  /// Returns how many usable parts there are at this level and below.
  std::uint64_t run() {
    std::vector<std::pair<const AssemblyRepEntry*, RepresentationKind>> deferred;
    const AssemblyRepEntries entries = level_.getEntries();
    for (const AssemblyRepEntry& entry : entries) {
      const RepresentationKind kind = kindOf(entry.representation);
      if (keeps(entry, firstPass(entry, kind))) deferred.emplace_back(&entry, kind);
    }
    for (const auto& [entry, kind] : deferred) secondPass(*entry, kind);
    return meshedPartCount_;
  }

 private:
  Reason firstPass(const AssemblyRepEntry& entry, RepresentationKind kind) {
    switch (kind) {
      case RepresentationKind::FEPart:
        return countPart(entry, faultOf(FEPartRepPtr(entry.representation)));
      case RepresentationKind::ComputationalPart:
        return countPart(entry, nullptr);
      case RepresentationKind::SubAssembly:
        return pruneSubAssembly(entry);
      case RepresentationKind::Glue:
        return faultOf(GlueRepPtr(entry.representation));
      case RepresentationKind::Tie:
        return faultOf(TieRepPtr(entry.representation));
      case RepresentationKind::DiscreteTie:
        return faultOf(DiscreteTiePtr(entry.representation));
      case RepresentationKind::Joint:
        return faultOf(JointRepPtr(entry.representation));
      default:
        return nullptr;
    }
  }

  void secondPass(const AssemblyRepEntry& entry, RepresentationKind kind) {
    if (kind == RepresentationKind::Glue) keeps(entry, faultOf(GlueRepPtr(entry.representation), found_));
    if (kind == RepresentationKind::Tie) keeps(entry, faultOf(TieRepPtr(entry.representation), found_));
    if (kind == RepresentationKind::Joint) keeps(entry, faultOf(JointRepPtr(entry.representation), found_));
    if (kind == RepresentationKind::DiscreteTie) pruneDiscreteTie(entry);
  }

  /// Removes the entry if there is a reason to.
  bool keeps(const AssemblyRepEntry& entry, Reason reason, const char* label = "") {
    if (!reason) return true;
    trace_(label, entry.instance, " from AssemblyRep ", name_, reason);
    level_.removeOneEntry(entry);
    return false;
  }

  Reason countPart(const AssemblyRepEntry& entry, Reason fault) {
    if (fault) return fault;
    found_.insert(entry.instance->getInternalID());
    ++meshedPartCount_;
    return nullptr;
  }

  /// The sub-assembly's own instance counts as found even if it is then removed.
  Reason pruneSubAssembly(const AssemblyRepEntry& entry) {
    found_.insert(entry.instance->getInternalID());
    AssemblyRep* below = level_.nested(entry.representation);
    if (!below) return nullptr;

    JudyBitSet foundBelow;
    const std::uint64_t partsBelow = below->removeBadEntriesSubassembly(foundBelow, found_, trace_.enabled());
    for (const std::uint64_t key : foundBelow) found_.insert(key);
    meshedPartCount_ += partsBelow;
    return partsBelow == 0 ? " because the sub-assembly does not contain any meshed parts." : nullptr;
  }

  void pruneDiscreteTie(const AssemblyRepEntry& entry) {
    const DiscreteTiePtr container(entry.representation);
    for (const std::uint32_t id : container->getNodeTieIds()) pruneNodeTie(container, id);
    keeps(entry, container->getNodeTieCount() == 0 ? " because all NodeTies have been removed." : nullptr,
          "DiscreteTie ");
  }

  void pruneNodeTie(const DiscreteTiePtr& container, std::uint32_t id) {
    const auto instanceOf = [&](std::uint32_t instanceId) {
      return instanceId == 0 ? nullptr : container->getInstance(instanceId);
    };
    const NamedIdListRecord tie = container->getNodeTie(id);

    const ObjectPtr reference = instanceOf(tie.referenceInstanceId);
    if (reference && !isAmong(reference, found_) && !isAmong(reference, outer_)) {
      trace_(tie.name, " from DiscreteTie ", container, " because the reference instance ", reference,
             " was not found in the assembly.");
      return container->removeNodeTie(id);
    }

    const std::size_t attachments = tie.instanceIds.size();
    if (tie.nodeIds.size() != attachments || tie.components.size() != attachments) Sequence::throwOutOfRange();
    NamedIdListRecord kept;
    for (std::size_t i = 0; i < attachments; ++i) {
      if (const ObjectPtr instance = instanceOf(tie.instanceIds[i]); isAmong(instance, found_)) {
        kept.nodeIds.push_back(tie.nodeIds[i]);
        kept.components.push_back(tie.components[i]);
        kept.instanceIds.push_back(tie.instanceIds[i]);
      } else {
        trace_("attachment instance ", instance, " from NodeTie ", tie.name,
               " because it was not found in the assembly.");
      }
    }

    if (kept.instanceIds.empty()) {
      trace_("NodeTie ", tie.name, " from DiscreteTie ", container,
             " because all attachment instances have been removed.");
      container->removeNodeTie(id);
    } else if (kept.instanceIds.size() < attachments) {
      container->setAttachments(id, kept.nodeIds, kept.components, kept.instanceIds);
    }
  }

  AssemblyRep& level_;
  UnicodeString name_;
  JudyBitSet& found_;
  /// Only a node tie's reference instance may lie outside the level.
  const JudyBitSet& outer_;
  Trace trace_;
  std::uint64_t meshedPartCount_ = 0;
};

}  // namespace

void AssemblyRep::removeBadEntries(const bool& verbose) {
  if (isWorkingSetObject()) return;
  JudyBitSet foundInstances;
  JudyBitSet outerInstances;
  if (const InstancePtr shown = owningAssembly()->getAllInstances().at(0))
    outerInstances.insert(shown->getInternalID());
  removeBadEntriesSubassembly(foundInstances, outerInstances, verbose);
}

std::uint64_t AssemblyRep::removeBadEntriesSubassembly(JudyBitSet& foundInstances, const JudyBitSet& outerInstances,
                                                       bool verbose) {
  const std::uint64_t meshedParts = Pruning(*this, foundInstances, outerInstances, verbose).run();
  putBackDisplaced();
  return meshedParts;
}

}  // namespace KVX::DMO
