#include <future>

#include "Fixture.h"

namespace KVX::DMO {
namespace {

/// A day's work, which reaches every class of the component.
void scenario(const Workbench& bench, const UnicodeString& solverFile) {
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

  const ComputationalRepPtr solver = bench.computationalRepIn(frame);
  solver->setFullAssemblyRep(rep);
  solver->setSolverDBFromFile(solverFile);
  solver->addCommunicators(addCommunicator(model, u"Link"));
  solver->setEntrySolverDBsSeq({u"beam.db"}, {beam.rep});
  solver->addLoadEventGuids(frame->getGUID(), 1);
  bench.dataIn(frame)->cloneFrom(rep->getComputationalAssemblyRep());
  ignore(solver->objectUpgrade("12", 430, {}, others));

  beam.rep->setIsInTrashBin(true);
  beam.rep->setIsInTrashBin(false);
  frame->removeInstance(onBeam);
  frame->removeByMaster(bracket);
  bench.erase(frame);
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
  scenario(Workbench(), solverFile.name());  // Fills the descriptor caches, so that every run makes the same calls.

  int raised = 0;
  int tolerated = 0;
  for (std::uint64_t n = 1;; ++n) {
    const Workbench bench;
    bench.failCall(n);
    const bool completed = errorOf([&] { scenario(bench, solverFile.name()); }) == "(no error)";
    if (bench.failCall(0) != 0) {
      ASSERT_TRUE(completed);
      break;
    }
    ++(completed ? tolerated : raised);
    ASSERT_TRUE(anotherThreadCanLock(bench.model));
  }
  RecordProperty("raised", raised);
  RecordProperty("tolerated", tolerated);
  EXPECT_GT(raised, 5 * tolerated);
}

}  // namespace
}  // namespace KVX::DMO
