#include <future>

#include "Fixture.h"
#include "Snapshot.h"

namespace KVX::DMO {
namespace {

/// The model's snapshot, taken without using up any of the calls before the one that is to fail.
std::string snapshotBetweenCalls(const Workbench& bench) {
  const std::uint64_t callsLeft = bench.failCall(0);
  std::string snapshot = snapshotOf(bench.model);
  if (callsLeft != 0) bench.failCall(callsLeft);
  return snapshot;
}

/// A day's work, which reaches every class of the component. It adds the model's snapshot to `snapshots` after each
/// stage, since the last stage deletes most of what the others made.
void scenario(const Workbench& bench, const UnicodeString& solverFile, Lines& snapshots) {
  const ModelPtr& model = bench.model;
  const AssemblyPtr frame = bench.assembly({});
  const AssemblyPtr bracket = bench.assembly(u"Bracket");
  const AssemblyRepPtr rep = bench.repOf(frame);
  const AssemblyRepPtr inner(bracket->createAssemblyRep(u"Inner"));
  const MeshedPart beam = addMeshedPart(model, u"Beam", {{3, 1, 2}, {1}});
  const MeshedPart bolt = addMeshedPart(model, u"Bolt", {{2, 5}, {1}});

  // An ignored failure can leave a listing short, so the scenario asks for no particular element of one.
  const auto first = [](const IDMOInstanceSequence& instances) { return instances.empty() ? nullptr : instances[0]; };
  const InstancePtr frameShown = first(frame->getAllInstances());
  const InstancePtr bracketShown = first(bracket->getAllInstances());
  const InstancePtr onBolt = bracket->createInstance({}, bolt.part, addCoordSystem(model, {1, 2, 3}), bracketShown);
  const InstancePtr onBeam = frame->createInstance({}, beam.part, {}, frameShown);
  const InstancePtr second = frame->createInstance(u"Second", bracket, {}, frameShown);
  bracketShown->bulkMoveTo(frameShown);
  onBolt->setGlobalTransformation(globalOf(onBeam));
  onBolt->createSensor(ClassName::kPointSensor, u"Probe");
  const InstancePtr spare = onBolt->copyToRootAssembly();
  second->bulkMoveInstancesToMe({spare});
  bench.root->bulkMoveInstancesToRootAssembly({spare});
  snapshots.push_back(snapshotBetweenCalls(bench));

  const InteractionPtr welds = addInteraction(model, u"Welds");
  inner->addEntry(onBolt, bolt.rep);
  rep->addEntry(onBeam, beam.rep);
  rep->addEntry(bracketShown, inner);
  rep->addEntry(second, addFEPartRep(bolt.part));
  rep->addEntry(frame->createInstance({}, welds, {}, frameShown),
                addTie(welds, u"Weld", TieData{onBeam, IDMOObjectSequence{onBolt}}));
  const ContactSide side{
      onBolt, addRegion(frame, {.basis = RegionBasis::Geometry, .geometries = {addGeometry(bolt.part, {{1}})}})};
  addConnection(frame->getConnectionContainer(), u"Contact", {.sides = {side, side}});
  addAssemblyLoad(frame, u"Gravity");
  frame->markGlobalNodeId(1);
  frame->removeGeometry(frame->createGeometry(2, 1));

  bracket->getAvailableTies();
  inner->getReferencedTies();
  frame->getAllConnectors();
  frame->getParts(0);
  rep->getContactBodies();
  rep->removeBadEntries(false);
  KVXSequence<BoundaryEventEntry> constraints;
  KVXSequence<LoadEventEntry> loads;
  IDMOObjectSequence others;
  rep->getAvailableEvents({}, constraints, loads, others, others);
  IdRanges nodes, elements;
  rep->hasPartIdConflicts(false);
  rep->resolveAllIdConflicts(nodes, elements);
  snapshots.push_back(snapshotBetweenCalls(bench));

  const ComputationalRepPtr solver = bench.computationalRepIn(frame);
  solver->setFullAssemblyRep(rep);
  solver->setSolverDBFromFile(solverFile);
  solver->addCommunicators(addCommunicator(model, u"Link"));
  solver->setEntrySolverDBsSeq({u"beam.db"}, {beam.rep});
  solver->addLoadEventGuids(frame->getGUID(), 1);
  bench.dataIn(frame)->cloneFrom(rep->getComputationalAssemblyRep());
  // An upgrade reports its failure as a result, which counts as raised.
  if (const KVXResult_24_8 upgraded = solver->objectUpgrade("12", 430, {}, others); upgraded.failed())
    raiseSystemException(upgraded.getCode(), upgraded.toString(0, 1));
  snapshots.push_back(snapshotBetweenCalls(bench));

  beam.rep->setIsInTrashBin(true);
  snapshots.push_back(snapshotBetweenCalls(bench));
  beam.rep->setIsInTrashBin(false);
  snapshots.push_back(snapshotBetweenCalls(bench));
  frame->removeInstance(onBeam);
  frame->removeByMaster(bracket);
  bench.erase(frame);
  snapshots.push_back(snapshotBetweenCalls(bench));
}

bool anotherThreadCanLock(const ModelPtr& model) {
  const auto lock = [stored = model->getCoreObject()] {
    ScopedLock held;
    return !stored->getScopedLock(LockMode::Exclusive, held).failed();
  };
  // A lock that was left held blocks this for good, and the test runs out of time.
  return std::async(std::launch::async, lock).get();
}

TEST(Failures, AnyPersistenceCallMayFail) {
  const Host keepsTheLibraryLoaded(TELVOR_LIBRARY);
  const TemporaryFile solverFile("stiffness");
  Lines expected;
  scenario(Workbench(), solverFile.name(), expected);  // Fills the caches, so that every run makes the same calls.
  expected.clear();
  scenario(Workbench(), solverFile.name(), expected);

  int raised = 0;
  int tolerated = 0;
  for (std::uint64_t n = 1;; ++n) {
    const Workbench bench;
    bench.failCall(n);
    Lines snapshots;
    const bool completed = errorOf([&] { scenario(bench, solverFile.name(), snapshots); }) == "(no error)";
    if (bench.failCall(0) != 0) {
      ASSERT_TRUE(completed);
      break;
    }
    ++(completed ? tolerated : raised);
    ASSERT_TRUE(anotherThreadCanLock(bench.model));
    // A failure that is tolerated must not show in the model.
    if (completed) {
      ASSERT_EQ(snapshots.size(), expected.size());
      for (std::size_t stage = 0; stage < expected.size(); ++stage)
        EXPECT_EQ(snapshots[stage], expected[stage]) << "with call " << n << " failing, after stage " << stage + 1;
    }
  }
  RecordProperty("raised", raised);
  RecordProperty("tolerated", tolerated);
  EXPECT_GT(raised, 5 * tolerated);
}

}  // namespace
}  // namespace KVX::DMO
