// The record that the model keeps of an assembly's solver run.
//
//   data->cloneFrom(computationalRep);
//   if (data->checkReduceNumModesIsSet()) modes = data->getReduceNumModes();
//
// Each value has a set flag: `set` and `add` raise it, `clearValueOf` empties the value and lowers it, and
// `check...IsSet` reads it. A getter never asks for the flag; what was never set reads as empty or zero. A setter that
// takes several lists raises, and stores nothing, unless they are equally long. The order of the operations is fixed.
#pragma once

#include <cstdint>

#include "TelvorTypes.h"

namespace KVX::DMO {

class IDMOComputationalAssemblyDataInterface
    : public Extends<IDMODynamicObjectInterface, "KVX.DMO.IDMOComputationalAssemblyData"> {
 public:
  virtual void setPartName(const UnicodeString& name) = 0;
  virtual UnicodeString getPartName() = 0;
  virtual bool checkPartNameIsSet() = 0;
  virtual void clearValueOfPartName() = 0;

  virtual void setSpcID(std::int32_t id) = 0;
  virtual std::int32_t getSpcID() = 0;
  virtual bool checkSpcIDIsSet() = 0;
  virtual void clearValueOfSpcID() = 0;

  /// Copies the file into the model's directory.
  virtual void setSolverDB(const UnicodeString& file) = 0;
  /// The path of the copy; empty if there is none.
  virtual UnicodeString getSolverDB() = 0;
  virtual bool checkSolverDBIsSet() = 0;
  virtual void clearValueOfSolverDB() = 0;

  /// One object, which may be empty, for each name.
  virtual void setEntrySolverDBs(const KVXUStringSequence& names, const IDMOObjectSequence& objects) = 0;
  /// Appends to `objects`, and then raises if that is not as long as `names`.
  virtual void getEntrySolverDBs(KVXUStringSequence& names, IDMOObjectSequence& objects) = 0;
  virtual bool checkEntrySolverDBsIsSet() = 0;
  virtual void clearValueOfEntrySolverDBs() = 0;

  virtual void setCommunicators(const IDMOCommunicatorSequence& communicators) = 0;
  virtual IDMOCommunicatorSequence getCommunicators() = 0;
  virtual bool checkCommunicatorsIsSet() = 0;
  virtual void clearValueOfCommunicators() = 0;
  virtual void addCommunicators(const CommunicatorPtr& communicator) = 0;

  virtual void setCommunicatorPartNames(const KVXUStringSequence& names) = 0;
  virtual KVXUStringSequence getCommunicatorPartNames() = 0;
  virtual bool checkCommunicatorPartNamesIsSet() = 0;
  virtual void clearValueOfCommunicatorPartNames() = 0;
  virtual void addCommunicatorPartNames(const UnicodeString& name) = 0;

  virtual void setSimulationType(std::int32_t type) = 0;
  virtual std::int32_t getSimulationType() = 0;
  virtual bool checkSimulationTypeIsSet() = 0;
  virtual void clearValueOfSimulationType() = 0;

  virtual void setAutoSPC(bool enabled) = 0;
  virtual bool getAutoSPC() = 0;
  virtual bool checkAutoSPCIsSet() = 0;
  virtual void clearValueOfAutoSPC() = 0;

  virtual void setReduceLowFreq(FloatValue frequency) = 0;
  virtual FloatValue getReduceLowFreq() = 0;
  virtual bool checkReduceLowFreqIsSet() = 0;
  virtual void clearValueOfReduceLowFreq() = 0;

  virtual void setReduceHighFreq(FloatValue frequency) = 0;
  virtual FloatValue getReduceHighFreq() = 0;
  virtual bool checkReduceHighFreqIsSet() = 0;
  virtual void clearValueOfReduceHighFreq() = 0;

  virtual void setReduceNumModes(std::int32_t count) = 0;
  virtual std::int32_t getReduceNumModes() = 0;
  virtual bool checkReduceNumModesIsSet() = 0;
  virtual void clearValueOfReduceNumModes() = 0;

  virtual void setLoadEventGuids(const GUIDSequence& guids, const UInt64Array& solutionGroupNumbers,
                                 const UInt64Array& referenceRegionIndices) = 0;
  /// An event that was added has the reference-region index 0.
  virtual void getLoadEventGuids(GUIDSequence& guids, UInt64Array& solutionGroupNumbers,
                                 UInt64Array& referenceRegionIndices) = 0;
  virtual GUIDSequence getWorkingSetLoadEventGUIDs() = 0;
  virtual bool checkLoadEventGuidsIsSet() = 0;
  virtual void clearValueOfLoadEventGuids() = 0;
  virtual void addLoadEventGuids(GUIDDATA guid, std::uint64_t solutionGroupNumber) = 0;

  virtual void setBoundaryEventGuids(const GUIDSequence& guids, const UInt64Array& solutionGroupNumbers,
                                     const UInt64Array& referenceRegionIndices) = 0;
  /// An event that was added has the reference-region index 0.
  virtual void getBoundaryEventGuids(GUIDSequence& guids, UInt64Array& solutionGroupNumbers,
                                     UInt64Array& referenceRegionIndices) = 0;
  virtual GUIDSequence getWorkingSetBoundaryEventGUIDs() = 0;
  virtual bool checkBoundaryEventGuidsIsSet() = 0;
  virtual void clearValueOfBoundaryEventGuids() = 0;
  virtual void addBoundaryEventGuids(GUIDDATA guid, std::uint64_t solutionGroupNumber) = 0;

  virtual void setInteractionGlueRepGUIDs(const GUIDSequence& guids) = 0;
  virtual GUIDSequence getInteractionGlueRepGUIDsSeq() = 0;
  virtual GUIDSequence getWorkingSetInteractionGlueRepGUIDs() = 0;
  virtual bool checkInteractionGlueRepGUIDsIsSet() = 0;
  virtual void clearValueOfInteractionGlueRepGUIDs() = 0;
  virtual void addInteractionGlueRepGUIDs(GUIDDATA guid) = 0;

  virtual void setLoadScaleFactors(const Real64Array& factors) = 0;
  virtual Real64Array getLoadScaleFactors() = 0;
  virtual bool checkLoadScaleFactorsIsSet() = 0;
  virtual void clearValueOfLoadScaleFactors() = 0;
  virtual void addLoadScaleFactors(double factor) = 0;

  virtual void setInstanceGUIDs(const GUIDSequence& guids) = 0;
  virtual GUIDSequence getInstanceGUIDsSeq() = 0;
  virtual bool checkInstanceGUIDsIsSet() = 0;
  virtual void clearValueOfInstanceGUIDs() = 0;
  virtual void addInstanceGUIDs(GUIDDATA guid) = 0;

  virtual void setEntryPartNames(const KVXUStringSequence& names) = 0;
  virtual KVXUStringSequence getEntryPartNames() = 0;
  virtual bool checkEntryPartNamesIsSet() = 0;
  virtual void clearValueOfEntryPartNames() = 0;

  virtual void setCopyFlags(const Int32Array& flags) = 0;
  virtual Int32Array getCopyFlags() = 0;
  virtual bool checkCopyFlagsIsSet() = 0;
  virtual void clearValueOfCopyFlags() = 0;
  virtual void addCopyFlags(std::int32_t flag) = 0;

  virtual void setBoundaryNodeIDs(const Int64Array& ids) = 0;
  virtual Int64Array getBoundaryNodeIDs() = 0;
  virtual bool checkBoundaryNodeIDsIsSet() = 0;
  virtual void clearValueOfBoundaryNodeIDs() = 0;
  virtual void addBoundaryNodeIDs(std::int64_t id) = 0;

  virtual void setBoundaryNodeIDInstanceGUIDInts(const GUIDSequence& guids) = 0;
  virtual GUIDSequence getBoundaryNodeIDInstanceGUIDIntsSeq() = 0;
  virtual bool checkBoundaryNodeIDInstanceGUIDIntsIsSet() = 0;
  virtual void clearValueOfBoundaryNodeIDInstanceGUIDInts() = 0;
  virtual void addBoundaryNodeIDInstanceGUIDInts(GUIDDATA guid) = 0;

  virtual void setAssembleProcessRevision(std::uint64_t revision) = 0;
  virtual std::uint64_t getAssembleProcessRevision() = 0;
  virtual bool checkAssembleProcessRevisionIsSet() = 0;
  virtual void clearValueOfAssembleProcessRevision() = 0;

  virtual void setReduced(bool reduced) = 0;
  virtual bool getReduced() = 0;
  virtual bool checkReducedIsSet() = 0;
  virtual void clearValueOfReduced() = 0;

  virtual void setLoadEventTargetGUIDs(const GUIDSequence& guids) = 0;
  virtual GUIDSequence getLoadEventTargetGUIDsSeq() = 0;
  virtual bool checkLoadEventTargetGUIDsIsSet() = 0;
  virtual void clearValueOfLoadEventTargetGUIDs() = 0;
  virtual void addLoadEventTargetGUIDs(GUIDDATA guid) = 0;

  virtual void setSolverSetIDs(const GUIDSequence& eventGuids, const UInt64Array& solutionGroupNumbers,
                               const UInt64Array& types, const UInt64Array& components, const UInt64Array& values) = 0;
  virtual void getSolverSetIDs(GUIDSequence& eventGuids, UInt64Array& solutionGroupNumbers, UInt64Array& types,
                               UInt64Array& components, UInt64Array& values) = 0;
  virtual bool checkSolverSetIDsIsSet() = 0;
  virtual void clearValueOfSolverSetIDs() = 0;

  virtual void setLoadDefinitionGUIDs(const GUIDSequence& guids) = 0;
  virtual GUIDSequence getLoadDefinitionGUIDsSeq() = 0;
  virtual GUIDSequence getWorkingSetLoadDefinitionGUIDs() = 0;
  virtual bool checkLoadDefinitionGUIDsIsSet() = 0;
  virtual void clearValueOfLoadDefinitionGUIDs() = 0;
  virtual void addLoadDefinitionGUIDs(GUIDDATA guid) = 0;

  virtual void setGroupingObjects(const GUIDSequence& guids, const UInt64Array& indices) = 0;
  virtual void getGroupingObjects(GUIDSequence& guids, UInt64Array& indices) = 0;
  virtual bool checkGroupingObjectsIsSet() = 0;
  virtual void clearValueOfGroupingObjects() = 0;
  virtual void addGroupingObjects(GUIDDATA guid, std::uint64_t index) = 0;

  /// Whether the solver database is set and is there.
  virtual bool isBlobValid() = 0;
  /// Copies each value that is set in `source` and that a data record has; a part name that is set here stays. The
  /// solver database and the communicators are copied only if the source's model keeps solver data.
  virtual void cloneFrom(const ComputationalRepPtr& source) = 0;
  virtual void getEntrySolverDBNamesAndGUIDs(KVXUStringSequence& names, GUIDSequence& guids) = 0;

  virtual void setTopoDesignRegionPropertyIDs(const Int64Array& ids) = 0;
  virtual Int64Array getTopoDesignRegionPropertyIDs() = 0;
  virtual bool checkTopoDesignRegionPropertyIDsIsSet() = 0;
  virtual void clearValueOfTopoDesignRegionPropertyIDs() = 0;
  virtual void addTopoDesignRegionPropertyIDs(std::int64_t id) = 0;

  virtual void setDesignPartInstanceGUID(GUIDDATA guid) = 0;
  virtual GUIDDATA getDesignPartInstanceGUID() = 0;
  virtual bool checkDesignPartInstanceGUIDIsSet() = 0;
  virtual void clearValueOfDesignPartInstanceGUID() = 0;
};

}  // namespace KVX::DMO
