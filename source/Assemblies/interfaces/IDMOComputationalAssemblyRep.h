// What a solver is told about an assembly besides its mesh: events, solver sets, databases and reduction settings.
//
//   computationalRep->setFullAssemblyRep(rep);
//   computationalRep->addLoadEventGuids(gravity->getGUID(), 1);
//
// The flags and the size checks work as in `IDMOComputationalAssemblyData.h`. A getter of GUIDs that returns an array
// gives the stored words, two for each GUID. The order of the operations is fixed.
#pragma once

#include <cstdint>

#include "IDMOComputationalAssemblyData.h"

namespace KVX::DMO {

// Holds most values twice over: object lists such as the load events beside GUID lists, and joined
// texts beside the offsets and lengths that cut them up. Each form must be read through its
// matching getters. A data record takes its values from here through its `cloneFrom`. The
// operations are virtual, so one that is inserted or moved shifts the table position of those
// after it, and callers compiled against the old order would reach the wrong function.
class IDMOComputationalAssemblyRepInterface
    : public Extends<IDMOExtendedCoreObjectInterface, "KVX.DMO.IDMOComputationalAssemblyRep"> {
 public:
  // Just the flag operations are declared here for the description; the interface adds no setter
  // or getter for it.
  virtual bool checkDescriptionIsSet() = 0;
  virtual void clearValueOfDescription() = 0;

  /// Unset while the representation is in the trash bin, and for good if it is deleted.
  virtual void setFullAssemblyRep(const ObjectPtr& representation) = 0;
  // Comes back empty while the target is in the trash bin, even if it was set before, so test the
  // result on each use instead of relying on an earlier check.
  virtual ObjectPtr getFullAssemblyRep() = 0;
  virtual bool checkFullAssemblyRepIsSet() = 0;
  virtual void clearValueOfFullAssemblyRep() = 0;

  // `cloneFrom` leaves a part name that the data record already has, so a new name set here does
  // not reach such a record until its own name is cleared.
  virtual void setPartName(const UnicodeString& name) = 0;
  virtual UnicodeString getPartName() = 0;
  virtual bool checkPartNameIsSet() = 0;
  virtual void clearValueOfPartName() = 0;

  // Zero is also what an unset ID reads as. Ask `checkSpcIDIsSet` where the two cases must be told
  // apart.
  virtual void setSpcID(std::int32_t id) = 0;
  virtual std::int32_t getSpcID() = 0;
  virtual bool checkSpcIDIsSet() = 0;
  virtual void clearValueOfSpcID() = 0;

  /// Shares a persistent blob.
  virtual void setSolverDB(const KVXIService& blob) = 0;
  /// Copies the file into the model's directory.
  virtual void setSolverDBFromFile(const UnicodeString& file) = 0;
  // Returns the blob, whichever of the two setters supplied it; the data record's getter of the
  // same name returns a file path. One flag covers both setters.
  virtual PersistentBlob getSolverDB() = 0;
  virtual bool checkSolverDBIsSet() = 0;
  virtual void clearValueOfSolverDB() = 0;

  /// One object, which may be empty, for each name.
  virtual void setEntrySolverDBsSeq(const KVXUStringSequence& names, const IDMOObjectSequence& objects) = 0;
  /// Appends to `objects`, and then raises if that is not as long as `names`.
  virtual void getEntrySolverDBsSeq(KVXUStringSequence& names, IDMOObjectSequence& objects) = 0;
  // This flag is also the text's, so it is raised after `setEntrySolverDBs` too, and clearing
  // either form lowers it for both. It says nothing about the offsets and lengths.
  virtual bool checkEntrySolverDBsSeqIsSet() = 0;
  virtual void clearValueOfEntrySolverDBsSeq() = 0;
  virtual void getEntrySolverDBNamesAndGUIDs(KVXUStringSequence& names, GUIDSequence& guids) = 0;

  /// The same list as it is stored. The text shares the list's flag; offsets and lengths have their own.
  virtual void setEntrySolverDBs(const UnicodeString& text) = 0;
  virtual UnicodeString getEntrySolverDBs() = 0;
  virtual bool checkEntrySolverDBsIsSet() = 0;
  virtual void clearValueOfEntrySolverDBs() = 0;

  // Text, offsets and lengths are stored by three separate calls. The equal-length check works
  // within one call, so it does not notice offsets that disagree with the lengths or with the
  // text. Replace all three together.
  virtual void setEntrySolverDBsOffsets(const Int32Array& offsets) = 0;
  virtual Int32Array getEntrySolverDBsOffsets() = 0;
  virtual bool checkEntrySolverDBsOffsetsIsSet() = 0;
  virtual void clearValueOfEntrySolverDBsOffsets() = 0;
  // Appends to the offsets alone. Follow it with `addEntrySolverDBsLengths`, or the two lists no
  // longer run in step.
  virtual void addEntrySolverDBsOffsets(std::int32_t offset) = 0;

  virtual void setEntrySolverDBsLengths(const Int32Array& lengths) = 0;
  virtual Int32Array getEntrySolverDBsLengths() = 0;
  virtual bool checkEntrySolverDBsLengthsIsSet() = 0;
  virtual void clearValueOfEntrySolverDBsLengths() = 0;
  virtual void addEntrySolverDBsLengths(std::int32_t length) = 0;

  // Stored words, not whole GUIDs: three GUIDs give six elements, and the GUID at position n has
  // its words at 2n and 2n + 1.
  virtual UInt64Array getEntrySolverDBsModelDirObjGUIDs() = 0;

  // A communicator set here may be absent from a cloned data record, because `cloneFrom` skips the
  // communicators when this object's model keeps no solver data.
  virtual void setCommunicators(const IDMOCommunicatorSequence& communicators) = 0;
  virtual IDMOCommunicatorSequence getCommunicators() = 0;
  virtual bool checkCommunicatorsIsSet() = 0;
  virtual void clearValueOfCommunicators() = 0;
  virtual void addCommunicators(const CommunicatorPtr& communicator) = 0;

  /// The names end to end; the next two attributes say where each lies.
  virtual void setCommunicatorPartNames(const UnicodeString& text) = 0;
  // The whole joined text. The data record's operation of the same name returns a sequence with
  // one element for each name, so the two results are not interchangeable.
  virtual UnicodeString getCommunicatorPartNames() = 0;
  virtual bool checkCommunicatorPartNamesIsSet() = 0;
  virtual void clearValueOfCommunicatorPartNames() = 0;

  // For the names "wing" and "flaps" the text is "wingflaps", the offsets are 0 and 4, and the
  // lengths are 4 and 5. Nothing in the text separates the names, so without these two lists it
  // cannot be divided again.
  virtual void setCommunicatorPartNamesOffsets(const Int32Array& offsets) = 0;
  virtual Int32Array getCommunicatorPartNamesOffsets() = 0;
  virtual bool checkCommunicatorPartNamesOffsetsIsSet() = 0;
  virtual void clearValueOfCommunicatorPartNamesOffsets() = 0;
  virtual void addCommunicatorPartNamesOffsets(std::int32_t offset) = 0;

  virtual void setCommunicatorPartNamesLengths(const Int32Array& lengths) = 0;
  virtual Int32Array getCommunicatorPartNamesLengths() = 0;
  virtual bool checkCommunicatorPartNamesLengthsIsSet() = 0;
  virtual void clearValueOfCommunicatorPartNamesLengths() = 0;
  virtual void addCommunicatorPartNamesLengths(std::int32_t length) = 0;

  // The events as objects, with a flag apart from that of `setLoadEventGuids`. A data record has
  // no such list, so `cloneFrom` carries over the GUIDs but not these objects. The same holds for
  // the boundary events and the glue representations below.
  virtual void setLoadEvents(const IDMOLoadEventSequence& events) = 0;
  virtual IDMOLoadEventSequence getLoadEvents() = 0;
  virtual bool checkLoadEventsIsSet() = 0;
  virtual void clearValueOfLoadEvents() = 0;
  virtual void addLoadEvents(const LoadEventPtr& event) = 0;

  virtual void setBoundaryEvents(const IDMOBoundaryEventSequence& events) = 0;
  virtual IDMOBoundaryEventSequence getBoundaryEvents() = 0;
  virtual bool checkBoundaryEventsIsSet() = 0;
  virtual void clearValueOfBoundaryEvents() = 0;
  virtual void addBoundaryEvents(const BoundaryEventPtr& event) = 0;

  virtual void setGlueReps(const IDMOGlueRepSequence& glues) = 0;
  virtual IDMOGlueRepSequence getGlueReps() = 0;
  virtual bool checkGlueRepsIsSet() = 0;
  virtual void clearValueOfGlueReps() = 0;
  virtual void addGlueReps(const GlueRepPtr& glue) = 0;

  virtual void setSimulationType(std::int32_t type) = 0;
  virtual std::int32_t getSimulationType() = 0;
  virtual bool checkSimulationTypeIsSet() = 0;
  virtual void clearValueOfSimulationType() = 0;

  // An unset value reads as false, just like one that was set to false; `checkAutoSPCIsSet` tells
  // them apart.
  virtual void setAutoSPC(bool enabled) = 0;
  virtual bool getAutoSPC() = 0;
  virtual bool checkAutoSPCIsSet() = 0;
  virtual void clearValueOfAutoSPC() = 0;

  // The low and high frequencies and the number of modes have a flag each. Setting one does not
  // mark the others as set, so check each before using it as a limit.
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

  // Position n in all three lists describes one event. Two GUIDs with group numbers {1, 1} but a
  // single region index {0} make the call raise, and the lists stored before stay as they were.
  virtual void setLoadEventGuids(const GUIDSequence& guids, const UInt64Array& solutionGroupNumbers,
                                 const UInt64Array& referenceRegionIndices) = 0;
  /// An event that was added has the reference-region index 0.
  virtual void getLoadEventGuids(GUIDSequence& guids, UInt64Array& solutionGroupNumbers,
                                 UInt64Array& referenceRegionIndices) = 0;
  // Differs from `getLoadEventGuids` in more than its capitals: this one returns the stored words.
  // With three events it has six elements while the group numbers and region indices have three,
  // so event 2, counted from 0, has its words at 4 and 5 and its group number at 2.
  virtual UInt64Array getLoadEventGUIDs() = 0;
  virtual GUIDSequence getWorkingSetLoadEventGUIDs() = 0;
  virtual UInt64Array getLoadEventSolutionGroupNumbers() = 0;
  virtual UInt64Array getLoadEventReferenceRegionIndices() = 0;
  // One flag stands for the GUIDs, group numbers and region indices together, and clearing empties
  // all three.
  virtual bool checkLoadEventGuidsIsSet() = 0;
  virtual void clearValueOfLoadEventGuids() = 0;
  // Takes no region index. To give an event an index other than 0, pass the complete lists to
  // `setLoadEventGuids`.
  virtual void addLoadEventGuids(GUIDDATA guid, std::uint64_t solutionGroupNumber) = 0;

  // Follows the rules of the load events, with lists and a flag of its own.
  virtual void setBoundaryEventGuids(const GUIDSequence& guids, const UInt64Array& solutionGroupNumbers,
                                     const UInt64Array& referenceRegionIndices) = 0;
  /// An event that was added has the reference-region index 0.
  virtual void getBoundaryEventGuids(GUIDSequence& guids, UInt64Array& solutionGroupNumbers,
                                     UInt64Array& referenceRegionIndices) = 0;
  virtual UInt64Array getBoundaryEventGUIDs() = 0;
  virtual GUIDSequence getWorkingSetBoundaryEventGUIDs() = 0;
  virtual UInt64Array getBoundaryEventSolutionGroupNumbers() = 0;
  virtual UInt64Array getBoundaryEventReferenceRegionIndices() = 0;
  virtual bool checkBoundaryEventGuidsIsSet() = 0;
  virtual void clearValueOfBoundaryEventGuids() = 0;
  virtual void addBoundaryEventGuids(GUIDDATA guid, std::uint64_t solutionGroupNumber) = 0;

  virtual void setInteractionGlueRepGUIDs(const GUIDSequence& guids) = 0;
  // The whole GUIDs, one element each; the getter without `Seq` returns two words for each of
  // them.
  virtual GUIDSequence getInteractionGlueRepGUIDsSeq() = 0;
  virtual UInt64Array getInteractionGlueRepGUIDs() = 0;
  virtual GUIDSequence getWorkingSetInteractionGlueRepGUIDs() = 0;
  virtual bool checkInteractionGlueRepGUIDsIsSet() = 0;
  virtual void clearValueOfInteractionGlueRepGUIDs() = 0;
  virtual void addInteractionGlueRepGUIDs(GUIDDATA guid) = 0;

  // The factors arrive in a call of their own, so their number is not compared with that of the
  // load events.
  virtual void setLoadScaleFactors(const Real64Array& factors) = 0;
  virtual Real64Array getLoadScaleFactors() = 0;
  virtual bool checkLoadScaleFactorsIsSet() = 0;
  virtual void clearValueOfLoadScaleFactors() = 0;
  virtual void addLoadScaleFactors(double factor) = 0;

  virtual void setInstanceGUIDs(const GUIDSequence& guids) = 0;
  virtual GUIDSequence getInstanceGUIDsSeq() = 0;
  virtual UInt64Array getInstanceGUIDs() = 0;
  virtual bool checkInstanceGUIDsIsSet() = 0;
  virtual void clearValueOfInstanceGUIDs() = 0;
  virtual void addInstanceGUIDs(GUIDDATA guid) = 0;

  virtual void setEntryPartNames(const KVXUStringSequence& names) = 0;
  virtual KVXUStringSequence getEntryPartNames() = 0;
  virtual bool checkEntryPartNamesIsSet() = 0;
  virtual void clearValueOfEntryPartNames() = 0;
  virtual void addEntryPartNames(const UnicodeString& name) = 0;
  // The stored form of the names, to be read with the offsets and lengths below. These three have
  // no setters or flags of their own here: the names are written as a sequence or one by one.
  virtual UnicodeString getEntryPartNamesString() = 0;
  virtual Int32Array getEntryPartNamesOffsets() = 0;
  virtual Int32Array getEntryPartNamesLengths() = 0;

  virtual void setCopyFlags(const Int32Array& flags) = 0;
  virtual Int32Array getCopyFlags() = 0;
  virtual bool checkCopyFlagsIsSet() = 0;
  virtual void clearValueOfCopyFlags() = 0;
  virtual void addCopyFlags(std::int32_t flag) = 0;

  // `cloneFrom` copies only what is set, so clearing a value here and cloning again leaves the old
  // value in the record. The record's process revision and topology design region property IDs
  // have no counterpart here and must be set on the record itself.
  virtual void setCompData(const ComputationalDataPtr& data) = 0;
  virtual ComputationalDataPtr getCompData() = 0;
  virtual bool checkCompDataIsSet() = 0;
  virtual void clearValueOfCompData() = 0;

  virtual void setBoundaryNodeIDs(const Int64Array& ids) = 0;
  virtual Int64Array getBoundaryNodeIDs() = 0;
  virtual bool checkBoundaryNodeIDsIsSet() = 0;
  virtual void clearValueOfBoundaryNodeIDs() = 0;
  virtual void addBoundaryNodeIDs(std::int64_t id) = 0;

  // Set apart from the node IDs and flagged apart from them, so a difference in length between the
  // two lists raises nothing. Change both together if they are to be read side by side.
  virtual void setBoundaryNodeIDInstanceGUIDInts(const GUIDSequence& guids) = 0;
  virtual GUIDSequence getBoundaryNodeIDInstanceGUIDIntsSeq() = 0;
  virtual bool checkBoundaryNodeIDInstanceGUIDIntsIsSet() = 0;
  virtual void clearValueOfBoundaryNodeIDInstanceGUIDInts() = 0;
  virtual void addBoundaryNodeIDInstanceGUIDInts(GUIDDATA guid) = 0;
  virtual UInt64Array getBoundaryNodeIDInstanceGUIDInts() = 0;

  virtual void setReduced(bool reduced) = 0;
  virtual bool getReduced() = 0;
  virtual bool checkReducedIsSet() = 0;
  virtual void clearValueOfReduced() = 0;

  virtual void setLoadEventTargetGUIDs(const GUIDSequence& guids) = 0;
  virtual GUIDSequence getLoadEventTargetGUIDsSeq() = 0;
  virtual UInt64Array getLoadEventTargetGUIDs() = 0;
  virtual bool checkLoadEventTargetGUIDsIsSet() = 0;
  virtual void clearValueOfLoadEventTargetGUIDs() = 0;
  virtual void addLoadEventTargetGUIDs(GUIDDATA guid) = 0;

  // One entry is spread over the same position of five lists. There is no operation that adds a
  // single entry: read all five, extend each by one and set them again.
  virtual void setSolverSetIDs(const GUIDSequence& eventGuids, const UInt64Array& solutionGroupNumbers,
                               const UInt64Array& types, const UInt64Array& components, const UInt64Array& values) = 0;
  virtual void getSolverSetIDs(GUIDSequence& eventGuids, UInt64Array& solutionGroupNumbers, UInt64Array& types,
                               UInt64Array& components, UInt64Array& values) = 0;
  virtual bool checkSolverSetIDsIsSet() = 0;
  virtual void clearValueOfSolverSetIDs() = 0;

  virtual void setLoadDefinitionGUIDs(const GUIDSequence& guids) = 0;
  virtual GUIDSequence getLoadDefinitionGUIDsSeq() = 0;
  virtual GUIDSequence getWorkingSetLoadDefinitionGUIDs() = 0;
  virtual UInt64Array getLoadDefinitionGUIDs() = 0;
  virtual bool checkLoadDefinitionGUIDsIsSet() = 0;
  virtual void clearValueOfLoadDefinitionGUIDs() = 0;
  virtual void addLoadDefinitionGUIDs(GUIDDATA guid) = 0;

  // A data record has no such value, so `cloneFrom` does not pass it on.
  virtual void setNoData(bool noData) = 0;
  virtual bool getNoData() = 0;
  virtual bool checkNoDataIsSet() = 0;
  virtual void clearValueOfNoData() = 0;

  virtual void setGroupingObjects(const GUIDSequence& guids, const UInt64Array& indices) = 0;
  virtual void getGroupingObjects(GUIDSequence& guids, UInt64Array& indices) = 0;
  virtual bool checkGroupingObjectsIsSet() = 0;
  virtual void clearValueOfGroupingObjects() = 0;
  // Takes the GUID and its index in one call, which keeps the two lists equally long.
  virtual void addGroupingObjects(GUIDDATA guid, std::uint64_t index) = 0;

  virtual void setDesignPartInstanceGUID(GUIDDATA guid) = 0;
  // An unset GUID reads as zero, so check the flag before looking up the instance.
  virtual GUIDDATA getDesignPartInstanceGUID() = 0;
  virtual bool checkDesignPartInstanceGUIDIsSet() = 0;
  virtual void clearValueOfDesignPartInstanceGUID() = 0;

  /// Whether the data record is set and its solver database is there.
  virtual bool isBlobValid() = 0;
  /// The first assembly representation or computational part representation upstream; may be empty.
  virtual ObjectPtr getUpstreamRep() = 0;
};

}  // namespace KVX::DMO
