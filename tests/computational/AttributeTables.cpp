/*
 * Builds a table of rows for an object of either computational class, each joining a flag and its
 * stored attribute names to closures that write and check, query and clear one value. The macros
 * paste a value's name into the accessor calls, and the check helpers write through the member
 * pointers they are given and compare what is read back. Because the arguments are pasted into the
 * closure, most fresh values and helper objects are made when a row is written, not when the table
 * is built. StoredState reads the same object below its accessors, so that a test can compare a
 * row's claims with what was really stored.
 */
#include "AttributeTables.h"

namespace KVX::DMO {
namespace {

/// Never gives the same value twice, so that two attributes cannot stand in for each other unnoticed.
std::int32_t fresh() {
  // Shared by all callers in the process and starting at 1, so zero never comes out. StoredState
  // would take a stored zero for an empty attribute.
  static std::int32_t last = 0;
  return ++last;
}

// Lies above the largest signed 64-bit number, so a value forced through a signed or narrower type
// does not go unnoticed.
std::uint64_t freshWord() { return (std::uint64_t{1} << 63) + static_cast<std::uint64_t>(fresh()); }
// Needs more than 32 bits: the first could be 1099511627777, which would be cut to 1.
std::int64_t freshId() { return (std::int64_t{1} << 40) + fresh(); }
// The half is exact in binary, so equality can be tested, and it is lost if the value passes
// through an integer.
double freshReal() { return fresh() + 0.5; }
// The leading character takes two UTF-16 code units, so lengths counted in characters instead of
// code units come out wrong.
UnicodeString freshText() { return u"\U0001D4B3 " + fromUtf8(std::to_string(fresh())); }
GUIDDATA freshGuid() { return {freshWord(), freshWord()}; }
UInt64Array freshWords() { return {freshWord(), freshWord()}; }

// Takes the accessors as member pointers. Their types are deduced, so a second overload of a
// setter or getter in the interface would make the call ambiguous.
template <class Object, class Set, class Get, class Value>
void checkValue(const Object& object, Set set, Get get, const Value& value) {
  (*object.*set)(value);
  EXPECT_EQ((*object.*get)(), value);
}

// Sets a list of one and appends the second element, so an add that replaces the list, or a set
// that appends to an old one, does not pass.
template <class Object, class Set, class Get, class Add, class Element>
void checkList(const Object& object, Set set, Get get, Add add, const Element& first, const Element& second) {
  (*object.*set)({first});
  (*object.*add)(second);
  EXPECT_THAT((*object.*get)(), ElementsAre(first, second));
}

// Writes the first event with its region through the setter and the second through add, which
// takes no region.
template <class Object, class Set, class Get, class Add, class WorkingSet>
void checkEvents(const Object& object, Set set, Get get, Add add, WorkingSet workingSet) {
  const GUIDSequence events{freshGuid(), freshGuid()};
  const UInt64Array numbers = freshWords();
  const std::uint64_t region = freshWord();
  (*object.*set)({events[0]}, {numbers[0]}, {region});
  (*object.*add)(events[1], numbers[1]);

  GUIDSequence guids;
  UInt64Array groups, regions;
  (*object.*get)(guids, groups, regions);
  // The three lists stay equally long: the region that add does not receive is read back as 0,
  // giving {region, 0}.
  EXPECT_EQ(std::tie(guids, groups, regions), std::tuple(events, numbers, UInt64Array{region, 0}));
  // The fresh GUIDs belong to no linked object, so the working set view has nothing to replace and
  // must return them unchanged.
  EXPECT_EQ((*object.*workingSet)(), events);
}

// The four number lists hold different values, so two lists swapped between storing and reading
// are noticed.
template <class Object>
void checkSolverSets(const Object& object) {
  const GUIDSequence events{freshGuid(), freshGuid()};
  const std::array lists{freshWords(), freshWords(), freshWords(), freshWords()};
  object->setSolverSetIDs(events, lists[0], lists[1], lists[2], lists[3]);
  GUIDSequence guids;
  std::array<UInt64Array, 4> read;
  object->getSolverSetIDs(guids, read[0], read[1], read[2], read[3]);
  EXPECT_EQ(std::tie(guids, read), std::tie(events, lists));
}

// The GUIDs and indices are stored as two lists that must stay in step: {4} is set, 5 is appended,
// and {4, 5} is read.
template <class Object>
void checkGrouping(const Object& object) {
  const GUIDSequence objects{freshGuid(), freshGuid()};
  object->setGroupingObjects({objects[0]}, {4});
  object->addGroupingObjects(objects[1], 5);
  GUIDSequence guids;
  UInt64Array indices;
  object->getGroupingObjects(guids, indices);
  EXPECT_EQ(std::tie(guids, indices), std::tuple(objects, UInt64Array{4, 5}));
}

template <class Object, class Set, class Get>
void checkEntryDatabases(const Object& object, Set set, Get get) {
  // The entry in the middle has neither a name nor an owner and must keep its position, or the
  // third name would be paired with the wrong owner.
  const KVXUStringSequence given{freshText(), {}, freshText()};
  const IDMOObjectSequence owners{object, {}, object->getModel()};
  (*object.*set)(given, owners);
  KVXUStringSequence names;
  IDMOObjectSequence objects;
  GUIDSequence guids;
  (*object.*get)(names, objects);
  EXPECT_EQ(std::tie(names, objects), std::tie(given, owners));
  object->getEntrySolverDBNamesAndGUIDs(names, guids);
  // The second reading gives GUIDs instead of objects; an entry without an owner gives the default
  // GUID.
  EXPECT_THAT(guids, ElementsAre(object->getGUID(), GUIDDATA(), owners[2]->getGUID()));
}

// A list of texts is kept as one joined text with an offset and a length for each, so it takes
// three attributes.
Lines stringList(const std::string& base) { return {base + "String", base + "Offsets", base + "Lengths"}; }
Lines eventGroup(const std::string& base) {
  return {base + "GUIDs", base + "SolutionGroupNumbers", base + "ReferenceRegionIndices"};
}
const Lines kSolverSets{"SolverSetIDsEventGUIDs", "SolverSetIDsSolutionGroupNumbers", "SolverSetIDsTypes",
                        "SolverSetIDsComponents", "SolverSetIDsValues"};
const Lines kGrouping{"GroupingObjectGUIDs", "GroupingObjectIndices"};

// Zero, false and the empty text count as empty too, so the rows write true and non-zero values,
// which are sure to show up in a StoredState.
template <class Value>
bool isEmptyValue(const Value& value) {
  return value == Value();
}

}  // namespace

StoredState::StoredState(const ObjectPtr& object) {
  const DynamicPersistentObject stored(object->getDynObject());
  // Asks for each value that fits into the eight bits of a flag. The counter is an int because an
  // eight-bit one would never reach 256 and the loop would not end.
  for (int flag = 0; flag < 256; ++flag) {
    // Starts as false in each round, since the status of the query is ignored and a failed one
    // must not inherit the previous answer.
    bool set = false;
    ignore(stored->getAttributeFlag(static_cast<std::uint8_t>(flag), set));
    if (set) flags.push_back(flag);
  }
  KVXUStringSequence all;
  ignore(stored->getAttributeNames(all));
  for (const UnicodeString& name : all) {
    AttributeDescriptor descriptor;
    KVXAny_24_8 value;
    IPersistentObjectSequence targets;
    ignore(stored->getAttributeDescriptor(name, descriptor));
    ignore(stored->getValue(descriptor, value));
    ignore(stored->getReferences(descriptor, targets));
    // An attribute that holds references is kept even if its plain value is empty; it is left out
    // only if both are.
    if (targets.empty() && std::visit([](const auto& each) { return isEmptyValue(each); }, value)) continue;
    names.push_back(toUtf8(name));
    values[names.back()] = {value, targets};
  }
}

// Expects `object` in scope and copies it into the closures, so the rows can outlive the argument
// of rowsOf. The statements come last because only they may contain free commas: the preprocessor
// splits at a comma inside braces, so a list of several names has to be passed as a variable or a
// function call.
#define ROW(flag, Name, names, ...)                                                  \
  AttributeRow {                                                                     \
    flag, names, [=] { __VA_ARGS__; }, [=] { return object->check##Name##IsSet(); }, \
        [=] { object->clearValueOf##Name(); }                                        \
  }
#define VALUE(flag, Name, stored, ...) \
  ROW(flag, Name, Lines{stored}, checkValue(object, &I::set##Name, &I::get##Name, __VA_ARGS__))
// `element` is pasted twice and so evaluated twice: freshText() yields two different texts, and
// addCommunicator() adds two communicators.
#define LIST(flag, Name, names, element) \
  ROW(flag, Name, names, checkList(object, &I::set##Name, &I::get##Name, &I::add##Name, element, element))
// The getter here ends in Seq, unlike in LIST. Further statements run in the same closure after
// the list was written, which is how the working set check sees its values.
#define GUIDS(flag, Name, stored, ...)                                                               \
  ROW(flag, Name, Lines{stored},                                                                     \
      checkList(object, &I::set##Name, &I::get##Name##Seq, &I::add##Name, freshGuid(), freshGuid()); \
      __VA_ARGS__)
#define WITH_WORKING_SET(Name) EXPECT_EQ(object->getWorkingSet##Name(), object->get##Name##Seq())
// From LoadEvent this makes setLoadEventGuids and clearValueOfLoadEventGuids, but
// getWorkingSetLoadEventGUIDs, and the attribute names LoadEventGUIDs,
// LoadEventSolutionGroupNumbers and LoadEventReferenceRegionIndices.
#define EVENTS(flag, Name)                                                                  \
  ROW(flag, Name##Guids, eventGroup(#Name),                                                 \
      checkEvents(object, &I::set##Name##Guids, &I::get##Name##Guids, &I::add##Name##Guids, \
                  &I::getWorkingSet##Name##GUIDs))

// The flags run from 0 to 27 without a gap, one for each row, and the tests for cloning count on
// that. The temporary file in the SolverDB row lives only until the setter returns, so the blob
// check after it cannot lean on the file object.
std::vector<AttributeRow> rowsOf(const ComputationalDataPtr& object) {
  using I = IDMOComputationalAssemblyDataInterface;
  const ModelPtr model = object->getModel();
  const Lines entryDatabases{"EntrySolverDBsString", "EntrySolverDBsOffsets", "EntrySolverDBsLengths",
                             "EntrySolverDBsModelDirObjGUIDs"};
  return {
    VALUE(0, PartName, "PartName", freshText()), VALUE(1, SpcID, "SpcID", fresh()),
        ROW(2, SolverDB, Lines{"SolverDBBlob"}, object->setSolverDB(TemporaryFile("x").name());
            EXPECT_TRUE(object->isBlobValid())),
        ROW(3, EntrySolverDBs, entryDatabases,
            checkEntryDatabases(object, &I::setEntrySolverDBs, &I::getEntrySolverDBs)),
        LIST(4, Communicators, Lines{"Communicators"}, addCommunicator(model, freshText())),
        LIST(5, CommunicatorPartNames, stringList("CommunicatorPartNames"), freshText()),
        VALUE(6, SimulationType, "SimulationType", fresh()), VALUE(7, AutoSPC, "AutoSPC", true),
        VALUE(8, ReduceLowFreq, "LowFreq", FloatValue{1, freshReal()}),
        VALUE(9, ReduceHighFreq, "HighFreq", FloatValue{2, freshReal()}),
        VALUE(10, ReduceNumModes, "NumModes", fresh()), EVENTS(11, LoadEvent), EVENTS(12, BoundaryEvent),
        GUIDS(13, InteractionGlueRepGUIDs, "GlueRepGUIDs", WITH_WORKING_SET(InteractionGlueRepGUIDs)),
        LIST(14, LoadScaleFactors, Lines{"LoadScaleFactors"}, freshReal()), GUIDS(15, InstanceGUIDs, "InstanceGUIDs"),
        ROW(16, EntryPartNames, stringList("EntryPartNames"),
            checkValue(object, &I::setEntryPartNames, &I::getEntryPartNames,
                       KVXUStringSequence{freshText(), freshText()})),
        LIST(17, CopyFlags, Lines{"CopyFlags"}, fresh()),
        LIST(18, BoundaryNodeIDs, Lines{"BoundaryNodeIDs"}, freshId()),
        GUIDS(19, BoundaryNodeIDInstanceGUIDInts, "BoundaryNodeIDInstanceGUIDInts"),
        VALUE(20, AssembleProcessRevision, "AssembleProcessRevision", freshWord()), VALUE(21, Reduced, "Reduced", true),
        GUIDS(22, LoadEventTargetGUIDs, "LoadEventTargetGUIDs"),
        ROW(23, SolverSetIDs, kSolverSets, checkSolverSets(object)),
        GUIDS(24, LoadDefinitionGUIDs, "LoadDefinitionGUIDs", WITH_WORKING_SET(LoadDefinitionGUIDs)),
        ROW(25, GroupingObjects, kGrouping, checkGrouping(object)),
        LIST(26, TopoDesignRegionPropertyIDs, Lines{"TopoDesignRegionPropertyIDs"}, freshId()),
        VALUE(27, DesignPartInstanceGUID, "DesignPartInstanceGUID", freshGuid()),
  };
}

// Two rows share flag 5: the joined text alone, and the whole list, which also covers the
// attributes that flags 6 and 7 stand for when they are written singly. The list comes after the
// single parts, so writing all rows in turn leaves text, offsets and lengths that fit together.
// Flags 27 to 29 have no row.
std::vector<AttributeRow> rowsOf(const ComputationalRepPtr& object) {
  using I = IDMOComputationalAssemblyRepInterface;
  const ModelPtr model = object->getModel();
  // Some values are references and need a real object of the right class. Called inside a row,
  // this makes one at each write, under the root assembly of the same model.
  const auto create = [=](const UnicodeString& className) {
    return model->getManager()->getObjectFactory()->createObject(className, {}, model->getRootAssembly());
  };
  // The joined text is stored under the plain name here, while the data record adds String to it.
  // The cloning tests translate between the two.
  const Lines entryDatabases{"EntrySolverDBs", "EntrySolverDBsOffsets", "EntrySolverDBsLengths",
                             "EntrySolverDBsModelDirObjGUIDs"};
  return {
    VALUE(0, Description, "mDescription", freshText()),
        VALUE(1, FullAssemblyRep, "FullAssemblyRep", create(ClassName::kAssemblyRep)),
        VALUE(2, PartName, "PartName", freshText()), VALUE(3, SpcID, "SpcID", fresh()),
        ROW(4, SolverDB, Lines{"SolverDB"}, object->setSolverDBFromFile(TemporaryFile("x").name());
            object->setSolverDB(object->getSolverDB()); EXPECT_TRUE(object->getSolverDB())),
        VALUE(5, EntrySolverDBs, "EntrySolverDBs", freshText()),
        LIST(6, EntrySolverDBsOffsets, Lines{"EntrySolverDBsOffsets"}, fresh()),
        LIST(7, EntrySolverDBsLengths, Lines{"EntrySolverDBsLengths"}, fresh()),
        ROW(5, EntrySolverDBsSeq, entryDatabases,
            checkEntryDatabases(object, &I::setEntrySolverDBsSeq, &I::getEntrySolverDBsSeq)),
        LIST(8, Communicators, Lines{"Communicators"}, addCommunicator(model, freshText())),
        VALUE(9, CommunicatorPartNames, "CommunicatorPartNames", freshText()),
        LIST(10, CommunicatorPartNamesOffsets, Lines{"CommunicatorPartNamesOffsets"}, fresh()),
        LIST(11, CommunicatorPartNamesLengths, Lines{"CommunicatorPartNamesLengths"}, fresh()),
        LIST(12, LoadEvents, Lines{"LoadEvents"}, addLoad(model, freshText())),
        LIST(13, BoundaryEvents, Lines{"BoundaryEvents"}, addConstraint(model, freshText())),
        LIST(14, GlueReps, Lines{"GlueReps"}, GlueRepPtr(create(ClassName::kGlueRep))),
        VALUE(15, SimulationType, "SimulationType", fresh()), VALUE(16, AutoSPC, "AutoSPC", true),
        VALUE(17, ReduceLowFreq, "LowFreq", FloatValue{1, freshReal()}),
        VALUE(18, ReduceHighFreq, "HighFreq", FloatValue{2, freshReal()}),
        VALUE(19, ReduceNumModes, "NumModes", fresh()), EVENTS(20, LoadEvent), EVENTS(21, BoundaryEvent),
        GUIDS(22, InteractionGlueRepGUIDs, "GlueRepGUIDs", WITH_WORKING_SET(InteractionGlueRepGUIDs)),
        LIST(23, LoadScaleFactors, Lines{"LoadScaleFactors"}, freshReal()), GUIDS(24, InstanceGUIDs, "InstanceGUIDs"),
        LIST(25, EntryPartNames, stringList("EntryPartNames"), freshText()),
        LIST(26, CopyFlags, Lines{"CopyFlags"}, fresh()),
        VALUE(30, CompData, "CompData", ComputationalDataPtr(create(ClassName::kComputationalAssemblyData))),
        LIST(31, BoundaryNodeIDs, Lines{"BoundaryNodeIDs"}, freshId()),
        GUIDS(32, BoundaryNodeIDInstanceGUIDInts, "BoundaryNodeIDInstanceGUIDInts"),
        VALUE(33, Reduced, "Reduced", true), GUIDS(34, LoadEventTargetGUIDs, "LoadEventTargetGUIDs"),
        ROW(35, SolverSetIDs, kSolverSets, checkSolverSets(object)),
        GUIDS(36, LoadDefinitionGUIDs, "LoadDefinitionGUIDs", WITH_WORKING_SET(LoadDefinitionGUIDs)),
        VALUE(37, NoData, "NoData", true), ROW(38, GroupingObjects, kGrouping, checkGrouping(object)),
        VALUE(39, DesignPartInstanceGUID, "DesignPartInstanceGUID", freshGuid()),
  };
}

}  // namespace KVX::DMO
