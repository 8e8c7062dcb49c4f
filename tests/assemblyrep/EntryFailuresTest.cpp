#include "Fixture.h"

namespace KVX::DMO {
namespace {

/// An instance with a good and a bad entry, and another that shares the good representation.
struct Stage : Workbench {
  Stage() {
    rep->addEntry(x, unmeshed);
    all = entries();
  }

  Lines entries() const {
    Lines lines;
    for (const AssemblyRepEntry& entry : rep->getEntries())
      lines.push_back(toUtf8(entry.instance->getName() + u"=" + entry.representation->getName()));
    return lines;
  }

  AssemblyPtr frame = assembly(u"Frame");
  AssemblyRepPtr rep = repOf(frame);
  MeshedPart bolt = addMeshedPart(model, u"Bolt", {});
  ObjectPtr unmeshed = addFEPartRep(part(u"Blank"));
  InstancePtr x = enter(rep, bolt.part, bolt.rep, u"X");
  InstancePtr y = enter(rep, bolt.part, bolt.rep, u"Y");
  Lines all;
};

/// Runs `step` on a new stage, after `prepare`, with each of its persistence calls failing in turn and at last
/// undisturbed. `judge` is told whether the step raised; a step that did is tried again, and must then have the same
/// outcome as one that did not.
void sweep(const std::function<void(Stage&)>& prepare, const std::function<void(Stage&)>& step,
           const std::function<void(Stage&, bool)>& judge) {
  const Host keepsTheLibraryLoaded(TELVOR_LIBRARY);
  for (std::uint64_t n = 1;; ++n) {
    SCOPED_TRACE(testing::Message() << "call " << n);
    Stage stage;
    prepare(stage);
    stage.failCall(n);
    const bool raised = errorOf([&] { step(stage); }) != "(no error)";
    const bool struck = stage.failCall(0) == 0;
    judge(stage, raised);
    if (!struck) break;
  }
}

void sweep(const std::function<void(Stage&)>& step, const std::function<void(Stage&, bool)>& judge) {
  sweep([](Stage&) {}, step, judge);
}

TEST(EntryFailures, ATrashedObjectTakesItsEntriesAlongAndBackOnceWhateverCallFails) {
  const struct {
    ObjectPtr (*binned)(const Stage&);
    Lines left;
  } cases[]{
      {[](const Stage& stage) -> ObjectPtr { return stage.bolt.rep; }, {"X=Blank FE"}},
      {[](const Stage& stage) -> ObjectPtr { return stage.unmeshed; }, {"X=Bolt FE", "Y=Bolt FE"}},
      {[](const Stage& stage) -> ObjectPtr { return stage.x; }, {"Y=Bolt FE"}},
  };
  for (const auto& [binned, left] : cases) {
    const auto bin = [&](bool inTrashBin) {
      return [&binned, inTrashBin](Stage& stage) { binned(stage)->setIsInTrashBin(inTrashBin); };
    };
    sweep(bin(true), [&](Stage& stage, bool raised) {
      if (raised) bin(true)(stage);
      EXPECT_EQ(stage.entries(), left);
      bin(false)(stage);
      EXPECT_THAT(stage.entries(), testing::UnorderedElementsAreArray(stage.all));
    });
    sweep(bin(true), bin(false), [&](Stage& stage, bool raised) {
      if (raised) bin(false)(stage);
      EXPECT_THAT(stage.entries(), testing::UnorderedElementsAreArray(stage.all));
    });
  }
}

// X's entries are X=Bolt FE and X=Blank FE, and with a part trashed too also X=Spare FE.
TEST(EntryFailures, AnInstanceThatComesBackHasItsEntriesInTheirOrderWhateverCallFails) {
  struct Return {
    const char* label;
    void (*prepare)(Stage&);
    void (*step)(Stage&);
    void (*after)(Stage&);
  };
  const auto none = [](Stage&) {};
  const Return returns[]{
      {"a restore", [](Stage& stage) { stage.x->setIsInTrashBin(true); },
       [](Stage& stage) { stage.x->setIsInTrashBin(false); }, none},
      {"a restore while a part is trashed",
       [](Stage& stage) {
         const PartPtr spare = stage.part(u"Spare");
         stage.rep->addEntry(stage.x, addFEPartRep(spare));
         stage.x->setIsInTrashBin(true);
         stage.bolt.part->setIsInTrashBin(true);
       },
       [](Stage& stage) { stage.x->setIsInTrashBin(false); },
       [](Stage& stage) { stage.bolt.part->setIsInTrashBin(false); }},
      {"a move out of a trashed place", [](Stage& stage) { Stage::top(stage.frame)->setIsInTrashBin(true); },
       [](Stage& stage) { stage.x->moveToRootAssembly(); }, none},
  };
  for (const auto& [label, prepare, step, after] : returns) {
    SCOPED_TRACE(label);
    const auto outcome = [&](Stage& stage) {
      after(stage);
      return testing::PrintToString(stage.entries()) + " " + toUtf8(stage.rep->getRepresentation(stage.x)->getName());
    };
    Stage undisturbed;
    prepare(undisturbed);
    step(undisturbed);
    const std::string expected = outcome(undisturbed);
    sweep(prepare, step, [&](Stage& stage, bool raised) {
      if (raised) step(stage);
      EXPECT_EQ(outcome(stage), expected);
    });
  }
}

TEST(EntryFailures, PruningRemovesTheBadEntryAloneWhateverCallFails) {
  sweep([](Stage& stage) { stage.rep->removeBadEntries(false); },
        [](Stage& stage, bool raised) {
          if (raised) stage.rep->removeBadEntries(false);
          EXPECT_THAT(stage.entries(), ElementsAre("X=Bolt FE", "Y=Bolt FE"));
        });
}

// Pruning judges a connection in a sub-assembly by the parts listed before it.
TEST(EntryFailures, AListingIsInNameOrderWhateverCallFails) {
  Lines listed;
  sweep([&](Stage& stage) { listed = stage.entries(); },
        [&](Stage& stage, bool raised) { EXPECT_EQ(raised ? stage.entries() : listed, stage.all); });
}

// A removal that raised may have gone through. Either way no entry is left for a deleted instance.
TEST(EntryFailures, RemovingAnInstanceNeverLeavesAnEntryForItWhateverCallFails) {
  const Lines kept{"X=Bolt FE", "Y=Bolt FE"};
  const std::pair<InstancePtr Stage::*, Lines> cases[]{{&Stage::x, {"Y=Bolt FE"}}, {&Stage::y, {"X=Bolt FE"}}};
  for (const auto& [removed, left] : cases) {
    sweep([&](Stage& stage) { stage.frame->removeInstance(stage.*removed); },
          [&](Stage& stage, bool raised) {
            stage.rep->removeBadEntries(false);
            if (raised) {
              EXPECT_THAT(stage.entries(), testing::AnyOf(left, kept));
            } else {
              EXPECT_EQ(stage.entries(), left);
              // Only X has an entry for it.
              if (removed == &Stage::x) {
                EXPECT_THAT(stage.unmeshed->getAllReferencesToMe({}), IsEmpty());
              }
            }
            stage.rep->removeAllEntries();
            EXPECT_THAT(stage.entries(), IsEmpty());
          });
  }
}

/// Left, a place of Bracket in Frame that shows the one instance with an entry for the blank representation.
ObjectPtr enteredPlace(Stage& stage) {
  const AssemblyPtr bracket = stage.assembly(u"Bracket");
  const InstancePtr left = Stage::place(stage.frame, bracket, u"Left");
  Stage::place(bracket, stage.bolt.part, u"Z");
  stage.rep->addEntry(left->getChildInstances().at(0), stage.unmeshed);
  stage.rep->removeEntry(stage.x);
  return left;
}

// The repeat of a removal that raised, through what the caller holds, finishes it, even once the display instances
// have gone, and leaves no reference for the deleted instance.
TEST(EntryFailures, ARepeatedRemovalOfAnEnteredInstanceFinishesItWhateverCallFails) {
  struct Removal {
    const char* label;
    ObjectPtr (*prepare)(Stage&);  // Returns what goes.
    void (*remove)(Stage&, const ObjectPtr&);
  };
  const Removal removals[]{
      {"an instance", [](Stage& stage) -> ObjectPtr { return stage.x; },
       [](Stage& stage, const ObjectPtr& gone) { stage.frame->removeInstance(gone); }},
      {"a place", enteredPlace, [](Stage& stage, const ObjectPtr& gone) { stage.erase(gone); }},
      {"a place with a sensor",
       [](Stage& stage) {
         const ObjectPtr left = enteredPlace(stage);
         InstancePtr(left)->createSensor(ClassName::kPointSensor, u"Probe");
         return left;
       },
       [](Stage& stage, const ObjectPtr& gone) { stage.erase(gone); }},
  };
  for (const auto& [label, prepare, remove] : removals) {
    SCOPED_TRACE(label);
    ObjectPtr gone;
    const auto outcome = [](const Stage& stage) {
      return treeOf(stage.root) + " " + testing::PrintToString(namesOf(stage.frame->getParts(0)));
    };
    Stage undisturbed;
    gone = prepare(undisturbed);
    remove(undisturbed, gone);
    const std::string expected = outcome(undisturbed);
    sweep([&](Stage& stage) { gone = prepare(stage); }, [&](Stage& stage) { remove(stage, gone); },
          [&](Stage& stage, bool raised) {
            if (raised) remove(stage, gone);
            EXPECT_EQ(outcome(stage), expected);
            EXPECT_THAT(stage.unmeshed->getAllReferencesToMe({}), IsEmpty());
            EXPECT_THAT(stage.entries(), testing::Each(testing::Not(testing::EndsWith("=Blank FE"))));
            gone = nullptr;
          });
  }
}

// An entry that a failure kept out records no reference: once it is added again and removed, none is left.
TEST(EntryFailures, AFailedEntryLeavesNoReferenceWhateverCallFails) {
  sweep([](Stage& stage) { stage.rep->addEntry(stage.y, stage.unmeshed); },
        [](Stage& stage, bool raised) {
          if (raised) stage.rep->addEntry(stage.y, stage.unmeshed);
          EXPECT_THAT(stage.entries(), testing::Contains("Y=Blank FE"));
          stage.rep->removeEntry(stage.y);
          stage.rep->removeEntry(stage.x);
          EXPECT_THAT(stage.unmeshed->getAllReferencesToMe({}), IsEmpty());
          EXPECT_THAT(stage.y->getAllReferencesToMe({}), IsEmpty());
        });
}

// What a failure keeps out of the persistent lists comes back unchecked.
TEST(EntryFailures, NoRepresentationComesToContainItselfWhateverCallFails) {
  AssemblyRepPtr inner;
  sweep(
      [&](Stage& stage) {
        inner = stage.repOf(stage.frame, u"Inner");
        inner->addEntry(Stage::place(stage.frame, stage.bolt.part, u"Z"), stage.bolt.rep);
        stage.rep->addEntry(stage.x, inner);
      },
      [](Stage& stage) { stage.rep->removeBadEntries(false); },
      [&](Stage& stage, bool) {
        EXPECT_EQ(errorOf([&] { inner->addEntry(stage.y, stage.rep); }),
                  "Cannot add AssemblyRep Rep to AssemblyRep Inner since a representation cannot contain itself.");
        EXPECT_THAT(stage.entries(), testing::Contains("X=Inner"));
        EXPECT_THAT(instanceNamesOf(inner->getEntries()), ElementsAre("Z"));
        inner = nullptr;
      });
}

TEST(EntryFailures, AllCanBeClearedEvenWhenAnObjectWasDeletedUnannounced) {
  Stage stage;
  stage.x->removeBacklinksToMe();
  stage.frame->removeInstance(stage.x);
  EXPECT_EQ(codeOf([&] { stage.rep->getEntries(); }), 1001);

  stage.rep->removeAllEntries();
  EXPECT_THAT(stage.entries(), IsEmpty());
  EXPECT_THAT(stage.bolt.rep->getReferencesToMe({}), IsEmpty());
}

}  // namespace
}  // namespace KVX::DMO
