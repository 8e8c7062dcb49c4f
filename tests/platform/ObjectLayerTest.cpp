// The operations that every published object inherits.
#include "Fixture.h"
#include "Snapshot.h"

namespace KVX::DMO {
namespace {

using ObjectLayer = OnHost;

TEST_F(ObjectLayer, NamesAndTree) {
  const AssemblyPtr frame = assembly(u"Frame");
  const PartPtr bolt = part(u"Bolt");
  const InstancePtr instance = place(frame, bolt);
  place(frame, bolt);
  const AssemblyRepPtr rep = repOf(frame);

  // The path names the instances, not the assembly and the part behind them, and starts at the
  // model.
  EXPECT_EQ(instance->getFullName(), u"Model/Root Assembly/Frame.1/Bolt.1");
  EXPECT_EQ(model->openObjectByGUID(instance->getGUID()), instance);
  // An empty GUID gives an empty pointer and raises nothing.
  EXPECT_FALSE(model->openObjectByGUID({}));
  // The part is placed twice but listed once.
  EXPECT_THAT(frame->getChildrenByType(ClassName::kPart), ElementsAre(bolt));
  EXPECT_EQ(frame->findChild(rep->getTypeID(), u"Rep"), rep);
  // Both placements are called Bolt.1, so the name does not tell them apart.
  EXPECT_THAT(namesOf(root->getContainedObjects()), ElementsAre("Frame.1", "Bolt.1", "Bolt.1"));

  UnicodeString name = u"Bolt";
  rep->setNameWithCount(name);
  EXPECT_EQ(rep->getName(), u"Bolt 1");
  const ComputationalDataPtr data = dataIn(frame);
  // Inner is made below data, so moving data under it would close a loop in the tree.
  EXPECT_EQ(codeOf([&] { data->reParent(dataIn(data, u"Inner")); }), kBadArgument);
}

TEST_F(ObjectLayer, DependenciesRunBothWaysAndEndWithTheObject) {
  const ObjectPtr first = part(u"First");
  const ObjectPtr third = part(u"Third");
  const auto erased = [&](const ObjectPtr& object) { erase(object); };
  const auto removed = [&](const ObjectPtr& object) { root->removeAssemblyRep(object); };
  // Erases the parent, not the object, which is already in the trash bin by then. The links have
  // to end for a trashed object deleted along with what holds it.
  const auto trashedThenErasedWithItsParent = [&](const ObjectPtr& object) {
    object->setIsInTrashBin(true);
    erase(object->getParent());
  };
  // The representations clean up after themselves in their own way.
  const std::pair<ObjectPtr, std::function<void(const ObjectPtr&)>> deletions[]{
      {assembly(u"Second"), erased},      {repOf(root), erased},
      {repOf(root, u"Removed"), removed}, {repOf(assembly(u"Holder")), trashedThenErasedWithItsParent},
      {computationalRepIn(root), erased},
  };
  for (const auto& [second, deletion] : deletions) {
    // Given twice on purpose: second must still report first as upstream only once.
    first->addDownstreamNodes({second, second});
    second->addDownstreamGUID(third->getGUID());
    EXPECT_THAT(second->getUpstreamGUIDs(), ElementsAre(first->getGUID()));
    // The links run from first through second to third, so the lowest revision seen from third is
    // that of first, two steps up.
    EXPECT_EQ(third->getLowestRevisionNumberInGraph(), first->getCurrentRevision());

    const std::uint64_t before = second->getCurrentRevision();
    second->setName(u"Renamed");
    EXPECT_GT(second->getCurrentRevision(), before);

    deletion(second);
    // The object linked both ways, so its deletion has to clear the far end on either side.
    EXPECT_THAT(first->getDownstreamGUIDs(), IsEmpty()) << toUtf8(second->getTypeName());
    EXPECT_THAT(third->getUpstreamGUIDs(), IsEmpty()) << toUtf8(second->getTypeName());
  }
}

TEST_F(ObjectLayer, LinksEndWithTheirObjectHoweverItGoesAndAreReadWithoutACall) {
  const ModelPtr other = host.createModel(u"Other");
  const AssemblyPtr frame = assembly(u"Frame");
  // Each pair makes an object and takes it away by a different route. The makers run inside the
  // loop, so each object is created just before it is linked and deleted.
  const std::pair<std::function<ObjectPtr()>, std::function<void(const ObjectPtr&)>> deletions[]{
      {[&] { return part(u"Erased"); }, [&](const ObjectPtr& object) { erase(object); }},
      {[&] { return place(frame, part(u"Removed")); },
       [&](const ObjectPtr& object) { frame->removeInstance(InstancePtr(object)); }},
      {[&] { return part(u"Destroyed"); }, [](const ObjectPtr& object) { ignore(object->getCoreObject()->destroy()); }},
      {[&] {
         // This object belongs to another model of the same host, and is also linked to a
         // neighbour that goes with it. Closing that model must still end its links to parts of
         // the model left open.
         const ObjectPtr closed = addPart(other, u"Closed");
         closed->addDownstreamNode(addPart(other, u"Beside"));
         return closed;
       },
       [&](const ObjectPtr&) { host.closeModel(other); }},
  };
  const PartPtr upstream = part(u"Upstream");
  const PartPtr downstream = part(u"Downstream");
  for (const auto& [make, deletion] : deletions) {
    const ObjectPtr object = make();
    // Read before the deletion, since asking a deleted object for its name raises.
    const std::string name = toUtf8(object->getName());
    upstream->addDownstreamNode(object);
    object->addDownstreamNode(downstream);

    deletion(object);
    // Arms a failure for the very next call, so reading the links raises if it makes even one.
    failCall(1);
    EXPECT_EQ(errorOf([&] {
                EXPECT_THAT(upstream->getDownstreamGUIDs(), IsEmpty()) << name;
                EXPECT_THAT(downstream->getUpstreamGUIDs(), IsEmpty()) << name;
              }),
              "(no error)")
        << name;
    // Returning 1 shows that the armed failure was never used up. The same call disarms it for the
    // next round.
    EXPECT_EQ(failCall(0), 1U) << name;
  }
}

TEST_F(ObjectLayer, ADeletionThatFailsMidwayKeepsTheLinksOfWhatIsLeft) {
  const PartPtr watcher = part(u"Watcher");
  // Has no bound: each round lets the deletion get one call further, and the loop ends after the
  // first round in which it runs through.
  for (std::uint64_t n = 1;; ++n) {
    const AssemblyPtr frame = assembly(u"Frame");
    // GUIDs are kept, not names or states, because they can be looked up afterwards whether or not
    // the object is still there.
    std::vector<GUIDDATA> linked;
    for (const ObjectPtr& each : {ObjectPtr(frame), ObjectPtr(repOf(frame)), ObjectPtr(dataIn(frame)),
                                  ObjectPtr(place(frame, part(u"Bolt")))}) {
      each->addDownstreamNode(watcher);
      linked.push_back(each->getGUID());
    }

    failCall(n);
    const std::string error = errorOf([&] { erase(frame); });
    failCall(0);
    // A partial deletion may leave some of the four objects. Each one that can still be opened
    // must be linked exactly once, and each one that is gone not at all.
    const GUIDSequence upstream = watcher->getUpstreamGUIDs();
    for (const GUIDDATA& guid : linked)
      EXPECT_EQ(std::ranges::count(upstream, guid), model->openObjectByGUID(guid) ? 1 : 0) << "call " << n;
    // A repeat finishes the deletion.
    EXPECT_EQ(errorOf([&] {
                // The frame was linked first, so linked[0] is its GUID. If the failed attempt had
                // already deleted it, there is nothing to repeat, and the watcher must be free of
                // links all the same.
                if (model->openObjectByGUID(linked[0])) erase(frame);
              }),
              "(no error)")
        << "call " << n;
    EXPECT_THAT(watcher->getUpstreamGUIDs(), IsEmpty()) << "call " << n;
    if (error == "(no error)") break;
  }
}

TEST_F(ObjectLayer, RefusesToDeleteOrLinkTheObjectsOfAnotherHost) {
  constexpr const char* kRefusal = "The object given belongs to a model of another host.";
  // Has a host and a model of its own, so everything made through it is foreign to the model of
  // this test.
  const Workbench other;
  const AssemblyPtr frame = other.assembly(u"Frame");
  const PartPtr bolt = other.part(u"Bolt");
  const InstancePtr placed = other.place(frame, bolt);
  const std::string tree = treeOf(other.root);
  for (const ObjectPtr& object :
       {ObjectPtr(other.model), ObjectPtr(other.root), ObjectPtr(frame), ObjectPtr(bolt), ObjectPtr(placed)}) {
    // Both the permanent deletion and the move to the trash bin must be refused, and for every
    // class of object in the list, the model and its root included.
    for (const bool toTrashBin : {false, true}) {
      ObjectPtr doomed = object;
      EXPECT_EQ(errorOf([&] { model->deleteAnyObject(doomed, toTrashBin); }), kRefusal) << toUtf8(object->getName());
      EXPECT_FALSE(object->isInTrashBin()) << toUtf8(object->getName());
    }
  }
  EXPECT_EQ(treeOf(other.root), tree);
  EXPECT_THAT(namesOf(other.model->getChildren()), testing::Contains("Bolt"));

  const PartPtr own = part(u"Own");
  EXPECT_EQ(errorOf([&] { own->addDownstreamNode(bolt); }), kRefusal);
  EXPECT_EQ(errorOf([&] { bolt->addDownstreamNode(own); }), kRefusal);
  // The first part in the list would be acceptable by itself. The foreign one makes the whole call
  // fail, and the empty list checked next shows that nothing was linked on the way.
  EXPECT_EQ(errorOf([&] { own->addDownstreamNodes({part(u"Mine"), bolt}); }), kRefusal);
  EXPECT_THAT(own->getDownstreamGUIDs(), IsEmpty());
  EXPECT_THAT(bolt->getUpstreamGUIDs(), IsEmpty());
}

// Deleting an object a second time is a call on a deleted object, whatever its class.
TEST_F(ObjectLayer, DeletingWhatIsDeletedRaises) {
  const AssemblyPtr frame = assembly(u"Frame");
  const std::pair<const char*, ObjectPtr> deleted[]{
      {"a part", part(u"Bolt")},
      {"a representation", repOf(frame)},
      {"a sensor", place(frame, part(u"Nut"))->createSensor(ClassName::kPointSensor, u"Probe")},
      {"an assembly", assembly(u"Door")},
  };
  for (const auto& [what, object] : deleted) {
    erase(object);
    // Taken after the first deletion, so the comparison shows what the second one alone has
    // changed.
    const std::string tree = treeOf(root);
    EXPECT_EQ(codeOf([&] { erase(object); }), kObjectDeleted) << what;
    EXPECT_EQ(treeOf(root), tree) << what;
  }
  const InstancePtr removed = place(frame, part(u"Washer"));
  // An instance removed through its assembly counts as deleted too: erasing it and removing it
  // again raise the same code.
  frame->removeInstance(removed);
  EXPECT_EQ(codeOf([&] { erase(removed); }), kObjectDeleted);
  EXPECT_EQ(codeOf([&] { frame->removeInstance(removed); }), kObjectDeleted);
}

TEST_F(ObjectLayer, AHostClosesOnlyItsOwnModels) {
  const Workbench other;
  // The refusal must leave the other model open, which reading its root's name then proves.
  EXPECT_THAT(errorOf([&] { host.closeModel(other.model); }), HasSubstr("belongs to another host"));
  EXPECT_EQ(other.root->getName(), u"Root Assembly");

  host.closeModel(model);
  // Closing a model that is already closed does nothing and raises nothing.
  host.closeModel(model);
  EXPECT_EQ(codeOf([&] { root->getName(); }), kObjectDeleted);
}

TEST_F(ObjectLayer, PlainStateIsStored) {
  root->setTag(u"owner", UnicodeString(u"Kim"));
  root->saveExtensionData("mass", 2.5);
  root->setDisplayColor(0xff0000);
  root->setDisplayVisibility(1, 3);

  EXPECT_EQ(root->getTag(u"owner"), KVXAny_24_8(UnicodeString(u"Kim")));
  // A tag that was never set reads as an empty value, not as an error.
  EXPECT_EQ(root->getTag(u"other"), KVXAny_24_8());
  EXPECT_EQ(root->getExtensionDataType("mass"), getTC_KVX_KVXReal64_24_8());
  // The colour is given without an index and shows at both 3 and 0, whereas the visibility set for
  // 3 does not show at 0.
  EXPECT_EQ(root->getDisplayAttributes(3), (DisplayAttributes{.color = 0xff0000, .visibility = 1}));
  EXPECT_EQ(root->getDisplayAttributes(0), (DisplayAttributes{.color = 0xff0000}));
  EXPECT_GT(assembly(u"Frame")->getTimestamp(), 0);
}

TEST_F(ObjectLayer, TheServicesDebugLevelReachesEveryObject) {
  const AssemblyRepPtr rep = repOf(root);
  // Set after rep was made, and rep has no level of its own, yet it must report 2. The root, given
  // 0 afterwards, reports its own.
  host.service()->setDebug(2);
  root->setDebug(0);
  EXPECT_EQ(rep->getDebug(104), 2);
  EXPECT_EQ(root->getDebug(0), 0);
}

TEST_F(ObjectLayer, WhatIsNotSupportedSaysSo) {
  EXPECT_EQ(errorOf([&] { root->generate(); }), "generate is not supported by the embedded host.");
  EXPECT_EQ(errorOf([&] { ignore(root->repairReference("x")); }),
            "repairReference is not supported by the embedded host.");
}

TEST_F(ObjectLayer, ADeletedObjectFailsCallsAndItsLockSurvivesIt) {
  const AssemblyPtr frame = assembly(u"Frame");
  const PartPtr bolt = part(u"Bolt");
  const InstancePtr instance = place(frame, bolt);
  // Still held when the instance is deleted and the model closed. It is released at the end of the
  // test, when the object it locked is long gone.
  ScopedLock lock;
  ignore(instance->getCoreObject()->getScopedLock(LockMode::Exclusive, lock));

  erase(bolt);
  // Erasing the part also takes away the instance that shows it, so the frame is left without
  // children.
  EXPECT_EQ(treeOf(root), "Frame.1");
  EXPECT_EQ(codeOf([&] { instance->getMaster(); }), kObjectDeleted);
  // Unlike getMaster, this call on the deleted instance raises nothing.
  instance->setStaleState();
  EXPECT_THAT(errorOf([&] { erase(root); }), HasSubstr("cannot be deleted"));

  host.closeModel(model);
  EXPECT_EQ(codeOf([&] { frame->getName(); }), kObjectDeleted);
}

/// Objects of every class, in an assembly that can be deleted, and what lives on beside them for the calls to reach.
struct Doomed : Workbench {
  // The order of the members matters: frame and bolt are used by those below them, and kept by
  // repB and entered.
  AssemblyPtr frame = assembly(u"Frame");
  MeshedPart bolt = addMeshedPart(model, u"Bolt", {});
  InstancePtr instance = place(frame, bolt.part);
  AssemblyRepPtr rep = repOf(frame, u"RepC");
  ComputationalDataPtr data = dataIn(frame);
  ComputationalRepPtr solver = computationalRepIn(frame);

  PartPtr nut = part(u"Nut");
  AssemblyPtr kept = assembly(u"Kept");
  AssemblyRepPtr repB = repOf(kept, u"RepB");
  InstancePtr entered = enter(repB, bolt);

  // Asks the subject to delete an object that is itself alive and outside the frame. If a deleted
  // subject still carried out the call, RepB would be missing from the snapshot.
  void deleteRepB(const ObjectPtr& subject) const {
    ObjectPtr doomed = repB;
    subject->deleteAnyObject(doomed, false);
  }
};

// One operation to try on a deleted object. Subject and call take the Doomed as an argument
// because each trial builds a new one.
struct CallOnDeleted {
  const char* name;
  std::function<ObjectPtr(const Doomed&)> subject;
  /// Whether deleting the frame deletes the subject.
  bool inFrame;
  std::function<void(Doomed&)> call;
};

// The call is written once and serves as both code and label, such as "s.rep->getEntries()". The
// subject is given without the s, so bolt.part becomes s.bolt.part, while the call has to spell
// out s.
#define ON_DELETED(subject, inFrame, ...)                                                                        \
  CallOnDeleted {                                                                                                \
#__VA_ARGS__, [](const Doomed& s) { return ObjectPtr(s.subject); }, inFrame, [](Doomed & s) { __VA_ARGS__; } \
  }

TEST(ObjectLayerOfDeleted, EveryOperationRaisesAndChangesNothingHoweverTheObjectWasDeleted) {
  // Each trial makes and drops a host of its own. This one is declared first and so outlives them
  // all.
  const Host keepsTheLibraryLoaded(TELVOR_LIBRARY);
  // The frame itself is marked false, since deleting it with the frame would only repeat the first
  // way. The part is marked false because it is not held by the frame and survives it.
  const CallOnDeleted calls[]{
      ON_DELETED(frame, false, s.frame->getAllInstances()),
      ON_DELETED(frame, false, s.frame->createInstanceNamed(u"Nut", s.nut, {})),
      ON_DELETED(frame, false, s.frame->removeInstance(s.entered)),
      ON_DELETED(frame, false, s.deleteRepB(s.frame)),
      ON_DELETED(instance, true, s.instance->getMaster()),
      ON_DELETED(instance, true, s.instance->setLocalTransformation({})),
      ON_DELETED(instance, true, s.instance->moveTo(Workbench::top(s.kept))),
      ON_DELETED(instance, true, s.instance->setTag(u"Note", KVXAny_24_8())),
      ON_DELETED(rep, true, s.deleteRepB(s.rep)),
      ON_DELETED(rep, true, s.rep->getEntries()),
      ON_DELETED(rep, true, s.rep->addEntry(s.entered, s.bolt.rep)),
      ON_DELETED(data, true, s.data->setPartName(u"Frame")),
      ON_DELETED(data, true, s.data->getPartName()),
      ON_DELETED(data, true, s.data->setIsInTrashBin(true)),
      ON_DELETED(solver, true, s.solver->setPartName(u"Frame")),
      ON_DELETED(solver, true, s.solver->checkPartNameIsSet()),
      ON_DELETED(solver, true, s.deleteRepB(s.solver)),
      ON_DELETED(bolt.part, false, s.bolt.part->setName(u"Screw")),
      ON_DELETED(bolt.part, false, s.bolt.part->getChildren()),
      ON_DELETED(bolt.part, false, s.deleteRepB(s.bolt.part)),
  };
  // The last way destroys the core object directly, past the object layer, which must then notice
  // the loss at the next call.
  enum class Way { ThroughTheObjectLayer, WithTheFrame, ThroughThePersistenceLayer };
  for (const auto& [name, subjectOf, inFrame, call] : calls) {
    for (const Way way : {Way::ThroughTheObjectLayer, Way::WithTheFrame, Way::ThroughThePersistenceLayer}) {
      if (way == Way::WithTheFrame && !inFrame) continue;
      Doomed s;
      const ObjectPtr subject = subjectOf(s);
      const std::uint64_t id = subject->getInternalID();
      if (way == Way::ThroughTheObjectLayer) s.erase(subject);
      if (way == Way::WithTheFrame) s.erase(s.frame);
      if (way == Way::ThroughThePersistenceLayer) raiseUnreadable(subject->getCoreObject()->destroy());
      // Taken once the subject is gone, so any difference afterwards comes from the call under
      // test.
      const std::string before = snapshotOf(s.model);

      EXPECT_EQ(errorOf([&] { call(s); }), "Error 1001: The object has been deleted.") << name;
      EXPECT_EQ(snapshotOf(s.model), before) << name;
      // The internal id is still readable after the deletion and keeps the value it had before.
      EXPECT_EQ(subject->getInternalID(), id) << name;
    }
  }
}

}  // namespace
}  // namespace KVX::DMO
