// Each change to the tree, with each of its persistence calls made to fail in turn.
#include <initializer_list>
#include <optional>

#include "Fixture.h"
#include "Snapshot.h"

namespace KVX::DMO {
namespace {

/// Frame.1(Left(Clamp.1(Bolt.1)) Right(Clamp.1(Bolt.1))) Door.1(Hinge.1) Bracket.1(Clamp.1(Bolt.1))
struct Tree : Workbench {
  Tree() {
    place(clampAssembly, bolt);
    nest(bracket, clampAssembly);
    left = place(frame, bracket, u"Left");
    right = place(frame, bracket, u"Right");
    hinge = place(door, part(u"Hinge"));
    clamp = left->getChildInstances().at(0);
  }

  /// What does not agree between the assemblies' instances and the display tree, as "Clamp.1 in Left: 0": each
  /// place where an assembly is shown must show each of its instances exactly once, and no other place may show one.
  Lines disagreements() const {
    Lines found;
    // The root is shown nowhere: it holds its display instances itself.
    for (const AssemblyPtr& owner : {frame, door, bracket, clampAssembly}) {
      const PersistentAssembly assembly(owner->getCoreObject());
      IInstanceSequence places;
      for (const PersistentInstance& placement : readStored(assembly, &IAssemblyInterface::getPlacements))
        places.append(readStored(placement, &IInstanceInterface::getDisplayInstances));
      IInstanceSequence instances;
      if (const KVXResult_24_8 result = assembly->getInstances(instances); result.getCode() != kNoInstances)
        raiseUnreadable(result);
      for (const PersistentInstance& instance : instances) {
        const IInstanceSequence shown = readStored(instance, &IInstanceInterface::getDisplayInstances);
        std::size_t placed = 0;
        for (const PersistentInstance& place : places) {
          const auto count = std::ranges::count_if(shown, [&](const PersistentInstance& display) {
            return readStored(readStored(display, &IPersistentObjectInterface::getParent),
                              &IPersistentObjectInterface::isSameObject, place);
          });
          placed += static_cast<std::size_t>(count);
          if (count != 1)
            found.push_back(toUtf8(readStored(instance, &IPersistentObjectInterface::getName)) + " in " +
                            toUtf8(readStored(place, &IPersistentObjectInterface::getName)) + ": " +
                            std::to_string(count));
        }
        if (placed != shown.size())
          found.push_back(toUtf8(readStored(instance, &IPersistentObjectInterface::getName)) +
                          " elsewhere: " + std::to_string(shown.size() - placed));
      }
    }
    return found;
  }

  AssemblyPtr frame = assembly(u"Frame");
  AssemblyPtr door = assembly(u"Door");
  AssemblyPtr bracket = assembly(u"Bracket");
  AssemblyPtr clampAssembly = assembly(u"Clamp");
  PartPtr bolt = part(u"Bolt");
  InstancePtr left, right, hinge, clamp;
};

TEST(TreeFailures, AChangeThatRaisesNothingLeavesTheTreeAsAnUndisturbedOneWould) {
  const std::pair<const char*, std::function<void(const Tree&)>> changes[]{
      {"createInstanceNamed", [](const Tree& t) { t.frame->createInstanceNamed(u"Third", t.bracket, {}); }},
      {"moveTo", [](const Tree& t) { t.clamp->moveTo(Tree::top(t.door)); }},
      {"bulkMoveTo", [](const Tree& t) { t.clamp->bulkMoveTo(Tree::top(t.door)); }},
      {"bulkMoveInstancesToMe",
       [](const Tree& t) {
         Tree::top(t.door)->bulkMoveInstancesToMe({t.clamp, t.left});
       }},
      {"bulkMoveInstancesToRootAssembly", [](const Tree& t) { t.root->bulkMoveInstancesToRootAssembly({t.clamp}); }},
      {"copyTo", [](const Tree& t) { t.clamp->copyTo(Tree::top(t.door)); }},
      {"copyToRootAssembly", [](const Tree& t) { t.left->copyToRootAssembly(); }},
      {"removeInstance", [](const Tree& t) { t.bracket->removeInstance(t.clamp); }},
      {"removeByMaster", [](const Tree& t) { t.frame->removeByMaster(t.bracket); }},
      {"deleteAnyObject", [](const Tree& t) { t.erase(t.clamp); }},
  };
  for (const auto& [name, change] : changes) {
    const Tree undisturbed;
    change(undisturbed);
    const std::string expected = treeOf(undisturbed.root);

    for (std::uint64_t n = 1;; ++n) {
      const Tree tree;
      tree.failCall(n);
      const std::string error = errorOf([&] { change(tree); });
      if (tree.failCall(0) != 0) break;
      if (error == "(no error)") {
        EXPECT_EQ(treeOf(tree.root), expected) << name << ", call " << n;
      }
    }
  }
}

TEST(TreeFailures, AFailedMoveIsFinishedByARepeat) {
  using Move = std::function<void(const Tree&, const InstancePtr&)>;
  const std::pair<const char*, Move> moves[]{
      {"moveTo", [](const Tree& t, const InstancePtr& to) { t.clamp->moveTo(to); }},
      {"bulkMoveTo", [](const Tree& t, const InstancePtr& to) { t.clamp->bulkMoveTo(to); }},
      {"bulkMoveInstancesToMe", [](const Tree& t, const InstancePtr& to) { to->bulkMoveInstancesToMe({t.clamp}); }},
  };
  const auto entries = [](const Tree& t) {
    return testing::PrintToString(instanceNamesOf(AssemblyRepPtr(t.bracket->getAssemblyRep(u"Rep"))->getEntries()));
  };
  for (const bool trashed : {false, true}) {
    // The door is shown twice, so that the move makes a second display instance. The bolt's entry hears of a trip
    // into the trash bin.
    const auto prepare = [&](const Tree& t) {
      t.place(t.frame, t.door, u"Second door");
      t.repOf(t.bracket)->addEntry(t.clamp->getChildInstances().at(0), addFEPartRep(t.bolt));
      const InstancePtr target = Tree::top(t.door);
      target->setIsInTrashBin(trashed);
      return target;
    };
    const auto outcome = [&](const Tree& t, const InstancePtr& target) {
      return treeOf(t.root) + " / " + treeOf(target) + " / " + entries(t);
    };
    for (const auto& [name, move] : moves) {
      const Tree undisturbed;
      const InstancePtr to = prepare(undisturbed);
      move(undisturbed, to);
      const std::string expected = outcome(undisturbed, to);

      for (std::uint64_t n = 1;; ++n) {
        const Tree tree;
        const InstancePtr target = prepare(tree);
        tree.failCall(n);
        const bool failed = errorOf([&] { move(tree, target); }) != "(no error)";
        if (tree.failCall(0) != 0) break;
        const std::string at =
            std::string(name) + (trashed ? " to a trashed place" : "") + ", call " + std::to_string(n);
        if (failed) {
          EXPECT_EQ(errorOf([&] { move(tree, target); }), "(no error)") << at;
        }
        EXPECT_THAT(tree.disagreements(), IsEmpty()) << at;
        EXPECT_EQ(outcome(tree, target), expected) << at;
      }
    }
  }
}

// Any later move of the instance finishes what a failed one left, even one to where the display instance stands.
TEST(TreeFailures, AFailedMoveIsFinishedByAnyLaterMove) {
  const std::pair<const char*, std::function<void(const Tree&)>> laterMoves[]{
      {"moveTo where it stands", [](const Tree& t) { t.clamp->moveTo(t.left); }},
      {"bulkMoveInstancesToMe where it stands",
       [](const Tree& t) { static_cast<void>(t.left->bulkMoveInstancesToMe({t.clamp})); }},
      {"bulkMoveTo the root", [](const Tree& t) { static_cast<void>(t.clamp->bulkMoveToRootAssembly()); }},
  };
  for (const auto& [name, later] : laterMoves) {
    const auto prepare = [](const Tree& t) {
      t.place(t.frame, t.door, u"Second door");
      return Tree::top(t.door);
    };
    const Tree undisturbed;
    const InstancePtr to = prepare(undisturbed);
    undisturbed.clamp->moveTo(to);
    later(undisturbed);
    const std::string expected = treeOf(undisturbed.root);

    for (std::uint64_t n = 1;; ++n) {
      const Tree tree;
      const InstancePtr target = prepare(tree);
      tree.failCall(n);
      const bool failed = errorOf([&] { tree.clamp->moveTo(target); }) != "(no error)";
      if (tree.failCall(0) != 0) break;
      if (!failed) continue;
      const std::string at = std::string(name) + ", call " + std::to_string(n);
      EXPECT_EQ(errorOf([&] { later(tree); }), "(no error)") << at;
      EXPECT_THAT(tree.disagreements(), IsEmpty()) << at;
      EXPECT_EQ(treeOf(tree.root), expected) << at;
    }
  }
}

/// A tree in which the removal of the clamp from the bracket failed at its last call, once every display instance of
/// the clamp had gone: the instance is left in the bracket, and the display instance that the caller holds is deleted.
struct FailedRemoval : Tree {
  static void remove(const Tree& t) { t.bracket->removeInstance(t.clamp); }

  FailedRemoval() {
    failCall(callsOf(remove));
    EXPECT_NE(errorOf([&] { remove(*this); }), "(no error)");
    EXPECT_EQ(codeOf([&] { clamp->getName(); }), kObjectDeleted);
  }

  /// How many persistence calls the change makes in a tree of its own.
  static std::uint64_t callsOf(const std::function<void(const Tree&)>& change) {
    constexpr std::uint64_t kMany = 1'000'000;
    const Tree tree;
    tree.failCall(kMany);
    change(tree);
    return kMany - tree.failCall(0);
  }

  bool bracketHoldsTheClamp() const {
    IInstanceSequence instances;
    const KVXResult_24_8 result = borrow<IAssemblyInterface>(bracket->getCoreObject()).getInstances(instances);
    return result.getCode() == 0 && instances.size() == 1;
  }
};

TEST(FailedRemoval, OnlyTheRepeatFinishesIt) {
  const Tree undisturbed;
  FailedRemoval::remove(undisturbed);
  const std::string removed = treeOf(undisturbed.root);

  for (const auto& repeat : std::initializer_list<std::function<void(const Tree&)>>{
           FailedRemoval::remove, [](const Tree& t) { t.erase(t.clamp); }}) {
    const FailedRemoval tree;
    ASSERT_TRUE(tree.bracketHoldsTheClamp());
    EXPECT_EQ(errorOf([&] { repeat(tree); }), "(no error)");
    EXPECT_EQ(treeOf(tree.root), removed);
    EXPECT_EQ(codeOf([&] { repeat(tree); }), kObjectDeleted) << "a second repeat";
  }
}

// Once the instance is shown in a new place, the display instance that the failed call was given no longer stands for
// all of it: a late repeat must not remove it from there.
TEST(FailedRemoval, NothingFinishesItOnceTheInstanceIsPlacedAgain) {
  for (const auto& repeat : std::initializer_list<std::function<void(const Tree&)>>{
           FailedRemoval::remove, [](const Tree& t) { t.erase(t.clamp); }}) {
    const FailedRemoval tree;
    tree.frame->createInstanceNamed(u"Third", tree.bracket, {});
    const std::string before = treeOf(tree.root);
    EXPECT_EQ(codeOf([&] { repeat(tree); }), kObjectDeleted);
    EXPECT_EQ(treeOf(tree.root), before);
  }
}

// Each failed removal and deletion of a display instance, followed by what may not finish it, and then by its repeat,
// which alone does.
TEST(FailedRemoval, WhateverComesBetweenOnlyTheRepeatFinishesIt) {
  const std::pair<const char*, std::function<void(const Tree&)>> removals[]{
      {"removeInstance", FailedRemoval::remove},
      {"deleteAnyObject", [](const Tree& t) { t.erase(t.clamp); }},
  };
  for (const auto& [name, removal] : removals) {
    const Tree undisturbed;
    removal(undisturbed);
    const std::string expected = snapshotOf(undisturbed.model);

    for (std::uint64_t n = 1;; ++n) {
      const std::string at = std::string(name) + ", call " + std::to_string(n);
      const Tree tree;
      tree.failCall(n);
      const bool raised = errorOf([&] { removal(tree); }) != "(no error)";
      if (tree.failCall(0) != 0) break;
      if (!raised) continue;

      const std::string left = snapshotOf(tree.model);
      const Workbench other;
      ObjectPtr given = tree.clamp;
      EXPECT_NE(errorOf([&] { other.model->deleteAnyObject(given, false); }), "(no error)") << at;
      EXPECT_EQ(snapshotOf(tree.model), left) << at << ", from another host";
      EXPECT_EQ(errorOf([&] { removal(tree); }), "(no error)") << at;
      EXPECT_EQ(snapshotOf(tree.model), expected) << at;

      // Placed again, with the new place's clamp moved to the door, the instance stands elsewhere: the display instance
      // that the failed call was given has gone, and a late repeat finds nothing to finish.
      const Tree late;
      late.failCall(n);
      errorOf([&] { removal(late); });
      late.frame->createInstanceNamed(u"Third", late.bracket, {})
          .at(0)
          ->getChildInstances()
          .at(0)
          ->moveTo(Tree::top(late.door));
      const std::string moved = snapshotOf(late.model);
      EXPECT_EQ(codeOf([&] { removal(late); }), kObjectDeleted) << at << ", after a new place and a move";
      EXPECT_EQ(snapshotOf(late.model), moved) << at << ", after a new place and a move";
    }
  }
}

// A failure in the second move of a list leaves the first made; the repeat finds it moved and passes over it, so what
// the first touched is marked stale on the way out.
TEST(BulkMoveFailures, MarkStaleWhatTheMovesBeforeTheFailureTouched) {
  std::optional<DMOObjectState> lastBeforeTheSecond;
  for (std::uint64_t n = 1; n < 500; ++n) {
    Tree tree;
    const InstancePtr hinge = tree.hinge;
    const InstancePtr clamp = tree.clamp;
    const auto ownedByRoot = [&](const InstancePtr& display) {
      const PersistentObject proper = readStored(display->getCoreObject(), &IInstanceInterface::getDirectMaster);
      const PersistentObject owner = readStored(proper, &IInstanceInterface::getOwningAssembly);
      return readStored(owner, &IPersistentObjectInterface::getKey) ==
             readStored(tree.root->getCoreObject(), &IPersistentObjectInterface::getKey);
    };
    tree.failCall(n);
    const bool failed = errorOf([&] { tree.root->bulkMoveInstancesToRootAssembly({hinge, clamp}); }) != "(no error)";
    if (tree.failCall(0) != 0) break;
    if (failed && ownedByRoot(hinge) && !ownedByRoot(clamp)) lastBeforeTheSecond = hinge->getState();
  }
  ASSERT_TRUE(lastBeforeTheSecond.has_value());
  EXPECT_EQ(*lastBeforeTheSecond, DMOObjectState::Stale);
}

}  // namespace
}  // namespace KVX::DMO
