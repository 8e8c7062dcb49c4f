// What the host's listings show of the trash bin and of deleted objects, as the component reads them.
#include <functional>

#include "Fixture.h"

namespace KVX::DMO {
namespace {

// Every test gets a fresh assembly and one representation of it. Tests enter parts in that
// representation and then ask it for clashes, entries or contacts, so what it leaves out shows how
// it read the listings.
struct Listings : OnHost {
  static void trash(const ObjectPtr& object) { object->setIsInTrashBin(true); }

  // Builds a connection from two sides, each pairing an instance newly entered in rep with a
  // region on a mesh body. The first side's body is given apart from its part, so a test can point
  // the region at a body other than the part's main one. Calling this twice with the same parts
  // enters them twice, which gives further instances and entries.
  ConnectionPtr connect(const UnicodeString& name, const MeshedPart& first, const ObjectPtr& firstBody,
                        const MeshedPart& second) const {
    const auto side = [&](const MeshedPart& meshed, const ObjectPtr& body) {
      return ContactSide{enter(rep, meshed), addRegion(frame, {.basis = RegionBasis::MeshBody, .meshBody = body})};
    };
    return addConnection(frame->getConnectionContainer(), name,
                         {.sides = {side(first, firstBody), side(second, second.meshBody)}});
  }

  // Must stay ahead of rep: members are initialised in the order they are declared, and rep is
  // made from frame.
  AssemblyPtr frame = assembly(u"Frame");
  AssemblyRepPtr rep = repOf(frame);
};

TEST_F(Listings, ATrashedMeshOfAPartHidesNoClash) {
  enter(rep, addMeshedPart(model, u"A", {idRange(1, 100)}));
  const MeshedPart b = addMeshedPart(model, u"B", {idRange(1, 50)});
  enter(rep, b);
  trash(b.mesh);
  // Both of B's meshes overlap A's 1 to 100, the trashed one with 1 to 50 and this one with 1 to
  // 200. The conflict flag alone therefore does not tell which was read; the checks after the
  // resolution do.
  const MeshPartPtr remeshed = addMesh(b.part, {idRange(1, 200)});
  EXPECT_TRUE(rep->hasPartIdConflicts(true));

  IdRanges nodes, elements;
  rep->resolveAllIdConflicts(nodes, elements);
  EXPECT_FALSE(rep->hasPartIdConflicts(true));
  // The live mesh may get other numbers but must still have 200 nodes, while the trashed mesh must
  // come out of the resolution with its numbers untouched.
  EXPECT_EQ(remeshed->getIds(IdKind::Node).size(), 200U);
  EXPECT_EQ(b.mesh->getIds(IdKind::Node), idRange(1, 50));
}

TEST_F(Listings, AnAssemblysLiveOwnMeshIsCheckedInPlaceOfItsTrashedOne) {
  enter(rep, addMeshedPart(model, u"A", {idRange(1, 100)}));
  // The range 500 to 600 lies clear of A's 1 to 100, so a conflict can only be found if the live
  // mesh added next is the one compared.
  trash(addMesh(frame, {idRange(500, 600)}));
  addMesh(frame, {idRange(1, 100)});
  EXPECT_TRUE(rep->hasPartIdConflicts(true));
}

TEST_F(Listings, APartWhoseOnlyMeshBodyIsTrashedIsPruned) {
  const MeshedPart kept = addMeshedPart(model, u"Kept", {});
  const MeshedPart binned = addMeshedPart(model, u"Binned", {});
  enter(rep, kept);
  enter(rep, binned);
  // The part and its instance stay where they are. Losing the one mesh body is enough to make the
  // entry a bad one.
  trash(binned.meshBody);
  rep->removeBadEntries(false);
  EXPECT_THAT(instanceNamesOf(rep->getEntries()), ElementsAre("Kept.1"));
}

TEST_F(Listings, ATrashedConnectionIsNoContact) {
  const MeshedPart plate = addMeshedPart(model, u"Plate", {});
  const MeshedPart beam = addMeshedPart(model, u"Beam", {});
  // The two connections use the same parts and the same body, so the trash bin is what sets them
  // apart, besides their names.
  connect(u"Live", plate, plate.meshBody, beam);
  trash(connect(u"Binned", plate, plate.meshBody, beam));
  EXPECT_THAT(namesOf(rep->getContactBodies()), ElementsAre("Live"));
}

TEST_F(Listings, ATrashedComputationalRepresentationLeavesTheLiveOne) {
  // Made first, so a lookup that simply took the first representation it met would return this
  // one.
  trash(computationalRepIn(frame, u"Binned"));
  const ComputationalRepPtr live = computationalRepIn(frame, u"Live");
  live->setNoData(true);
  EXPECT_EQ(rep->getComputationalAssemblyRep(), live);
}

TEST_F(Listings, ARegionOnADeletedMeshBodyLeavesOnlyItsConnectionOut) {
  const MeshedPart plate = addMeshedPart(model, u"Plate", {});
  const MeshedPart beam = addMeshedPart(model, u"Beam", {});
  // A second body in the same representation. Deleting it leaves plate.meshBody in place for the
  // connection that has to survive.
  const ObjectPtr spare = addMeshBody(plate.rep);
  connect(u"On the deleted body", plate, spare, beam);
  connect(u"Live", plate, plate.meshBody, beam);
  erase(spare);
  EXPECT_THAT(namesOf(rep->getContactBodies()), ElementsAre("Live"));
}

TEST_F(Listings, ARegionOnADeletedOrTrashedGeometryLeavesOnlyItsConnectionOut) {
  const MeshedPart plate = addMeshedPart(model, u"Plate", {});
  const MeshedPart beam = addMeshedPart(model, u"Beam", {});
  const InstancePtr plateShown = enter(rep, plate);
  // Shared by each connection made in the loop, whereas the face and its region are made anew
  // every round, since each round uses them up.
  const ContactSide onBeam{enter(rep, beam),
                           addRegion(frame, {.basis = RegionBasis::MeshBody, .meshBody = beam.meshBody})};
  connect(u"Live", plate, plate.meshBody, beam);
  // The last way trashes the parent and leaves the face itself unmarked, so the state of the
  // objects above it has to be taken into account too.
  const std::pair<const char*, std::function<void(const GeometryPtr&)>> ways[]{
      {"deleted", [&](const GeometryPtr& face) { erase(face); }},
      {"trashed", [](const GeometryPtr& face) { trash(face); }},
      {"below a trashed body", [](const GeometryPtr& face) { trash(face->getParent()); }},
  };
  for (const auto& [label, away] : ways) {
    const GeometryPtr face = addGeometry(plate.part, {{1}});
    const ContactSide onFace{plateShown, addRegion(frame, {.basis = RegionBasis::Geometry, .geometries = {face}})};
    const ConnectionPtr connection =
        addConnection(frame->getConnectionContainer(), u"On the face", {.sides = {onFace, onBeam}});
    // Shows that the connection counts while its face is there, so that its absence after away can
    // be put down to the face.
    EXPECT_THAT(namesOf(rep->getContactBodies()), ElementsAre("Live", "On the face")) << label;
    away(face);
    EXPECT_THAT(namesOf(rep->getContactBodies()), ElementsAre("Live")) << label;
    erase(connection);
  }
}

// An object in the trash bin, or below one, still sees all that it holds, and what it gains there stays.
TEST_F(Listings, AnObjectInTheTrashBinListsWhatItHolds) {
  const MeshedPart plate = addMeshedPart(model, u"Plate", {});
  const MeshedPart beam = addMeshedPart(model, u"Beam", {});
  const InstancePtr shown = place(frame, plate.part);
  shown->createSensor(ClassName::kPointSensor, u"Probe");
  connect(u"Before", plate, plate.meshBody, beam);
  // Filled by the fourth case while the part is in the trash bin and used after the loop, so the
  // loop has to run first.
  ObjectPtr addedBody;

  struct Case {
    const char* label;
    // May stand above the object that is counted: the body instances are read from plate.rep while
    // plate.part is the one trashed.
    ObjectPtr trashed;
    std::function<void()> changeInTrashBin;
    std::function<std::size_t()> count;
    // The first count must hold both outside and inside the trash bin, the second once the object
    // is back. The connections go from 1 to 2 because one is added in between.
    std::size_t before, after;
  };
  const Case cases[]{
      {"an assembly's connections", frame, [&] { connect(u"While", plate, plate.meshBody, beam); },
       [&] { return frame->getConnectors().size(); }, 1, 2},
      {"an assembly's representations", frame, [] {}, [&] { return frame->getAssemblyReps().size(); }, 1, 1},
      {"a part's meshes", plate.part, [] {}, [&] { return plate.part->getMeshes().size(); }, 1, 1},
      {"a representation's body instances", plate.part, [&] { addedBody = addMeshBody(plate.rep); },
       [&] { return plate.rep->getChildrenByType(u"Part::BodyInstance").size(); }, 1, 1},
      {"a place's sensors", top(frame), [&] { shown->clearSensors(); }, [&] { return shown->getSensors().size(); }, 1,
       0},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(each.count(), each.before) << each.label;
    each.trashed->setIsInTrashBin(true);
    // Counted again ahead of the change, so that a difference here could come from the trashing
    // alone.
    EXPECT_EQ(each.count(), each.before) << each.label;
    each.changeInTrashBin();
    each.trashed->setIsInTrashBin(false);
    EXPECT_EQ(each.count(), each.after) << each.label;
  }
  // The body was made while its part was in the trash bin. A connection on it is listed only if
  // the body is still usable after the return.
  connect(u"On the added body", plate, addedBody, beam);
  EXPECT_THAT(namesOf(rep->getContactBodies()), ElementsAre("Before", "While", "On the added body"));
}

}  // namespace
}  // namespace KVX::DMO
