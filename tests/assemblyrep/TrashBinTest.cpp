// What lies below an object in the trash bin is in it too: it reaches no entry, check, resolution or listing, and it
// comes back with the object, once.
#include <functional>

#include "Fixture.h"

namespace KVX::DMO {
namespace {

/// Frame.1(Left(Clamp.1 Alpha.1)) Bracket.1(Clamp.1 Alpha.1 Zeta.1): the representation of Bracket holds the Alpha
/// shown in Left and the Zeta shown in Bracket.1, whose nodes clash.
struct TrashBin : OnHost {
  Lines entries() const { return instanceNamesOf(rep->getEntries()); }
  // Each instance is named by the place it lies in, so a place that is not shown is simply absent
  // from the result.
  Lines placesOf(const AssemblyPtr& shown) const {
    return namesOf(transformed(shown->getAllInstances(), [](const InstancePtr& each) { return each->getParent(); }));
  }

  AssemblyPtr frame = assembly(u"Frame");
  AssemblyPtr bracket = assembly(u"Bracket");
  AssemblyPtr clamp = assembly(u"Clamp");
  AssemblyRepPtr rep = repOf(bracket);
  MeshedPart alpha = addMeshedPart(model, u"Alpha", {.nodes = idRange(1, 100)});
  MeshedPart zeta = addMeshedPart(model, u"Zeta", {.nodes = idRange(1, 100)});
  InstancePtr clampShown = nest(bracket, clamp);
  InstancePtr left = place(frame, bracket, u"Left");
  InstancePtr alphaInBracket = place(bracket, alpha.part);
  // The clamp was nested first and is child 0, so Alpha is child 1. Adding anything to Bracket
  // ahead of Alpha shifts this index.
  InstancePtr alphaInLeft = left->getChildInstances().at(1);
  InstancePtr zetaShown = enter(rep, zeta);

  // The entry names the Alpha below Left, not alphaInBracket, so it depends on Left and on the
  // place above Left as well as on the part and its representation.
  void SetUp() override { rep->addEntry(alphaInLeft, alpha.rep); }
};

TEST_F(TrashBin, WhatLiesBelowAnObjectGoesAndComesBackWithIt) {
  ASSERT_EQ(alphaInLeft->getParent(), left);
  // The clash has to be there at the start, or the checks below that it is gone would pass for
  // nothing.
  ASSERT_TRUE(rep->hasPartIdConflicts(true));
  // Five objects that the one Alpha entry depends on, through its place or through its
  // representation. Trashing any of them has to take the entry away.
  const std::pair<const char*, ObjectPtr> cases[]{
      {"the place", left},          {"the place above it", top(frame)},
      {"the part", alpha.part},     {"the representation", alpha.rep},
      {"the display", alphaInLeft},
  };
  for (const auto& [label, trashed] : cases) {
    trashed->setIsInTrashBin(true);
    // Either side of the entry may be the one that went: a trashed place reaches the instance, a
    // trashed part or representation the representation. The label tells which case failed.
    EXPECT_TRUE(alphaInLeft->isInTrashBin() || alpha.rep->isInTrashBin()) << label;
    EXPECT_THAT(entries(), ElementsAre("Zeta.1")) << label;
    EXPECT_FALSE(rep->hasPartIdConflicts(true)) << label;
    IdRanges nodes, elements;
    // With Alpha away, Zeta has nobody to clash with, so nothing may be renumbered. The check
    // after the loop that Zeta still has nodes 1 to 100 confirms this for the five rounds
    // together.
    rep->resolveAllIdConflicts(nodes, elements);
    EXPECT_THAT(nodes, IsEmpty()) << label;
    // An entry that is only away does not count as bad. If this call dropped it, Alpha.1 could not
    // be listed again after the restore below.
    rep->removeBadEntries(false);

    trashed->setIsInTrashBin(false);
    EXPECT_FALSE(alphaInLeft->isInTrashBin() || alpha.rep->isInTrashBin()) << label;
    // The match is exact, so an entry that came back twice would fail here, as would one left over
    // from an earlier round.
    EXPECT_THAT(entries(), ElementsAre("Alpha.1", "Zeta.1")) << label;
    EXPECT_TRUE(rep->hasPartIdConflicts(true)) << label;
  }
  EXPECT_EQ(zeta.mesh->getIds(IdKind::Node), idRange(1, 100));
}

TEST_F(TrashBin, PlacesBelowATrashedOneAreShownNowhereAndGainNothingShown) {
  left->setIsInTrashBin(true);
  EXPECT_THAT(placesOf(clamp), ElementsAre("Bracket.1"));
  // Clamp is shown in Bracket.1 and in Left, but while Left is away only one new instance is
  // reported. The Nut below Left appears once Left is back, as the tree at the end shows.
  EXPECT_EQ(clamp->createInstanceNamed(u"Nut", part(u"Nut"), {}).size(), 1U);
  // Child 0 of Left is its Clamp.1. It was never trashed itself; it is refused because of the
  // place it lies in.
  EXPECT_EQ(errorOf([&] { rep->addEntry(left->getChildInstances().at(0), repOf(clamp)); }),
            "Cannot add an entry to the AssemblyRep since Clamp.1 is in the trash bin.");

  left->setIsInTrashBin(false);
  EXPECT_THAT(placesOf(clamp), ElementsAre("Bracket.1", "Left"));
  EXPECT_EQ(treeOf(left), "Clamp.1(Nut) Alpha.1 Zeta.1");
}

TEST_F(TrashBin, WhatWasTrashedOnItsOwnStaysWhenItsAncestorComesBack) {
  // One pair on the side of the place and one on the side of the part, since the entry can be lost
  // through either.
  const std::pair<ObjectPtr, ObjectPtr> cases[]{{alphaInLeft, left}, {alpha.rep, alpha.part}};
  for (const auto& [below, above] : cases) {
    below->setIsInTrashBin(true);
    above->setIsInTrashBin(true);
    above->setIsInTrashBin(false);
    EXPECT_TRUE(below->isInTrashBin());
    EXPECT_THAT(entries(), ElementsAre("Zeta.1"));

    // Taking it out while its ancestor is in the trash bin brings nothing back.
    above->setIsInTrashBin(true);
    // This clears only the mark of the object itself. It still reports being in the trash bin
    // because of the ancestor, and the entry returns when that is restored too.
    below->setIsInTrashBin(false);
    EXPECT_TRUE(below->isInTrashBin());
    EXPECT_THAT(entries(), ElementsAre("Zeta.1"));
    above->setIsInTrashBin(false);
    EXPECT_THAT(entries(), ElementsAre("Alpha.1", "Zeta.1"));
  }
}

TEST_F(TrashBin, WhatWasTrashedInsideATrashedPlaceStaysWhenThePlaceComesBack) {
  // Both ways must record that Alpha was trashed itself, although it already counts as trashed
  // through Left when they are called.
  const std::pair<const char*, std::function<void(ObjectPtr)>> ways[]{
      {"its flag", [](const ObjectPtr& object) { object->setIsInTrashBin(true); }},
      {"a deletion to the trash bin", [&](ObjectPtr object) { model->deleteAnyObject(object, true); }},
  };
  for (const auto& [label, putInTrashBin] : ways) {
    left->setIsInTrashBin(true);
    putInTrashBin(alphaInLeft);
    left->setIsInTrashBin(false);
    EXPECT_TRUE(alphaInLeft->isInTrashBin()) << label;
    EXPECT_THAT(entries(), ElementsAre("Zeta.1")) << label;
    IdRanges nodes, elements;
    rep->resolveAllIdConflicts(nodes, elements);
    EXPECT_THAT(nodes, IsEmpty()) << label;

    // The flag alone undoes both ways, so the second round starts with both entries again.
    alphaInLeft->setIsInTrashBin(false);
    EXPECT_THAT(entries(), ElementsAre("Alpha.1", "Zeta.1")) << label;
  }
  EXPECT_EQ(zeta.mesh->getIds(IdKind::Node), idRange(1, 100));
}

TEST_F(TrashBin, AMoveIntoATrashedPlaceOrOutOfItIsATripThereOrBack) {
  const AssemblyRepPtr frameRep = repOf(frame);
  const InstancePtr nut = enter(frameRep, addMeshedPart(model, u"Nut", {}));
  left->setIsInTrashBin(true);

  // Nut keeps its own flag unset here; the move alone takes it to the trash bin and hides its
  // entry, and the move out brings the same entry back without adding it anew.
  nut->moveTo(left);
  EXPECT_TRUE(nut->isInTrashBin());
  EXPECT_THAT(frameRep->getEntries(), IsEmpty());
  nut->moveTo(top(frame));
  EXPECT_FALSE(nut->isInTrashBin());
  EXPECT_THAT(instanceNamesOf(frameRep->getEntries()), ElementsAre("Nut.1"));
}

// Whichever call fails, the flag and the entries agree, and the trip can be made again.
TEST_F(TrashBin, AFailedTripThereOrBackCanBeMadeAgain) {
  const auto expectAgreement = [&](const std::string& label) {
    // The expectation follows the flag as it stands, not the outcome of the call, so it holds
    // after a failed trip as well as after a completed one.
    const bool away = alphaInLeft->isInTrashBin();
    const Lines expected = away ? Lines{"Zeta.1"} : Lines{"Alpha.1", "Zeta.1"};
    EXPECT_EQ(entries(), expected) << label;
    EXPECT_EQ(rep->hasPartIdConflicts(true), !away) << label;
  };
  for (const bool restoring : {false, true}) {
    bool failed = true;
    // Fails call 1, then call 2, and so on, until the trip makes fewer than n calls and ends
    // without an error. The bound of 100 keeps the loop finite, and the check after it fails if
    // that point was not reached.
    for (std::uint64_t n = 1; failed && n < 100; ++n) {
      const std::string label = (restoring ? "restore, call " : "trip, call ") + std::to_string(n);
      // Puts Left at the starting point before the failure is armed, so that only the trip itself
      // can be hit.
      left->setIsInTrashBin(restoring);
      failCall(n);
      failed = errorOf([&] { left->setIsInTrashBin(!restoring); }) != "(no error)";
      failCall(0);
      // A failed trip leaves Left where it was. With restoring false and failed true the
      // comparison gives false, still outside; with both true it gives true, still inside.
      EXPECT_EQ(left->isInTrashBin(), restoring == failed) << label;
      expectAgreement(label);
      left->setIsInTrashBin(!restoring);
      expectAgreement(label + ", again");
    }
    EXPECT_FALSE(failed);
  }
  left->setIsInTrashBin(false);
  EXPECT_EQ(zeta.mesh->getIds(IdKind::Node), idRange(1, 100));
}

/// Frame.1(Bracket.1(Plate.1 Bolt.1) Welds.1), with a weld between the plate and the bolt.
struct TrashedTies : OnHost {
  AssemblyPtr frame = assembly(u"Frame");
  AssemblyPtr bracket = assembly(u"Bracket");
  InteractionPtr welds = addInteraction(model, u"Welds");
  AssemblyRepPtr rep = repOf(bracket);
  InstancePtr bracketShown = nest(frame, bracket);
  InstancePtr plate = enter(rep, addMeshedPart(model, u"Plate", {}));
  InstancePtr bolt = enter(rep, addMeshedPart(model, u"Bolt", {}));
  InstancePtr weldsShown = place(frame, welds);

  // The tie lies in Welds, outside Bracket, and reaches the representation only through the
  // instances it connects.
  void SetUp() override { addTie(welds, u"Weld", TieData{plate, IDMOObjectSequence{bolt}}); }
};

TEST_F(TrashedTies, AreNeitherReferencedNorAvailable) {
  // Trashing the interaction or only the place where it is shown must have the same effect, since
  // the tie lies below both.
  for (const ObjectPtr& trashed : IDMOObjectSequence{welds, weldsShown}) {
    trashed->setIsInTrashBin(true);
    EXPECT_THAT(rep->getReferencedTies(), IsEmpty()) << toUtf8(trashed->getName());
    EXPECT_THAT(bracket->getAvailableTies(), IsEmpty()) << toUtf8(trashed->getName());
    trashed->setIsInTrashBin(false);
    EXPECT_THAT(namesOf(rep->getReferencedTies()), ElementsAre("Weld"));
    EXPECT_THAT(namesOf(bracket->getAvailableTies()), ElementsAre("Weld"));
  }
}

}  // namespace
}  // namespace KVX::DMO
