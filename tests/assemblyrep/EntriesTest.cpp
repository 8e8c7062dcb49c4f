/*
 * Checks the entries of an assembly representation, which pair an instance with a representation,
 * through adding, listing, trashing, restoring, pruning and deletion. Entries leave the listing
 * while one of their objects is in the trash bin and are parked until both are back. Most checks
 * compare the listing as text and then look at the back references of the objects, since a stale
 * reference would not show in the listing. The last tests cover clean-up before deletion and the
 * links that an upgrade removes from the model.
 */
#include "Fixture.h"

namespace KVX::DMO {
namespace {

// The members are initialised in the order they are declared: rep needs frame, and reduced needs
// bolt. The bolt has two representations, so one instance can have two different entries.
struct Entries : OnHost {
  AssemblyPtr frame = assembly(u"Frame");
  AssemblyRepPtr rep = repOf(frame);
  MeshedPart bolt = addMeshedPart(model, u"Bolt", {});
  ComputationalPartRepPtr reduced = addComputationalPartRep(bolt.part);

  /// Each entry as "instance=representation".
  Lines entries() const {
    Lines lines;
    // The order of getEntries is kept, so ElementsAre on the result checks the sorting too.
    for (const AssemblyRepEntry& entry : rep->getEntries())
      lines.push_back(toUtf8(entry.instance->getName() + u"=" + entry.representation->getName()));
    return lines;
  }
};

TEST_F(Entries, AreListedByNameAndThenInTheOrderTheyCame) {
  // Z comes first because its code unit 0x5A is below 0x61 for a. The two entries named a keep the
  // order of adding, reduced before FE.
  const InstancePtr b = enter(rep, bolt.part, bolt.rep, u"b");
  enter(rep, bolt.part, reduced, u"a");
  const InstancePtr a = enter(rep, bolt.part, bolt.rep, u"a");
  // The representation is passed as its core object here, and must be listed like the wrapped one.
  rep->addEntry(place(frame, bolt.part, u"Z"), reduced->getCoreObject());

  EXPECT_THAT(entries(), ElementsAre("Z=Bolt Reduced", "a=Bolt Reduced", "a=Bolt FE", "b=Bolt FE"));
  EXPECT_THAT(instanceNamesOf(rep->getEntriesOfType(ClassName::kFEPartRep)), ElementsAre("a", "b"));
  // Unlike the listing, this lookup follows the order of adding, so b comes before a.
  EXPECT_THAT(rep->getInstancesOfRepresentation(bolt.rep), ElementsAre(b, a));
  EXPECT_EQ(rep->getRepresentation(b), bolt.rep);
  EXPECT_FALSE(rep->getRepresentation(top(frame)));
  EXPECT_TRUE(rep->hasRepresentationOfType(ClassName::kComputationalPartRep));
  EXPECT_FALSE(rep->hasRepresentationOfType(ClassName::kGlueRep));
}

TEST_F(Entries, AreOrderedByUtf16CodeUnitsWhereverTheNamesDiffer) {
  // A unit above 0x7FFF sorts after ASCII, and a surrogate pair below a higher unit of the basic plane.
  const std::vector<UnicodeString> sorted{u"a", u"ab", u"b", u"\u00E9", u"\U0001F600", u"\U0001F600x", u"\uFF41"};
  // The names are entered out of order, so the order of adding cannot pass for the sorted one.
  for (const std::size_t i : {6, 1, 4, 0, 3, 5, 2}) enter(rep, bolt.part, bolt.rep, sorted[i]);

  Lines expected;
  for (const UnicodeString& name : sorted) expected.push_back(toUtf8(name));
  EXPECT_EQ(instanceNamesOf(rep->getEntries()), expected);
}

TEST_F(Entries, ASharedRepresentationIsReferencedUntilItsLastEntryGoes) {
  const InstancePtr first = enter(rep, bolt);
  const InstancePtr second = enter(rep, bolt);
  // This gives first two entries, and the single removeEntry call below must take both.
  rep->addEntry(first, reduced);

  // A null instance and one without entries are ignored, not refused.
  for (const InstancePtr& instance : IDMOInstanceSequence{first, {}, top(frame)}) rep->removeEntry(instance);
  EXPECT_THAT(entries(), ElementsAre("Bolt.1=Bolt FE"));
  EXPECT_THAT(bolt.rep->getReferencesToMe({}), ElementsAre(rep));
  for (const ObjectPtr& object : IDMOObjectSequence{first, reduced})
    EXPECT_THAT(object->getReferencesToMe({}), IsEmpty());

  rep->removeAllEntries();
  EXPECT_THAT(entries(), IsEmpty());
  for (const ObjectPtr& object : IDMOObjectSequence{second, bolt.rep})
    EXPECT_THAT(object->getReferencesToMe({}), IsEmpty());
}

TEST_F(Entries, BadOnesAreRefusedBeforeAnythingIsWritten) {
  const InstancePtr instance = place(frame, bolt.part);
  const AssemblyRepPtr middle = repOf(frame, u"Middle");
  const AssemblyRepPtr outer = repOf(frame, u"Outer");
  // Outer contains Middle and Middle contains rep, so adding Outer to rep would close a cycle
  // through two levels.
  middle->addEntry(instance, rep);
  outer->addEntry(instance, middle);
  const InstancePtr trashed = place(frame, bolt.part, u"Trashed");
  trashed->setIsInTrashBin(true);
  reduced->setIsInTrashBin(true);
  const ComputationalPartRepPtr doomed = addComputationalPartRep(bolt.part);
  // The core object is fetched before the deletion, so that a deleted representation can still be
  // handed to addEntry.
  const auto deleted = doomed->getCoreObject();
  erase(doomed);
  const ModelPtr other = host.createModel(u"Other");
  const MeshedPart foreign = addMeshedPart(other, u"Foreign", {});
  const InstancePtr abroad = top(host.manager<IDMOAssemblyManagerInterface>()->create(u"Abroad", other));

  // With both arguments null the instance is reported, so it is checked before the representation.
  const std::pair<std::function<void()>, const char*> refusals[]{
      {[&] { rep->addEntry({}, {}); },
       "Cannot add an entry to the AssemblyRep since the entry contains a NULL Instance"},
      {[&] { rep->addEntry(instance, {}); },
       "Cannot add an entry to the AssemblyRep since the entry contains a NULL Representation"},
      {[&] { rep->addEntry(instance, dataIn(frame)); },
       "Assembly instances can only be created on PFW/DMO part or assemblies."},
      {[&] { rep->addEntry(instance, bolt.part); },
       "Cast from interface KVX.KVXIService to KVX.PersistenceFW.CAEData.IRepresentation failed. Object does not "
       "implement the desired interface."},
      {[&] { rep->addEntry(instance, rep); },
       "Cannot add AssemblyRep Rep to AssemblyRep Rep since a representation cannot contain itself."},
      {[&] { rep->addEntry(instance, outer); },
       "Cannot add AssemblyRep Outer to AssemblyRep Rep since a representation cannot contain itself."},
      {[&] { rep->addEntry(trashed, bolt.rep); },
       "Cannot add an entry to the AssemblyRep since Trashed is in the trash bin."},
      {[&] { rep->addEntry(instance, reduced); },
       "Cannot add an entry to the AssemblyRep since Bolt Reduced is in the trash bin."},
      {[&] { rep->addEntry(instance, deleted); }, "Error 1001: The object has been deleted."},
      {[&] { rep->addEntry(abroad, bolt.rep); },
       "Cannot add an entry to the AssemblyRep since Abroad.1 belongs to another model."},
      {[&] { rep->addEntry(instance, foreign.rep); },
       "Cannot add an entry to the AssemblyRep since Foreign FE belongs to another model."},
      {[&] { rep->getRepresentation({}); }, "Cannot retrieve Representation for a NULL Instance"},
      {[&] { rep->getInstancesOfRepresentation({}); }, "Cannot retrieve Instance for a NULL Rep"},
      {[&] { rep->updateReference(bolt.part->getCoreObject(), 3, true); },
       "AssemblyRep does not have a reference to type: Simulation.Part"},
  };
  for (const auto& [request, text] : refusals) EXPECT_EQ(errorOf(request), text);
  EXPECT_THAT(entries(), IsEmpty());
  // Middle and Outer were entered during the set-up. A reference from rep would mean that a
  // refused entry had been partly written.
  EXPECT_THAT(instance->getAllReferencesToMe({}), testing::UnorderedElementsAre(middle, outer));
  for (const ObjectPtr& object : IDMOObjectSequence{bolt.rep, abroad, foreign.rep})
    EXPECT_THAT(object->getAllReferencesToMe({}), IsEmpty());
}

TEST_F(Entries, LeaveWithAnObjectInTheTrashBinAndComeBackWithIt) {
  const InstancePtr twice = enter(rep, bolt.part, bolt.rep, u"Twice");
  rep->addEntry(twice, reduced);
  enter(rep, bolt.part, bolt.rep, u"Once");
  const Lines all = entries();

  twice->setIsInTrashBin(true);
  EXPECT_THAT(entries(), ElementsAre("Once=Bolt FE"));
  twice->setIsInTrashBin(false);
  // The comparison is exact, so both entries of Twice must return in their former order.
  EXPECT_EQ(entries(), all);

  // This takes an entry from each instance and leaves only the one for the reduced representation.
  bolt.rep->setIsInTrashBin(true);
  EXPECT_THAT(entries(), ElementsAre("Twice=Bolt Reduced"));
  bolt.rep->setIsInTrashBin(false);
  // Leaving the trash bin has already brought the entries back, so a second restore must not
  // duplicate them. The check after it ignores the order.
  bolt.rep->restoreReferences();
  EXPECT_THAT(entries(), testing::UnorderedElementsAreArray(all));
}

TEST_F(Entries, StayParkedUntilBothTheirObjectsAreBack) {
  const ObjectPtr instance = enter(rep, bolt);
  const ObjectPtr& mesh = bolt.rep;
  // The order in which the two objects go to the trash bin, and the order in which they come back.
  const std::array<ObjectPtr, 2> orders[][2]{{{instance, mesh}, {instance, mesh}},
                                             {{instance, mesh}, {mesh, instance}},
                                             {{mesh, instance}, {instance, mesh}},
                                             {{mesh, instance}, {mesh, instance}}};
  // The rounds share a single entry, so a loss or a duplicate in one round also fails the next.
  for (const auto& [out, back] : orders) {
    for (const ObjectPtr& object : out) object->setIsInTrashBin(true);
    back[0]->setIsInTrashBin(false);
    EXPECT_THAT(entries(), IsEmpty());
    back[1]->setIsInTrashBin(false);
    // The first object came back while the other was still binned. Restoring it again must still
    // leave exactly one entry.
    back[0]->restoreReferences();
    EXPECT_THAT(entries(), ElementsAre("Bolt.1=Bolt FE"));
  }
}

TEST_F(Entries, NoneIsLeftDanglingByARemovalOrADeletion) {
  frame->removeInstance(enter(rep, bolt));
  EXPECT_THAT(bolt.rep->getAllReferencesToMe({}), IsEmpty());
  const InstancePtr kept = enter(rep, bolt.part, reduced);
  erase(reduced);
  EXPECT_THAT(entries(), IsEmpty());
  EXPECT_THAT(kept->getAllReferencesToMe({}), IsEmpty());

  const InstancePtr binned = enter(rep, bolt);
  binned->setIsInTrashBin(true);
  // The entry is parked at this point, so the deletion has to clear the parked record as well.
  // Otherwise the instance would bring back an entry for a deleted representation.
  erase(bolt.rep);
  EXPECT_THAT(binned->getAllReferencesToMe({}), IsEmpty());
  binned->setIsInTrashBin(false);
  EXPECT_THAT(entries(), IsEmpty());
}

TEST_F(Entries, KeepTheirPlacesWhenAnotherEntryOfTheirInstanceLeavesOrComesBack) {
  const ObjectPtr blank = addFEPartRep(part(u"Blank"));
  // All names are equal here, so only the order of adding decides the places: FE for first,
  // reduced for the second instance, blank for first again.
  const InstancePtr first = enter(rep, bolt.part, bolt.rep, u"Same");
  enter(rep, bolt.part, reduced, u"Same");
  rep->addEntry(first, blank);
  const Lines kept{"Same=Bolt FE", "Same=Bolt Reduced"};

  // If first were taken out and entered anew, its FE entry would land behind the reduced one.
  blank->setIsInTrashBin(true);
  EXPECT_EQ(entries(), kept);
  blank->setIsInTrashBin(false);
  EXPECT_THAT(entries(), ElementsAre("Same=Bolt FE", "Same=Bolt Reduced", "Same=Blank FE"));

  rep->removeBadEntries(false);
  EXPECT_EQ(entries(), kept);
}

TEST_F(Entries, KeepTheirOrderWhenSeveralInstancesLoseOneOfTheirEntriesAtOnce) {
  const ObjectPtr blank = addFEPartRep(part(u"Blank"));
  const InstancePtr a = enter(rep, bolt.part, bolt.rep, u"Same");
  const InstancePtr b = enter(rep, bolt.part, blank, u"Same");
  // The entries interleave on purpose: a=FE, b=blank, a=blank, c=reduced, b=reduced, c=blank,
  // a=reduced. Without the blank ones, a=FE, c, b, a must remain, which differs from grouping by
  // instance.
  rep->addEntry(a, blank);
  const InstancePtr c = enter(rep, bolt.part, reduced, u"Same");
  rep->addEntry(b, reduced);
  rep->addEntry(c, blank);
  rep->addEntry(a, reduced);
  const auto expectKept = [&](const char* after) {
    EXPECT_THAT(rep->getInstancesOfRepresentation(reduced), ElementsAre(c, b, a)) << after;
    // An instance with several entries yields the representation of its earliest one, so this
    // fails if the FE entry of a moves back.
    EXPECT_EQ(rep->getRepresentation(a), bolt.rep) << after;
  };

  blank->setIsInTrashBin(true);
  expectKept("a trip to the trash bin");
  blank->setIsInTrashBin(false);
  EXPECT_THAT(rep->getInstancesOfRepresentation(blank), ElementsAre(b, a, c));

  rep->removeBadEntries(false);
  expectKept("pruning");
  EXPECT_THAT(entries(), ElementsAre("Same=Bolt FE", "Same=Bolt Reduced", "Same=Bolt Reduced", "Same=Bolt Reduced"));
  EXPECT_THAT(blank->getReferencesToMe({}), IsEmpty());
}

TEST_F(Entries, OneThatCannotBePutBackStaysParked) {
  const InstancePtr instance = enter(rep, bolt);
  // Fails the first call, then the second and so on, until a restore finishes before the armed
  // failure is reached.
  for (std::uint64_t n = 1;; ++n) {
    instance->clearReferences();
    failCall(n);
    errorOf([&] { instance->restoreReferences(); });
    // Disarms the failure. A result of zero means that it struck; anything else means that all
    // calls of the restore have been covered.
    const bool struck = failCall(0) == 0;
    instance->restoreReferences();
    // Must stay an ASSERT: leaving the test on a mismatch also ends a loop that has no bound of
    // its own.
    ASSERT_THAT(entries(), ElementsAre("Bolt.1=Bolt FE")) << "call " << n;
    if (!struck) break;
  }
}

TEST_F(Entries, OneThatIsParkedStillKeepsARepresentationFromContainingItself) {
  const AssemblyRepPtr inner = repOf(frame, u"Inner");
  const InstancePtr instance = enter(rep, bolt.part, inner);
  instance->setIsInTrashBin(true);
  // The live entries alone show no cycle, because the entry of Inner in rep is parked. Accepting
  // this one would close the cycle as soon as the instance came back.
  EXPECT_EQ(errorOf([&] { inner->addEntry(top(frame), rep); }),
            "Cannot add AssemblyRep Rep to AssemblyRep Inner since a representation cannot contain itself.");
  instance->setIsInTrashBin(false);
  EXPECT_THAT(entries(), ElementsAre("Bolt.1=Inner"));
  EXPECT_THAT(inner->getEntries(), IsEmpty());
}

// A representation deleted unannounced contains nothing, whether its entry is live or parked.
TEST_F(Entries, ADeletedRepresentationKeepsNoEntryFromBeingAdded) {
  for (const bool parked : {false, true}) {
    const AssemblyRepPtr inner = repOf(frame, u"Inner");
    const AssemblyRepPtr outer = repOf(frame, u"Outer");
    const InstancePtr instance = enter(rep, bolt.part, inner);
    if (parked) instance->setIsInTrashBin(true);
    // With the back links gone, the deletion does not reach rep, whose entry goes on naming the
    // deleted object.
    inner->removeBacklinksToMe();
    erase(inner);

    // The search for cycles goes through the entries of rep and meets the deleted one, which must
    // not make it raise.
    EXPECT_EQ(errorOf([&] { outer->addEntry(top(frame), rep); }), "(no error)") << parked;
    EXPECT_THAT(instanceNamesOf(outer->getEntries()), ElementsAre("Frame.1")) << parked;
    erase(outer);
    // Clears the entry for the deleted representation, so that the next round starts empty.
    rep->removeAllEntries();
  }
}

TEST_F(Entries, CleaningUpDropsLiveAndParkedReferencesAndNeverRaises) {
  const InstancePtr live = enter(rep, bolt);
  const InstancePtr parked = enter(rep, bolt.part, reduced);
  parked->setIsInTrashBin(true);

  rep->cleanupBeforeDelete();
  for (const ObjectPtr& object : IDMOObjectSequence{live, parked, bolt.rep, reduced})
    EXPECT_THAT(object->getReferencesToMe({}), IsEmpty());
  // Arms the very next persistence call to fail, and the repeated clean-up must still not let an
  // exception out.
  failCall(1);
  EXPECT_NO_THROW(rep->cleanupBeforeDelete());
}

struct ModelLinks : Entries {
  KVXResult_24_8 upgrade(std::uint32_t version) const {
    IDMOObjectSequence unused;
    // The upgrade reports its outcome in the returned result, and the sequence it also asks for is
    // not looked at.
    return rep->objectUpgrade("11.0", version, {}, unused);
  }

  ModelLinksPtr links = model->getLinks(LinkKind::WorkingSet);
};

TEST_F(ModelLinks, AnUpgradeUnlinksByVersionAndOnlyInTheWorkingSet) {
  // In the working set, versions 35 and 142 unlink even without load events, 220 unlinks only with
  // them, and 100 keeps its link despite them. Outside the working set the link stays.
  const struct {
    std::uint32_t version;
    bool workingSet;
    bool hasLoadEvents;
    bool unlinked;
  } cases[]{{35, true, false, true}, {142, true, false, true},  {35, false, false, false}, {220, true, true, true},
            {270, true, true, true}, {220, true, false, false}, {270, false, true, false}, {100, true, true, false}};
  for (const auto& each : cases) {
    // A new representation for each case keeps the links and the working set membership of earlier
    // cases out of the result.
    rep = repOf(frame);
    const ComputationalDataPtr data = dataIn(frame);
    if (each.workingSet) addToWorkingSet(rep);
    if (each.hasLoadEvents) data->addLoadEventGuids({}, 1);
    links->addLink(rep, data, LinkKind::WorkingSet);

    EXPECT_FALSE(upgrade(each.version).failed());
    EXPECT_EQ(!links->getLinkedObject(rep), each.unlinked) << each.version;
  }
}

TEST_F(ModelLinks, AnUpgradeReportsAnExceptionAsAResult) {
  addToWorkingSet(rep);
  // The link leads to an assembly where the upgrade expects computational data, so the cast inside
  // it fails.
  links->addLink(rep, frame, LinkKind::WorkingSet);
  rep->setDebug(1);

  KVXResult_24_8 result;
  EXPECT_THAT(outputOf([&] { result = upgrade(220); }),
              ElementsAre("AssemblyRep::objectUpgrade method called with versionIndex = 11.0, localVersion = 220"));
  // The failed cast must come back as a code, with the method name and the exception text as
  // parameters, and must not be raised.
  EXPECT_EQ(result.getCode(), 108);
  EXPECT_THAT(result.getParameters(),
              ElementsAre("AssemblyRep::objectUpgrade", HasSubstr("IDMOComputationalAssemblyData failed")));

  // The failed upgrade is followed by a clean-up, which must drop the link as seen from the
  // frame's end too.
  rep->cleanupBeforeDelete();
  EXPECT_FALSE(links->getLinkedObject(frame));
}

}  // namespace
}  // namespace KVX::DMO
