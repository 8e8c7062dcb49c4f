/*
 * Defines the persistent representation of a computational assembly, again as static attribute
 * descriptors that the accessors apply to `*this`. Several lists can be reached in two forms: as
 * sequences of names or objects, and as the packed text, offsets, lengths and GUID words in which
 * they are stored. The packed getters serve ComputationalAssemblyData::cloneFrom, which takes them
 * as pointers to members of the interface and passes their results to its own attributes. A
 * representation can also link to such a data record through CompData, and isBlobValid asks that
 * record. References that change come in through updateReference, which selects the attribute by
 * flag number.
 */
#pragma once

#include <cstdint>
#include <string>

#include "computational/SolverRecord.h"

namespace KVX::DMO {
namespace attributes {

/// The names and the flag numbers are those of stored models, and must not change.
struct RepAttributes {
  static inline const Attribute<Text> kDescription{Flag{0}, {u"mDescription"}};
  // trackedAs repeats the flag, since updateReference finds this attribute by its flag number.
  // Keep the two equal.
  static inline const Attribute<Reference> kFullAssemblyRep{Flag{1}, {u"FullAssemblyRep", trackedAs(1)}};
  static inline const Attribute<Text> kPartName{Flag{2}, {u"PartName"}};
  // Flag numbers are private to each record type: SpcID has flag 3 here and flag 1 in the data
  // record, so a number must not be carried from one to the other.
  static inline const Attribute<Int32> kSpcID{Flag{3}, {u"SpcID"}};
  // Here "SolverDB" names the blob itself, while in the data record the same name belongs to a
  // reference and the blob is stored as "SolverDBBlob". updateReference handles this one under
  // flag 4, the number objectUpgrade registers.
  static inline const Attribute<Blob> kSolverDB{Flag{4}, {u"SolverDB"}};
  // The text descriptor below shares flag 5 with this one, while offsets and lengths have flags 6
  // and 7.
  static inline const Attribute<EntrySolverDBs> kEntrySolverDBs{Flag{5}, {u"", u"EntrySolverDBsSeq"}};
  // This descriptor and the next two hold references into kEntrySolverDBs instead of kinds of
  // their own, so both forms work on the same stored values. kEntrySolverDBs must therefore stay
  // declared, and so initialized, before them.
  static inline const Attribute<const Text&> kEntrySolverDBsText{Flag{5}, kEntrySolverDBs.kind.names.text};
  static inline const Attribute<const Int32List&> kEntrySolverDBsOffsets{Flag{6}, kEntrySolverDBs.kind.names.offsets};
  static inline const Attribute<const Int32List&> kEntrySolverDBsLengths{Flag{7}, kEntrySolverDBs.kind.names.lengths};
  static inline const Attribute<ObjectList<IDMOCommunicatorInterface>> kCommunicators{Flag{8},
                                                                                      {u"Communicators", trackedAs(8)}};
  // Unlike EntrySolverDBs, this list has no descriptor for the whole: text, offsets and lengths
  // are three independent attributes, and only cloneFrom brings them together as one StringList in
  // the data record.
  static inline const Attribute<Text> kCommunicatorPartNames{Flag{9}, {u"CommunicatorPartNames"}};
  static inline const Attribute<Int32List> kCommunicatorPartNamesOffsets{Flag{10}, {u"CommunicatorPartNamesOffsets"}};
  static inline const Attribute<Int32List> kCommunicatorPartNamesLengths{Flag{11}, {u"CommunicatorPartNamesLengths"}};
  // Load events, boundary events and glue representations are stored as objects here and as GUIDs
  // under flags 20 to 22. The setters of one form do not write the other, and cloneFrom copies
  // only the GUIDs. updateReference has no case for flags 12 to 14 and refuses such numbers.
  static inline const Attribute<ObjectList<IDMOLoadEventInterface>> kLoadEvents{Flag{12}, {u"LoadEvents"}};
  static inline const Attribute<ObjectList<IDMOBoundaryEventInterface>> kBoundaryEvents{Flag{13}, {u"BoundaryEvents"}};
  static inline const Attribute<ObjectList<IDMOGlueRepInterface>> kGlueReps{Flag{14}, {u"GlueReps"}};
  static inline const Attribute<Int32> kSimulationType{Flag{15}, {u"SimulationType"}};
  static inline const Attribute<Switch> kAutoSPC{Flag{16}, {u"AutoSPC"}};
  static inline const Attribute<Float> kLowFreq{Flag{17}, {u"LowFreq"}};
  static inline const Attribute<Float> kHighFreq{Flag{18}, {u"HighFreq"}};
  static inline const Attribute<Int32> kNumModes{Flag{19}, {u"NumModes"}};
  static inline const Attribute<EventGroup> kLoadEventGuids{Flag{20}, EventGroup(u"LoadEvent")};
  static inline const Attribute<EventGroup> kBoundaryEventGuids{Flag{21}, EventGroup(u"BoundaryEvent")};
  static inline const Attribute<GuidList> kGlueRepGUIDs{Flag{22}, {u"GlueRepGUIDs"}};
  static inline const Attribute<Real64List> kLoadScaleFactors{Flag{23}, {u"LoadScaleFactors"}};
  static inline const Attribute<GuidList> kInstanceGUIDs{Flag{24}, {u"InstanceGUIDs"}};
  static inline const Attribute<StringList> kEntryPartNames{Flag{25}, StringList(u"EntryPartNames")};
  static inline const Attribute<Int32List> kCopyFlags{Flag{26}, {u"CopyFlags"}};
  // Flags 27 to 29 have no attribute in this table. The gap has to stay, because closing it would
  // shift the numbers that follow. updateReference handles a changed link under 30.
  static inline const Attribute<Reference> kCompData{Flag{30}, {u"CompData"}};
  static inline const Attribute<Int64List> kBoundaryNodeIDs{Flag{31}, {u"BoundaryNodeIDs"}};
  static inline const Attribute<GuidList> kBoundaryNodeIDInstanceGUIDInts{Flag{32},
                                                                          {u"BoundaryNodeIDInstanceGUIDInts"}};
  static inline const Attribute<Switch> kReduced{Flag{33}, {u"Reduced"}};
  static inline const Attribute<GuidList> kLoadEventTargetGUIDs{Flag{34}, {u"LoadEventTargetGUIDs"}};
  // As with kGroupingObjects, the stored names are left to the kind.
  static inline const Attribute<SolverSetIds> kSolverSetIDs{Flag{35}, {}};
  static inline const Attribute<GuidList> kLoadDefinitionGUIDs{Flag{36}, {u"LoadDefinitionGUIDs"}};
  static inline const Attribute<Switch> kNoData{Flag{37}, {u"NoData"}};
  static inline const Attribute<GroupingObjects> kGroupingObjects{Flag{38}, {}};
  static inline const Attribute<SingleGuid> kDesignPartInstanceGUID{Flag{39}, {u"DesignPartInstanceGUID"}};
};

}  // namespace attributes

/// Implements `IDMOComputationalAssemblyRepInterface`. All its state is in the attributes above.
class ComputationalAssemblyRep final : public SolverRecord<attributes::RepAttributes, DMOExtendedCoreObject>,
                                       private attributes::RepAttributes {
 public:
  ComputationalAssemblyRep(KVXIServiceAccess* access, const ManagerPtr& manager,
                           const DynamicPersistentObject& persistentObject, ConstructOption option);

  bool isBlobValid();
  // Gives an empty pointer when no upstream object is an assembly or computational part
  // representation, so the result needs a test before use.
  ObjectPtr getUpstreamRep();
  void updateReference(const PersistentObject& reference, std::uint64_t number, bool restored);
  // The last parameter is not used by the definition. A caller sees a KVXException_24 raised
  // during the upgrade as a result value, not as an exception.
  KVXResult_24_8 objectUpgrade(const std::string& versionIndex, std::uint32_t localVersion,
                               const PersistentObject& persistentObject, IDMOObjectSequence& objects);
  /// A copy may share the solver database, so there is nothing to do.
  virtual bool updateBlobReferences() { return true; }

  void setDescription(const UnicodeString& description) { kDescription.set(*this, description); }
  UnicodeString getDescription() { return kDescription.get(*this); }
  bool checkDescriptionIsSet() { return kDescription.isSet(*this); }
  void clearValueOfDescription() { kDescription.clear(*this); }

  // The object may be of any type as far as this signature goes; no check is made here that it is
  // an assembly representation.
  void setFullAssemblyRep(const ObjectPtr& representation) { kFullAssemblyRep.set(*this, representation); }
  ObjectPtr getFullAssemblyRep() { return kFullAssemblyRep.get(*this); }
  bool checkFullAssemblyRepIsSet() { return kFullAssemblyRep.isSet(*this); }
  void clearValueOfFullAssemblyRep() { kFullAssemblyRep.clear(*this); }

  /// Raises unless `blob` is one: the record could not be deleted otherwise.
  void setSolverDB(const KVXIService& blob) { kSolverDB.set(*this, PersistentBlob(blob)); }
  // Writes the same attribute as setSolverDB, from a file in place of an existing blob.
  void setSolverDBFromFile(const UnicodeString& file) { kSolverDB.set(*this, file); }
  // Returns the blob, not a text as the data record's method of the same name does. It can be
  // empty, which objectUpgrade tests before using it.
  PersistentBlob getSolverDB() { return kSolverDB.get(*this); }

  // Writes names and objects through the whole descriptor, whose text, offsets and lengths are the
  // very members that the packed accessors below work on.
  void setEntrySolverDBsSeq(const KVXUStringSequence& names, const IDMOObjectSequence& objects) {
    kEntrySolverDBs.set(*this, names, objects);
  }
  void getEntrySolverDBsSeq(KVXUStringSequence& names, IDMOObjectSequence& objects) {
    kEntrySolverDBs.get(*this, names, objects);
  }
  bool checkEntrySolverDBsSeqIsSet() { return kEntrySolverDBs.isSet(*this); }
  void clearValueOfEntrySolverDBsSeq() { kEntrySolverDBs.clear(*this); }

  // Replaces the packed text alone. Offsets and lengths are not recomputed, so a caller that
  // writes this form has to set all three to matching values, or getEntrySolverDBsSeq will work
  // from parts that do not belong together.
  void setEntrySolverDBs(const UnicodeString& text) { kEntrySolverDBsText.set(*this, text); }
  UnicodeString getEntrySolverDBs() { return kEntrySolverDBsText.get(*this); }
  bool checkEntrySolverDBsIsSet() { return kEntrySolverDBsText.isSet(*this); }
  void clearValueOfEntrySolverDBs() { kEntrySolverDBsText.clear(*this); }

  void setEntrySolverDBsOffsets(const Int32Array& offsets) { kEntrySolverDBsOffsets.set(*this, offsets); }
  Int32Array getEntrySolverDBsOffsets() { return kEntrySolverDBsOffsets.get(*this); }
  bool checkEntrySolverDBsOffsetsIsSet() { return kEntrySolverDBsOffsets.isSet(*this); }
  void clearValueOfEntrySolverDBsOffsets() { kEntrySolverDBsOffsets.clear(*this); }
  // Appends to the offsets only; the matching length needs its own call to
  // addEntrySolverDBsLengths.
  void addEntrySolverDBsOffsets(std::int32_t offset) { kEntrySolverDBsOffsets.add(*this, offset); }

  void setEntrySolverDBsLengths(const Int32Array& lengths) { kEntrySolverDBsLengths.set(*this, lengths); }
  Int32Array getEntrySolverDBsLengths() { return kEntrySolverDBsLengths.get(*this); }
  bool checkEntrySolverDBsLengthsIsSet() { return kEntrySolverDBsLengths.isSet(*this); }
  void clearValueOfEntrySolverDBsLengths() { kEntrySolverDBsLengths.clear(*this); }
  void addEntrySolverDBsLengths(std::int32_t length) { kEntrySolverDBsLengths.add(*this, length); }

  // Gives the GUIDs of the entry objects as the integer words they are stored in. cloneFrom passes
  // them as the fourth part, after text, offsets and lengths.
  UInt64Array getEntrySolverDBsModelDirObjGUIDs() { return kEntrySolverDBs.kind.guids.readWords(*this); }

  // Takes the packed text, whereas the data record's method of the same name takes a sequence of
  // names. Offsets and lengths must be set separately to match.
  void setCommunicatorPartNames(const UnicodeString& text) { kCommunicatorPartNames.set(*this, text); }
  UnicodeString getCommunicatorPartNames() { return kCommunicatorPartNames.get(*this); }

  void setCommunicatorPartNamesOffsets(const Int32Array& offsets) { kCommunicatorPartNamesOffsets.set(*this, offsets); }
  Int32Array getCommunicatorPartNamesOffsets() { return kCommunicatorPartNamesOffsets.get(*this); }
  bool checkCommunicatorPartNamesOffsetsIsSet() { return kCommunicatorPartNamesOffsets.isSet(*this); }
  void clearValueOfCommunicatorPartNamesOffsets() { kCommunicatorPartNamesOffsets.clear(*this); }
  // As with the entry solver databases, a name added in packed form needs its offset, its length
  // and the extended text.
  void addCommunicatorPartNamesOffsets(std::int32_t offset) { kCommunicatorPartNamesOffsets.add(*this, offset); }

  void setCommunicatorPartNamesLengths(const Int32Array& lengths) { kCommunicatorPartNamesLengths.set(*this, lengths); }
  Int32Array getCommunicatorPartNamesLengths() { return kCommunicatorPartNamesLengths.get(*this); }
  bool checkCommunicatorPartNamesLengthsIsSet() { return kCommunicatorPartNamesLengths.isSet(*this); }
  void clearValueOfCommunicatorPartNamesLengths() { kCommunicatorPartNamesLengths.clear(*this); }
  void addCommunicatorPartNamesLengths(std::int32_t length) { kCommunicatorPartNamesLengths.add(*this, length); }

  void setLoadEvents(const IDMOLoadEventSequence& events) { kLoadEvents.set(*this, events); }
  IDMOLoadEventSequence getLoadEvents() { return kLoadEvents.get(*this); }
  bool checkLoadEventsIsSet() { return kLoadEvents.isSet(*this); }
  void clearValueOfLoadEvents() { kLoadEvents.clear(*this); }
  // Adds the object only; the GUID list that getLoadEventGUIDs reads is a separate attribute and
  // stays as it was.
  void addLoadEvents(const LoadEventPtr& event) { kLoadEvents.add(*this, event); }

  void setBoundaryEvents(const IDMOBoundaryEventSequence& events) { kBoundaryEvents.set(*this, events); }
  IDMOBoundaryEventSequence getBoundaryEvents() { return kBoundaryEvents.get(*this); }
  bool checkBoundaryEventsIsSet() { return kBoundaryEvents.isSet(*this); }
  void clearValueOfBoundaryEvents() { kBoundaryEvents.clear(*this); }
  void addBoundaryEvents(const BoundaryEventPtr& event) { kBoundaryEvents.add(*this, event); }

  void setGlueReps(const IDMOGlueRepSequence& glues) { kGlueReps.set(*this, glues); }
  IDMOGlueRepSequence getGlueReps() { return kGlueReps.get(*this); }
  bool checkGlueRepsIsSet() { return kGlueReps.isSet(*this); }
  void clearValueOfGlueReps() { kGlueReps.clear(*this); }
  void addGlueReps(const GlueRepPtr& glue) { kGlueReps.add(*this, glue); }

  // This getter and the next two each read one part of the group under flag 20. cloneFrom calls
  // them only if the source reports its load event GUIDs as set, and stores the three results as
  // one EventGroup.
  UInt64Array getLoadEventGUIDs() { return kLoadEventGuids.kind.guids.readWords(*this); }
  UInt64Array getLoadEventSolutionGroupNumbers() { return kLoadEventGuids.kind.solutionGroupNumbers.read(*this); }
  UInt64Array getLoadEventReferenceRegionIndices() { return kLoadEventGuids.kind.referenceRegionIndices.read(*this); }

  // Boundary events follow the same pattern under flag 21, with the parts in the same order.
  UInt64Array getBoundaryEventGUIDs() { return kBoundaryEventGuids.kind.guids.readWords(*this); }
  UInt64Array getBoundaryEventSolutionGroupNumbers() {
    return kBoundaryEventGuids.kind.solutionGroupNumbers.read(*this);
  }
  UInt64Array getBoundaryEventReferenceRegionIndices() {
    return kBoundaryEventGuids.kind.referenceRegionIndices.read(*this);
  }

  // The interface name says "Interaction", but the values come from the GlueRepGUIDs attribute,
  // not from the objects in kGlueReps.
  UInt64Array getInteractionGlueRepGUIDs() { return kGlueRepGUIDs.kind.readWords(*this); }

  UInt64Array getInstanceGUIDs() { return kInstanceGUIDs.kind.readWords(*this); }

  // Adds one name through the whole list, so the caller does not handle offsets or lengths. The
  // three getters below read the packed parts that result.
  void addEntryPartNames(const UnicodeString& name) { kEntryPartNames.add(*this, name); }
  UnicodeString getEntryPartNamesString() { return kEntryPartNames.kind.text.read(*this); }
  Int32Array getEntryPartNamesOffsets() { return kEntryPartNames.kind.offsets.read(*this); }
  Int32Array getEntryPartNamesLengths() { return kEntryPartNames.kind.lengths.read(*this); }

  // The link that isBlobValid follows. cloneFrom does not set it, so filling a data record from
  // this representation does not attach the record to it.
  void setCompData(const ComputationalDataPtr& data) { kCompData.set(*this, data); }
  // The stored reference is a general object pointer and is converted to the data record's type
  // here. isBlobValid tests the result for null even when the attribute is set.
  ComputationalDataPtr getCompData() { return ComputationalDataPtr(kCompData.get(*this)); }
  bool checkCompDataIsSet() { return kCompData.isSet(*this); }
  void clearValueOfCompData() { kCompData.clear(*this); }

  // Words of GUIDs, as in the other readWords getters, and not one number per GUID. The node IDs
  // themselves are in the separate kBoundaryNodeIDs attribute.
  UInt64Array getBoundaryNodeIDInstanceGUIDInts() { return kBoundaryNodeIDInstanceGUIDInts.kind.readWords(*this); }

  UInt64Array getLoadEventTargetGUIDs() { return kLoadEventTargetGUIDs.kind.readWords(*this); }

  UInt64Array getLoadDefinitionGUIDs() { return kLoadDefinitionGUIDs.kind.readWords(*this); }

  // Belongs to the representation alone: the data record has no such attribute, so cloneFrom does
  // not carry it over.
  void setNoData(bool noData) { kNoData.set(*this, noData); }
  bool getNoData() { return kNoData.get(*this); }
  bool checkNoDataIsSet() { return kNoData.isSet(*this); }
  void clearValueOfNoData() { kNoData.clear(*this); }
};

}  // namespace KVX::DMO
