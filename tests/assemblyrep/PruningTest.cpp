/*
 * Checks which entries a representation drops when it is pruned, and the line written for each
 * removal. The fixture enters two good parts, and a test adds the connections or sub-assemblies to
 * be judged against them. Pruning works in place on entries, sub-assemblies and the node ties of
 * discrete ties, so the tests compare the captured lines with what is left. Names matter, because
 * they set the order in which entries are judged.
 */
#include "Fixture.h"

namespace KVX::DMO {
namespace {

/// The two good parts sort after every other entry, so a connection is judged before they are seen.
struct Pruning : OnHost {
  // The argument true turns the lines on. With false the same entries go silently, which the first
  // test checks.
  Lines prune() const {
    return outputOf([&] { rep->removeBadEntries(true); });
  }
  static Lines removing(Lines lines) {
    return prefixed("AssemblyRep::removeBadEntriesSubassembly: Removing ", std::move(lines));
  }

  ObjectPtr glue(GlueSide first, GlueSide second, GlueKind kind = GlueKind::Surface) const {
    return addGlue(links, u"Glue", {{std::move(first), std::move(second)}, kind});
  }
  ObjectPtr tie(const ObjectPtr& first, IDMOObjectSequence second) const {
    return addTie(links, u"Tie", TieData{first, std::move(second)});
  }
  ObjectPtr joint(JointSide first, JointSide second) const {
    return addJoint(links, u"Joint", {std::move(first), std::move(second)});
  }

  // Attachment 3 gets node 103 and component 203, so after trimming the numbers show whether the
  // three lists were cut at the same positions. The instance IDs are keys into the tie's own
  // instance table, not object IDs.
  static NamedIdListRecord nodeTie(const char16_t* name, std::uint32_t reference,
                                   const KVXUInt32Sequence& attachments) {
    return {.name = name,
            .referenceInstanceId = reference,
            .nodeIds = transformed(attachments, [](auto id) { return 100 + id; }),
            .components = transformed(attachments, [](auto id) { return 200 + id; }),
            .instanceIds = attachments};
  }

  // Returns its argument so that a broken object can be made inside the table of cases.
  static ObjectPtr broken(const ObjectPtr& object) {
    object->setBrokenState();
    return object;
  }

  AssemblyPtr frame = assembly(u"Frame");
  AssemblyRepPtr rep = repOf(frame);
  InteractionPtr links = addInteraction(model, u"Links");
  MeshedPart meshed = addMeshedPart(model, u"Part", {});
  // The lower-case names put these two after "Entry" and "Links.1", which start with capitals.
  InstancePtr beam = enter(rep, meshed.part, meshed.rep, u"beam");
  InstancePtr motor = enter(rep, meshed.part, addComputationalPartRep(meshed.part), u"motor");
  // Placed in the assembly but never entered in the representation, so a connection to it counts
  // as not found.
  InstancePtr absent = place(frame, meshed.part, u"Absent");
};

TEST_F(Pruning, EachReasonForRemovalHasItsLine) {
  const IDMOApplicationRegionSequence patch{addRegion(frame, {.content = {1}})};
  // The first region is empty and the second is not, and glue with this patch is still rejected as
  // empty.
  const IDMOApplicationRegionSequence emptyFirst{addRegion(frame), patch[0]};
  // For a joint, by contrast, one region with a mesh body is enough, even behind an empty one.
  const IDMOApplicationRegionSequence onMesh{addRegion(frame), addRegion(frame, {.meshBody = meshed.meshBody})};
  const RegionPtr free = addRegion(frame, {.kind = RegionKind::FreePoint});
  const JointSide node{addRegion(frame, {.kind = RegionKind::Node}), beam};
  const InstancePtr removed = place(frame, meshed.part);
  // This instance is taken out of the assembly again, whereas the absent one is still placed
  // there. Both lead to the same message.
  frame->removeInstance(removed);
  const char* const notFound = "at least one of its parts was not found in the assembly.";
  const char* const notTwo = "it does not connect at least two parts in the assembly.";

  // Each case pairs a representation with the end of its expected line, or null if the entry must
  // stay. Glue fails as soon as one named part is missing, while a tie needs only two that are
  // found: the beam and the motor suffice beside an absent one, and the beam listed twice also
  // counts as two.
  const std::pair<ObjectPtr, const char*> cases[]{
      {meshed.rep, nullptr},
      {computationalRepIn(frame), nullptr},
      {addFEPartRep(meshed.part), "the part has not been meshed."},
      {repOf(assembly(u"Empty")), "the sub-assembly does not contain any meshed parts."},

      {glue({{beam, {}}, patch}, {{motor}, patch}), nullptr},
      {glue({{beam}, patch}, {{motor}, patch}, GlueKind::Edge), nullptr},
      {broken(glue({}, {})), "the GlueRep is BROKEN."},
      {glue({{beam}, {}}, {{motor}, {}}), "the glue patch 1 is empty."},
      {glue({{beam}, patch}, {{motor}, emptyFirst}), "glue patch 2 is empty."},
      {glue({{beam, absent}, patch}, {{motor}, patch}), notFound},
      {glue({{beam}, patch}, {{removed}, patch}), notFound},
      {glue({{beam}, patch}, {{}, patch}), notFound},

      {tie(beam, {absent, motor}), nullptr},
      {tie({}, {beam, beam}), nullptr},
      {broken(tie(beam, {motor})), "the GeomTieConnectorRep is BROKEN."},
      {tie(beam, {absent, {}}), notTwo},
      {addTie(links, u"Tie", std::nullopt), notTwo},

      {broken(addDiscreteTie(links, u"Spider", {})), "the DiscreteTie is BROKEN."},
      {addDiscreteTie(links, u"Spider", {}), "the DiscreteTie has no node ties."},
      {addDiscreteTie(links, u"Spider", {.nodeTies = {{1, {}}}}), "it contains no valid NodeTies."},

      {joint(node, {.point = free, .kind = SideKind::Ground}), nullptr},
      {joint({free, {}, onMesh, {motor, {}}}, node), nullptr},
      {broken(joint(node, node)), "the JointRep is BROKEN."},
      {joint(node, {}), "the JointRep does not have two reference points."},
      {joint({free}, {free}), "reference point 1 of the JointRep is not attached to the structure."},
      {joint(node, {free}), "reference point 2 of the JointRep is not attached to the structure."},
      {joint({free, {}, patch}, node), "the attachment regions on side 1 of the JointRep contain no mesh."},
      {joint(node, {node.point, {}, patch}), "the attachment regions on side 2 of the JointRep contain no mesh."},
      {joint({node.point, absent}, node), notFound},
      {joint(node, {free, {}, onMesh, {beam, absent}}), notFound},
  };
  int number = 0;
  for (const auto& [representation, reason] : cases) {
    SCOPED_TRACE(testing::Message() << "case " << number++);
    // Only the entry under test joins the beam and the motor, so each case is judged alone.
    const InstancePtr instance = enter(rep, links, representation, u"Entry");
    EXPECT_EQ(prune(), reason ? removing({std::string("Entry from AssemblyRep Rep because ") + reason}) : Lines());
    // Two entries are the beam and the motor; a third is the case that was kept.
    EXPECT_EQ(rep->getEntries().size(), reason ? 2U : 3U);

    // The entry is put back to show that the silent run comes to the same decision as the one with
    // lines.
    rep->addEntry(instance, representation);
    EXPECT_THAT(outputOf([&] { rep->removeBadEntries(false); }), IsEmpty());
    EXPECT_EQ(!rep->getRepresentation(instance), reason != nullptr);
    // Leaves two entries for the next case. For a rejected case there is nothing left to remove
    // here.
    rep->removeEntry(instance);
  }
}

TEST_F(Pruning, ADiscreteTieLosesOnlyWhatIsMissing) {
  // "Trimmed" names instances 3, 1, 0 and 2: 3 is absent and 0 is not in the table, so 1 and 2
  // remain. Its reference 9 is not in the table either, yet that does not cost the tie its place,
  // while the known but absent reference of "Orphan" does. The frame's top instance will do as the
  // reference of "Whole" but not as an attachment, which empties "Emptied".
  const DiscreteTiePtr spider = addDiscreteTie(links, u"Spider",
                                               {.nodeTies = {{1, nodeTie(u"Whole", 4, {1})},
                                                             {2, nodeTie(u"Trimmed", 9, {3, 1, 0, 2})},
                                                             {3, nodeTie(u"Orphan", 3, {1})},
                                                             {4, nodeTie(u"Emptied", 0, {4})}},
                                                .instances = {{1, beam}, {2, motor}, {3, absent}, {4, top(frame)}}});
  enter(rep, links, spider);

  // The second line has two spaces because an instance that is not in the table has no name to
  // print.
  EXPECT_EQ(prune(),
            removing({
                "attachment instance Absent from NodeTie Trimmed because it was not found in the assembly.",
                "attachment instance  from NodeTie Trimmed because it was not found in the assembly.",
                "Orphan from DiscreteTie Spider because the reference instance Absent was not found in the assembly.",
                "attachment instance Frame.1 from NodeTie Emptied because it was not found in the assembly.",
                "NodeTie Emptied from DiscreteTie Spider because all attachment instances have been removed.",
            }));
  EXPECT_THAT(spider->getNodeTieIds(), ElementsAre(1, 2));
  const NamedIdListRecord trimmed = spider->getNodeTie(2);
  // Nodes, components and instances have lost the same positions and kept their order.
  EXPECT_THAT((std::vector{trimmed.nodeIds, trimmed.components, trimmed.instanceIds}),
              ElementsAre(ElementsAre(101, 102), ElementsAre(201, 202), ElementsAre(1, 2)));

  // Without the beam and the motor no attachment is left, so the node ties go one by one and then
  // the entry itself. Only that last line is checked.
  rep->removeEntry(beam);
  rep->removeEntry(motor);
  EXPECT_EQ(prune().back(),
            removing({"DiscreteTie Links.1 from AssemblyRep Rep because all NodeTies have been removed."})[0]);
  EXPECT_THAT(rep->getEntries(), IsEmpty());
}

TEST_F(Pruning, ANodeTieWithUnevenListsRaises) {
  NamedIdListRecord uneven = nodeTie(u"Uneven", 0, {1, 1});
  // Two attachments now face a single component. Both attachments are found, so the uneven lengths
  // alone must cause the exception.
  uneven.components = {1};
  enter(rep, links, addDiscreteTie(links, u"Spider", {.nodeTies = {{1, uneven}}, .instances = {{1, beam}}}));
  EXPECT_THROW(prune(), std::out_of_range);
}

TEST_F(Pruning, SubAssembliesArePrunedFirstAndLendTheirParts) {
  const AssemblyPtr bracket = assembly(u"Bracket");
  const AssemblyPtr cover = assembly(u"Cover");
  const AssemblyRepPtr bracketRep = repOf(bracket, u"Inner");
  const AssemblyRepPtr coverRep = repOf(cover, u"Bare");
  const InstancePtr plate = enter(bracketRep, meshed);
  const InstancePtr coverShown = enter(rep, cover, coverRep);
  enter(coverRep, meshed.part, addFEPartRep(meshed.part), u"Lid");
  // Being in a working set does not shield a sub-assembly here: its lid is still removed when the
  // outer representation is pruned.
  addToWorkingSet(coverRep);
  // The plate is entered only in the bracket's representation, so the tie depends on parts from
  // sub-assemblies being counted.
  enter(rep, links, tie(plate, {coverShown}), u"A tie");

  // The bracket sorts between the beam and the motor, so only the beam has been seen by then.
  enter(rep, bracket, bracketRep, u"bracket");
  // "Seen" refers to the beam of the outer representation and stays, so parts found there so far
  // count inside the bracket too. "Unseen" refers to the motor, which comes later, and is removed.
  enter(bracketRep, links,
        addDiscreteTie(links, u"Spider",
                       {.nodeTies = {{1, nodeTie(u"Seen", 1, {3})}, {2, nodeTie(u"Unseen", 2, {3})}},
                        .instances = {{1, beam}, {2, motor}, {3, plate}}}));

  EXPECT_EQ(prune(),
            removing({
                "Lid from AssemblyRep Bare because the part has not been meshed.",
                "Cover.1 from AssemblyRep Rep because the sub-assembly does not contain any meshed parts.",
                "Unseen from DiscreteTie Spider because the reference instance motor was not found in the assembly.",
            }));
  // "A tie" is still there although Cover.1, one of its two ends, was removed in the same run.
  EXPECT_THAT(instanceNamesOf(rep->getEntries()), ElementsAre("A tie", "beam", "bracket", "motor"));
}

TEST_F(Pruning, AnInstanceLosesOnlyItsBadEntry) {
  const ObjectPtr unmeshed = addFEPartRep(meshed.part);
  // The beam now has two entries, one with a mesh and one without. Only the second may go, and the
  // glue below must still find the beam.
  rep->addEntry(beam, unmeshed);
  const IDMOApplicationRegionSequence patch{addRegion(frame, {.content = {1}})};
  enter(rep, links, glue({{beam}, patch}, {{motor}, patch}), u"A glue");
  // A sub-assembly whose only part has a good and a bad entry, too.
  const AssemblyPtr bracket = assembly(u"Bracket");
  const AssemblyRepPtr inner = repOf(bracket, u"Inner");
  const InstancePtr plate = enter(inner, meshed);
  inner->addEntry(plate, unmeshed);
  enter(rep, bracket, inner, u"bracket");

  // The bracket is not removed, as its plate still has the meshed entry when the sub-assembly is
  // judged.
  EXPECT_EQ(prune(), removing({"beam from AssemblyRep Rep because the part has not been meshed.",
                               "Part.1 from AssemblyRep Inner because the part has not been meshed."}));
  EXPECT_THAT(instanceNamesOf(rep->getEntries()), ElementsAre("A glue", "beam", "bracket", "motor"));
  EXPECT_EQ(rep->getRepresentation(beam), meshed.rep);
  EXPECT_EQ(inner->getRepresentation(plate), meshed.rep);
  // Removal must also release the references, here from both representations.
  EXPECT_THAT(unmeshed->getReferencesToMe({}), IsEmpty());
  // The good entry still needs the beam, so the reference to it must survive the removal of the
  // bad one.
  EXPECT_THAT(beam->getReferencesToMe({}), ElementsAre(rep));
}

TEST_F(Pruning, AWorkingSetIsLeftAloneAndAnAssemblyShownNowhereRaises) {
  // This entry would be removed for lack of a mesh if the representation were not in a working
  // set.
  enter(rep, meshed.part, addFEPartRep(meshed.part));
  addToWorkingSet(rep);
  EXPECT_THAT(prune(), IsEmpty());
  // The root assembly has no instance that shows it, so pruning its representation throws even
  // with nothing entered.
  EXPECT_THROW(repOf(root)->removeBadEntries(false), std::out_of_range);
}

}  // namespace
}  // namespace KVX::DMO
