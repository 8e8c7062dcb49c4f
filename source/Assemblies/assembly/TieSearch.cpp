/*
 * Gathers ties by visiting an assembly's instances, keeping those whose master is an interaction
 * and testing each tie stored with it. The upward search runs the same walk for one parent after
 * another and adds the place that shows it. Results pile up in one list across searches, so a tie
 * met twice is listed twice.
 */
#include "assembly/TieSearch.h"

#include "frame/Persistence.h"

namespace KVX::DMO {

IInstanceSequence TieSearch::readInstances(const AssemblyPtr& assembly) const {
  IInstanceSequence instances = instancesOf(*coreOf<IAssemblyInterface>(assembly));
  if (!instances.empty()) trace_("found ", instances.size(), " instances in Assembly ", assembly);
  return instances;
}

void TieSearch::forEachMaster(const IInstanceSequence& instances, const Visit& visit) const {
  for (const PersistentInstance& instance : instances) {
    const PersistentObject master = ultimateMasterOf(*instance);
    const UnicodeString typeName = typeNameOf(*master);
    trace_("found instance whose master is of type ", typeName);
    visit(instance, master, typeName);
  }
}

void TieSearch::searchIn(const AssemblyPtr& assembly, const Test& passes, const PersistentObject& place) {
  trace_("get interactions in Assembly ", assembly);
  const IInstanceSequence instances = readInstances(assembly);
  // Only the trace differs here: an empty assembly would give the loop nothing to visit.
  if (instances.empty() && !tracesEmptyLoops_) return;

  trace_("begin loop over interactions to find any available ties");
  forEachMaster(instances, [&](const PersistentInstance& instance, const PersistentObject& master,
                               const UnicodeString& typeName) {
    if (typeName != PersistentType::kInteraction) return;
    const auto interaction = requiredCast<IInteractionInterface>(master);
    trace_("get DPOs for next interaction that are GeomTieConnectorReps");
    // Asked after the trace line, so an interaction that is passed over still leaves that line.
    if (!fromModel.seesPlaced(*instance, place) || !fromModel.seesLinked(*master)) return;
    for (const DynamicPersistentObject& stored : dynamicObjectsOf(interaction, ClassName::kGeomTieConnectorRep)) {
      const TieRepPtr tie = context_.wrapAnyObject<IDMOGeomTieConnectorRepInterface>(stored);
      if (!passes(tie)) continue;
      found_.push_back(tie);
      trace_("Found GeomTieConnectorRep ", tie);
    }
  });
  trace_("end loop over interactions to find any available ties");
}

void TieSearch::searchAbove(const InstancePtr& display, const Test& passes) {
  // Set anew by each step up, then handed on as the place; the loop ends when no parent instance
  // is left, which leaves out the root.
  PersistentObject holder;
  for (IInstanceInterface* parent = parentInstanceOf(*display->getCoreObject(), holder); parent;
       parent = parentInstanceOf(*parent, holder))
    searchIn(context_.wrapAnyObject<IDMOAssemblyInterface>(ultimateMasterOf(*parent)), passes, holder);
}

}  // namespace KVX::DMO
