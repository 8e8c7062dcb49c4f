/*
 * Defines a persistent data record whose fields are static attribute descriptors, each joining a
 * flag number to a kind of stored value. The descriptors belong to the class and hold nothing of a
 * single record: the inline accessors pass `*this` to one, and it reads or writes that record.
 * cloneFrom fills a record from a computational representation of the same model. updateReference
 * takes a changed reference and picks the attribute by comparing the number that comes with it to
 * the flag numbers. The private base lets the methods name the descriptors without qualification.
 */
#pragma once

#include <cstdint>

#include "computational/SolverRecord.h"

namespace KVX::DMO {
namespace attributes {

/// The names and the flag numbers are those of stored models, and must not change.
struct DataAttributes {
  static inline const Attribute<Text> kPartName{Flag{0}, {u"PartName"}};
  static inline const Attribute<Int32> kSpcID{Flag{1}, {u"SpcID"}};
  // Both solver database attributes carry flag 2 on purpose. updateReference compares the incoming
  // number with the flag of kSolverDBReference, then asks the kind of kSolverDB whether it holds
  // the reference, so changing one number alone would break that pairing.
  static inline const Attribute<Blob> kSolverDB{Flag{2}, {u"SolverDBBlob", trackedAs(2)}};
  static inline const Attribute<Reference> kSolverDBReference{Flag{2}, {u"SolverDB"}};
  // One flag covers names and objects together. They are written either as two sequences, through
  // setEntrySolverDBs, or as text, offsets, lengths and GUID words, the form cloneFrom passes.
  static inline const Attribute<EntrySolverDBs> kEntrySolverDBs{Flag{3}, {u"String", u"EntrySolverDBs"}};
  // The number in trackedAs repeats the flag. updateReference recognises communicators by the flag
  // number, so a reference tracked under 4 is only handled while the two agree.
  static inline const Attribute<ObjectList<IDMOCommunicatorInterface>> kCommunicators{Flag{4},
                                                                                      {u"Communicators", trackedAs(4)}};
  // Flag 5 stands for the whole list here, while the representation spends flags 9, 10 and 11 on
  // its text, offsets and lengths.
  static inline const Attribute<StringList> kCommunicatorPartNames{Flag{5}, StringList(u"CommunicatorPartNames")};
  static inline const Attribute<Int32> kSimulationType{Flag{6}, {u"SimulationType"}};
  static inline const Attribute<Switch> kAutoSPC{Flag{7}, {u"AutoSPC"}};
  static inline const Attribute<Float> kLowFreq{Flag{8}, {u"LowFreq"}};
  static inline const Attribute<Float> kHighFreq{Flag{9}, {u"HighFreq"}};
  static inline const Attribute<Int32> kNumModes{Flag{10}, {u"NumModes"}};
  // One flag covers three parallel parts: GUIDs, solution group numbers and reference region
  // indices, set together by cloneFrom in that order.
  static inline const Attribute<EventGroup> kLoadEventGuids{Flag{11}, EventGroup(u"LoadEvent")};
  static inline const Attribute<EventGroup> kBoundaryEventGuids{Flag{12}, EventGroup(u"BoundaryEvent")};
  static inline const Attribute<GuidList> kGlueRepGUIDs{Flag{13}, {u"GlueRepGUIDs"}};
  static inline const Attribute<Real64List> kLoadScaleFactors{Flag{14}, {u"LoadScaleFactors"}};
  static inline const Attribute<GuidList> kInstanceGUIDs{Flag{15}, {u"InstanceGUIDs"}};
  static inline const Attribute<StringList> kEntryPartNames{Flag{16}, StringList(u"EntryPartNames")};
  static inline const Attribute<Int32List> kCopyFlags{Flag{17}, {u"CopyFlags"}};
  static inline const Attribute<Int64List> kBoundaryNodeIDs{Flag{18}, {u"BoundaryNodeIDs"}};
  static inline const Attribute<GuidList> kBoundaryNodeIDInstanceGUIDInts{Flag{19},
                                                                          {u"BoundaryNodeIDInstanceGUIDInts"}};
  static inline const Attribute<UInt64> kAssembleProcessRevision{Flag{20}, {u"AssembleProcessRevision"}};
  static inline const Attribute<Switch> kReduced{Flag{21}, {u"Reduced"}};
  static inline const Attribute<GuidList> kLoadEventTargetGUIDs{Flag{22}, {u"LoadEventTargetGUIDs"}};
  // No stored names are given here; the empty initializer leaves them to the kind. The same holds
  // for kGroupingObjects.
  static inline const Attribute<SolverSetIds> kSolverSetIDs{Flag{23}, {}};
  static inline const Attribute<GuidList> kLoadDefinitionGUIDs{Flag{24}, {u"LoadDefinitionGUIDs"}};
  static inline const Attribute<GroupingObjects> kGroupingObjects{Flag{25}, {}};
  static inline const Attribute<Int64List> kTopoDesignRegionPropertyIDs{Flag{26}, {u"TopoDesignRegionPropertyIDs"}};
  static inline const Attribute<SingleGuid> kDesignPartInstanceGUID{Flag{27}, {u"DesignPartInstanceGUID"}};
};

}  // namespace attributes

/// Implements `IDMOComputationalAssemblyDataInterface`. All its state is in the attributes above.
class ComputationalAssemblyData final : public SolverRecord<attributes::DataAttributes, DMODynamicObject>,
                                        private attributes::DataAttributes {
 public:
  ComputationalAssemblyData(KVXIServiceAccess* access, const ManagerPtr& manager,
                            const DynamicPersistentObject& persistentObject, ConstructOption option);

  UnicodeString getSolverDB();
  bool isBlobValid();
  void cloneFrom(const ComputationalRepPtr& source);
  void updateReference(const PersistentObject& reference, std::uint64_t number, bool restored);
  /// Lets go of the solver database. No interface publishes this.
  virtual bool updateBlobReferences();

  // Takes a file, whereas getSolverDB answers with the text4 of the stored blob's description, so
  // reading back does not simply return this argument.
  void setSolverDB(const UnicodeString& file) { kSolverDB.set(*this, file); }

  void setEntrySolverDBs(const KVXUStringSequence& names, const IDMOObjectSequence& objects) {
    kEntrySolverDBs.set(*this, names, objects);
  }
  void getEntrySolverDBs(KVXUStringSequence& names, IDMOObjectSequence& objects) {
    kEntrySolverDBs.get(*this, names, objects);
  }
  bool checkEntrySolverDBsIsSet() { return kEntrySolverDBs.isSet(*this); }
  void clearValueOfEntrySolverDBs() { kEntrySolverDBs.clear(*this); }

  void setCommunicatorPartNames(const KVXUStringSequence& names) { kCommunicatorPartNames.set(*this, names); }
  KVXUStringSequence getCommunicatorPartNames() { return kCommunicatorPartNames.get(*this); }
  void addCommunicatorPartNames(const UnicodeString& name) { kCommunicatorPartNames.add(*this, name); }

  // cloneFrom touches neither this value nor TopoDesignRegionPropertyIDs, so both keep what the
  // record held before cloning.
  void setAssembleProcessRevision(std::uint64_t revision) { kAssembleProcessRevision.set(*this, revision); }
  std::uint64_t getAssembleProcessRevision() { return kAssembleProcessRevision.get(*this); }
  bool checkAssembleProcessRevisionIsSet() { return kAssembleProcessRevision.isSet(*this); }
  void clearValueOfAssembleProcessRevision() { kAssembleProcessRevision.clear(*this); }

  void setTopoDesignRegionPropertyIDs(const Int64Array& ids) { kTopoDesignRegionPropertyIDs.set(*this, ids); }
  Int64Array getTopoDesignRegionPropertyIDs() { return kTopoDesignRegionPropertyIDs.get(*this); }
  bool checkTopoDesignRegionPropertyIDsIsSet() { return kTopoDesignRegionPropertyIDs.isSet(*this); }
  void clearValueOfTopoDesignRegionPropertyIDs() { kTopoDesignRegionPropertyIDs.clear(*this); }
  void addTopoDesignRegionPropertyIDs(std::int64_t id) { kTopoDesignRegionPropertyIDs.add(*this, id); }
};

}  // namespace KVX::DMO
