// Walks of more than one step and the trash bin. Seen from the object asked, what was put there itself is hidden with
// all that lies below it, and nothing above the object hides anything; seen from the model, as every check for the
// solver sees, nothing below an object in the trash bin counts.
#include <algorithm>

#include "Fixture.h"

namespace KVX::DMO {
namespace {

/// Frame.1(Bracket.1(Bolt.1) Plate.1), where each of the four has connectors of its own.
struct TrashBinWalks : OnHost {
  AssemblyPtr frame = assembly(u"Frame");
  AssemblyPtr bracket = assembly(u"Bracket");
  // The identifiers tell where a listed connector comes from: 1 is the frame's own, 10 the
  // plate's, 30 the bracket's own and 20 the bolt's. That is also the order in which the frame
  // lists them: own connectors, own parts, then the sub-assembly in the same manner.
  PartPtr bolt = addPart(model, u"Bolt", {.connectors = {20}});
  PartPtr plate = addPart(model, u"Plate", {.connectors = {10}});
  InstancePtr bracketShown = nest(frame, bracket);
  InstancePtr boltShown = place(bracket, bolt);
  InstancePtr plateShown = place(frame, plate);

  void SetUp() override {
    addConnection(frame->getConnectionContainer(), u"Own", {.connectorId = 1});
    addConnection(bracket->getConnectionContainer(), u"Inner", {.connectorId = 30});
  }

  static bool lists(const IDMOObjectSequence& objects, const char* name) {
    return std::ranges::any_of(objects, [&](const ObjectPtr& each) { return toUtf8(each->getName()) == name; });
  }
};

TEST_F(TrashBinWalks, AnAssemblyListsTheConnectorsAndPartsOfWhatItSees) {
  using Ids = std::vector<std::uint64_t>;
  const auto idsOf = [](const KVXUInt64Sequence& ids) { return Ids(ids.begin(), ids.end()); };
  // Each row but the first puts one object in the trash bin. With the bracket or its place there,
  // the frame loses both 30 and 20, while the bracket asked directly still lists them. getParts(0)
  // leaves out the bolt in every row, as it lies one level down.
  const struct {
    const char* label;
    ObjectPtr trashed;
    Ids ofFrame;
    Ids ofBracket;
    Lines partsOfFrame;
  } cases[]{
      {"nothing", {}, {1, 10, 30, 20}, {30, 20}, {"Plate"}},
      {"the sub-assembly", bracket, {1, 10}, {30, 20}, {"Plate"}},
      {"the sub-assembly's only place", bracketShown, {1, 10}, {30, 20}, {"Plate"}},
      {"the sub-assembly's connectors", bracket->getConnectionContainer(), {1, 10, 20}, {20}, {"Plate"}},
      {"a part", plate, {1, 30, 20}, {30, 20}, {}},
      {"a part's only place", plateShown, {1, 30, 20}, {30, 20}, {}},
      {"a part in the sub-assembly", bolt, {1, 10, 30}, {30}, {"Plate"}},
  };
  for (const auto& [label, trashed, ofFrame, ofBracket, partsOfFrame] : cases) {
    // The first row has no object to move. Taking each object out again matters, since the rows
    // share one tree.
    if (trashed) trashed->setIsInTrashBin(true);
    EXPECT_EQ(idsOf(frame->getAllConnectors()), ofFrame) << label;
    EXPECT_EQ(idsOf(bracket->getAllConnectors()), ofBracket) << label;
    EXPECT_EQ(namesOf(frame->getParts(0)), partsOfFrame) << label;
    if (trashed) trashed->setIsInTrashBin(false);
  }

  // Inside a sub-assembly in the trash bin, what was put there itself stays hidden from it.
  bracket->setIsInTrashBin(true);
  boltShown->setIsInTrashBin(true);
  EXPECT_EQ(idsOf(bracket->getAllConnectors()), Ids{30});
}

TEST_F(TrashBinWalks, WhatLiesBelowATrashedPlaceIsContainedOnlyInIt) {
  boltShown->createSensor(ClassName::kPointSensor, u"Probe");
  // The sensor hangs below Bolt.1. Asked from the model, the root or Frame.1, the walk meets the
  // trashed Bracket.1 on its way and goes no deeper; asked from Bracket.1 or Bolt.1, it starts at
  // or below that place and still finds the sensor.
  const struct {
    const char* label;
    ObjectPtr asked;
    bool listsProbe;
  } cases[]{
      {"the model", model, false},
      {"the root", root, false},
      {"the place above", top(frame), false},
      {"the trashed place", bracketShown, true},
      {"the place below it", boltShown, true},
  };
  bracketShown->setIsInTrashBin(true);
  for (const auto& [label, asked, listsProbe] : cases) {
    const IDMOObjectSequence contained = asked->getContainedObjects();
    EXPECT_EQ(lists(contained, "Probe"), listsProbe) << label;
    if (asked == top(frame)) {
      EXPECT_TRUE(lists(contained, "Bracket.1")) << "the trashed place itself is listed";
    }
  }
  // Now the bolt's place is in the trash bin as well, and it lies below the place asked, so the
  // sensor is hidden even from there.
  boltShown->setIsInTrashBin(true);
  EXPECT_FALSE(lists(bracketShown->getContainedObjects(), "Probe"));
  bracketShown->setIsInTrashBin(false);
  boltShown->setIsInTrashBin(false);
  // Shows that the sensor was still there and that the trash bin alone had hidden it.
  EXPECT_TRUE(lists(model->getContainedObjects(), "Probe"));
}

TEST_F(TrashBinWalks, TheChecksOfARepresentationBelowATrashedAssemblyLeaveOutItsOwnMesh) {
  // Nodes 1 to 100 belong to the bracket's own mesh and again to the nut's, which gives the
  // conflict asserted before the bracket goes into the trash bin.
  const MeshPartPtr own = addMesh(bracket, {idRange(1, 100)});
  const AssemblyRepPtr rep = repOf(bracket);
  const MeshedPart nut = addMeshedPart(model, u"Nut", {.nodes = idRange(1, 100)});
  enter(rep, nut);
  ASSERT_TRUE(rep->hasPartIdConflicts(true));
  ASSERT_TRUE(rep->hasPartIdConflicts(false));

  bracket->setIsInTrashBin(true);
  EXPECT_FALSE(rep->hasPartIdConflicts(true));
  EXPECT_FALSE(rep->hasPartIdConflicts(false));
  IdRanges nodes, elements;
  // Resolving must agree with the checks: with no conflict seen, no node ranges come back and both
  // meshes keep their numbers, although the two still overlap.
  rep->resolveAllIdConflicts(nodes, elements);
  EXPECT_THAT(nodes, IsEmpty());
  EXPECT_EQ(own->getIds(IdKind::Node), idRange(1, 100));
  EXPECT_EQ(nut.mesh->getIds(IdKind::Node), idRange(1, 100));
}

TEST_F(TrashBinWalks, AContactCountsOnlyWhileEachListedGeometryIsOutOfTheTrashBin) {
  const AssemblyRepPtr rep = repOf(frame);
  const MeshedPart beam = addMeshedPart(model, u"Beam", {});
  const MeshedPart shim = addMeshedPart(model, u"Shim", {});
  const InstancePtr onBeam = enter(rep, beam);
  const InstancePtr onShim = enter(rep, shim);
  const GeometryPtr first = addGeometry(beam.part, {{1, 2}});
  const GeometryPtr second = addGeometry(shim.part, {{3}});
  const auto bodyOf = [&](const MeshedPart& part) {
    return addRegion(frame, {.basis = RegionBasis::MeshBody, .meshBody = part.meshBody});
  };
  // Both geometries stand in one region of the first side. Losing just one of them is enough to
  // drop the contact, though the other is still there.
  const IDMOApplicationRegionSequence listed{
      addRegion(frame, {.basis = RegionBasis::Geometry, .geometries = {first, second}})};
  addConnection(frame->getConnectionContainer(), u"Contact",
                {.sides = {ContactSide{onBeam, bodyOf(beam), listed}, ContactSide{onShim, bodyOf(shim)}}});

  // In the last row the geometry itself is not put in the trash bin, but the body that holds it
  // is, and this counts the same.
  const std::pair<const char*, ObjectPtr> cases[]{
      {"the first geometry", first},
      {"the second geometry", second},
      {"the second geometry's body", second->getParent()},
  };
  ASSERT_THAT(namesOf(rep->getContactBodies()), ElementsAre("Contact"));
  for (const auto& [label, trashed] : cases) {
    trashed->setIsInTrashBin(true);
    EXPECT_THAT(rep->getContactBodies(), IsEmpty()) << label;
    trashed->setIsInTrashBin(false);
    EXPECT_THAT(namesOf(rep->getContactBodies()), ElementsAre("Contact")) << label;
  }
}

TEST_F(TrashBinWalks, WhatWasPutThereItselfStaysHiddenWhenWhatHoldsItGoesThereToo) {
  // Fetched first, because the same call is refused once the container is in the trash bin.
  const ConnectionContainerPtr connectors = frame->getConnectionContainer();
  plateShown->setIsInTrashBin(true);
  connectors->setIsInTrashBin(true);
  // The holder is first the frame's place and then the frame itself. Taking the holder out again
  // does not take out what it holds, so the second round still starts with the plate and the
  // container hidden.
  for (const ObjectPtr& holder : {ObjectPtr(top(frame)), ObjectPtr(frame)}) {
    holder->setIsInTrashBin(true);
    EXPECT_THAT(namesOf(frame->getParts(0)), IsEmpty()) << toUtf8(holder->getName());
    EXPECT_EQ(errorOf([&] { frame->getConnectionContainer(); }),
              "Cannot create the Connectors container of Frame since the one that it has is in the trash bin.");
    holder->setIsInTrashBin(false);
  }
  plateShown->setIsInTrashBin(false);
  connectors->setIsInTrashBin(false);
  EXPECT_THAT(namesOf(frame->getParts(0)), ElementsAre("Plate"));
  EXPECT_EQ(frame->getConnectionContainer(), connectors);
}

/// Frame.1(Bracket.1(Plate.1 Bolt.1) Welds.1), with welds between the plate and the bolt by instance and by geometry.
struct TiesWithATrashedEnd : OnHost {
  AssemblyPtr frame = assembly(u"Frame");
  AssemblyPtr bracket = assembly(u"Bracket");
  InteractionPtr welds = addInteraction(model, u"Welds");
  AssemblyRepPtr rep = repOf(bracket);
  InstancePtr bracketShown = nest(frame, bracket);
  MeshedPart plate = addMeshedPart(model, u"Plate", {});
  MeshedPart bolt = addMeshedPart(model, u"Bolt", {});
  InstancePtr plateShown = enter(rep, plate);
  InstancePtr boltShown = enter(rep, bolt);
  GeometryPtr plateFace = addGeometry(plate.part);
  GeometryPtr boltFace = addGeometry(bolt.part);
  InstancePtr weldsShown = place(frame, welds);

  void SetUp() override {
    addTie(welds, u"By instance", TieData{plateShown, IDMOObjectSequence{boltShown}});
    addTie(welds, u"By geometry",
           TieData{.firstGeometry = plateFace, .secondGeometries = IDMOObjectSequence{boltFace}});
  }
};

TEST_F(TiesWithATrashedEnd, AreNotAvailable) {
  // The bolt's only display instance takes both ties with it, since its geometry then belongs to a
  // part that is shown nowhere else; a trashed geometry takes just the tie that names it.
  const struct {
    const char* label;
    ObjectPtr trashed;
    Lines available;
  } cases[]{
      {"nothing", {}, {"By instance", "By geometry"}},
      {"the display instance, the part's only place", boltShown, {}},
      {"its part", bolt.part, {}},
      {"a geometry", boltFace, {"By instance"}},
      {"the interaction", welds, {}},
  };
  for (const auto& [label, trashed, available] : cases) {
    if (trashed) trashed->setIsInTrashBin(true);
    EXPECT_EQ(namesOf(bracket->getAvailableTies()), available) << label;
    // The representation lists ties by display instance and not by geometry, so its expected
    // result follows from whether that one tie is available.
    const bool referenced = std::ranges::find(available, "By instance") != available.end();
    EXPECT_EQ(namesOf(rep->getReferencedTies()), referenced ? Lines{"By instance"} : Lines{}) << label;
    if (trashed) trashed->setIsInTrashBin(false);
  }

  // Shown in a second place as well, the part is still there, though that end is not.
  place(frame, bracket, u"Second");
  boltShown->setIsInTrashBin(true);
  EXPECT_THAT(namesOf(bracket->getAvailableTies()), ElementsAre("By geometry"));
}

TEST_F(OnHost, AContainerInTheTrashBinIsRefusedRatherThanMadeAgain) {
  const AssemblyPtr frame = assembly(u"Frame");
  // Each container is fetched, put in the trash bin, asked for again and taken out. Fetching makes
  // a container where the frame has none, so without the refusal a second one could arise beside
  // the hidden one; the final count of two children rules this out.
  const struct {
    const char* name;
    std::function<ObjectPtr()> get;
    std::function<bool()> has;
  } cases[]{
      {"Connectors", [&] { return frame->getConnectionContainer(); }, [&] { return frame->hasConnectionContainer(); }},
      {"NonStructuralMasses", [&] { return frame->getNonStructuralMassContainer(); },
       [&] { return frame->hasNonStructuralMassContainer(); }},
  };
  // Connector 7 shows at the end that the container came back with its contents.
  addConnection(frame->getConnectionContainer(), u"Kept", {.connectorId = 7});
  for (const auto& [name, get, has] : cases) {
    const ObjectPtr container = get();
    container->setIsInTrashBin(true);
    EXPECT_FALSE(has()) << name;
    EXPECT_EQ(errorOf([&] { get(); }), std::string("Cannot create the ") + name +
                                           " container of Frame since the one that it has is in the trash bin.");
    container->setIsInTrashBin(false);
    EXPECT_EQ(get(), container) << name;
  }
  EXPECT_THAT(frame->getConnectors(), ElementsAre(7));
  EXPECT_EQ(frame->getChildren().size(), 2U);
}

TEST_F(OnHost, ASolverDatabaseOfAnotherHostsObjectIsRefused) {
  const Workbench other;
  const ObjectPtr foreign = other.part(u"Far");
  const ComputationalDataPtr data = dataIn(root);
  const ComputationalRepPtr rep = computationalRepIn(root);
  const std::string refusal = "The object given belongs to a model of another host.";
  // The first object belongs to this host and the second does not. The checks below find nothing
  // set, so one foreign object refuses the whole call and leaves no part of it stored.
  EXPECT_EQ(errorOf([&] { data->setEntrySolverDBs({u"a", u"b"}, {part(u"Near"), foreign}); }), refusal);
  EXPECT_EQ(errorOf([&] { rep->setEntrySolverDBsSeq({u"a"}, {foreign}); }), refusal);
  EXPECT_FALSE(data->checkEntrySolverDBsIsSet());
  EXPECT_FALSE(rep->checkEntrySolverDBsSeqIsSet());
}

}  // namespace
}  // namespace KVX::DMO
