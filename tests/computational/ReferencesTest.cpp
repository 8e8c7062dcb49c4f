#include <fstream>

#include "AttributeTables.h"

namespace KVX::DMO {
namespace {

struct References : OnHost {
  static bool exists(const UnicodeString& file) { return std::filesystem::exists(toUtf8(file)); }

  KVXResult_24_8 upgrade(const char* versionIndex, std::uint32_t localVersion, const ObjectPtr& object = {}) const {
    IDMOObjectSequence unused;
    return rep->objectUpgrade(versionIndex, localVersion, object ? object->getCoreObject() : nullptr, unused);
  }

  ComputationalDataPtr data = dataIn(root);
  ComputationalRepPtr rep = computationalRepIn(root);
};

TEST_F(References, TheFullRepresentationLeavesAndReturnsUnlessItWasReplaced) {
  const AssemblyRepPtr first = repOf(root);
  const AssemblyRepPtr second = repOf(root);
  rep->setFullAssemblyRep(first);
  first->setIsInTrashBin(true);
  EXPECT_FALSE(rep->checkFullAssemblyRepIsSet() || rep->getFullAssemblyRep());
  first->setIsInTrashBin(false);
  EXPECT_TRUE(rep->checkFullAssemblyRepIsSet() && rep->getFullAssemblyRep() == first);

  first->setIsInTrashBin(true);
  rep->setFullAssemblyRep(second);
  first->setIsInTrashBin(false);
  erase(first);
  EXPECT_EQ(rep->getFullAssemblyRep(), second);
  root->removeAssemblyRep(second);
  EXPECT_FALSE(rep->checkFullAssemblyRepIsSet());
}

TEST_F(References, TheCommunicatorsFlagGoesWithTheLastOne) {
  const CommunicatorPtr first = addCommunicator(model, u"First");
  const CommunicatorPtr second = addCommunicator(model, u"Second");
  rep->setCommunicators({first, second});
  data->cloneFrom(rep);

  erase(first);
  EXPECT_TRUE(rep->checkCommunicatorsIsSet() && data->checkCommunicatorsIsSet());
  second->setIsInTrashBin(true);
  EXPECT_FALSE(rep->checkCommunicatorsIsSet() || data->checkCommunicatorsIsSet());
  second->setIsInTrashBin(false);
  EXPECT_THAT(rep->getCommunicators(), ElementsAre(second));
  EXPECT_THAT(data->getCommunicators(), ElementsAre(second));
}

TEST_F(References, ARestoreAddsOnlyTheCommunicatorsThatAreMissing) {
  const CommunicatorPtr a = addCommunicator(model, u"a");
  const CommunicatorPtr b = addCommunicator(model, u"b");
  rep->setCommunicators({a});
  data->cloneFrom(rep);
  a->setIsInTrashBin(true);
  rep->setCommunicators({a, b});
  data->setCommunicators({b, a});
  a->setIsInTrashBin(false);
  EXPECT_THAT(rep->getCommunicators(), ElementsAre(a, b));
  EXPECT_THAT(data->getCommunicators(), ElementsAre(b, a));

  // A restore that failed part of the way is made again. Each time, the trash bin takes `a` out of both lists.
  bool failed = true;
  for (std::uint64_t n = 1; failed && n < 100; ++n) {
    a->setIsInTrashBin(true);
    failCall(n);
    failed = errorOf([&] { a->setIsInTrashBin(false); }) != "(no error)";
    failCall(0);
    if (failed) a->setIsInTrashBin(false);
    EXPECT_THAT(rep->getCommunicators(), ElementsAre(b, a)) << n;
    EXPECT_THAT(data->getCommunicators(), ElementsAre(b, a)) << n;
  }
  EXPECT_FALSE(failed);
}

// Its referrers would not be told when the other model is closed.
TEST_F(References, NoRecordRefersToAnObjectOfAnotherModel) {
  const ModelPtr other = host.createModel(u"Other");
  const AssemblyPtr otherRoot(other->getRootAssembly());
  const ComputationalRepPtr foreign = computationalRepIn(otherRoot);
  foreign->setSolverDBFromFile(TemporaryFile("x").name());
  const std::function<void()> writes[]{
      [&] { rep->setSolverDB(foreign->getSolverDB()); },
      [&] { rep->setCompData(dataIn(otherRoot)); },
      [&] { rep->setFullAssemblyRep(repOf(otherRoot)); },
      [&] { rep->setLoadEvents({addLoad(other, u"Load")}); },
      [&] { data->setCommunicators({addCommunicator(other, u"Set")}); },
      [&] { data->addCommunicators(addCommunicator(other, u"Added")); },
  };
  for (const auto& write : writes) {
    EXPECT_THAT(errorOf(write), HasSubstr("An attribute can refer only to a living object of its own model."));
    for (const ObjectPtr& record : {ObjectPtr(rep), ObjectPtr(data)}) {
      EXPECT_THAT(StoredState(record).flags, IsEmpty());
      EXPECT_THAT(StoredState(record).names, IsEmpty());
    }
  }
}

TEST_F(References, EmptyAndDeletedEventsAreLeftOutOfTheList) {
  const LoadEventPtr kept = addLoad(model, u"Kept");
  const LoadEventPtr deleted = addLoad(model, u"Deleted");
  rep->setLoadEvents({{}, deleted, kept});
  erase(deleted);
  EXPECT_THAT(rep->getLoadEvents(), ElementsAre(kept));
}

TEST_F(References, EachNumberAddressesItsOwnAttribute) {
  const PersistentObject target = data->getDynObject();
  rep->updateReference(target, 30, true);
  rep->updateReference(target, 30, true);
  EXPECT_EQ(StoredState(rep).values.at("CompData").second.size(), 1U);
  EXPECT_TRUE(rep->checkCompDataIsSet() && rep->getCompData() == data);
  rep->updateReference(target, 30, false);
  EXPECT_TRUE(StoredState(rep).flags.empty());

  // A solver database stays held while it is away; only the flag follows it, and "SolverDB" records it.
  rep->setSolverDBFromFile(TemporaryFile("x").name());
  data->cloneFrom(rep);
  const PersistentObject blob = rep->getSolverDB();
  data->updateReference(blob, 2, false);
  rep->updateReference(blob, 4, false);
  EXPECT_THAT(StoredState(data).names, ElementsAre("SolverDBBlob"));
  EXPECT_TRUE(StoredState(rep).flags.empty() && StoredState(data).flags.empty());
  EXPECT_EQ(rep->getSolverDB(), blob);
  data->updateReference(blob, 2, true);
  rep->updateReference(blob, 4, true);
  EXPECT_THAT(StoredState(data).names, ElementsAre("SolverDB", "SolverDBBlob"));
  EXPECT_THAT(StoredState(data).flags, ElementsAre(2));
  EXPECT_THAT(StoredState(rep).flags, ElementsAre(4));

  // A notice about an object that neither holds changes nothing.
  data->updateReference(target, 2, false);
  rep->updateReference(target, 4, false);
  EXPECT_TRUE(data->checkSolverDBIsSet() && rep->checkSolverDBIsSet());
  EXPECT_EQ(errorOf([&] { data->updateReference(target, 7, true); }),
            "ComputationalAssemblyData does not have reference to  Data");
  EXPECT_EQ(errorOf([&] { rep->updateReference(target, 5, false); }),
            "ComputationalAssemblyRep does not have reference to  Data");
}

TEST_F(References, TheSolverDatabaseIsACopyThatGoesWithItsLastHolder) {
  const TemporaryFile original("stiffness");
  rep->setSolverDBFromFile(original.name());
  rep->setCompData(data);
  data->cloneFrom(rep);
  const UnicodeString copy = data->getSolverDB();
  std::string content;
  std::ifstream(toUtf8(copy)) >> content;
  EXPECT_EQ(content, "stiffness");
  EXPECT_TRUE(copy.startsWith(model->getModelDirectory()) && rep->isBlobValid());

  erase(rep);
  EXPECT_TRUE(exists(copy) && data->isBlobValid());
  data->cleanupBeforeDelete();
  EXPECT_FALSE(exists(copy) || data->checkSolverDBIsSet());
  EXPECT_TRUE(exists(original.name()));
}

TEST_F(References, AMissingFileOrANameWithANulChangesNothingAndClosingTheModelLeavesNoFiles) {
  const TemporaryFile file("x");
  data->setSolverDB(file.name());
  const UnicodeString copy = data->getSolverDB();
  EXPECT_THAT(errorOf([&] { data->setSolverDB(u"missing.db"); }), HasSubstr("There is no file missing.db"));
  // The system would take the name up to the NUL, which is the file above.
  const UnicodeString withNul = file.name() + UnicodeString(u'\0') + u".other";
  EXPECT_THAT(errorOf([&] { data->setSolverDB(withNul); }), HasSubstr("A file name cannot hold a NUL character."));
  EXPECT_THAT(errorOf([&] { rep->setSolverDBFromFile(withNul); }), HasSubstr("NUL"));
  EXPECT_FALSE(rep->checkSolverDBIsSet());
  EXPECT_THROW(data->setExternalBlobSequenceAttribute(u"Logs", {file.name(), u"missing.db"}), KVXException_24);
  EXPECT_EQ(data->getSolverDB(), copy);

  const UnicodeString directory = model->getModelDirectory();
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(toUtf8(directory)), {}), 1);
  host.closeModel(model);
  EXPECT_FALSE(exists(directory));
}

TEST_F(References, ACopyThatCannotBeHeldIsRemovedAgain) {
  const TemporaryFile file("x");
  const std::filesystem::path directory = toUtf8(model->getModelDirectory());
  const auto held = [&] {
    std::size_t count = 0;
    for (const auto& [name, value] : StoredState(data).values)
      count += std::ranges::count_if(value.second, [](const PersistentObject& each) { return bool(each); });
    return count;
  };
  const std::function<void()> writes[]{
      [&] { data->setSolverDB(file.name()); },
      [&] {
        data->setExternalBlobSequenceAttribute(u"Logs", {file.name(), file.name()});
      },
      [&] { data->addExternalBlobSequenceAttribute(u"Logs", file.name()); },
  };
  for (const auto& write : writes) {
    bool failed = true;
    for (std::uint64_t n = 1; failed && n < 100; ++n) {
      failCall(n);
      failed = errorOf(write) != "(no error)";
      failCall(0);
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory), {}), held()) << n;
    }
    EXPECT_FALSE(failed);
  }
}

TEST_F(References, TheUpstreamRepresentationIsTheFirstOfEitherClass) {
  const AssemblyRepPtr removed = repOf(root);
  const ObjectPtr reduced = addComputationalPartRep(part(u"Motor"));
  EXPECT_FALSE(rep->getUpstreamRep());
  for (const ObjectPtr& each : IDMOObjectSequence{root, removed, reduced, repOf(root)}) each->addDownstreamNode(rep);
  EXPECT_EQ(rep->getUpstreamRep(), removed);
  root->removeAssemblyRep(removed);
  EXPECT_EQ(rep->getUpstreamRep(), reduced);
}

TEST_F(References, AnUpgradeRegistersTheSolverDatabaseOrReportsWhyNot) {
  rep->setDebug(1);
  EXPECT_THAT(outputOf([&] { EXPECT_FALSE(upgrade("12", 430).failed()); }),
              ElementsAre("CompPart::ComputationalAssemblyRep::objectUpgrade() method called with versionIndex = 12, "
                          "localVersion = 430"));
  rep->setDebug(0);

  rep->setSolverDBFromFile(TemporaryFile("x").name());
  EXPECT_FALSE(upgrade("12", 430).failed());
  EXPECT_THAT(host.objectFactory()->getObject(rep->getSolverDB())->getReferencesToMe({}), ElementsAre(rep));

  // Only a stored model can hold anything else.
  EXPECT_EQ(codeOf([&] { rep->setSolverDB(root->getCoreObject()); }), kCastFailed);
  EXPECT_TRUE(rep->getSolverDB());
  const DynamicPersistentObject stored(rep->getDynObject());
  AttributeDescriptor solverDB;
  ignore(stored->getAttributeDescriptor(u"SolverDB", solverDB));
  ignore(stored->setReferences(solverDB, {root->getCoreObject()}, std::nullopt));
  const KVXResult_24_8 result = upgrade("12", 430);
  EXPECT_EQ(result.getCode(), 108);
  EXPECT_THAT(result.getParameters(),
              ElementsAre("CompPart::ComputationalAssemblyRep::objectUpgrade()", HasSubstr("IBlob failed")));
}

TEST_F(References, AfterAnUpgradeTheSharedSolverDatabaseLeavesAndReturnsWithItsFlags) {
  rep->setSolverDBFromFile(TemporaryFile("x").name());
  data->cloneFrom(rep);
  ASSERT_FALSE(upgrade("12", 430).failed());
  const ObjectPtr blob = host.objectFactory()->getObject(rep->getSolverDB());
  const UnicodeString copy = data->getSolverDB();

  blob->setIsInTrashBin(true);
  EXPECT_FALSE(rep->checkSolverDBIsSet() || data->isBlobValid());
  blob->setIsInTrashBin(false);
  EXPECT_TRUE(rep->checkSolverDBIsSet() && data->isBlobValid());

  erase(blob);
  EXPECT_FALSE(rep->checkSolverDBIsSet() || data->checkSolverDBIsSet() || rep->getSolverDB() || exists(copy));
}

TEST_F(References, ANoticeAboutASolverDatabaseThatWasReplacedChangesNothing) {
  const struct {
    const char* replacement;
    std::function<void(References&, const UnicodeString&)> replace;
    bool ofData;
  } cases[]{
      {"another file", [](References& t, const UnicodeString& file) { t.data->setSolverDB(file); }, true},
      {"none", [](References& t, const UnicodeString&) { t.data->clearValueOfSolverDB(); }, true},
      {"another file", [](References& t, const UnicodeString& file) { t.rep->setSolverDBFromFile(file); }, false},
      {"none", [](References& t, const UnicodeString&) { t.rep->clearValueOfSolverDB(); }, false},
  };
  const TemporaryFile first("first");
  const TemporaryFile second("second");
  for (const auto& each : cases) {
    SCOPED_TRACE(std::string(each.ofData ? "data, " : "representation, ") + each.replacement);
    data = dataIn(root);
    rep = computationalRepIn(root);
    rep->setSolverDBFromFile(first.name());
    data->cloneFrom(rep);
    ASSERT_FALSE(upgrade("12", 430).failed());
    // The other of the two still holds the first database.
    const ObjectPtr old = host.objectFactory()->getObject(rep->getSolverDB());
    each.replace(*this, second.name());
    const ObjectPtr record = each.ofData ? ObjectPtr(data) : ObjectPtr(rep);
    const StoredState before(record);

    old->setIsInTrashBin(true);
    EXPECT_EQ(StoredState(record), before);
    old->setIsInTrashBin(false);
    EXPECT_EQ(StoredState(record), before);
    erase(old);
    EXPECT_EQ(StoredState(record), before);
  }
}

TEST_F(References, OneOldVersionDeletesAWorkingSetObject) {
  const struct {
    const char* versionIndex;
    std::uint32_t localVersion;
    bool workingSet;
    std::int32_t simulationType;
    bool deleted;
  } cases[]{{"11.46", 1, true, 0, true},
            {"11.46", 1, true, 2, false},
            {"11.46", 1, false, 0, false},
            {"11.460", 1, true, 0, false},
            {"11.46", 430, true, 0, false}};
  for (const auto& each : cases) {
    rep = computationalRepIn(root);
    rep->setSimulationType(each.simulationType);
    if (each.workingSet) addToWorkingSet(rep);
    const GUIDDATA guid = rep->getGUID();
    EXPECT_FALSE(upgrade(each.versionIndex, each.localVersion).failed());
    EXPECT_FALSE(upgrade(each.versionIndex, each.localVersion, rep).failed());
    EXPECT_EQ(!model->openObjectByGUID(guid), each.deleted);
  }
}

}  // namespace
}  // namespace KVX::DMO
