/*
 * Gives computational classes one set of attribute operations, written as a template over an
 * attribute table and a base class. A call passes the record itself and its arguments to a
 * constant of `Table`, which does the reading or writing, so the template adds no data members.
 * Sequence attributes are written whole by their setter and, where there is an `add`, entry by
 * entry. Deletion has a step of its own, `cleanupBeforeDelete`, which has to run while the solver
 * database attribute can still be read.
 */
#pragma once

#include <cstdint>

#include "IDMOComputationalAssemblyRep.h"
#include "computational/AttributeGroups.h"
#include "frame/Persistence.h"

namespace KVX::DMO {

/// The operations that the two computational classes publish alike. `Table` states the attributes behind them.
template <class Table, class Base>
class SolverRecord : public Base {
 public:
  using Base::Base;

  // Removes the external file of the solver database before the record goes. The blob read from
  // the attribute is what identifies that file here, so it must be fetched before the flag is
  // cleared.
  void cleanupBeforeDelete() {
    const PersistentBlob blob = Table::kSolverDB.get(*this);
    // Without a blob there is no file to remove, and the flag is left as it was.
    if (!blob) return;
    // `this->` is required: `Base` depends on a template parameter, so an unqualified name would
    // not be looked up in it.
    this->removeExternalBlobFile(blob);
    // The flag is cleared last. If the removal throws, this line is not reached and the flag keeps
    // its state.
    this->clearAttributeSetFlag(Table::kSolverDB.flag.number);
  }

  // An empty name is passed on like any other and is not turned into a clear;
  // `clearValueOfPartName` is the call for that.
  void setPartName(const UnicodeString& name) { Table::kPartName.set(*this, name); }
  // Not const, like the other getters here, because `Table` receives the record as a non-const
  // object. A const record cannot be read through them.
  UnicodeString getPartName() { return Table::kPartName.get(*this); }
  bool checkPartNameIsSet() { return Table::kPartName.isSet(*this); }
  void clearValueOfPartName() { Table::kPartName.clear(*this); }

  // No number is set apart here to mean "none": 0 is passed on like any other, and
  // `checkSpcIDIsSet` tells whether an ID is stored.
  void setSpcID(std::int32_t id) { Table::kSpcID.set(*this, id); }
  std::int32_t getSpcID() { return Table::kSpcID.get(*this); }
  bool checkSpcIDIsSet() { return Table::kSpcID.isSet(*this); }
  void clearValueOfSpcID() { Table::kSpcID.clear(*this); }

  bool checkSolverDBIsSet() { return Table::kSolverDB.isSet(*this); }
  // Works on the attribute through `Table` and does not call `cleanupBeforeDelete`, where the
  // external file is removed explicitly.
  void clearValueOfSolverDB() { Table::kSolverDB.clear(*this); }

  void setCommunicators(const IDMOCommunicatorSequence& communicators) {
    Table::kCommunicators.set(*this, communicators);
  }
  IDMOCommunicatorSequence getCommunicators() { return Table::kCommunicators.get(*this); }
  bool checkCommunicatorsIsSet() { return Table::kCommunicators.isSet(*this); }
  void clearValueOfCommunicators() { Table::kCommunicators.clear(*this); }
  // Takes one communicator, whereas `setCommunicators` takes the whole sequence.
  void addCommunicators(const CommunicatorPtr& communicator) { Table::kCommunicators.add(*this, communicator); }

  // This template offers just the check and the clear for these names; it has no call to read or
  // write them.
  bool checkCommunicatorPartNamesIsSet() { return Table::kCommunicatorPartNames.isSet(*this); }
  void clearValueOfCommunicatorPartNames() { Table::kCommunicatorPartNames.clear(*this); }

  // The number is handed on without a range check, so a caller must pass a type that the readers
  // of this attribute know.
  void setSimulationType(std::int32_t type) { Table::kSimulationType.set(*this, type); }
  std::int32_t getSimulationType() { return Table::kSimulationType.get(*this); }
  bool checkSimulationTypeIsSet() { return Table::kSimulationType.isSet(*this); }
  void clearValueOfSimulationType() { Table::kSimulationType.clear(*this); }

  void setAutoSPC(bool enabled) { Table::kAutoSPC.set(*this, enabled); }
  bool getAutoSPC() { return Table::kAutoSPC.get(*this); }
  // A bool has no third state, so this is the call that distinguishes an unset value from a stored
  // false.
  bool checkAutoSPCIsSet() { return Table::kAutoSPC.isSet(*this); }
  void clearValueOfAutoSPC() { Table::kAutoSPC.clear(*this); }

  // The low and high frequencies are separate attributes. Each setter writes its own and does not
  // compare it with the other, so this class sets no order between the two calls.
  void setReduceLowFreq(FloatValue frequency) { Table::kLowFreq.set(*this, frequency); }
  FloatValue getReduceLowFreq() { return Table::kLowFreq.get(*this); }
  bool checkReduceLowFreqIsSet() { return Table::kLowFreq.isSet(*this); }
  void clearValueOfReduceLowFreq() { Table::kLowFreq.clear(*this); }

  void setReduceHighFreq(FloatValue frequency) { Table::kHighFreq.set(*this, frequency); }
  FloatValue getReduceHighFreq() { return Table::kHighFreq.get(*this); }
  bool checkReduceHighFreqIsSet() { return Table::kHighFreq.isSet(*this); }
  void clearValueOfReduceHighFreq() { Table::kHighFreq.clear(*this); }

  // The count is signed and is forwarded unchecked; zero and negative numbers are not filtered out
  // here.
  void setReduceNumModes(std::int32_t count) { Table::kNumModes.set(*this, count); }
  std::int32_t getReduceNumModes() { return Table::kNumModes.get(*this); }
  bool checkReduceNumModesIsSet() { return Table::kNumModes.isSet(*this); }
  void clearValueOfReduceNumModes() { Table::kNumModes.clear(*this); }

  // Both number arrays have the same type, so swapping them still compiles. Keep the order GUIDs,
  // solution group numbers, reference region indices here, in the getter and in every caller.
  void setLoadEventGuids(const GUIDSequence& guids, const UInt64Array& solutionGroupNumbers,
                         const UInt64Array& referenceRegionIndices) {
    Table::kLoadEventGuids.set(*this, guids, solutionGroupNumbers, referenceRegionIndices);
  }
  // Results come back through the three arguments, in the order that the setter takes them.
  void getLoadEventGuids(GUIDSequence& guids, UInt64Array& solutionGroupNumbers, UInt64Array& referenceRegionIndices) {
    Table::kLoadEventGuids.get(*this, guids, solutionGroupNumbers, referenceRegionIndices);
  }
  // Returns GUIDs alone: it reads the `guids` part of the attribute's kind directly and leaves out
  // the group numbers and region indices that `getLoadEventGuids` delivers.
  GUIDSequence getWorkingSetLoadEventGUIDs() { return Table::kLoadEventGuids.kind.guids.readWorkingSet(*this); }
  bool checkLoadEventGuidsIsSet() { return Table::kLoadEventGuids.isSet(*this); }
  void clearValueOfLoadEventGuids() { Table::kLoadEventGuids.clear(*this); }
  // Takes no reference region index, unlike the setter, so an entry that needs a particular one
  // has to go through `setLoadEventGuids`.
  void addLoadEventGuids(GUIDDATA guid, std::uint64_t solutionGroupNumber) {
    Table::kLoadEventGuids.add(*this, guid, solutionGroupNumber);
  }

  // Has the same argument layout as the load events but writes another attribute; a change to one
  // set of methods usually has to be repeated in the other.
  void setBoundaryEventGuids(const GUIDSequence& guids, const UInt64Array& solutionGroupNumbers,
                             const UInt64Array& referenceRegionIndices) {
    Table::kBoundaryEventGuids.set(*this, guids, solutionGroupNumbers, referenceRegionIndices);
  }
  void getBoundaryEventGuids(GUIDSequence& guids, UInt64Array& solutionGroupNumbers,
                             UInt64Array& referenceRegionIndices) {
    Table::kBoundaryEventGuids.get(*this, guids, solutionGroupNumbers, referenceRegionIndices);
  }
  GUIDSequence getWorkingSetBoundaryEventGUIDs() { return Table::kBoundaryEventGuids.kind.guids.readWorkingSet(*this); }
  bool checkBoundaryEventGuidsIsSet() { return Table::kBoundaryEventGuids.isSet(*this); }
  void clearValueOfBoundaryEventGuids() { Table::kBoundaryEventGuids.clear(*this); }
  void addBoundaryEventGuids(GUIDDATA guid, std::uint64_t solutionGroupNumber) {
    Table::kBoundaryEventGuids.add(*this, guid, solutionGroupNumber);
  }

  void setInteractionGlueRepGUIDs(const GUIDSequence& guids) { Table::kGlueRepGUIDs.set(*this, guids); }
  GUIDSequence getInteractionGlueRepGUIDsSeq() { return Table::kGlueRepGUIDs.get(*this); }
  // This kind is itself the GUID list, so the read goes to `kind` directly, not to `kind.guids` as
  // for the load and boundary events.
  GUIDSequence getWorkingSetInteractionGlueRepGUIDs() { return Table::kGlueRepGUIDs.kind.readWorkingSet(*this); }
  bool checkInteractionGlueRepGUIDsIsSet() { return Table::kGlueRepGUIDs.isSet(*this); }
  void clearValueOfInteractionGlueRepGUIDs() { Table::kGlueRepGUIDs.clear(*this); }
  void addInteractionGlueRepGUIDs(GUIDDATA guid) { Table::kGlueRepGUIDs.add(*this, guid); }

  void setLoadScaleFactors(const Real64Array& factors) { Table::kLoadScaleFactors.set(*this, factors); }
  Real64Array getLoadScaleFactors() { return Table::kLoadScaleFactors.get(*this); }
  bool checkLoadScaleFactorsIsSet() { return Table::kLoadScaleFactors.isSet(*this); }
  void clearValueOfLoadScaleFactors() { Table::kLoadScaleFactors.clear(*this); }
  void addLoadScaleFactors(double factor) { Table::kLoadScaleFactors.add(*this, factor); }

  void setInstanceGUIDs(const GUIDSequence& guids) { Table::kInstanceGUIDs.set(*this, guids); }
  GUIDSequence getInstanceGUIDsSeq() { return Table::kInstanceGUIDs.get(*this); }
  bool checkInstanceGUIDsIsSet() { return Table::kInstanceGUIDs.isSet(*this); }
  void clearValueOfInstanceGUIDs() { Table::kInstanceGUIDs.clear(*this); }
  void addInstanceGUIDs(GUIDDATA guid) { Table::kInstanceGUIDs.add(*this, guid); }

  // There is no `add` for these names. To append one, read the sequence, extend it and set it
  // whole.
  void setEntryPartNames(const KVXUStringSequence& names) { Table::kEntryPartNames.set(*this, names); }
  KVXUStringSequence getEntryPartNames() { return Table::kEntryPartNames.get(*this); }
  bool checkEntryPartNamesIsSet() { return Table::kEntryPartNames.isSet(*this); }
  void clearValueOfEntryPartNames() { Table::kEntryPartNames.clear(*this); }

  // The flags are 32-bit integers, not bools, so values other than 0 and 1 pass through unchanged.
  void setCopyFlags(const Int32Array& flags) { Table::kCopyFlags.set(*this, flags); }
  Int32Array getCopyFlags() { return Table::kCopyFlags.get(*this); }
  bool checkCopyFlagsIsSet() { return Table::kCopyFlags.isSet(*this); }
  void clearValueOfCopyFlags() { Table::kCopyFlags.clear(*this); }
  void addCopyFlags(std::int32_t flag) { Table::kCopyFlags.add(*this, flag); }

  // Node IDs are 64-bit here, while the SPC ID above has 32 bits; do not route them through a
  // 32-bit variable.
  void setBoundaryNodeIDs(const Int64Array& ids) { Table::kBoundaryNodeIDs.set(*this, ids); }
  Int64Array getBoundaryNodeIDs() { return Table::kBoundaryNodeIDs.get(*this); }
  bool checkBoundaryNodeIDsIsSet() { return Table::kBoundaryNodeIDs.isSet(*this); }
  void clearValueOfBoundaryNodeIDs() { Table::kBoundaryNodeIDs.clear(*this); }
  void addBoundaryNodeIDs(std::int64_t id) { Table::kBoundaryNodeIDs.add(*this, id); }

  // Separate from the node IDs: neither setter calls the other, so a caller that relies on the two
  // sequences matching must update both.
  void setBoundaryNodeIDInstanceGUIDInts(const GUIDSequence& guids) {
    Table::kBoundaryNodeIDInstanceGUIDInts.set(*this, guids);
  }
  GUIDSequence getBoundaryNodeIDInstanceGUIDIntsSeq() { return Table::kBoundaryNodeIDInstanceGUIDInts.get(*this); }
  bool checkBoundaryNodeIDInstanceGUIDIntsIsSet() { return Table::kBoundaryNodeIDInstanceGUIDInts.isSet(*this); }
  void clearValueOfBoundaryNodeIDInstanceGUIDInts() { Table::kBoundaryNodeIDInstanceGUIDInts.clear(*this); }
  void addBoundaryNodeIDInstanceGUIDInts(GUIDDATA guid) { Table::kBoundaryNodeIDInstanceGUIDInts.add(*this, guid); }

  // Writes this one flag and makes no call on the reduction frequencies or the mode count.
  void setReduced(bool reduced) { Table::kReduced.set(*this, reduced); }
  bool getReduced() { return Table::kReduced.get(*this); }
  bool checkReducedIsSet() { return Table::kReduced.isSet(*this); }
  void clearValueOfReduced() { Table::kReduced.clear(*this); }

  void setLoadEventTargetGUIDs(const GUIDSequence& guids) { Table::kLoadEventTargetGUIDs.set(*this, guids); }
  GUIDSequence getLoadEventTargetGUIDsSeq() { return Table::kLoadEventTargetGUIDs.get(*this); }
  bool checkLoadEventTargetGUIDsIsSet() { return Table::kLoadEventTargetGUIDs.isSet(*this); }
  void clearValueOfLoadEventTargetGUIDs() { Table::kLoadEventTargetGUIDs.clear(*this); }
  void addLoadEventTargetGUIDs(GUIDDATA guid) { Table::kLoadEventTargetGUIDs.add(*this, guid); }

  // Four of the five sequences share a type, so the compiler cannot catch a wrong order. With
  // `types` and `components` exchanged, for example, the call would still build and store each
  // under the other's role.
  void setSolverSetIDs(const GUIDSequence& eventGuids, const UInt64Array& solutionGroupNumbers,
                       const UInt64Array& types, const UInt64Array& components, const UInt64Array& values) {
    Table::kSolverSetIDs.set(*this, eventGuids, solutionGroupNumbers, types, components, values);
  }
  void getSolverSetIDs(GUIDSequence& eventGuids, UInt64Array& solutionGroupNumbers, UInt64Array& types,
                       UInt64Array& components, UInt64Array& values) {
    Table::kSolverSetIDs.get(*this, eventGuids, solutionGroupNumbers, types, components, values);
  }
  bool checkSolverSetIDsIsSet() { return Table::kSolverSetIDs.isSet(*this); }
  void clearValueOfSolverSetIDs() { Table::kSolverSetIDs.clear(*this); }

  void setLoadDefinitionGUIDs(const GUIDSequence& guids) { Table::kLoadDefinitionGUIDs.set(*this, guids); }
  GUIDSequence getLoadDefinitionGUIDsSeq() { return Table::kLoadDefinitionGUIDs.get(*this); }
  GUIDSequence getWorkingSetLoadDefinitionGUIDs() { return Table::kLoadDefinitionGUIDs.kind.readWorkingSet(*this); }
  bool checkLoadDefinitionGUIDsIsSet() { return Table::kLoadDefinitionGUIDs.isSet(*this); }
  void clearValueOfLoadDefinitionGUIDs() { Table::kLoadDefinitionGUIDs.clear(*this); }
  void addLoadDefinitionGUIDs(GUIDDATA guid) { Table::kLoadDefinitionGUIDs.add(*this, guid); }

  void setGroupingObjects(const GUIDSequence& guids, const UInt64Array& indices) {
    Table::kGroupingObjects.set(*this, guids, indices);
  }
  void getGroupingObjects(GUIDSequence& guids, UInt64Array& indices) {
    Table::kGroupingObjects.get(*this, guids, indices);
  }
  bool checkGroupingObjectsIsSet() { return Table::kGroupingObjects.isSet(*this); }
  void clearValueOfGroupingObjects() { Table::kGroupingObjects.clear(*this); }
  // Takes the GUID and its index in one call, so a caller cannot add one half of an entry without
  // the other.
  void addGroupingObjects(GUIDDATA guid, std::uint64_t index) { Table::kGroupingObjects.add(*this, guid, index); }

  // These pairs can only be read through this template; it has no setter, check or clear for them.
  void getEntrySolverDBNamesAndGUIDs(KVXUStringSequence& names, GUIDSequence& guids) {
    Table::kEntrySolverDBs.get(*this, names, guids);
  }

  // Holds a single GUID, not a sequence, so there is no `add` and a later set takes the place of
  // the earlier value.
  void setDesignPartInstanceGUID(GUIDDATA guid) { Table::kDesignPartInstanceGUID.set(*this, guid); }
  GUIDDATA getDesignPartInstanceGUID() { return Table::kDesignPartInstanceGUID.get(*this); }
  bool checkDesignPartInstanceGUIDIsSet() { return Table::kDesignPartInstanceGUID.isSet(*this); }
  void clearValueOfDesignPartInstanceGUID() { Table::kDesignPartInstanceGUID.clear(*this); }

 protected:
  /// For `updateReference` with a number that the class does not use.
  [[noreturn]] void refuseReference(const PersistentObject& reference) {
    // `reference` is dereferenced for its name, so it must not be empty. As the function never
    // returns, a caller needs no return statement after it.
    throwUserException(attributes::shortClassNameOf(*this) + u" does not have reference to ", nameOf(*reference));
  }
};

}  // namespace KVX::DMO
