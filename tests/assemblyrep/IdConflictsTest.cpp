/*
 * Checks how ID ranges of meshes are gathered, tested for conflicts and moved apart, for nodes and
 * elements alike. Hand-made models pin the exact ranges, offsets and diagnostic lines. Random
 * models then compare the resolver with a brute-force search over all IDs and with a second run
 * that has its diagnostics on. The resolver changes the meshes themselves and reports the moves as
 * ranges, so the tests look at both.
 */
#include <limits>
#include <map>
#include <random>
#include <set>

#include "Fixture.h"

namespace KVX::DMO {
namespace {

/// Each range as "name first-last", and "+offset" if it has one.
Lines describe(const IdRanges& ranges) {
  // The bounds of a moved range are those after the move: 1-100 shifted by 50 reads "A 51-150
  // +50".
  Lines lines;
  for (const IdRange& range : ranges) {
    lines.push_back(toUtf8(range.partName) + " " + std::to_string(range.minId) + "-" + std::to_string(range.maxId));
    if (range.idOffset != 0) lines.back() += " +" + std::to_string(range.idOffset);
  }
  return lines;
}

// The parts that a test adds are entered in one representation, and resolving fills the two range
// lists held here.
struct IdConflicts : OnHost {
  MeshedPart add(const char16_t* name, MeshData mesh) const {
    MeshedPart meshed = addMeshedPart(model, name, std::move(mesh));
    enter(rep, meshed);
    return meshed;
  }

  // The member pointer chooses which ID list gets the example, so nodes and elements share it. The
  // other list stays empty, and its resolver then reports an empty model.
  void addWorkedExample(KVXUInt64Sequence MeshData::*kind) const {
    for (const auto& [name, first, last] :
         {std::tuple(u"A", 1U, 100U), {u"B", 1U, 50U}, {u"C", 200U, 300U}, {u"D", 120U, 130U}}) {
      MeshData mesh;
      mesh.*kind = idRange(first, last);
      add(name, mesh);
    }
  }

  void resolve() { rep->resolveAllIdConflicts(nodes, elements); }

  /// The diagnostic lines, with "~" for the prefix of the resolver of that kind and without the namespace.
  Lines linesOf(const std::string& kind, const std::function<void()>& action) const {
    // Diagnostics stay on for this representation afterwards. Each test compares only the lines
    // written while its action runs.
    rep->setDebug(1);
    Lines lines = outputOf(action);
    const std::string prefix = "resolve" + kind + "IdConflicts(), ";
    for (std::string& line : lines) {
      EXPECT_TRUE(line.starts_with("IdManagement::")) << line;
      line.erase(0, std::string("IdManagement::").size());
      // Lines of helpers and of the resolver of the other kind keep their function name, so the
      // expected lists show who wrote each line.
      if (line.starts_with(prefix)) line.replace(0, prefix.size(), "~");
    }
    return lines;
  }

  AssemblyPtr frame = assembly(u"Frame");
  AssemblyRepPtr rep = repOf(frame);
  // The lists start with a stale entry to tell clearing from appending: resolving must drop it,
  // while gathering ranges must keep it.
  IdRanges nodes{{1, 1, u"left over"}};
  IdRanges elements = nodes;
};

// A (1-100) meets B (1-50) and moves by 50 + 1 - 1 = 50 to 51-150. That now covers D (120-130),
// which moves by 150 + 1 - 120 = 31 to 151-161. C starts at 200 and stays. The clash of D and A is
// reported as ID 70 plus offset 50, that is 120, so A's stored IDs are compared with its pending
// offset added.
TEST_F(IdConflicts, NodesMoveAboveAllThatIsInUseAndSayHow) {
  addWorkedExample(&MeshData::nodes);
  EXPECT_EQ(linesOf("Node", [&] { resolve(); }),
            (Lines{
                "~Enter with alreadyChecked=-1 and checkOnly=0",
                "~Number of global node IDs is 0",
                "~Idranges",
                "~0) part=A minId=1 maxId=100 idListIndex=0 idOffset=0",
                "~1) part=B minId=1 maxId=50 idListIndex=0 idOffset=0",
                "~2) part=C minId=200 maxId=300 idListIndex=0 idOffset=0",
                "~3) part=D minId=120 maxId=130 idListIndex=0 idOffset=0",
                "~Part A and Part B have potential node ID conflict",
                "checkIdConflict(), Node ID conflict detected for ID 1 plus offset 0",
                "computeIdOffset(), Node IDs should be renumbered by offset 50 for part A",
                "~Part D and Part A have potential node ID conflict",
                "checkIdConflict(), Node ID conflict detected for ID 70 plus offset 50",
                "computeIdOffset(), Node IDs should be renumbered by offset 31 for part D",
                "~All Part node ID conflicts have been resolved",
                "resolveElementIdConflicts(), Enter with alreadyChecked=-1 and checkOnly=0",
                "resolveElementIdConflicts(), Idranges",
                "resolveElementIdConflicts(), Number of global element IDs is 0",
                "resolveElementIdConflicts(), Empty Model, so no element ID conflicts",
            }));
  EXPECT_THAT(describe(nodes), ElementsAre("A 51-150 +50", "D 151-161 +31"));
  // Nothing had to move among the elements, and the stale entry is gone.
  EXPECT_THAT(elements, IsEmpty());
}

// The offsets match those for nodes, but the lines do not: ranges are printed before the number of
// global IDs, and a line with the maximum ID is added. The expected list therefore cannot be
// shared with the test above.
TEST_F(IdConflicts, ElementsMoveInTheSameWay) {
  addWorkedExample(&MeshData::elements);
  EXPECT_EQ(linesOf("Element", [&] { resolve(); }),
            (Lines{
                "resolveNodeIdConflicts(), Enter with alreadyChecked=-1 and checkOnly=0",
                "resolveNodeIdConflicts(), Number of global node IDs is 0",
                "resolveNodeIdConflicts(), Idranges",
                "resolveNodeIdConflicts(), Empty Model, so no node ID conflicts",
                "~Enter with alreadyChecked=-1 and checkOnly=0",
                "~Idranges",
                "~0) part=A minId=1 maxId=100 idListIndex=0 idOffset=0",
                "~1) part=B minId=1 maxId=50 idListIndex=0 idOffset=0",
                "~2) part=C minId=200 maxId=300 idListIndex=0 idOffset=0",
                "~3) part=D minId=120 maxId=130 idListIndex=0 idOffset=0",
                "~Number of global element IDs is 0",
                "~Max ID is 0",
                "~Part A and Part B have potential element ID conflict",
                "checkIdConflict(), Element ID conflict detected for ID 1 plus offset 0",
                "computeIdOffset(), Element IDs should be renumbered by offset 50 for part A",
                "~Part D and Part A have potential element ID conflict",
                "checkIdConflict(), Element ID conflict detected for ID 70 plus offset 50",
                "computeIdOffset(), Element IDs should be renumbered by offset 31 for part D",
                "~All Part element ID conflicts have been resolved",
            }));
  EXPECT_THAT(describe(elements), ElementsAre("A 51-150 +50", "D 151-161 +31"));
}

TEST_F(IdConflicts, TheQuickCheckSeesBoundsAndTheFullOneIds) {
  // The IDs are unsorted on purpose. Their bounds 11-15 lie inside the global bounds 10-20, yet no
  // ID is shared, so the quick check reports a conflict and the full one does not.
  add(u"Odd", {{15, 11}, {1}});
  frame->markGlobalNodeId(10);
  frame->markGlobalNodeId(20);
  EXPECT_THAT(
      linesOf("Node", [&] { EXPECT_TRUE(rep->hasPartIdConflicts(false)); }),
      ElementsAre(
          "checkPotentialIdConflict(), Part Odd(11->15) and Part Global(10->20) have potential node ID conflicts"));
  EXPECT_THAT(linesOf("Node", [&] { EXPECT_FALSE(rep->hasPartIdConflicts(true)); }),
              testing::IsSupersetOf(
                  {"checkIdConflict(), No Node ID conflicts detected", "~No Part node ID conflicts were found",
                   "resolveElementIdConflicts(), Single Part and no global element IDs, so no element ID conflicts"}));

  // Now 15 is in both lists, so the full check must find it as well.
  frame->markGlobalNodeId(15);
  EXPECT_EQ(linesOf("Node", [&] { EXPECT_TRUE(rep->hasPartIdConflicts(true)); }),
            (Lines{
                "~Enter with alreadyChecked=-1 and checkOnly=1",
                "~Number of global node IDs is 3",
                "~Idranges",
                "~0) part=Odd minId=11 maxId=15 idListIndex=0 idOffset=0",
                "~Min global node ID is 10",
                "~Max global node ID is 20",
                "~Part Odd and global node ID list have potential node ID conflict",
                "checkIdConflict(), Node ID conflict detected for ID 15 plus offset 0",
                "~Actual part node ID conflicts were found",
            }));

  // The largest global ID is 20 and the part starts at 11, so the offset is 20 + 1 - 11 = 10 and
  // the part ends up at 21-25. Global IDs are not moved.
  EXPECT_THAT(linesOf("Node", [&] { resolve(); }), testing::Contains(HasSubstr("by offset 10 for part Odd")));
  // With the part above 20 even the bounds no longer overlap, so the quick check now agrees.
  EXPECT_EQ(linesOf("Node", [&] { EXPECT_FALSE(rep->hasPartIdConflicts(false)); }),
            prefixed("checkPotentialIdConflict(), ", {"All Part node ID ranges have been checked, no conflicts found",
                                                      "Single Part has no element ID conflicts"}));
}

TEST_F(IdConflicts, APartPlacedThreeTimesIsRenumberedOnce) {
  // The helper enters the part once already, so the two calls below make three entries of one
  // mesh. These must not count as a conflict of the mesh with itself.
  const MeshedPart bolt = add(u"Bolt", {idRange(1, 100)});
  enter(rep, bolt);
  enter(rep, bolt);
  EXPECT_FALSE(rep->hasPartIdConflicts(false));

  const MeshedPart plate = add(u"Plate", {idRange(1, 150)});
  resolve();
  // The bolt keeps 1-100 and the plate moves by 100, once. Both are read from the meshes, as the
  // moved IDs must be stored there and not only reported.
  EXPECT_EQ(bolt.mesh->getIds(IdKind::Node), idRange(1, 100));
  EXPECT_EQ(plate.mesh->getIds(IdKind::Node), idRange(101, 250));
}

TEST_F(IdConflicts, EqualBoundsAreVisitedInTheOrderOfThePartNames) {
  // The entries come in the order of the instances' names, which is not that of the parts.
  for (const auto& [name, instance] : {std::pair(u"C", u"1"), {u"A", u"2"}, {u"B", u"3"}}) {
    const MeshedPart part = addMeshedPart(model, name, {idRange(1, 10), idRange(1, 10)});
    enter(rep, part.part, part.rep, instance);
  }

  // All bounds are 1-10, so the part name decides: A stays, B moves to 11-20 and C to 21-30. By
  // the order of entries C would have stayed.
  resolve();
  EXPECT_THAT(describe(nodes), ElementsAre("B 11-20 +10", "C 21-30 +20"));
  EXPECT_THAT(describe(elements), ElementsAre("B 11-20 +10", "C 21-30 +20"));
  // Fresh lists are needed, since gathering appends to what is there. The result follows the
  // entries, C, A, B, and has no offsets because the IDs are already stored as moved.
  IdRanges gatheredNodes, gatheredElements;
  rep->getPartIdRanges(gatheredNodes, gatheredElements);
  EXPECT_THAT(describe(gatheredNodes), ElementsAre("C 21-30", "A 1-10", "B 11-20"));
  EXPECT_FALSE(rep->hasPartIdConflicts(false));
  EXPECT_FALSE(rep->hasPartIdConflicts(true));
}

TEST_F(IdConflicts, RangesAreAppendedForEachEntryThatHasExactlyOneMesh) {
  const AssemblyPtr bracket = assembly(u"Bracket");
  const AssemblyRepPtr inner = repOf(bracket);
  addMesh(bracket, {{7, 8}, {9}});
  // The 5 must not be listed: the representation's own assembly is not one of its entries, unlike
  // the bracket, whose mesh counts.
  addMesh(frame, {{5}});
  // The plate is entered in both representations, and so its range is listed twice. Gathering does
  // not merge repeats.
  enter(inner, add(u"Plate", {{3, 4}}));
  enter(rep, bracket, inner);
  // A second mesh on the same part rules the part out entirely, so neither 1 nor 2 appears.
  addMesh(add(u"Two meshes", {{1}}).part, {{2}});
  add(u"Empty mesh", {});

  rep->getPartIdRanges(nodes, elements);
  EXPECT_THAT(describe(nodes), ElementsAre("left over 1-1", "Plate 3-4", "Bracket 7-8", "Plate 3-4"));
  EXPECT_THAT(describe(elements), ElementsAre("left over 1-1", "Bracket 9-9"));
}

TEST_F(IdConflicts, AnOffsetPastTheLargestIdIsRefused) {
  // Clearing 1-10 takes an offset of 10, and the largest 64-bit value minus 5 plus 10 no longer
  // fits.
  const KVXUInt64Sequence wide{1, std::numeric_limits<std::uint64_t>::max() - 5};
  add(u"Small", {idRange(1, 10)});
  const MeshedPart large = add(u"Large", {wide});
  EXPECT_EQ(codeOf([&] { resolve(); }), kIdOverflow);
  // The refusal must leave the mesh as it was, not half renumbered.
  EXPECT_EQ(large.mesh->getIds(IdKind::Node), wide);
}

/// A model with repeated parts and sub-assemblies, unsorted and interleaved IDs, and global IDs.
class RandomMeshes : public Workbench {
 public:
  // Even seeds start their lists within a narrow span, where clashes are frequent, and odd seeds
  // within a wide one. Equal seeds must give equal models, so the draws below have to happen in a
  // fixed order.
  explicit RandomMeshes(unsigned seed) : random_(seed), span_(seed % 2 == 0 ? 30 : 400) {
    std::vector<MeshedPart> parts;
    for (unsigned i = 1 + pick(6); i > 0; --i)
      parts.push_back(addMeshedPart(model, fromUtf8(std::to_string(i)), {anyIds(), anyIds()}));
    for (unsigned level = 1 + pick(3); level > 0; --level) {
      // Each level becomes the new outermost representation, and the former one moves into
      // "inner". In the first round that is null, so nothing is nested yet.
      const AssemblyRepPtr inner = std::exchange(rep, repOf(assembly(fromUtf8("Level " + std::to_string(level)))));
      // At least one entry for the former level keeps the levels below within reach of the
      // outermost representation.
      for (unsigned i = inner ? 1 + pick(2) : 0; i > 0; --i) enter(rep, inner->getParent(), inner);
      if (pick(3) == 0) reach(addMesh(rep->getParent(), {anyIds(), anyIds()}));
      for (unsigned i = pick(5); i > 0; --i) {
        const MeshedPart& chosen = parts[pick(parts.size())];
        enter(rep, chosen);
        reach(chosen.mesh);
      }
    }
    if (pick(2) == 0) {
      // The global IDs are kept here as well, since the brute-force search needs them.
      for (const std::uint64_t id : globalIds_[0] = anyIds()) root->markGlobalNodeId(id);
      for (const std::uint64_t id : globalIds_[1] = anyIds()) root->markGlobalElementId(id);
    }
  }

  using Snapshot = std::map<GUIDDATA, KVXUInt64Sequence>;

  // Taken before and after resolving. The GUID as key lets a reported range be matched with its
  // mesh.
  Snapshot ids(IdKind kind) const {
    Snapshot snapshot;
    for (const auto& [guid, mesh] : meshes_) snapshot[guid] = mesh->getIds(kind);
    return snapshot;
  }

  bool anyIdIsShared() const {
    for (const IdKind kind : {IdKind::Node, IdKind::Element}) {
      // The comparison yields 0 for nodes and 1 for elements. Each kind gets its own set, as a
      // node and an element may have the same ID.
      const KVXUInt64Sequence& global = globalIds_[kind == IdKind::Element];
      std::set<std::uint64_t> used(global.begin(), global.end());
      // IDs within one list are distinct by construction, so a failed insert means a clash with
      // another mesh or with a global ID.
      for (const auto& [guid, list] : ids(kind))
        for (const std::uint64_t id : list)
          if (!used.insert(id).second) return true;
    }
    return false;
  }

  // Applies the reported offsets to the old IDs, which must give the IDs found after resolving. A
  // range whose mesh was not recorded makes at() throw instead of passing unnoticed.
  Snapshot shifted(Snapshot snapshot, const IdRanges& moved) const {
    for (const IdRange& range : moved)
      for (std::uint64_t& id : snapshot.at(host.objectFactory()->getObject(range.meshPart)->getGUID()).writableSpan())
        id += static_cast<std::uint64_t>(range.idOffset);
    return snapshot;
  }

  AssemblyRepPtr rep;

 private:
  // Gives 0 to count - 1, so the count must not be zero. The list of parts meets this because it
  // has at least one element.
  unsigned pick(std::size_t count) { return static_cast<unsigned>(random_() % count); }
  // The map keeps one entry per mesh, so a part entered several times does not clash with itself.
  void reach(const MeshPartPtr& mesh) { meshes_[mesh->getGUID()] = mesh; }

  KVXUInt64Sequence anyIds() {
    KVXUInt64Sequence list;
    std::uint64_t id = pick(span_);
    // Steps of 1 to 9 make the IDs distinct and leave gaps in which other lists can lie. From 4,
    // steps of 3 and 1 give 7 and 8. The list may also stay empty.
    for (unsigned i = pick(8); i > 0; --i) list.push_back(id += 1 + pick(9));
    if (pick(2) == 0) std::ranges::shuffle(list.writableSpan(), random_);
    return list;
  }

  std::mt19937 random_;
  unsigned span_;
  std::map<GUIDDATA, MeshPartPtr> meshes_;
  std::array<KVXUInt64Sequence, 2> globalIds_;
};

TEST(RandomIds, TheResolverAgreesWithBruteForce) {
  const Host keepsTheLibraryLoaded(TELVOR_LIBRARY);
  int clashing = 0;
  for (unsigned seed = 1; seed <= 400; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    const RandomMeshes meshes(seed);
    const auto nodesBefore = meshes.ids(IdKind::Node);
    const auto elementsBefore = meshes.ids(IdKind::Element);
    clashing += meshes.anyIdIsShared();
    // The full check must be exact, neither missing a clash nor inventing one.
    ASSERT_EQ(meshes.rep->hasPartIdConflicts(true), meshes.anyIdIsShared());
    // As booleans compare as 0 and 1, this lets the quick check raise a false alarm but not miss a
    // clash.
    ASSERT_GE(meshes.rep->hasPartIdConflicts(false), meshes.anyIdIsShared());

    IdRanges nodes, elements;
    meshes.rep->resolveAllIdConflicts(nodes, elements);
    ASSERT_FALSE(meshes.anyIdIsShared());
    ASSERT_EQ(meshes.ids(IdKind::Node), meshes.shifted(nodesBefore, nodes));
    ASSERT_EQ(meshes.ids(IdKind::Element), meshes.shifted(elementsBefore, elements));

    // With its diagnostic lines on, the resolver searches in another order.
    const RandomMeshes twin(seed);
    IdRanges twinNodes, twinElements;
    twin.rep->setDebug(1);
    outputOf([&] { twin.rep->resolveAllIdConflicts(twinNodes, twinElements); });
    // The twin has objects of its own, so names and numbers are compared instead of the ranges
    // themselves.
    ASSERT_EQ(describe(twinNodes), describe(nodes));
    ASSERT_EQ(describe(twinElements), describe(elements));

    // Both lists still hold the first result. A second run finds nothing to move and has to empty
    // them.
    meshes.rep->resolveAllIdConflicts(nodes, elements);
    ASSERT_TRUE(nodes.empty() && elements.empty());
  }
  // The bounds guard the generator: of 400 models, enough must clash and enough must not, or the
  // comparisons above would prove little.
  EXPECT_GT(clashing, 50);
  EXPECT_LT(clashing, 350);
}

}  // namespace
}  // namespace KVX::DMO
