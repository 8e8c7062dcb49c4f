// Gathering the ID ranges of a representation's meshes, and applying the offsets that free them of clashes.
#include <algorithm>
#include <span>
#include <utility>

#include "assemblyrep/AssemblyRep.h"
#include "assemblyrep/IdManagement.h"
#include "assemblyrep/JudyBitSet.h"
#include "frame/Persistence.h"

namespace KVX::DMO {
namespace {

constexpr std::int64_t kIdDebugChannel = 104;
constexpr std::int64_t kNoneChecked = -1;

/// A bound of 0 means that there are no IDs.
void appendRange(IdRanges& ranges, IdRange range) {
  if (range.minId != 0 && range.maxId != 0) ranges.push_back(std::move(range));
}

/// `getPartIdRanges` asks for both smallest IDs before the largest; the checks ask for the node bounds, then the
/// element bounds. Which failure is reported depends on it.
enum class BoundOrder { SmallestFirst, KindByKind };

// Adds nothing for a null mesh. Nodes and elements are judged separately, so a mesh with nodes but
// no elements enters only the node list. The two lists can therefore differ in length, and equal
// positions need not mean the same mesh.
void appendRangesOf(const PersistentMeshPart& mesh, const UnicodeString& name, BoundOrder order, IdRanges& nodeRanges,
                    IdRanges& elementRanges) {
  if (!mesh) return;
  const auto smallest = [&](IdKind kind) { return read(mesh, &IMeshPartInterface::getMinId, kind); };
  const auto largest = [&](IdKind kind) { return read(mesh, &IMeshPartInterface::getMaxId, kind); };
  IdRange nodes{0, 0, name, mesh};
  IdRange elements{0, 0, name, mesh};
  nodes.minId = smallest(IdKind::Node);
  // Both branches read the same bounds; only the order of the calls differs.
  if (order == BoundOrder::SmallestFirst) {
    elements.minId = smallest(IdKind::Element);
    nodes.maxId = largest(IdKind::Node);
  } else {
    nodes.maxId = largest(IdKind::Node);
    elements.minId = smallest(IdKind::Element);
  }
  elements.maxId = largest(IdKind::Element);
  appendRange(nodeRanges, std::move(nodes));
  appendRange(elementRanges, std::move(elements));
}

/// An assembly lists its own mesh wherever it is, but the checks leave out one in the trash bin.
PersistentMeshPart ownMeshOf(const AssemblyPtr& assembly) {
  PersistentMeshPart mesh = read(coreOf<IAssemblyInterface>(assembly), &IAssemblyInterface::getMeshPart);
  return mesh && fromModel.seesLinked(*mesh) ? mesh : nullptr;
}

/// A part that is placed several times has one mesh, which cannot clash with itself and can be shifted only once.
IdRanges onceForEachMesh(IdRanges ranges) {
  JudyBitSet meshes;
  const std::span<IdRange> all = ranges.writableSpan();
  // The first range of each mesh stays and later ones go. The set is captured by reference, so
  // copies that the algorithm makes of the predicate share it. Each range must have a mesh here,
  // so the global range, which has none, may be added only afterwards.
  const auto isRepeat = [&](const IdRange& range) { return !meshes.insert(keyOf(*range.meshPart)).second; };
  ranges.resize(static_cast<std::size_t>(std::remove_if(all.begin(), all.end(), isRepeat) - all.begin()));
  return ranges;
}

// The range of the IDs held by the model itself. It has no mesh part, and is left out if either
// bound is 0.
void appendGlobalRange(IdRanges& ranges, const PersistentModel& model, IdKind kind) {
  appendRange(ranges, {read(model, &IGlobalIdsInterface::getMinGlobalId, kind),
                       read(model, &IGlobalIdsInterface::getMaxGlobalId, kind), u"Global"});
}

// Replaces what `renumbered` held with the ranges that have an offset, in their order. Offsets of
// 0, 1000, 0 and 500 leave two entries. A range is recorded only after its mesh has been
// renumbered.
void applyOffsets(const IdRanges& ranges, IdKind kind, IdRanges& renumbered) {
  renumbered.clear();
  renumbered.reserve(ranges.size());
  for (const IdRange& range : ranges) {
    if (range.idOffset == 0) continue;
    if (range.meshPart) check(range.meshPart->renumber(0, range.idOffset, kind));
    renumbered.push_back(range);
  }
}

}  // namespace

/// What the checks and the resolution start from.
struct AssemblyRep::IdSurvey {
  // The running maximum starts at 0 on each call, so nodes and elements are numbered independently
  // and a check leaves nothing behind for a later run.
  bool resolveNodes(bool checkOnly) {
    std::uint64_t runningMax = 0;
    return IdManagement::resolveNodeIdConflicts(nodes, runningMax, model, kNoneChecked, debugLevel, checkOnly);
  }

  bool resolveElements(bool checkOnly) {
    std::uint64_t runningMax = 0;
    return IdManagement::resolveElementIdConflicts(elements, runningMax, model, kNoneChecked, debugLevel, checkOnly);
  }

  // `surveyIds` fills these by position, so their order must match its return statement.
  IdRanges nodes;
  IdRanges elements;
  PersistentModel model;
  std::int64_t debugLevel;
};

// Appends to the caller's lists, which the recursion depends on. The mesh of the owning assembly
// is not included; `surveyIds` adds it.
void AssemblyRep::getPartIdRanges(IdRanges& nodeRanges, IdRanges& elementRanges) {
  const IDMOObjectSequence representations = getEntryRepresentations();
  // Space is reserved only for an empty list, which spares most nested calls from growing it in
  // small steps.
  for (IdRanges* ranges : {&nodeRanges, &elementRanges})
    if (ranges->empty()) ranges->reserve(representations.size());
  for (const ObjectPtr& representation : representations) {
    const RepresentationKind kind = kindOf(representation);
    if (kind == RepresentationKind::FEPart) {
      const PartPtr part(FEPartRepPtr(representation)->getParent());
      const IDMOObjectSequence meshes = part ? part->getMeshes() : IDMOObjectSequence();
      // A part contributes only if it has exactly one mesh; with none or several it is skipped.
      if (meshes.size() == 1)
        appendRangesOf(coreOf<IMeshPartInterface>(meshes[0]), part->getName(), BoundOrder::SmallestFirst, nodeRanges,
                       elementRanges);
    } else if (kind == RepresentationKind::SubAssembly) {
      const AssemblyRepPtr below(representation);
      const AssemblyPtr assembly(below->getParent());
      // The sub-assembly's mesh is looked up before the descent, but its ranges come after those
      // of its entries. For a part P and a sub-assembly S that holds a part Q, the order is P, Q,
      // S.
      const PersistentMeshPart mesh = ownMeshOf(assembly);
      below->getPartIdRanges(nodeRanges, elementRanges);
      appendRangesOf(mesh, assembly->getName(), BoundOrder::SmallestFirst, nodeRanges, elementRanges);
    }
  }
}

AssemblyRep::IdSurvey AssemblyRep::surveyIds() {
  IdRanges nodes;
  IdRanges elements;
  getPartIdRanges(nodes, elements);
  const AssemblyPtr assembly = owningAssembly();
  // The owning assembly's mesh comes last. Repeats are dropped only once the whole list is
  // complete, as one mesh can be reached through different sub-assemblies.
  appendRangesOf(ownMeshOf(assembly), assembly->getName(), BoundOrder::KindByKind, nodes, elements);
  return {onceForEachMesh(std::move(nodes)), onceForEachMesh(std::move(elements)), coreOf<IModelInterface>(getModel()),
          getDebug(kIdDebugChannel)};
}

// The full check runs the resolution itself in check-only mode. The quick one compares the ranges,
// with the model's global IDs among them. In both, elements are examined only if the nodes show no
// conflict.
bool AssemblyRep::hasPartIdConflicts(bool full) {
  IdSurvey survey = surveyIds();
  if (full) return survey.resolveNodes(true) || survey.resolveElements(true);

  // Added after the survey, because `onceForEachMesh` needs a mesh in each range.
  appendGlobalRange(survey.nodes, survey.model, IdKind::Node);
  appendGlobalRange(survey.elements, survey.model, IdKind::Element);
  return IdManagement::checkPotentialIdConflict("node", survey.nodes, kNoneChecked, survey.debugLevel) ||
         IdManagement::checkPotentialIdConflict("element", survey.elements, kNoneChecked, survey.debugLevel);
}

// Both resolutions finish before any mesh is changed, so they work on the ranges as surveyed.
// `applyOffsets` then carries out the offsets left in those ranges, nodes first, and reports the
// shifted ones to the caller, whose lists are overwritten.
void AssemblyRep::resolveAllIdConflicts(IdRanges& renumberedNodeParts, IdRanges& renumberedElementParts) {
  IdSurvey survey = surveyIds();
  survey.resolveNodes(false);
  survey.resolveElements(false);
  applyOffsets(survey.nodes, IdKind::Node, renumberedNodeParts);
  applyOffsets(survey.elements, IdKind::Element, renumberedElementParts);
}

}  // namespace KVX::DMO
