/*
 * Runs a table of calls, each with a null, a wrong and a deleted argument, and compares which of
 * them raise with the outcome written in the table. A row holds the call as a function, its source
 * text for messages and a maker for an object of the right kind. The test builds a new scene for
 * every single call, prepares the argument in it and adds one character per call to a text such as
 * ".xx".
 */
#include "Fixture.h"

namespace KVX::DMO {
namespace {

/// A small model in which each call is made once with an empty, a wrong and a deleted argument.
struct Scene : Workbench {
  // Members are initialised in this order, and later ones use earlier ones: `frame` must precede
  // `rep`, `data` and `solver`, and both `frame` and `bolt` must precede `instance`.
  AssemblyPtr frame = assembly(u"Frame");
  AssemblyRepPtr rep = repOf(frame);
  MeshedPart bolt = addMeshedPart(model, u"Bolt", {});
  InstancePtr instance = place(frame, bolt.part, {}, addCoordSystem(model, {}));
  ComputationalDataPtr data = dataIn(frame);
  ComputationalRepPtr solver = computationalRepIn(frame);
};

struct Operation {
  // The source text of the call, which identifies the row when its outcomes differ.
  const char* name;
  /// For the empty, the wrong and the deleted argument: 'x' if the call raises, '.' if it returns.
  std::string_view outcomes;
  // Used only for the deleted argument; the null and the wrong one are the same for every row.
  std::function<ObjectPtr(Scene&)> makeRightKind;
  // Receives the scene and the argument. Casts such as `InstancePtr(o)` happen inside it, so an
  // exception from a cast counts as an outcome of the call.
  std::function<void(Scene&, const ObjectPtr&)> call;
};

// The makers add a new object to the given scene instead of returning one of its members, because
// the test deletes what it gets.
ObjectPtr aPart(Scene& s) { return s.part(u"Nut"); }
ObjectPtr anInstance(Scene& s) { return s.place(s.frame, s.assembly(u"Inner")); }
ObjectPtr anAssembly(Scene& s) { return s.assembly(u"Other"); }
ObjectPtr aRep(Scene& s) { return s.repOf(s.frame); }
ObjectPtr aPartRep(Scene& s) { return addFEPartRep(s.bolt.part); }
ObjectPtr aCoordSystem(Scene& s) { return addCoordSystem(s.model, {}); }
ObjectPtr aGeometry(Scene& s) { return s.frame->createGeometry(1, 1); }
ObjectPtr aSensor(Scene& s) { return s.instance->createSensor(ClassName::kPointSensor, {}); }
ObjectPtr aRecord(Scene& s) { return s.dataIn(s.frame); }
ObjectPtr aSolver(Scene& s) { return s.computationalRepIn(s.frame); }
ObjectPtr aCommunicator(Scene& s) { return addCommunicator(s.model, {}); }
ObjectPtr aLoad(Scene& s) { return addLoad(s.model, {}); }

// Passes null on as null, so that the empty argument reaches the call under test instead of being
// dereferenced here.
PersistentObject stored(const ObjectPtr& object) { return object ? object->getCoreObject() : nullptr; }

// The call comes last and is variadic because the preprocessor splits at commas inside braces, as
// in `{u"a"}, {o}`. It may also be several statements, which some rows use to declare the
// variables that receive results. It must not capture anything, so all it needs has to come from
// `s` and `o`.
#define OPERATION(outcomes, makeRightKind, ...)                                               \
  Operation {                                                                                 \
#__VA_ARGS__, outcomes, makeRightKind, [](Scene & s, const ObjectPtr& o) { __VA_ARGS__; } \
  }

// Where a parameter has a type of its own, a wrong object is already stopped by the cast.
const Operation kOperations[] {
  // This row says that creating an instance raises for a null master, for the mesh body and for a
  // deleted part. The next row repeats the call with a deleted instance, which is the only
  // difference a second maker makes. In the third, ".xx" means that a null coordinate system is
  // accepted.
  OPERATION("xxx", aPart, s.frame->createInstanceNamed({}, o, {})),
      OPERATION("xxx", anInstance, s.frame->createInstanceNamed({}, o, {})),
      OPERATION(".xx", aCoordSystem, s.frame->createInstanceNamed({}, s.bolt.part, o)),
      OPERATION("x.x", anInstance, s.frame->createInstance({}, s.bolt.part, {}, o)),
      OPERATION(".xx", anInstance, s.frame->removeInstance(o)), OPERATION("..x", aPart, s.frame->removeByMaster(o)),
      OPERATION("xxx", aRep, s.frame->removeAssemblyRep(o)), OPERATION(".xx", aGeometry, s.frame->removeGeometry(o)),
      OPERATION(".xx", aGeometry, s.frame->removeGeometries({GeometryPtr(o)})),
      OPERATION("xxx", anInstance, s.root->bulkMoveInstancesToRootAssembly({InstancePtr(o)})),

      OPERATION("xxx", aCoordSystem, s.instance->setCoordSystem(CoordSystemPtr(o))),
      OPERATION("xxx", anInstance, s.instance->moveTo(InstancePtr(o))),
      OPERATION("xxx", anInstance, s.instance->bulkMoveTo(InstancePtr(o))),
      OPERATION("xxx", anInstance, s.instance->copyTo(InstancePtr(o))),
      OPERATION("xxx", anInstance, s.top(s.frame)->bulkMoveInstancesToMe({InstancePtr(o)})),
      OPERATION("xxx", anInstance, s.instance->isMovedRelativeTo(InstancePtr(o))),
      OPERATION(".xx", aSensor, s.instance->deleteSensor(SensorPtr(o))),

      OPERATION("xxx", anInstance, s.rep->addEntry(InstancePtr(o), s.bolt.rep)),
      OPERATION("xxx", aPartRep, s.rep->addEntry(s.instance, o)),
      OPERATION(".x.", anInstance, s.rep->removeEntry(InstancePtr(o))),
      OPERATION("xx.", anInstance, s.rep->getRepresentation(InstancePtr(o))),
      OPERATION("xx.", aPartRep, s.rep->getInstancesOfRepresentation(o)),
      OPERATION(".xx", anInstance, KVXSequence<BoundaryEventEntry> b; KVXSequence<LoadEventEntry> l;
                IDMOObjectSequence x; s.rep->getAvailableEvents(InstancePtr(o), b, l, x, x)),
      OPERATION("...", anInstance, s.rep->updateReference(stored(o), 1, false)),
      OPERATION("...", aPartRep, s.rep->updateReference(stored(o), 2, true)),
      OPERATION("xxx", anInstance, s.rep->updateReference(stored(o), 3, true)),

      OPERATION("xxx", aSolver, s.data->cloneFrom(ComputationalRepPtr(o))),
      OPERATION(".xx", aCommunicator, s.data->setCommunicators({CommunicatorPtr(o)})),
      OPERATION("..x", aPart, s.data->setEntrySolverDBs({u"a"}, {o})),
      OPERATION("..x", aCommunicator, s.data->updateReference(stored(o), 4, true)),
      OPERATION("xxx", aPart, s.data->updateReference(stored(o), 9, true)),
      OPERATION("..x", aRep, s.solver->setFullAssemblyRep(o)),
      OPERATION(".xx", aRecord, s.solver->setCompData(ComputationalDataPtr(o))),
      OPERATION(".xx", aLoad, s.solver->addLoadEvents(LoadEventPtr(o))),
      OPERATION(".xx", aPart, s.solver->setSolverDB(o)),
      OPERATION("..x", aPart, s.solver->setEntrySolverDBsSeq({u"a"}, {o})),

      OPERATION("xxx", anAssembly, s.frame->getManager()->wrapObject(o)),
      OPERATION("xxx", anInstance, s.instance->getManager()->wrapObject(o)),
      OPERATION("xxx", anInstance, s.host.manager<IDMOInstanceManagerInterface>()->quickwrap(stored(o))),
      OPERATION("xxx", aRep, s.rep->getManager()->wrapObject(o)),
      OPERATION("xxx", aRecord, s.data->getManager()->wrapObject(o)),
      OPERATION("xxx", aSolver, s.solver->getManager()->wrapObject(o)),
      OPERATION("xxx", anAssembly, s.rep->getManager()->createObject({}, o)),
      OPERATION("xxx", anAssembly, s.data->getManager()->createObject({}, o)),
      OPERATION("xxx", anAssembly, s.solver->getManager()->createObject({}, o)),
      OPERATION("xxx", anAssembly, s.rep->getManager()->openObject(u"Rep", o)),

      OPERATION("x.x", aPart, s.frame->addDownstreamNode(o)),
      OPERATION("x.x", aPart, s.frame->removeDownstreamNodes({o})), OPERATION("..x", aPart, s.frame->compareGUID(o)),
      OPERATION(".xx", anInstance, s.frame->getFullInstanceTreeName(InstancePtr(o))),
      OPERATION("x.x", aPart, s.frame->copyTimestamp(o)), OPERATION("x.x", aPart, s.frame->setNoReferenceRestore(o, 1)),
      OPERATION("x.x", anAssembly, s.rep->reParent(o)), OPERATION("..x", aPart, s.erase(o)),
};

TEST(BadArguments, EachGetsItsOutcomeAndNoneCrashes) {
  // Each scene creates and destroys a host of its own; this one outlives them all, so the library
  // need not be loaded afresh for each scene.
  const Host keepsTheLibraryLoaded(TELVOR_LIBRARY);
  for (const Operation& operation : kOperations) {
    std::string outcomes;
    // The order must match the positions in `outcomes`: empty, wrong, deleted.
    for (const char kind : {'e', 'w', 'd'}) {
      // A new scene for each argument keeps the effects of one call, such as a removed instance,
      // out of the next.
      Scene scene;
      // The wrong argument is a real, living object of the scene, the mesh body of the bolt, so a
      // refusal is due to its kind and not to its state.
      const ObjectPtr argument = kind == 'e'   ? nullptr
                                 : kind == 'w' ? ObjectPtr(scene.bolt.meshBody)
                                               : operation.makeRightKind(scene);
      // `argument` still holds its reference after the deletion, so the call receives a pointer
      // that is not null but whose object is gone.
      if (kind == 'd') scene.erase(argument);
      const std::string error = errorOf([&] { operation.call(scene, argument); });
      // An exception must also carry a text; an empty one would otherwise pass as an ordinary 'x'
      // below.
      EXPECT_NE(error, "");
      // For `removeInstance`, null returns and the other two raise, which builds up ".", ".x" and
      // ".xx".
      outcomes += error == "(no error)" ? '.' : 'x';
    }
    // An expectation rather than an assertion, so that one differing row does not hide those after
    // it.
    EXPECT_EQ(outcomes, operation.outcomes) << operation.name;
  }
}

}  // namespace
}  // namespace KVX::DMO
