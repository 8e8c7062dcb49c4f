/*
 * Builds a frame whose representation holds a meshed plate directly and a meshed beam inside a
 * nested representation, then checks which connections getContactBodies lists. A table varies one
 * side of a connection while the opposite side stays valid, so the varied side alone decides the
 * outcome. Connections are added to the frame's container in table order, and the listing must
 * return the qualifying names in that same order.
 */
#include "Fixture.h"

namespace KVX::DMO {
namespace {

using Contacts = OnHost;

TEST_F(Contacts, BothSidesMustLieOnMeshedBodiesOfRepresentedParts) {
  const AssemblyPtr frame = assembly(u"Frame");
  const AssemblyPtr bracket = assembly(u"Bracket");
  const AssemblyRepPtr rep = repOf(frame);
  // Asking before anything is connected must give an empty list and must not create the connection
  // container, which the next check confirms.
  EXPECT_THAT(rep->getContactBodies(), IsEmpty());
  EXPECT_FALSE(frame->hasConnectionContainer());

  // The beam is one level down.
  const AssemblyRepPtr inner = repOf(bracket);
  rep->addEntry(nest(frame, bracket), inner);
  const MeshedPart beam = addMeshedPart(model, u"Beam", {});
  const MeshedPart plate = addMeshedPart(model, u"Plate", {});
  const InstancePtr onPlate = enter(rep, plate);
  const InstancePtr onBeam = enter(inner, beam);

  const auto faces = [&](IDMOGeometrySequence geometries) {
    return addRegion(frame, {.basis = RegionBasis::Geometry, .geometries = std::move(geometries)});
  };
  const auto body = [&](const ObjectPtr& meshBody, RegionBasis basis = RegionBasis::MeshBody) {
    return addRegion(frame, {.basis = basis, .meshBody = meshBody});
  };
  // The empty list beside {1, 2} shows that one filled list is enough for a face to count as
  // meshed.
  const GeometryPtr meshed = addGeometry(plate.part, {{}, {1, 2}});
  const GeometryPtr withoutNodes = addGeometry(plate.part, {{}});
  const GeometryPtr withoutMesh = addGeometry(plate.part);
  const GeometryPtr foreign = addGeometry(beam.part, {{1}});
  const RegionPtr freePoint = addRegion(frame, {.kind = RegionKind::FreePoint});
  const RegionPtr good = body(plate.meshBody);
  using List = IDMOApplicationRegionSequence;

  // A missing list and an empty one differ: the free point fails without a list and passes with an
  // empty one. In a listed region the first face matters: a foreign face passes behind one of the
  // plate's own, but fails in front of it.
  const struct {
    const char16_t* name;
    ContactSide side;
    bool qualifies;
  } cases[]{
      {u"mesh body", {onPlate, good}, true},
      {u"another part's mesh body", {onPlate, body(beam.meshBody)}, false},
      {u"no mesh body", {onPlate, body({})}, false},
      {u"other basis", {onPlate, body(plate.meshBody, RegionBasis::Other)}, false},
      {u"one face", {onPlate, faces({meshed})}, true},
      {u"two faces", {onPlate, faces({meshed, meshed})}, false},
      {u"face without nodes", {onPlate, faces({withoutNodes})}, false},
      {u"another part's face", {onPlate, faces({foreign})}, false},
      {u"free point", {onPlate, freePoint}, false},
      {u"grounded free point", {onPlate, freePoint, {}, SideKind::Ground}, true},
      {u"free point with an empty list", {onPlate, freePoint, List()}, true},
      {u"node", {onPlate, addRegion(frame, {.kind = RegionKind::Node}), List()}, false},
      {u"lenient list",
       {onPlate, good, List{faces({withoutNodes, foreign}), body(plate.meshBody, RegionBasis::Other)}},
       true},
      {u"listed face without a mesh", {onPlate, good, List{faces({meshed, withoutMesh})}}, false},
      {u"listed foreign face first", {onPlate, good, List{faces({foreign, meshed})}}, false},
      {u"listed region without faces", {onPlate, good, List{faces({})}}, false},
      {u"no instance", {{}, good}, false},
      {u"no region", {onPlate}, false},
      {u"not represented", {place(frame, plate.part), good}, false},
      {u"not meshed", {enter(rep, plate.part, addFEPartRep(plate.part)), freePoint, List()}, false},
      {u"reduced", {enter(rep, plate.part, addComputationalPartRep(plate.part)), good}, false},
  };
  // This side lies on the nested beam, so a qualifying case also proves that the search goes down
  // into sub-assemblies.
  const ContactSide other{onBeam, body(beam.meshBody)};
  Lines expected;
  for (const auto& each : cases) {
    addConnection(frame->getConnectionContainer(), each.name, {.sides = {each.side, other}});
    addConnection(frame->getConnectionContainer(), each.name, {.sides = {other, each.side}});
    // Both orders of the sides must qualify, so a name is expected twice in a row.
    if (each.qualifies) expected.insert(expected.end(), 2, toUtf8(each.name));
  }
  EXPECT_EQ(namesOf(rep->getContactBodies()), expected);
}

}  // namespace
}  // namespace KVX::DMO
