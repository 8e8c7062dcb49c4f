/*
 * Checks what an assembly reports about its contents: representations, parts, geometry, a mesh
 * part, containers, connectors, global ids and the imported flag. The tests work on one assembly,
 * `frame`, which they fill and then read back through lists whose order counts. Several also look
 * at `getChildren`, where a container or body made twice would show up.
 */
#include "Fixture.h"

namespace KVX::DMO {
namespace {

struct Contents : OnHost {
  AssemblyPtr frame = assembly(u"Frame");
};

TEST_F(Contents, Representations) {
  const ObjectPtr coarse = frame->createAssemblyRep(u"Coarse");
  const AssemblyRepPtr fine = repOf(frame, u"Fine");
  EXPECT_EQ(frame->getAssemblyRep(u"Fine"), fine);
  EXPECT_THAT(frame->getChildren(), ElementsAre(coarse, fine));

  for (const ObjectPtr& other : IDMOObjectSequence{top(frame), {}})
    EXPECT_EQ(errorOf([&] { frame->removeAssemblyRep(other); }),
              "The object passed to removeAssemblyRep method must be a valid Assembly Rep");
  // A representation can be removed only through the assembly that owns it, so the root refuses
  // `coarse` although it is valid.
  EXPECT_THROW(root->removeAssemblyRep(coarse), DMOException);
  frame->removeAssemblyRep(coarse);
  EXPECT_THAT(frame->getAssemblyReps(), ElementsAre(fine));
}

TEST_F(Contents, AFailedListingOfChildrenRaises) {
  failCall(1);
  EXPECT_EQ(codeOf([&] { frame->getChildren(); }), kInjectedCode);
}

TEST_F(Contents, PartsAreListedOnceForEachInstance) {
  EXPECT_FALSE(frame->hasPart(0));
  const PartPtr bolt = addPart(model, u"Bolt", {.traits = 1});
  for (const ObjectPtr& master : IDMOObjectSequence{bolt, assembly(u"Bracket"), part(u"Nut"), bolt})
    place(frame, master);

  // With 0 the filter lets every part through, and otherwise the traits must match: 1 finds the
  // bolt twice, 2 finds nothing. The bracket is an assembly and is in neither list.
  EXPECT_THAT(namesOf(frame->getParts(0)), ElementsAre("Bolt", "Nut", "Bolt"));
  EXPECT_THAT(frame->getParts(1), ElementsAre(bolt, bolt));
  EXPECT_TRUE(frame->hasPart(1));
  EXPECT_FALSE(frame->hasPart(2));

  // The root holds the display instances of its own instances too.
  root->createInstanceNamed({}, bolt, {});
  EXPECT_THAT(root->getParts(1), ElementsAre(bolt));
}

TEST_F(Contents, GeometryLivesInOneBodyThatIsCreatedOnFirstUse) {
  const GeometryPtr first = frame->createGeometry(2, 7);
  const GeometryPtr second = frame->createGeometry(1, 8);
  const GeometryPtr third = frame->createGeometry(1, 9);
  EXPECT_EQ(first->getTopologyId(), 7);

  // With the proxy dropped, the factory wraps the same core object anew. The new object did not
  // create the body, so it has to find it in the stored data, and `frame` must then see its
  // removals.
  frame->getCoreObject()->setProxy({});
  const AssemblyPtr reopened(host.objectFactory()->getObject(frame->getCoreObject()));
  reopened->removeGeometry({});
  reopened->removeGeometry(first);
  reopened->removeGeometries({{}, third});
  EXPECT_THAT(frame->getGeometries(), ElementsAre(second));
  EXPECT_THAT(namesOf(frame->getChildren()), ElementsAre("AssemblyGeomBody"));
}

TEST_F(Contents, TheMeshPartComesAsTheCallersInterface) {
  // The argument starts out set, so that the check proves it is cleared when there is no mesh
  // part.
  ObjectPtr object = frame;
  frame->getMeshPart(object);
  EXPECT_FALSE(object);

  const MeshPartPtr own = addMesh(frame, {idRange(1, 3)});
  MeshPartPtr mesh;
  PartPtr wrong;
  frame->getMeshPart(mesh);
  frame->getMeshPart(wrong);
  EXPECT_EQ(mesh, own);
  EXPECT_FALSE(wrong);
}

TEST_F(Contents, ContainersAreCreatedOnceAndOnlyWhenAskedFor) {
  // Asking for connectors must not create the container as a side effect, which is why the `has`
  // checks come after this call.
  EXPECT_THAT(frame->getAllConnectors(), IsEmpty());
  EXPECT_FALSE(frame->hasConnectionContainer() || frame->hasNonStructuralMassContainer());

  EXPECT_EQ(frame->getConnectionContainer(), frame->getConnectionContainer());
  EXPECT_EQ(frame->getNonStructuralMassContainer(), frame->getNonStructuralMassContainer());
  frame->createDatumPlane(u"Mid");
  frame->createDatumPlane(u"Mid");
  EXPECT_TRUE(frame->hasConnectionContainer() && frame->hasNonStructuralMassContainer());
  EXPECT_EQ(frame->getDatumPlanes().size(), 2U);
  EXPECT_THAT(namesOf(frame->getChildren()), ElementsAre("Connectors", "NonStructuralMasses", "Mid", "Mid"));
}

TEST_F(Contents, ConnectorsComeFromTheAssemblyThenItsPartsThenItsSubAssemblies) {
  const AssemblyPtr bracket = assembly(u"Bracket");
  const PartPtr bolt = addPart(model, u"Bolt", {.connectors = {20, 21}});
  addConnection(frame->getConnectionContainer(), u"Own", {.connectorId = 1});
  addConnection(bracket->getConnectionContainer(), u"Inner", {.connectorId = 30});
  place(bracket, bolt);
  // The bracket is placed first, yet its connectors come last, since the frame's own parts are
  // read before its subassemblies: 1, then 20 and 21 from the bolt, then 30 and again 20 and 21
  // from inside the bracket.
  place(frame, bracket);
  place(frame, bolt);
  place(frame, bolt);

  EXPECT_THAT(frame->getConnectors(), ElementsAre(1));
  // A part's connectors come once for each level that places it, however often it is placed there.
  EXPECT_THAT(frame->getAllConnectors(), ElementsAre(1, 20, 21, 30, 20, 21));
}

TEST_F(Contents, GlobalNodeAndElementIdsAreKeptApart) {
  for (const std::uint64_t id : {30U, 10U, 20U, 40U}) frame->markGlobalNodeId(id);
  for (const std::uint64_t id : {7U, 5U, 6U}) frame->markGlobalElementId(id);
  frame->unmarkGlobalNodeId(40);
  frame->unmarkGlobalElementId(6);

  std::uint32_t nodes = 0, elements = 0;
  std::array<std::uint64_t, 6> ids{};
  frame->getNumberOfGlobalNodeIds(nodes);
  frame->getMinGlobalNodeId(ids[0]);
  frame->getMaxGlobalNodeId(ids[1]);
  frame->getNextGlobalNodeId(10, ids[2]);
  frame->getNumberOfGlobalElementIds(elements);
  frame->getMinGlobalElementId(ids[3]);
  frame->getMaxGlobalElementId(ids[4]);
  frame->getNextGlobalElementId(7, ids[5]);
  EXPECT_EQ(std::pair(nodes, elements), std::pair(3U, 2U));
  // The ids were marked out of order but are read in ascending order: after 10 comes 20. Past the
  // last element id, 7, the answer is 0.
  EXPECT_THAT(ids, ElementsAre(10, 30, 20, 5, 7, 0));

  // The 99 must be gone afterwards, so the getter replaces the list's contents.
  KVXUInt64Sequence list{99};
  frame->getGlobalNodeIds(list);
  EXPECT_THAT(list, ElementsAre(10, 20, 30));
  frame->getGlobalElementIds(list);
  EXPECT_THAT(list, ElementsAre(5, 7));
  // Each flag starts with the opposite of the expected answer, so an untouched one fails.
  bool node = false, element = true;
  frame->isGlobalNodeId(10, node);
  frame->isGlobalElementId(10, element);
  EXPECT_TRUE(node && !element);
}

TEST_F(Contents, TheImportedFlag) {
  EXPECT_FALSE(frame->isImported());
  frame->setIsImported(true);
  EXPECT_TRUE(frame->isImported() && !root->isImported());
}

}  // namespace
}  // namespace KVX::DMO
