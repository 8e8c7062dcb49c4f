// Copying a computational representation into a data record.
#include <array>

#include "computational/ComputationalAssemblyData.h"

namespace KVX::DMO {

// Merges rather than resets: a value the source lacks is not cleared here, so a record that was
// already filled keeps its own. Both checks come before the first write, so a refused source
// leaves the record unchanged.
void ComputationalAssemblyData::cloneFrom(const ComputationalRepPtr& source) {
  // Has to come first, because the model comparison below dereferences the source.
  if (!source) throwUserException(u"Cannot clone ComputationalAssemblyData from a NULL ComputationalAssemblyRep.");
  // What it shares with the source would go when the other model is closed.
  if (!source->getModel()->compareGUID(getModel()))
    throwUserException(u"Cannot clone ComputationalAssemblyData from a ComputationalAssemblyRep of another model.");
  using Rep = IDMOComputationalAssemblyRepInterface;
  // If the source has the value, stores what its getters give. GUID lists go over as the words they are stored in.
  const auto copy = [&](const auto& attribute, bool (Rep::*isSet)(), auto... getters) {
    // Each getter supplies one argument of set, in the order listed, so the getters must follow
    // the parameter order of the attribute's kind. For kCommunicatorPartNames that is text,
    // offsets, lengths; for kSpcID it is a single value.
    if ((*source.*isSet)()) attribute.set(*this, (*source.*getters)()...);
  };

  // The unqualified check asks this record, not the source. A record already named "A" stays "A"
  // when the source is named "B"; the other values set in the source overwrite.
  if (!checkPartNameIsSet()) copy(kPartName, &Rep::checkPartNameIsSet, &Rep::getPartName);
  copy(kSpcID, &Rep::checkSpcIDIsSet, &Rep::getSpcID);
  // Both objects are in the same model by now, so this setting applies to both. When it is off,
  // the database, the communicators and their part names are skipped, but the entry solver
  // databases below are still copied.
  if (source->getModel()->keepsSolverData()) {
    copy(kSolverDB, &Rep::checkSolverDBIsSet, &Rep::getSolverDB);
    copy(kCommunicators, &Rep::checkCommunicatorsIsSet, &Rep::getCommunicators);
    copy(kCommunicatorPartNames, &Rep::checkCommunicatorPartNamesIsSet, &Rep::getCommunicatorPartNames,
         &Rep::getCommunicatorPartNamesOffsets, &Rep::getCommunicatorPartNamesLengths);
  }
  // The check on the text decides for all four parts.
  copy(kEntrySolverDBs, &Rep::checkEntrySolverDBsIsSet, &Rep::getEntrySolverDBs, &Rep::getEntrySolverDBsOffsets,
       &Rep::getEntrySolverDBsLengths, &Rep::getEntrySolverDBsModelDirObjGUIDs);
  copy(kSimulationType, &Rep::checkSimulationTypeIsSet, &Rep::getSimulationType);
  copy(kAutoSPC, &Rep::checkAutoSPCIsSet, &Rep::getAutoSPC);
  copy(kLowFreq, &Rep::checkReduceLowFreqIsSet, &Rep::getReduceLowFreq);
  copy(kHighFreq, &Rep::checkReduceHighFreqIsSet, &Rep::getReduceHighFreq);
  copy(kNumModes, &Rep::checkReduceNumModesIsSet, &Rep::getReduceNumModes);
  copy(kLoadEventGuids, &Rep::checkLoadEventGuidsIsSet, &Rep::getLoadEventGUIDs, &Rep::getLoadEventSolutionGroupNumbers,
       &Rep::getLoadEventReferenceRegionIndices);
  copy(kBoundaryEventGuids, &Rep::checkBoundaryEventGuidsIsSet, &Rep::getBoundaryEventGUIDs,
       &Rep::getBoundaryEventSolutionGroupNumbers, &Rep::getBoundaryEventReferenceRegionIndices);
  copy(kGlueRepGUIDs, &Rep::checkInteractionGlueRepGUIDsIsSet, &Rep::getInteractionGlueRepGUIDs);
  copy(kLoadScaleFactors, &Rep::checkLoadScaleFactorsIsSet, &Rep::getLoadScaleFactors);
  copy(kInstanceGUIDs, &Rep::checkInstanceGUIDsIsSet, &Rep::getInstanceGUIDs);
  copy(kEntryPartNames, &Rep::checkEntryPartNamesIsSet, &Rep::getEntryPartNamesString, &Rep::getEntryPartNamesOffsets,
       &Rep::getEntryPartNamesLengths);
  copy(kCopyFlags, &Rep::checkCopyFlagsIsSet, &Rep::getCopyFlags);
  copy(kBoundaryNodeIDs, &Rep::checkBoundaryNodeIDsIsSet, &Rep::getBoundaryNodeIDs);
  copy(kBoundaryNodeIDInstanceGUIDInts, &Rep::checkBoundaryNodeIDInstanceGUIDIntsIsSet,
       &Rep::getBoundaryNodeIDInstanceGUIDInts);
  copy(kReduced, &Rep::checkReducedIsSet, &Rep::getReduced);
  copy(kLoadEventTargetGUIDs, &Rep::checkLoadEventTargetGUIDsIsSet, &Rep::getLoadEventTargetGUIDs);

  GUIDSequence guids;
  // The getter fills five output arguments instead of returning a value, so `copy` cannot be used.
  if (std::array<UInt64Array, 4> lists; source->checkSolverSetIDsIsSet()) {
    source->getSolverSetIDs(guids, lists[0], lists[1], lists[2], lists[3]);
    setSolverSetIDs(guids, lists[0], lists[1], lists[2], lists[3]);
  }
  copy(kLoadDefinitionGUIDs, &Rep::checkLoadDefinitionGUIDsIsSet, &Rep::getLoadDefinitionGUIDs);
  if (UInt64Array indices; source->checkGroupingObjectsIsSet()) {
    // `guids` may still hold the solver set IDs from above, so it is emptied before being passed
    // on.
    source->getGroupingObjects(guids = {}, indices);
    setGroupingObjects(guids, indices);
  }
  copy(kDesignPartInstanceGUID, &Rep::checkDesignPartInstanceGUIDIsSet, &Rep::getDesignPartInstanceGUID);
}

}  // namespace KVX::DMO
