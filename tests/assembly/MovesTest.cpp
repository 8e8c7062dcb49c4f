/*
 * Checks moving and copying instances between assemblies, what these calls return and what they
 * record. `Frames` builds one tree in which the bracket and the hinge each stand in two places, so
 * moving the clamp from one to the other has to leave two places and arrive in two. The tests act
 * on a display instance, then compare the tree, the change entries and the names of the objects
 * that became stale. A plain move leaves one entry on the moved instance; bulk moves also write to
 * the parents and leaves around it and mark them as stale.
 */
#include "Fixture.h"

namespace KVX::DMO {
namespace {

/// Frame.1(Left(Clamp.1(Bolt.1 Nut.1)) Right(Clamp.1(Bolt.1 Nut.1))) Door.1(Hinge.1) Spare
/// Left and Right show the bracket; Hinge.1 and Spare show the hinge.
struct Frames : Workbench {
  // Starts from the instances that new assemblies have in the root and takes away the bracket's
  // own, so that Left and Right are its only places and come in this order. Tests rely on Left
  // being the first.
  Frames() {
    place(clampAssembly, part(u"Bolt"));
    place(clampAssembly, part(u"Nut"));
    nest(bracket, clampAssembly);
    left = place(frame, bracket, u"Left");
    right = place(frame, bracket, u"Right");
    root->removeInstance(top(bracket));
    clamp = left->getChildInstances().at(0);
    hinge = nest(door, hingeAssembly);
    spare = root->createInstance(u"Spare", hingeAssembly, {}, root);
    // Clears what building the tree has recorded, so that `changes` lists only what a test itself
    // causes.
    for (const ObjectPtr& object : root->getContainedObjects()) object->clearChanges(0, ~0ULL);
  }

  /// Each change entry in the tree as "owner: type old-parent new-parent child", with "-" for a GUID that is not set.
  Lines changes() const {
    Lines lines;
    for (const ObjectPtr& object : root->getContainedObjects()) {
      for (const ChangeEntryPtr& each : object->getChanges(0, ~0ULL)) {
        const auto entry = requiredCast<IDMOInstanceChangeEntryInterface>(each);
        std::string line =
            toUtf8(object->getName()) + ": " + std::to_string(static_cast<int>(entry->getInstanceChangeType()));
        for (const GUIDDATA& guid : {entry->getOldParent(), entry->getNewParent(), entry->getChild()})
          line.append(" ").append(guid == GUIDDATA() ? "-" : toUtf8(model->openObjectByGUID(guid)->getName()));
        lines.push_back(line);
      }
    }
    return lines;
  }

  Lines stale() const {
    IDMOObjectSequence objects;
    // Looks through the model rather than the root, since the part named Dependent, which has no
    // place in the tree, must be found too.
    for (const ObjectPtr& object : model->getContainedObjects())
      if (object->getState() == DMOObjectState::Stale) objects.push_back(object);
    return namesOf(objects);
  }

  // These are created before the constructor's body runs, in this order, and so decide the order
  // of Frame.1 and Door.1 in the root.
  AssemblyPtr frame = assembly(u"Frame");
  AssemblyPtr door = assembly(u"Door");
  AssemblyPtr bracket = assembly(u"Bracket");
  AssemblyPtr clampAssembly = assembly(u"Clamp");
  AssemblyPtr hingeAssembly = assembly(u"Hinge");
  InstancePtr left, right, clamp, hinge, spare;
};

struct Moves : testing::Test, Frames {};

TEST_F(Moves, AMoveLeavesEveryOldPlaceAndArrivesInEveryNewOne) {
  const IDMOInstanceSequence result = clamp->moveToEx(hinge);

  EXPECT_EQ(treeOf(root), "Frame.1(Left Right) Door.1(Hinge.1(Clamp.1(Bolt.1 Nut.1))) Spare(Clamp.1(Bolt.1 Nut.1))");
  // The moved display instance stays the same object and heads the result; another one is made for
  // the second place, Spare.
  EXPECT_THAT(result, ElementsAre(clamp, spare->getChildInstances().at(0)));
  EXPECT_THAT(changes(), ElementsAre("Clamp.1: 0 Left Hinge.1 -"));
  EXPECT_THAT(stale(), IsEmpty());

  const auto entry = requiredCast<IDMOInstanceChangeEntryInterface>(clamp->getChanges(0, ~0ULL).at(0));
  EXPECT_EQ(entry->getObjectType(), u"Assembly::Instance");
  EXPECT_EQ(entry->getRevisionNumber(), clamp->getCurrentRevision());
}

// The new places mirror the instance's first display instance in the old assembly, whichever display instance moves.
TEST(MoveMirrors, TakeTheirNameFromTheFirstPlaceInTheOldAssembly) {
  const std::pair<const char*, void (*)(const InstancePtr&, const InstancePtr&)> moves[]{
      {"moveTo", [](const InstancePtr& moved, const InstancePtr& to) { moved->moveTo(to); }},
      {"bulkMoveTo", [](const InstancePtr& moved, const InstancePtr& to) { moved->bulkMoveTo(to); }},
      {"bulkMoveInstancesToMe",
       [](const InstancePtr& moved, const InstancePtr& to) { static_cast<void>(to->bulkMoveInstancesToMe({moved})); }},
  };
  for (const auto& [name, move] : moves) {
    const Frames frames;
    frames.clamp->setName(u"First");
    frames.right->getChildInstances().at(0)->setName(u"Moved");
    move(frames.right->getChildInstances().at(0), frames.hinge);
    // The display instance from Right goes to Hinge.1 and keeps its name, Moved. Spare needs a new
    // one, which takes its name from the one in Left, First.
    EXPECT_EQ(treeOf(frames.root),
              "Frame.1(Left Right) Door.1(Hinge.1(Moved(Bolt.1 Nut.1))) Spare(First(Bolt.1 Nut.1))")
        << name;
  }
}

TEST_F(Moves, AMoveToTheOwnerChangesNothing) {
  const std::string before = treeOf(root);
  // Left and Right show the same assembly, so the clamp already belongs to the target, and the
  // result is the clamp in Left although Right was named.
  EXPECT_THAT(clamp->bulkMoveToEx(right), ElementsAre(clamp));
  EXPECT_EQ(spare->moveToRootAssembly(), spare);
  root->bulkMoveInstancesToRootAssembly({spare});
  EXPECT_THAT(hinge->bulkMoveInstancesToMe({}), IsEmpty());
  // The result lists every place of the assembly, whether or not the first instance had to move.
  EXPECT_THAT(left->bulkMoveInstancesToMe({clamp}), ElementsAre(left, right));
  EXPECT_EQ(treeOf(root), before);
  EXPECT_THAT(changes(), IsEmpty());
}

TEST_F(Moves, ABulkMoveTellsAncestorsLeavesAndWhatDependsOnThem) {
  hinge->addDownstreamNode(part(u"Dependent"));
  clamp->bulkMoveTo(hinge);
  // Left, the old parent, has type 2 and Frame.1 above it type 3; Hinge.1, the new parent, has
  // type 4 and Door.1 above it again 3. The leaves have type 5. Right and Spare change as well but
  // get no entry, because this call tells only the place the clamp was taken from and the place it
  // was sent to.
  EXPECT_THAT(changes(),
              ElementsAre("Frame.1: 3 - Hinge.1 Clamp.1", "Left: 2 - Hinge.1 Clamp.1", "Door.1: 3 - Hinge.1 Clamp.1",
                          "Hinge.1: 4 - Hinge.1 Clamp.1", "Clamp.1: 0 Left Hinge.1 -", "Bolt.1: 5 Left Hinge.1 Clamp.1",
                          "Nut.1: 5 Left Hinge.1 Clamp.1"));
  EXPECT_THAT(stale(), ElementsAre("Frame.1", "Left", "Door.1", "Hinge.1", "Clamp.1", "Bolt.1", "Nut.1", "Dependent"));
}

TEST_F(Moves, ABulkMoveToTheRootHasNoNewSide) {
  EXPECT_EQ(hinge->bulkMoveToRootAssembly(), hinge);
  // The root itself gets no entry. Door.1, the old parent, stands directly below it, so there is
  // no type 3, nor is there a type 4 for the new parent. The hinge is empty and has no leaves to
  // tell.
  EXPECT_THAT(changes(), ElementsAre("Door.1: 2 - Root Assembly Hinge.1", "Hinge.1: 0 Door.1 Root Assembly -"));
}

TEST_F(Moves, TheRootsBulkMoveTellsEveryPlaceOfTheOldAssembly) {
  root->bulkMoveInstancesToRootAssembly({clamp});
  EXPECT_EQ(treeOf(root), "Frame.1(Left Right) Door.1(Hinge.1) Spare Clamp.1(Bolt.1 Nut.1)");
  // Frame.1 has two equal entries, one for Left and one for Right below it. Where `bulkMoveTo`
  // tells only the side of the display instance it is called on, the root's method goes through
  // both places, which is also why Right becomes stale.
  EXPECT_THAT(changes(), ElementsAre("Frame.1: 3 - Root Assembly Clamp.1", "Frame.1: 3 - Root Assembly Clamp.1",
                                     "Left: 2 - Root Assembly Clamp.1", "Right: 2 - Root Assembly Clamp.1",
                                     "Clamp.1: 0 Left Root Assembly -", "Bolt.1: 5 Left Root Assembly Clamp.1",
                                     "Nut.1: 5 Left Root Assembly Clamp.1"));
  EXPECT_EQ(requiredCast<IDMOInstanceChangeEntryInterface>(left->getChanges(0, ~0ULL).at(0))->getObjectType(),
            u"Assembly::Assembly");
  EXPECT_THAT(stale(), testing::Contains("Right"));
}

TEST_F(Moves, MovingToMeTellsEveryPlaceOfTheNewAssembly) {
  const IDMOInstanceSequence parts = clamp->getChildInstances();
  EXPECT_THAT(hinge->bulkMoveInstancesToMe(parts), ElementsAre(hinge, spare));
  EXPECT_EQ(treeOf(root), "Frame.1(Left(Clamp.1) Right(Clamp.1)) Door.1(Hinge.1(Bolt.1 Nut.1)) Spare(Bolt.1 Nut.1)");
  // The parts are recorded against both new places, so the clamp hears of Spare too, although the
  // call was made on Hinge.1. Only some of the entries are picked out, hence the superset.
  EXPECT_THAT(changes(), testing::IsSupersetOf({"Hinge.1: 4 - Hinge.1 Nut.1", "Spare: 4 - Spare Bolt.1",
                                                "Clamp.1: 2 - Spare Nut.1", "Nut.1: 0 Clamp.1 Hinge.1 -"}));
}

TEST(BulkMoves, MoveEachInstanceOnceWhereverTheListShowsIt) {
  // Returns the second display instance of the clamp, a different object from `clamp` for the same
  // instance; a list that holds both names one instance twice.
  const auto clampOnRight = [](const Frames& f) { return f.right->getChildInstances().at(0); };
  const std::string moved = "Frame.1(Left Right) Door.1(Hinge.1(Clamp.1(Bolt.1 Nut.1))) Spare(Clamp.1(Bolt.1 Nut.1))";
  const std::pair<std::function<void(const Frames&)>, std::string> moves[]{
      {[&](const Frames& f) {
         f.hinge->bulkMoveInstancesToMe({f.clamp, clampOnRight(f)});
       },
       moved},
      {[&](const Frames& f) {
         f.hinge->bulkMoveInstancesToMe({clampOnRight(f), f.clamp, clampOnRight(f)});
       },
       moved},
      // Moving the clamp takes away the listed place of the bolt; the bolt moves all the same.
      {[&](const Frames& f) {
         f.hinge->bulkMoveInstancesToMe({f.clamp, clampOnRight(f)->getChildInstances().at(0)});
       },
       "Frame.1(Left Right) Door.1(Hinge.1(Clamp.1(Nut.1) Bolt.1)) Spare(Clamp.1(Nut.1) Bolt.1)"},
      {[&](const Frames& f) {
         f.root->bulkMoveInstancesToRootAssembly({f.clamp, clampOnRight(f), f.hinge});
       },
       "Frame.1(Left Right) Door.1 Spare Clamp.1(Bolt.1 Nut.1) Hinge.1"},
  };
  for (const auto& [move, tree] : moves) {
    // The rows take the tree as an argument because each runs on a fresh one.
    const Frames frames;
    EXPECT_EQ(errorOf([&] { move(frames); }), "(no error)");
    EXPECT_EQ(treeOf(frames.root), tree);
    EXPECT_THAT(frames.stale(), testing::Contains("Clamp.1"));
  }
}

TEST_F(Moves, ACopyIsShownInEveryPlaceOfItsAssembly) {
  // The clamp is copied into the hinge assembly, which stands in Hinge.1 and Spare, hence two
  // results. That is also why the hinge, copied next, brings a clamp along. Since that copy lands
  // beside its original in the same parent, its name gets a suffix.
  EXPECT_EQ(clamp->copyToEx(spare).size(), 2U);
  EXPECT_EQ(hinge->copyTo(top(door))->getParent(), top(door));
  left->copyToRootAssembly();

  EXPECT_EQ(treeOf(top(door)), "Hinge.1(Clamp.1(Bolt.1 Nut.1)) Hinge.1 - Copy(Clamp.1(Bolt.1 Nut.1))");
  EXPECT_THAT(changes(), ElementsAre("Hinge.1 - Copy: 1 Door.1 Door.1 -", "Clamp.1: 1 Left Spare -",
                                     "Left: 1 Left Root Assembly -"));
}

TEST_F(Moves, BadRequestsAreRefusedBeforeAnythingIsWritten) {
  // Its name alone makes `isRootAssembly` answer true, yet the last row of the table expects it to
  // be refused, so the bulk move to the root has to recognise the real root by something else.
  const AssemblyPtr impostor = assembly(u"Root Assembly");
  EXPECT_TRUE(impostor->isRootAssembly());
  const InstancePtr bolt = clamp->getChildInstances().at(0);
  const std::string before = treeOf(root);
  const auto badTarget = [](const std::string& operation) {
    return "The master of the parameter passed to " + operation + " must be a valid IDMOAssembly";
  };
  const std::string nested =
      "Cannot place Assembly Bracket inside Assembly Clamp since an assembly cannot contain itself.";
  const std::string notRoot =
      "This method can only be called on the Root Assembly. To move bulk instances to another assembly instance call "
      "IDMOInstance::bulkMoveInstancesToMe()";

  const ModelPtr elsewhere = host.createModel(u"Elsewhere");
  const InstancePtr away = top(host.manager<IDMOAssemblyManagerInterface>()->create(u"Away", elsewhere));
  // Opened by name from its assembly, this is the instance itself and not one of its display
  // instances, so it offers no place for a move to arrive in.
  const InstancePtr proper = host.manager<IDMOInstanceManagerInterface>()->open(u"Left", frame);
  const std::string otherModel = "Cannot move or copy an instance to another model.";
  const std::string toProper =
      "Cannot move or copy an instance to an instance proper, which stands in no place of the tree.";
  const auto reparenting = [](const std::string& name) {
    return "Cannot reparent Instance " + name + " since an instance changes its place only by a move.";
  };

  const std::pair<std::function<void()>, std::string> refusals[]{
      {[&] { hinge->moveTo(away); }, otherModel},
      {[&] { hinge->bulkMoveTo(away); }, otherModel},
      {[&] { hinge->copyTo(away); }, otherModel},
      {[&] { away->bulkMoveInstancesToMe({hinge}); }, otherModel},
      {[&] {
         root->bulkMoveInstancesToRootAssembly({hinge, away});
       },
       otherModel},
      {[&] { hinge->moveTo(proper); }, toProper},
      {[&] { hinge->bulkMoveToEx(proper); }, toProper},
      {[&] { hinge->copyToEx(proper); }, toProper},
      {[&] { proper->bulkMoveInstancesToMe({hinge}); }, toProper},
      {[&] { hinge->reParent(top(frame)); }, reparenting("Hinge.1")},
      {[&] { proper->reParent(bracket); }, reparenting("Left")},
      {[&] { bracket->reParent(left); }, "Cannot reparent Assembly Bracket since an assembly belongs to its model."},
      {[&] { bracket->reParent(elsewhere); },
       "Cannot reparent Assembly Bracket since an assembly belongs to its model."},
      {[&] { bracket->reParent(model); }, "(no error)"},
      {[&] { hinge->moveTo({}); }, badTarget("moveToEx")},
      {[&] { hinge->moveTo(bolt); }, badTarget("moveToEx")},
      {[&] { hinge->bulkMoveTo({}); }, badTarget("bulkMoveToEx")},
      {[&] { hinge->bulkMoveTo(bolt); }, badTarget("moveToEx")},
      {[&] { bolt->bulkMoveInstancesToMe({hinge}); }, badTarget("moveToEx")},
      {[&] { hinge->copyTo({}); }, badTarget("copyToEx")},
      {[&] { hinge->copyToEx(bolt); }, badTarget("copyToEx")},
      {[&] { right->moveTo(clamp); }, nested},
      {[&] { right->copyTo(clamp); }, nested},
      {[&] {
         // The hinge alone could be moved; that the tree is the same afterwards shows that the
         // whole list is checked before the first move.
         clamp->bulkMoveInstancesToMe({hinge, right});
       },
       nested},
      {[&] {
         clamp->bulkMoveInstancesToMe({hinge, {}});
       },
       "Cannot move a NULL Instance."},
      {[&] {
         root->bulkMoveInstancesToRootAssembly({hinge, {}});
       },
       "Cannot move a NULL Instance."},
      {[&] { frame->bulkMoveInstancesToRootAssembly({hinge}); }, notRoot},
      {[&] { impostor->bulkMoveInstancesToRootAssembly({hinge}); }, notRoot},
  };
  for (const auto& [request, text] : refusals) EXPECT_EQ(errorOf(request), text);
  EXPECT_EQ(codeOf([&] { clamp->bulkMoveInstancesToMe({hinge, proper}); }), kCastFailed);
  // An empty parent is refused as every object refuses it.
  for (const ObjectPtr& object : IDMOObjectSequence{bracket, left, part(u"Washer")})
    EXPECT_EQ(codeOf([&] { object->reParent({}); }), kEmptyPointerCode) << toUtf8(object->getName());
  EXPECT_EQ(treeOf(root), before);
  EXPECT_EQ(treeOf(elsewhere->getRootAssembly()), "Away.1");
  EXPECT_THAT(changes(), IsEmpty());
}

// A move that fails after the instance has moved has yet to record its change entries; the repeat, which finds nothing
// left to move, records them, so that those who read them learn of the move once.
TEST(MoveFailures, TheRepeatRecordsEachChangeEntryOnce) {
  const std::pair<const char*, std::function<void(const Frames&)>> moves[]{
      {"moveTo", [](const Frames& f) { f.clamp->moveTo(f.hinge); }},
      {"bulkMoveTo", [](const Frames& f) { f.clamp->bulkMoveTo(f.hinge); }},
      {"bulkMoveInstancesToMe",
       [](const Frames& f) {
         // With two instances in the list, a failure can also come after the first has moved and
         // before the second.
         static_cast<void>(f.hinge->bulkMoveInstancesToMe({f.clamp, f.right}));
       }},
      {"bulkMoveInstancesToRootAssembly", [](const Frames& f) { f.root->bulkMoveInstancesToRootAssembly({f.clamp}); }},
  };
  for (const auto& [name, move] : moves) {
    const Frames undisturbed;
    move(undisturbed);
    const Lines expected = undisturbed.changes();
    ASSERT_THAT(expected, testing::Not(IsEmpty())) << name;

    // Lets the first call fail, then on a fresh tree the second, and so on. A result other than 0
    // from `failCall(0)` means that the move ended before the failure's turn came, so each call
    // has been tried.
    for (std::uint64_t n = 1;; ++n) {
      const Frames frames;
      frames.failCall(n);
      const bool failed = errorOf([&] { move(frames); }) != "(no error)";
      if (frames.failCall(0) != 0) break;
      // A move may also get over the failed call by itself. It is then not repeated, since its
      // entries have to be complete already.
      if (failed) {
        EXPECT_EQ(errorOf([&] { move(frames); }), "(no error)") << name << ", call " << n;
      }
      EXPECT_EQ(frames.changes(), expected) << name << ", call " << n;
    }
  }
}

}  // namespace
}  // namespace KVX::DMO
