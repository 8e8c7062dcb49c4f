/*
 * Checks which ties two searches list: that of an assembly, which looks at its own interactions
 * and then walks up the display tree, and that of an assembly representation, which just walks up.
 * A tie found above counts when two of its ends lie inside the assembly asked. The fixture builds
 * one nested tree with an interaction in the outer frame, and tests add ties to it before they
 * search. Some compare the debug lines written, so the order in which the tree is built and walked
 * matters to them.
 */
#include "Fixture.h"

namespace KVX::DMO {
namespace {

/// Frame.1(Bracket.1(Plate.1 Clamp.1(Bolt.1)) Beam.1 Welds.1)
struct TieSearches : OnHost {
  AssemblyPtr frame = assembly(u"Frame");
  AssemblyPtr bracket = assembly(u"Bracket");
  AssemblyPtr clamp = assembly(u"Clamp");
  InteractionPtr welds = addInteraction(model, u"Welds");
  AssemblyRepPtr rep = repOf(bracket);
  AssemblyRepPtr clampRep = repOf(clamp);

  // Members are built in this order, which fixes the order of the instances: plate before clamp in
  // the bracket, and bracket before beam in the frame, with the interaction added last by SetUp().
  // The debug output expected below depends on it.
  InstancePtr bracketShown = nest(frame, bracket);
  InstancePtr plate = enter(rep, addMeshedPart(model, u"Plate", {}));
  InstancePtr clampShown = nest(bracket, clamp);
  InstancePtr bolt = enter(clampRep, addMeshedPart(model, u"Bolt", {}));
  InstancePtr beam = place(frame, part(u"Beam"));
  InstancePtr weldsShown;

  void SetUp() override {
    weldsShown = place(frame, welds);
    rep->addEntry(clampShown, clampRep);
  }

  static ObjectPtr faceOf(const InstancePtr& instance) { return addGeometry(PartPtr(instance->getMaster())); }
};

TEST_F(TieSearches, ATieFromAboveMustHaveTwoEndsInside) {
  using Ends = IDMOObjectSequence;
  const InstancePtr removed = place(bracket, part(u"Shim"));
  // Ends are counted over the first and the second entries together. Here the plate and the bolt
  // lie inside the bracket and the beam does not, which makes two.
  addTie(welds, u"both inside", TieData{plate, Ends{beam, bolt}});
  addTie(welds, u"one inside", TieData{beam, Ends{bolt}});
  addTie(welds, u"only the first", TieData{plate, Ends{beam, {}}});
  // The count is of entries, not of different instances: the bolt listed twice makes two ends,
  // even for the clamp, which holds nothing else.
  addTie(welds, u"listed twice", TieData{beam, Ends{bolt, bolt}});
  addTie(welds, u"empty first", TieData{ObjectPtr(), Ends{plate}});
  addTie(welds, u"removed end", TieData{plate, Ends{removed}});
  // A missing geometry is passed over. The ends are found through the parts that own the
  // geometries, which is enough for the assembly's search but not for that of the representation.
  addTie(welds, u"by geometry", TieData{.firstGeometry = faceOf(plate), .secondGeometries = Ends{{}, faceOf(bolt)}});
  addTie(welds, u"geometry outside", TieData{.firstGeometry = faceOf(beam), .secondGeometries = Ends{faceOf(bolt)}});
  addTie(welds, u"no connector", std::nullopt);
  bracket->removeInstance(removed);
  const InteractionPtr own = addInteraction(model, u"Own");
  // A tie of an interaction inside the bracket needs no ends there, nor a connector at all, and
  // comes first in the list.
  addTie(own, u"own", std::nullopt);
  place(bracket, own);

  EXPECT_THAT(outputOf([&] {
                EXPECT_THAT(namesOf(bracket->getAvailableTies()),
                            ElementsAre("own", "both inside", "listed twice", "by geometry"));
                EXPECT_THAT(namesOf(rep->getReferencedTies()), ElementsAre("both inside", "listed twice"));
                EXPECT_THAT(namesOf(clamp->getAvailableTies()), ElementsAre("listed twice"));
              }),
              IsEmpty());
}

TEST_F(TieSearches, ASubAssemblysOwnInstanceIsNotRepresented) {
  // The clamp has an entry in the representation, yet as the end of a tie it does not count; the
  // plate alone makes one end, where two are needed.
  addTie(welds, u"Weld", TieData{clampShown, IDMOObjectSequence{plate}});
  EXPECT_THAT(rep->getReferencedTies(), IsEmpty());
}

TEST_F(TieSearches, AWalkUpTheTreeEndsWhereAParentIsMissing) {
  addTie(welds, u"Weld", TieData{plate, IDMOObjectSequence{bolt}});
  const InstancePtr frameShown = top(frame);
  // Takes Frame.1 from the root at the persistence level. The walk from Bracket.1 still reaches
  // the interaction in the frame and then ends without an error, and the move below still marks
  // Frame.1 stale.
  ASSERT_FALSE(root->getCoreObject()->removeChild(frameShown->getCoreObject()).failed());

  EXPECT_THAT(namesOf(bracket->getAvailableTies()), ElementsAre("Weld"));
  EXPECT_THAT(namesOf(rep->getReferencedTies()), ElementsAre("Weld"));
  EXPECT_FALSE(plate->isMoved());
  plate->bulkMoveToRootAssembly();
  EXPECT_EQ(frameShown->getState(), DMOObjectState::Stale);
}

TEST_F(TieSearches, PassOverAnInteractionThatIsInTheTrashBinWhereverItIsShown) {
  addTie(welds, u"Weld", TieData{plate, IDMOObjectSequence{bolt}});
  const InteractionPtr own = addInteraction(model, u"Own");
  addTie(own, u"Own", std::nullopt);
  const InstancePtr ownShown = place(bracket, own);
  host.service()->setDebug(1);
  const auto interactionsSeen = [](const Lines& lines) {
    return std::ranges::count_if(lines, [](const std::string& line) {
      return line.ends_with("get DPOs for next interaction that are GeomTieConnectorReps");
    });
  };

  const struct {
    InstancePtr trashed;
    Lines available;
    Lines referenced;
  } cases[]{
      {ownShown, {"Weld"}, {"Weld"}},
      {weldsShown, {"Own"}, {}},
  };
  for (const auto& [trashed, available, referenced] : cases) {
    trashed->setIsInTrashBin(true);
    Lines found;
    // Two interactions are looked into, one in the bracket and one in the frame, even with one of
    // them in the trash bin: it is visited, but its ties are not listed. The representation's
    // search meets just the one above.
    EXPECT_EQ(interactionsSeen(outputOf([&] { found = namesOf(bracket->getAvailableTies()); })), 2);
    EXPECT_EQ(found, available) << toUtf8(trashed->getName());
    EXPECT_EQ(interactionsSeen(outputOf([&] { found = namesOf(rep->getReferencedTies()); })), 1);
    EXPECT_EQ(found, referenced) << toUtf8(trashed->getName());
    trashed->setIsInTrashBin(false);
  }

  host.service()->setDebug(0);
  // Shown in a second place as well, the interaction is still there.
  ownShown->setIsInTrashBin(true);
  place(frame, bracket, u"Second");
  EXPECT_THAT(namesOf(bracket->getAvailableTies()), ElementsAre("Own", "Weld"));
}

TEST_F(TieSearches, SayWhatTheyDo) {
  addTie(welds, u"Weld", TieData{plate, IDMOObjectSequence{bolt}});
  host.service()->setDebug(1);
  const Lines inFrame{
      "get interactions in Assembly Frame",
      "found 3 instances in Assembly Frame",
      "begin loop over interactions to find any available ties",
      "found instance whose master is of type Simulation.Assembly",
      "found instance whose master is of type Simulation.Part",
      "found instance whose master is of type Simulation.Interaction",
      "get DPOs for next interaction that are GeomTieConnectorReps",
      "Found GeomTieConnectorRep Weld",
      "end loop over interactions to find any available ties",
  };
  const auto around = [&](Lines before, const Lines& after) {
    before.insert(before.end(), inFrame.begin(), inFrame.end());
    before.insert(before.end(), after.begin(), after.end());
    return before;
  };

  EXPECT_EQ(outputOf([&] { rep->getReferencedTies(); }),
            prefixed("AssemblyRep::getReferencedTies, ",
                     around({"start", "begin walk up the display instance tree"}, {"stop"})));
  // Subassemblies are put on a list and handled after the instances of the current one, so Clamp's
  // instances come after Bracket's. The interactions are then taken from the bracket itself, not
  // from the clamp.
  const Lines inBracket{
      "start",
      "begin loop over subassemblies to create list of parts in scope",
      "get instances in Assembly Bracket",
      "found 2 instances in Assembly Bracket",
      "found instance whose master is of type Simulation.Part",
      "Part Plate is in scope",
      "found instance whose master is of type Simulation.Assembly",
      "Assembly Clamp added to list of subassemblies",
      "get instances in Assembly Clamp",
      "found 1 instances in Assembly Clamp",
      "found instance whose master is of type Simulation.Part",
      "Part Bolt is in scope",
      "end loop over subassemblies to create list of parts in scope",
      "get interactions in Assembly Bracket",
      "found 2 instances in Assembly Bracket",
      "begin loop over interactions to find any available ties",
      "found instance whose master is of type Simulation.Part",
      "found instance whose master is of type Simulation.Assembly",
      "end loop over interactions to find any available ties",
      "begin walk up the display instance tree",
  };
  EXPECT_EQ(
      outputOf([&] { bracket->getAvailableTies(); }),
      prefixed("Assembly::getAvailableTies, ", around(inBracket, {"end walk up the display instance tree", "stop"})));
}

TEST_F(TieSearches, AnEmptyAssemblyThatIsShownNowhere) {
  const AssemblyPtr hidden = assembly(u"Hidden");
  // Without a place in the tree there is nothing to walk up. The assembly's search says so in a
  // line of its own, the representation's does not, and an assembly without instances gets no line
  // with a count.
  root->removeInstance(top(hidden));
  host.service()->setDebug(1);

  EXPECT_EQ(outputOf([&] { repOf(hidden)->getReferencedTies(); }),
            prefixed("AssemblyRep::getReferencedTies, ", {"start", "begin walk up the display instance tree", "stop"}));
  const Lines lines{
      "start",
      "begin loop over subassemblies to create list of parts in scope",
      "get instances in Assembly Hidden",
      "end loop over subassemblies to create list of parts in scope",
      "get interactions in Assembly Hidden",
      "begin loop over interactions to find any available ties",
      "end loop over interactions to find any available ties",
      "begin walk up the display instance tree",
      "no instances of Hidden found",
      "end walk up the display instance tree",
      "stop",
  };
  EXPECT_EQ(outputOf([&] { hidden->getAvailableTies(); }), prefixed("Assembly::getAvailableTies, ", lines));
}

}  // namespace
}  // namespace KVX::DMO
