// How the embedded host keeps the objects of a model.
#include <set>

#include "Fixture.h"

namespace KVX::DMO {
namespace {

using MemoryModel = OnHost;

// Each case lists positions in the order they are removed. Removing 1 from A, B, C must leave A,
// C, and a later addition must go to the end, not into the gap.
TEST_F(MemoryModel, ChildrenKeepTheirOrderWhicheverIsRemoved) {
  const PartPtr bolt = part(u"Bolt");
  const struct {
    std::vector<std::size_t> removed;
    Lines left;
  } cases[] = {
      {{0}, {"B", "C", "Added"}}, {{1}, {"A", "C", "Added"}}, {{2}, {"A", "B", "Added"}},
      {{2, 1, 0}, {"Added"}},     {{0, 1, 2}, {"Added"}},
  };
  for (const auto& [removed, left] : cases) {
    const AssemblyPtr frame = assembly(u"Frame");
    std::vector<InstancePtr> placed;
    for (const char16_t* name : {u"A", u"B", u"C"}) placed.push_back(place(frame, bolt, name));
    // The positions index placed, which is never shortened, so 2, 1, 0 and 0, 1, 2 both name the
    // same three instances however far the frame has shrunk.
    for (std::size_t each : removed) frame->removeInstance(placed[each]);
    place(frame, bolt, u"Added");
    EXPECT_THAT(namesOf(top(frame)->getChildInstances()), testing::ElementsAreArray(left));
  }
}

TEST_F(MemoryModel, AFailedMoveOutOfTheTrashBinLeavesTheObjectInItsPlace) {
  const AssemblyPtr frame = assembly(u"Frame");
  const AssemblyRepPtr rep = repOf(frame);
  place(frame, part(u"A"));
  const InstancePtr entered = enter(rep, addMeshedPart(model, u"B", {}));
  place(frame, part(u"C"));
  const InstancePtr trashed = top(frame);
  trashed->setIsInTrashBin(true);

  bool failed = true;
  // Fails the first call of the move, then the second and so on, until a round gets through with
  // no failure. The bound keeps a move that never succeeds from looping for ever; failed is then
  // still true and the check after the loop reports it.
  for (std::uint64_t n = 1; failed && n < 100; ++n) {
    failCall(n);
    // Goes to the core object directly, so a failure comes back as a result to be tested and not
    // as an exception.
    failed = entered->getCoreObject()->setParent(root->getCoreObject(), true).failed();
    // Switches the failure off before the checks, whose own calls would otherwise use it up.
    failCall(0);
    if (!failed) break;
    // B must be found between A and C. A move that took it out and put it back at the end would
    // give A, C, B.
    EXPECT_THAT(namesOf(trashed->getChildInstances()), ElementsAre("A.1", "B.1", "C.1")) << n;
    EXPECT_TRUE(entered->isInTrashBin()) << n;
    // The entry still exists but is not listed while its instance lies below the trashed one. It
    // shows up again after the move that succeeds.
    EXPECT_THAT(rep->getEntries(), IsEmpty()) << n;
  }
  EXPECT_FALSE(failed);
  EXPECT_FALSE(entered->isInTrashBin());
  EXPECT_THAT(instanceNamesOf(rep->getEntries()), ElementsAre("B.1"));
}

// Zero and the empty text each occur beside a set partner as well as together, so that losing one
// of the two cannot hide behind the other.
TEST_F(MemoryModel, AnInstanceKeepsTheValueAndTextItIsGiven) {
  const PersistentAssembly frame(assembly(u"Frame")->getCoreObject());
  const PartPtr bolt = part(u"Bolt");
  const struct {
    std::int32_t value;
    std::string text;
  } cases[] = {{0, ""}, {7, ""}, {0, "washer"}, {-3, "washer"}};
  for (const auto& [value, text] : cases) {
    PersistentInstance created;
    // Asserted, not just expected, because the following lines call through created.
    ASSERT_FALSE(frame->createInstance({u"Bolt", bolt->getCoreObject(), {}, value, text}, created).failed());
    InstanceSpec spec;
    ASSERT_FALSE(created->getSpec(spec).failed());
    EXPECT_EQ(spec.value, value);
    EXPECT_EQ(spec.text, text);
  }
}

TEST_F(MemoryModel, KeepsNoRoomForObjectsLongDeletedAndGivesNoGUIDTwice) {
  const AssemblyPtr frame = assembly(u"Frame");
  const AssemblyRepPtr rep = repOf(frame);
  const MeshedPart bolt = addMeshedPart(model, u"Bolt", {});
  const InstancePtr stays = enter(rep, bolt);
  std::set<GUIDDATA> gone;
  // Enters and removes an instance count times, notes each GUID, and returns how many places the
  // model then keeps.
  const auto enterAndRemove = [&](int count) {
    for (int i = 0; i < count; ++i) {
      const InstancePtr entered = enter(rep, bolt);
      gone.insert(entered->getGUID());
      frame->removeInstance(entered);
    }
    return PersistenceFW::Memory::placesKept(PersistentModel(model->getCoreObject()));
  };

  // The first batch sets the mark whatever its value is. A second batch of the same size must end
  // on the same number, so room does not grow with the objects that come and go.
  const std::uint64_t kept = enterAndRemove(5000);
  EXPECT_EQ(enterAndRemove(5000), kept);
  // A set drops repeats, so two batches of 5000 reach 10000 only if no GUID was given twice.
  EXPECT_EQ(gone.size(), 10000U);
  EXPECT_FALSE(gone.contains(place(frame, bolt.part)->getGUID()));
  EXPECT_TRUE(std::ranges::none_of(gone, [&](const GUIDDATA& guid) { return bool(model->openObjectByGUID(guid)); }));
  EXPECT_EQ(model->openObjectByGUID(stays->getGUID()), stays);
  EXPECT_THAT(instanceNamesOf(rep->getEntries()), ElementsAre("Bolt.1"));
}

TEST(MemoryModelHostSlots, AHostHasOnePlaceForEachKindOfEachModelMadeForIt) {
  namespace Memory = PersistenceFW::Memory;
  // Only the addresses of these two serve, as the identity of a host. That both hold 0 does not
  // matter.
  const int host = 0;
  const int otherHost = 0;
  const PersistentModel first = Memory::createModel(u"First", &host, {}, {});
  const PersistentModel second = Memory::createModel(u"Second", &host, {}, {});
  // Uses EXPECT because the ASSERT macros return without a value and cannot stand in a lambda that
  // returns one.
  const auto rootOf = [](const PersistentModel& model) {
    PersistentAssembly root;
    EXPECT_FALSE(model->getRootAssembly(root).failed());
    return root;
  };
  PersistentAssembly added;
  ASSERT_FALSE(first->createAssembly({.name = u"Added"}, added).failed());
  const auto slotOf = [&](const KVXIService& object) { return Memory::hostSlotOf(*object.get(), &host); };

  // The root and the added assembly share this slot, being of one kind in one model. The model
  // object itself and the second model's root have others.
  void** const assemblies = slotOf(rootOf(first));
  ASSERT_NE(assemblies, nullptr);
  EXPECT_EQ(slotOf(added), assemblies);
  EXPECT_NE(slotOf(first), assemblies);
  EXPECT_NE(slotOf(rootOf(second)), assemblies);
  EXPECT_EQ(Memory::hostSlotOf(*added.get(), &otherHost), nullptr);

  *assemblies = &added;
  // Clearing empties the slot but leaves it in place, so it can still be dereferenced. After
  // closeModel there is no slot and the lookup gives null.
  Memory::clearHostSlots(first);
  EXPECT_EQ(*slotOf(added), nullptr);
  Memory::closeModel(first);
  EXPECT_EQ(slotOf(added), nullptr);
  Memory::closeModel(second);
}

}  // namespace
}  // namespace KVX::DMO
