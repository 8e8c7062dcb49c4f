// What no published interface reaches.
#include <limits>

#include "Fixture.h"
#include "assembly/Instance.h"
#include "assembly/Transformation.h"
#include "assemblyrep/IdManagement.h"
#include "assemblyrep/JudyBitSet.h"
#include "assemblyrep/ParkedEntries.h"
#include "computational/ComputationalAssemblyData.h"
#include "frame/Errors.h"
#include "frame/KVXITelvorServiceAccess.h"

namespace KVX::DMO {
namespace {

constexpr std::uint64_t kLargest = std::numeric_limits<std::uint64_t>::max();

TEST(Errors, PiecesAreJoinedByOneBlankEach) {
  EXPECT_EQ(errorOf([] { throwUserException(u"a", u"b", {}, u"Träger"); }), "a b Träger");
  EXPECT_EQ(errorOf([] { throwUserException({}, u"b"); }), " b");
  EXPECT_EQ(errorOf([] { throwUserException({}); }), "");
}

TEST(Errors, AFailedResultKeepsItsCodeAndText) {
  const auto raise = [] { check({5, "disk full"}); };
  EXPECT_EQ(codeOf(raise), 5);
  EXPECT_EQ(errorOf(raise), "Error 5: disk full");
  EXPECT_THROW(raise(), KVXUserException_24);
}

TEST(KeySets, HoldWideKeysOnceInOrderButNeverTheLargest) {
  constexpr std::uint64_t kWide = (std::uint64_t{1} << 32) + 3;
  JudyBitSet keys;
  EXPECT_TRUE(!keys.contains(0) && keys.begin() == keys.end());
  for (const std::uint64_t key : {kWide, kLargest, std::uint64_t{5}, std::uint64_t{3}, std::uint64_t{0}})
    EXPECT_TRUE(keys.insert(key).second);
  EXPECT_FALSE(keys.insert(5).second);

  std::vector<std::uint64_t> walked;
  for (const std::uint64_t key : keys) walked.push_back(key);
  EXPECT_THAT(walked, ElementsAre(0, 3, 5, kWide));
  EXPECT_EQ(keys.count(), 5U);
  EXPECT_TRUE(keys.contains(kWide) && !keys.contains(kLargest));
}

/// Entries of many instances with one shared representation: most come back, one changes sides twice, and the
/// representation is then deleted. Those that left must not come back with it, nor the one that moved twice twice.
TEST(ParkedEntries, AnObjectTakesTheEntriesThatHoldItOnceInTheOrderTheyWereParked) {
  constexpr std::uint64_t kShared = 1000;
  constexpr std::uint64_t kInstances = 40;
  using Restored = ParkedEntries::Restored;
  ParkedEntries parked;
  for (std::uint64_t instance = 1; instance <= kInstances; ++instance) {
    parked.beginGoing(instance);
    parked.park({{{}, instance}, {{}, kShared}});
  }
  // Every instance but the first five and the last comes back; the shared representation waits for none of them.
  for (std::uint64_t instance = 6; instance < kInstances; ++instance)
    parked.restore(instance, [](const ParkedEntries::Pair&) { return Restored::Done; });
  // The fifth finds the representation away, so its entry waits for it, then back the other way.
  const auto waitsForOther = [](const ParkedEntries::Pair&) { return Restored::WaitsForSecond; };
  parked.restore(5, waitsForOther);
  parked.restore(kShared, waitsForOther);

  std::vector<std::uint64_t> left;
  for (const ParkedEntries::Pair& pair : parked.takeAllOf(kShared)) {
    EXPECT_EQ(pair.second.key, kShared);
    left.push_back(pair.first.key);
  }
  EXPECT_EQ(left, (std::vector<std::uint64_t>{1, 2, 3, 4, 5, kInstances}));
  EXPECT_TRUE(parked.empty());
}

TEST(IdManagementFunctions, TheWalkFindsTheFirstSharedId) {
  const struct {
    KVXUInt64Sequence shifted;
    KVXUInt64Sequence ids;
    std::uint64_t offset;
    Lines lines;
  } cases[]{
      {{}, {1}, 0, {}},
      {{1}, {}, 0, {}},
      {{1, 5}, {6}, 1, {"Node ID conflict detected for ID 5 plus offset 1"}},
      {{1, 3, 5, 7}, {2, 4, 5, 7}, 0, {"Node ID conflict detected for ID 5 plus offset 0"}},
      {{1, 3, 5}, {2, 4, 6}, 0, {"No Node ID conflicts detected"}},
      {{1, 2}, {9}, 0, {"No Node ID conflicts detected"}},
      {{5, 9}, {8}, kLargest, {"Node ID conflict detected for ID 9 plus offset -1"}},
  };
  for (const auto& each : cases)
    EXPECT_EQ(outputOf([&] { IdManagement::checkIdConflict("Node", each.shifted, each.ids, each.offset, 1); }),
              prefixed("IdManagement::checkIdConflict(), ", each.lines));
}

TEST(IdManagementFunctions, CheckOnlyStillShiftsTheRangeButSaysNothing) {
  IdRanges ranges{{1, 100, u"A"}};
  EXPECT_THAT(outputOf([&] { IdManagement::computeIdOffset("Node", ranges, 50, 0, 1, true); }), IsEmpty());
  EXPECT_THAT(ranges[0], testing::FieldsAre(51, 150, u"A", testing::_, 0, 50));
  EXPECT_THROW(IdManagement::computeIdOffset("Node", ranges, 50, 1, 0, false), std::out_of_range);
}

TEST(Transformations, TheInverseTransposesAndAZeroCornerIsNoTranslation) {
  const TransformationMatrix sheared{1, 2, 0, 1, 0, 1, 0, 2, 0, 0, 1, 3, 1, 1, 1, 6};
  EXPECT_EQ(invertTransformation(sheared), (TransformationMatrix{1, 0, 0, -1, 2, 1, 0, -4, 0, 0, 1, -3, 1, 1, 1, 0}));
  EXPECT_FALSE(translates(invertTransformation(sheared)));
}

using TreeHelpers = OnHost;

TEST_F(TreeHelpers, RefuseOrPassOverEmptyArguments) {
  const PersistentInstance display(top(assembly(u"Frame"))->getCoreObject());
  const std::string noParent = "Cannot create Display Instance Tree with a NULL parent of a Display Instance.";
  EXPECT_EQ(errorOf([] { Instance::createDisplayInstanceTree({}, {}, {}); }),
            "Cannot create Display Instance Tree from a NULL Display Instance.");
  EXPECT_EQ(errorOf([] { Instance::createDisplayInstanceTreeFromInstance({}, {}, {}); }),
            "Cannot create Display Instance Tree from a NULL Instance.");
  EXPECT_EQ(errorOf([&] { Instance::createDisplayInstanceTree(display, {}, {}); }), noParent);
  EXPECT_EQ(errorOf([&] { Instance::createDisplayInstanceTreeFromInstance(display, {}, {}); }), noParent);
  EXPECT_EQ(errorOf([] { Instance::isDisplayInstance({}); }), "Cannot check if Display instance for a NULL reference.");
  EXPECT_THAT(Instance::getAllDisplayInstances({}), IsEmpty());
  EXPECT_NO_THROW(Instance::removeDisplayInstanceTree({}));
}

using ServiceAccess = OnHost;

TEST_F(ServiceAccess, AnyTieMakesNewObjectsWithOneReference) {
  auto& tie = componentAccess(&borrow<KVXIServiceAccess>(root));
  const KVXIService entry = tie.getInstanceChangeEntry(7);
  EXPECT_EQ(borrow<IDMOChangeEntryInterface>(entry).getRevisionNumber(), 7U);
  EXPECT_EQ(borrow<KVXIServiceAccess>(entry).compareReferenceCount(1), 0);
  EXPECT_EQ(borrow<KVXIServiceAccess>(entry).getFactoryAccess(), tie.getFactoryAccess());

  const AssemblyPtr hollow(tie.getAssembly({}, {}, ConstructOption::Wrapped));
  EXPECT_THAT(hollow->getChildren(), IsEmpty());
  EXPECT_NO_THROW(hollow->markGlobalNodeId(1));
  const auto& ours = *static_cast<DMOObject*>(borrow<KVXIServiceAccess>(hollow).getImplementationObject());
  EXPECT_EQ(getImplementationObject<DMOObject>(ours, hollow), &ours);
  EXPECT_EQ(getImplementationObject<DMOObject>(ours, part(u"Bolt")), nullptr);
  EXPECT_EQ(getImplementationObject<DMOObject>(ours, {}), nullptr);
}

TEST_F(ServiceAccess, ReachesAnOperationThatNoInterfacePublishes) {
  const ComputationalDataPtr data = dataIn(root);
  data->setSolverDB(TemporaryFile("x").name());
  const auto& ours = *static_cast<DMOObject*>(borrow<KVXIServiceAccess>(root).getImplementationObject());
  EXPECT_TRUE(getImplementationObject<ComputationalAssemblyData>(ours, data)->updateBlobReferences());
  EXPECT_TRUE(!data->checkSolverDBIsSet() && data->getSolverDB().isEmpty());
}

}  // namespace
}  // namespace KVX::DMO
