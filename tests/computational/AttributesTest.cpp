/*
 * Checks the stored form of the two computational classes, using the rows of AttributeTables for
 * what holds for each value and single tests for errors, packing, reopening and failed calls. A
 * StoredState taken after a step shows the flags and attributes that really changed, where the
 * accessors would show only their own value. The cloning tests fill the representation through the
 * same rows, clone it into the data record and compare the two states after translating the
 * attribute names that differ.
 */
#include <set>

#include "AttributeTables.h"

namespace KVX::DMO {
namespace {

struct Attributes : OnHost {
  // The rows share one object, so each has to clear what it wrote; a leftover flag or attribute
  // would make the exact comparison fail in the next row.
  template <class Object>
  static void checkEveryRow(const Object& object, std::size_t attributeCount) {
    // Collects names without duplicates, so the final count notices an attribute that was added to
    // the table or dropped from it, even if each row passes.
    std::set<std::string> all;
    for (const AttributeRow& row : rowsOf(object)) {
      SCOPED_TRACE(row.names[0]);
      row.write();
      EXPECT_TRUE(row.isSet());
      EXPECT_THAT(StoredState(object).flags, ElementsAre(row.flag));
      EXPECT_THAT(StoredState(object).names, testing::UnorderedElementsAreArray(row.names));

      row.clear();
      EXPECT_FALSE(row.isSet());
      EXPECT_THAT(StoredState(object).flags, IsEmpty());
      EXPECT_THAT(StoredState(object).names, IsEmpty());
      all.insert(row.names.begin(), row.names.end());
    }
    EXPECT_EQ(all.size(), attributeCount);
  }

  // Each call passes lists of different lengths and compares the whole message, including its
  // spacing. The object must have nothing stored beforehand, as the last two checks look for an
  // empty state.
  template <class Object>
  static void checkSizeMessages(const Object& object, const std::string& className) {
    const auto headline = [&](const char* setter) {
      return "Error in call to " + className + "::" + setter + ". The sizes of the inputs do not match:";
    };
    const GUIDSequence two{{1, 1}, {2, 2}};
    // Only the list of regions is wrong here, 0 against 2; in the next call it is only the list of
    // group numbers, 1 against 2. So neither check can hide behind the other.
    EXPECT_EQ(errorOf([&] {
                object->setLoadEventGuids(two, {1, 2}, {});
              }),
              headline("setLoadEventGuids") +
                  "\n   Number of guids                  = 2\n   Number of solution group numbers   = 2\n\n   Number "
                  "of reference region indices = 0\n");
    EXPECT_EQ(errorOf([&] {
                object->setBoundaryEventGuids(two, {1}, {1, 2});
              }),
              headline("setBoundaryEventGuids") +
                  "\n   Number of guids                  = 2\n   Number of solution group numbers   = 1\n\n   Number "
                  "of reference region indices = 2\n");
    EXPECT_EQ(errorOf([&] { object->setGroupingObjects(two, {1}); }),
              headline("setGroupingObjects") + "\n   Number of GUIDs      = 2\n   Number of Indices    = 1");
    EXPECT_EQ(errorOf([&] {
                // Five different counts, 2, 1, 3, 0 and 4, show whether each number stands beside
                // its own label.
                object->setSolverSetIDs(two, {1}, {1, 2, 3}, {}, {1, 2, 3, 4});
              }),
              headline("setSolverSetIDs") +
                  "\n   Number of GUIDs                = 2\n   Number of SolutionGroupNumbers = 1\n   Number of types  "
                  "              = 3\n   Number of components           = 0\n   Number of set IDs              = 4\n");
    // A refused call must fail before its first write: neither a flag nor one of the lists may
    // remain.
    EXPECT_THAT(StoredState(object).flags, IsEmpty());
    EXPECT_THAT(StoredState(object).names, IsEmpty());
  }

  ComputationalDataPtr data = dataIn(root);
  ComputationalRepPtr rep = computationalRepIn(root);
};

// The forty-fifth, "SolverDB", is written only by `updateReference`.
TEST_F(Attributes, EachOfTheDataRecordTouchesOnlyItsOwnStorageAndFlag) { checkEveryRow(data, 44); }
// The rows name 52 attributes, but the three parts of EntrySolverDBs occur both singly and in the
// row for the whole list, which leaves 49.
TEST_F(Attributes, EachOfTheRepresentationTouchesOnlyItsOwnStorageAndFlag) { checkEveryRow(rep, 49); }

TEST_F(Attributes, ListsOfDifferentSizesAreRefusedWithTheirCounts) {
  checkSizeMessages(data, "ComputationalAssemblyData");
  checkSizeMessages(rep, "ComputationalAssemblyRep");

  const std::string mismatch = ": The size of the string sequence does not match the size of the object sequence.";
  KVXUStringSequence names;
  // The getters check the sequences they are given to fill as well. No names against one object is
  // refused, so a caller has to pass sequences of equal size, such as two empty ones.
  IDMOObjectSequence notEmpty{root};
  EXPECT_EQ(errorOf([&] { data->setEntrySolverDBs({}, {root}); }),
            "Error in ComputationalAssemblyData::setEntrySolverDBs" + mismatch);
  EXPECT_EQ(errorOf([&] { rep->setEntrySolverDBsSeq({u"a"}, {}); }),
            "Error in ComputationalAssemblyRep::setEntrySolverDBsSeq" + mismatch);
  EXPECT_EQ(errorOf([&] { data->getEntrySolverDBs(names, notEmpty); }),
            "Error in ComputationalAssemblyData::getEntrySolverDBs" + mismatch);
  EXPECT_EQ(errorOf([&] { rep->getEntrySolverDBsSeq(names, notEmpty); }),
            "Error in ComputationalAssemblyRep::getEntrySolverDBsSeq" + mismatch);
}

TEST_F(Attributes, WhatWasNeverWrittenReadsAsEmptyAndAnEmptyValueCountsAsSet) {
  EXPECT_EQ(data->getDesignPartInstanceGUID(), GUIDDATA());
  EXPECT_EQ(data->getSolverDB(), u"");
  EXPECT_TRUE(data->getCopyFlags().isNull());
  // An empty value leaves nothing that a StoredState would list, so only the flag tells it from a
  // value that was never written.
  data->setGroupingObjects({}, {});
  rep->setCompData({});
  EXPECT_TRUE(data->checkGroupingObjectsIsSet() && rep->checkCompDataIsSet());
  EXPECT_FALSE(rep->isBlobValid());
}

TEST_F(Attributes, TextsArePackedByCodeUnitAndCheckedWhenUnpacked) {
  rep->setEntryPartNames({u"ab", u"\U0001D4B3c"});
  rep->addEntryPartNames(u"f");
  EXPECT_EQ(rep->getEntryPartNamesString(), u"ab\U0001D4B3cf");
  // The character beyond the basic plane counts as two units. The texts are 2, 3 and 1 units long
  // and therefore start at 0, 2 and 5.
  EXPECT_THAT(rep->getEntryPartNamesOffsets(), ElementsAre(0, 2, 5));
  EXPECT_THAT(rep->getEntryPartNamesLengths(), ElementsAre(2, 3, 1));

  rep->setEntrySolverDBs(u"abc");
  // Against a text of three units: an offset without a length, a negative offset, a negative
  // length, an end at 1 + 3 = 4, and a sum that would wrap to -2 in 32 bits and so seem to lie
  // before the end.
  for (const auto& [offsets, lengths] : std::vector<std::pair<Int32Array, Int32Array>>{
           {{0}, {}}, {{-1}, {1}}, {{1}, {-1}}, {{1}, {3}}, {{2147483647}, {2147483647}}}) {
    // The single setters take any numbers; the parts are checked against each other only when the
    // list is unpacked.
    rep->setEntrySolverDBsOffsets(offsets);
    rep->setEntrySolverDBsLengths(lengths);
    KVXUStringSequence names;
    GUIDSequence guids;
    EXPECT_THROW(rep->getEntrySolverDBNamesAndGUIDs(names, guids), KVXUserException_24);
  }
}

TEST_F(Attributes, StoredArraysAreTheObjectsOwnAndSurviveReopening) {
  Int32Array given{1, 2, 3};
  data->setCopyFlags(given);
  // Shrinking the array that was passed in, and then the one that was handed out, must leave the
  // stored three numbers as they are.
  given.resize(1, false);
  data->getCopyFlags().resize(0, false);

  // Detaches the current wrapper from the stored object, so that opening makes a new one, which
  // can know the numbers only from storage.
  data->getDynObject()->setProxy({});
  const ComputationalDataPtr reopened =
      host.manager<IDMOComputationalAssemblyDataManagerInterface>()->open(u"Data", root);
  EXPECT_NE(reopened, data);
  EXPECT_TRUE(reopened->checkCopyFlagsIsSet());
  EXPECT_THAT(reopened->getCopyFlags(), ElementsAre(1, 2, 3));

  // Puts a real number where the getter expects an array. It has to report the type instead of
  // returning an empty array.
  data->setAttribute(u"CopyFlags", 1.5);
  EXPECT_THAT(errorOf([&] { data->getCopyFlags(); }), HasSubstr("another type"));
}

TEST_F(Attributes, TheWorkingSetViewFollowsTheModelsLinks) {
  const LoadEventPtr original = addLoad(model, u"Original");
  const LoadEventPtr working = addLoad(model, u"Working");
  addToWorkingSet(working);
  model->getLinks(LinkKind::WorkingSet)->addLink(original, working, LinkKind::WorkingSet);
  data->setLoadDefinitionGUIDs({original->getGUID(), working->getGUID(), root->getGUID()});
  // The original is replaced by its linked counterpart, while an object without a link keeps its
  // own GUID. Position and length are kept, so the same GUID may appear twice.
  EXPECT_THAT(data->getWorkingSetLoadDefinitionGUIDs(),
              ElementsAre(working->getGUID(), working->getGUID(), root->getGUID()));
}

TEST_F(Attributes, AFailedWriteLeavesTheFlagAndAFailedLookupIsTriedAgain) {
  failCall(1);
  EXPECT_THROW(data->setSpcID(7), KVXException_24);
  EXPECT_FALSE(data->checkSpcIDIsSet());
  // The failure is used up by the first attempt, so the same call must now succeed; a remembered
  // failed lookup would break it.
  data->setSpcID(7);
  EXPECT_EQ(data->getSpcID(), 7);
}

struct Cloning : Attributes {
  void SetUp() override {
    // Nothing is cleared between the rows, so the representation ends up with all its flags set,
    // and where rows share an attribute the later one wins.
    for (const AttributeRow& row : rowsOf(rep)) row.write();
  }

  /// What the representation has stored, under the data record's names and without what that does not take.
  auto expectedWithout(Lines skipped) const {
    auto values = StoredState(rep).values;
    // Moves each value to the name the data record uses. The representation must be fully written,
    // since extracting a name that is not there gives no value to move.
    for (const auto& [from, to] : {std::pair("SolverDB", "SolverDBBlob"),
                                   {"EntrySolverDBs", "EntrySolverDBsString"},
                                   {"CommunicatorPartNames", "CommunicatorPartNamesString"}})
      values[to] = values.extract(from).mapped();
    skipped.insert(skipped.end(), {"mDescription", "FullAssemblyRep", "LoadEvents", "BoundaryEvents", "GlueReps",
                                   "CompData", "NoData"});
    // Runs after the renaming, so callers give the data record's names, such as SolverDBBlob.
    for (const std::string& name : skipped) values.erase(name);
    return values;
  }

  static std::vector<int> flagsWithout(const std::set<int>& skipped) {
    std::vector<int> flags;
    for (int flag = 0; flag <= 27; ++flag)
      if (!skipped.contains(flag)) flags.push_back(flag);
    return flags;
  }
};

TEST_F(Cloning, CopiesEverythingThatBothHave) {
  data->cloneFrom(rep);
  EXPECT_EQ(StoredState(data).values, expectedWithout({}));
  // Flags 20 and 26 stay unset because the representation has no row for AssembleProcessRevision
  // or TopoDesignRegionPropertyIDs.
  EXPECT_EQ(StoredState(data).flags, flagsWithout({20, 26}));
}

TEST_F(Cloning, LeavesOutTheSolverDataIfTheModelKeepsNone) {
  model->setKeepsSolverData(false);
  data->cloneFrom(rep);
  EXPECT_EQ(StoredState(data).values,
            expectedWithout({"SolverDBBlob", "Communicators", "CommunicatorPartNamesString",
                             "CommunicatorPartNamesOffsets", "CommunicatorPartNamesLengths"}));
  // Besides those two, flags 2, 4 and 5 are left out: the solver database, the communicators and
  // their part names. The entry databases under flag 3 are still copied.
  EXPECT_EQ(StoredState(data).flags, flagsWithout({2, 4, 5, 20, 26}));
}

TEST_F(Cloning, CopiesEachValueOnlyIfItsOwnFlagIsSet) {
  for (const AttributeRow& row : rowsOf(rep)) {
    const ComputationalDataPtr before = dataIn(root);
    const ComputationalDataPtr after = dataIn(root);
    before->cloneFrom(rep);
    const DynamicPersistentObject stored(rep->getDynObject());
    // Only the flag goes; the value stays stored. A copy that looked at the value instead of the
    // flag would still take it over and be noticed.
    ignore(stored->setAttributeFlag(static_cast<std::uint8_t>(row.flag), false));
    after->cloneFrom(rep);
    ignore(stored->setAttributeFlag(static_cast<std::uint8_t>(row.flag), true));

    // Flags 6, 7, 10 and 11 are offsets and lengths, which follow the flag of their text, 5 or 9.
    // The others in this set belong to values that the data record does not have.
    const bool isCopied = !std::set{0, 1, 6, 7, 10, 11, 12, 13, 14, 30, 37}.contains(row.flag);
    // The sizes are unsigned, so a second record with more flags than the first gives a huge
    // difference and fails as well.
    EXPECT_EQ(StoredState(before).flags.size() - StoredState(after).flags.size(), isCopied ? 1U : 0U) << row.names[0];
  }
}

TEST_F(Cloning, KeepsAnOwnPartNameAndRefusesAnEmptySource) {
  // Cloning fills in a part name only where the record has none, unlike the other values of the
  // representation.
  data->setPartName(u"Own");
  data->cloneFrom(rep);
  EXPECT_EQ(data->getPartName(), u"Own");
  EXPECT_THROW(data->cloneFrom({}), KVXUserException_24);
}

// What the record would share with it goes when the other model is closed.
TEST_F(Cloning, RefusesASourceOfAnotherModel) {
  const ModelPtr other = host.createModel(u"Other");
  const ComputationalRepPtr foreign = computationalRepIn(AssemblyPtr(other->getRootAssembly()));
  // Gives the source both a blob and a plain number, so a refusal that comes only after some
  // values were copied would leave a trace in the record.
  foreign->setSolverDBFromFile(TemporaryFile("x").name());
  foreign->setSpcID(7);
  EXPECT_EQ(errorOf([&] { data->cloneFrom(foreign); }),
            "Cannot clone ComputationalAssemblyData from a ComputationalAssemblyRep of another model.");
  EXPECT_THAT(StoredState(data).flags, IsEmpty());
  EXPECT_THAT(StoredState(data).names, IsEmpty());
}

}  // namespace
}  // namespace KVX::DMO
