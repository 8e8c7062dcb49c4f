/*
 * Checks how instances are created, shown, copied and removed. An instance belongs to one
 * assembly, and each place where that assembly stands in the tree shows it through a display
 * instance of its own, so a change made through one display instance has to appear in all of them.
 * The tests build small assemblies, act on them and compare the whole tree as `treeOf` writes it:
 * a name, then its children in parentheses. A new assembly starts with one instance in the root,
 * such as Frame.1.
 */
#include "Fixture.h"

namespace KVX::DMO {
namespace {

struct Instances : OnHost {
  AssemblyPtr frame = assembly(u"Frame");
  AssemblyPtr bracket = assembly(u"Bracket");
  PartPtr bolt = part(u"Bolt");
};

TEST_F(Instances, AreShownWhereverTheirAssemblyIs) {
  place(bracket, bolt);
  place(frame, bracket, u"Left");
  const IDMOInstanceSequence shown = bracket->createInstanceNamed(u"Weld", addInteraction(model, u"Contact"), {});

  EXPECT_EQ(treeOf(root), "Frame.1(Left(Bolt.1 Weld)) Bracket.1(Bolt.1 Weld)");
  // One display instance is returned for each place of the bracket. Removing just one of them
  // later takes the weld out of both places.
  EXPECT_THAT(namesOf(transformed(shown, [](const InstancePtr& each) { return each->getParent(); })),
              ElementsAre("Bracket.1", "Left"));
  EXPECT_THAT(namesOf(bracket->getAllInstances()), ElementsAre("Bracket.1", "Left"));

  bracket->removeInstance(shown[1]);
  EXPECT_EQ(treeOf(root), "Frame.1(Left(Bolt.1)) Bracket.1(Bolt.1)");
}

TEST_F(Instances, AnInstanceAsMasterStandsForItsOwnMaster) {
  EXPECT_EQ(place(frame, place(bracket, bolt))->getMaster(), bolt);
}

TEST_F(Instances, APlaceInTheTrashBinComesBackWithWhatWasCreatedMeanwhile) {
  const AssemblyPtr clamp = assembly(u"Clamp");
  nest(bracket, clamp);
  const InstancePtr left = place(frame, bracket, u"Left");
  left->setIsInTrashBin(true);
  // While Left is in the trash bin only Bracket.1 counts as a place, hence one display instance.
  // Left must catch up when it is restored, also on the nut, which arrives one level deeper,
  // inside the clamp.
  EXPECT_EQ(bracket->createInstanceNamed({}, bolt, {}).size(), 1U);
  place(clamp, part(u"Nut"));
  EXPECT_THAT(namesOf(bracket->getAllInstances()), ElementsAre("Bracket.1"));
  left->copyTo(top(frame));

  left->setIsInTrashBin(false);
  left->copyTo(top(frame));
  const std::string whole = "(Clamp.1(Nut.1) Bolt.1)";
  EXPECT_EQ(treeOf(root),
            "Frame.1(Left" + whole + " Left - Copy" + whole + " Left - Copy" + whole + ") Bracket.1" + whole);
}

TEST_F(Instances, AParentThatMatchesNoPlaceGivesNothingButTheInstanceStays) {
  // The parent has to be a display instance of the frame, and the assembly itself is none, so
  // nothing is returned, though the bolt is created all the same. Only the root is passed as the
  // assembly itself, as the next test does.
  EXPECT_FALSE(frame->createInstance({}, bolt, {}, frame));
  EXPECT_EQ(treeOf(root), "Frame.1(Bolt.1) Bracket.1");
}

TEST_F(Instances, OneCreatedInTheRootCanBeReachedAndRemoved) {
  place(bracket, bolt);
  const InstancePtr second = root->createInstance(u"Second", bracket, {}, root);
  EXPECT_EQ(treeOf(root), "Frame.1 Bracket.1(Bolt.1) Second(Bolt.1)");
  EXPECT_THAT(namesOf(root->getChildren()), ElementsAre("Frame.1", "Bracket.1", "Second"));

  root->removeInstance(second);
  root->removeInstance(top(frame));
  root->removeInstance({});
  EXPECT_EQ(treeOf(root), "Bracket.1(Bolt.1)");
}

TEST_F(Instances, BadRequestsAreRefusedBeforeAnythingIsWritten) {
  // Left puts the bracket inside the frame, so that placing the frame in the bracket would close a
  // circle over two levels, besides the direct one.
  const InstancePtr left = place(frame, bracket, u"Left");
  const std::pair<std::function<void()>, const char*> refusals[]{
      {[&] { frame->createInstance({}, {}, {}, {}); }, "Cannot create an instance of a NULL Master or Instance."},
      {[&] { frame->createInstance({}, bolt, {}, {}); }, "The parent passed in is NULL."},
      {[&] { frame->createInstanceNamed({}, {}, {}); }, "Cannot create an instance of a NULLSP"},
      {[&] { place(frame, model); },
       "Assembly instances can only be created on a PFW/DMO part, assembly, or interaction."},
      {[&] { place(frame, frame); },
       "Cannot place Assembly Frame inside Assembly Frame since an assembly cannot contain itself."},
      {[&] { place(bracket, frame); },
       "Cannot place Assembly Frame inside Assembly Bracket since an assembly cannot contain itself."},
      {[&] { bracket->removeInstance(left); },
       "Cannot remove Instance Left since it does not belong to Assembly Bracket"},
  };
  for (const auto& [request, text] : refusals) EXPECT_EQ(errorOf(request), text);
  const InstancePtr gone = place(frame, part(u"Nut"));
  erase(gone);
  EXPECT_EQ(codeOf([&] { frame->createInstance({}, bolt, {}, gone); }), kObjectDeleted);
  EXPECT_EQ(treeOf(root), "Frame.1(Left) Bracket.1");
}

TEST_F(Instances, RemovingByMasterRemovesEveryOneOfThisAssembly) {
  const InteractionPtr contact = addInteraction(model, u"Contact");
  for (const ObjectPtr& master : IDMOObjectSequence{bolt, bolt, contact, bracket, bracket, part(u"Nut")})
    place(frame, master);
  place(bracket, bolt);
  root->createInstanceNamed(u"Again", frame, {});

  // The model and the empty pointer match no instance and change nothing. The bolt in the bracket
  // stays, since only the frame's own instances are searched.
  for (const ObjectPtr& master : IDMOObjectSequence{bolt, contact, bracket, model, {}}) frame->removeByMaster(master);
  // An instance made afterwards is built from what the assembly still holds, so it would bring
  // back anything removed only from view.
  root->createInstanceNamed(u"Afterwards", frame, {});
  EXPECT_EQ(treeOf(root), "Frame.1(Nut.1) Bracket.1(Bolt.1) Again(Nut.1) Afterwards(Nut.1)");
}

TEST_F(Instances, RemovingByMasterReachesThoseShownNowhereOrOnlyInTheTrashBin) {
  for (const AssemblyPtr& owner : {frame, bracket}) {
    place(owner, bolt);
    place(owner, bolt);
  }
  // The frame now stands nowhere, and the bracket soon only in the bin, so no visible display
  // instance leads to their four bolts; the removal has to start from the assemblies' own
  // instances.
  root->removeInstance(top(frame));
  const InstancePtr trashed = top(bracket);
  trashed->setIsInTrashBin(true);

  frame->removeByMaster(bolt);
  bracket->removeByMaster(bolt);
  trashed->setIsInTrashBin(false);
  root->createInstanceNamed(u"Again", frame, {});
  EXPECT_EQ(treeOf(root), "Bracket.1 Again");
  EXPECT_THAT(bolt->getInstances(), IsEmpty());
}

TEST_F(Instances, DeletingADisplayInstanceRemovesItsInstanceEverywhere) {
  const AssemblyPtr clamp = assembly(u"Clamp");
  place(clamp, bolt);
  nest(bracket, clamp);
  place(frame, bracket, u"Left");
  const InstancePtr right = place(frame, bracket, u"Right");
  right->getChildInstances().at(0)->createSensor(ClassName::kPointSensor, u"Probe");

  erase(right->getChildInstances().at(0));
  EXPECT_EQ(treeOf(root), "Frame.1(Left Right) Bracket.1");
  // Only the bracket's clamp is gone; a new instance shows that the clamp assembly still holds its
  // bolt.
  root->createInstanceNamed(u"Again", clamp, {});
  EXPECT_EQ(treeOf(root), "Frame.1(Left Right) Bracket.1 Again(Bolt.1)");
}

TEST_F(Instances, DeletingAPlaceTakesTheSensorsOfEveryPlaceOutOfTheDependencies) {
  place(frame, bracket, u"Left");
  place(bracket, bolt);
  const PartPtr watcher = part(u"Watcher");
  // Looks the display instance up anew each time, because the bolt is erased and placed again in
  // each pass.
  const auto boltIn = [&](std::size_t shown) {
    return bracket->getAllInstances().at(shown)->getChildInstances().at(0);
  };
  // The bolt is shown in Bracket.1 and in Left. The place deleted is the one in Left; the sensor is on either.
  for (const std::size_t withSensor : {1U, 0U}) {
    boltIn(withSensor)->createSensor(ClassName::kPointSensor, u"Probe")->addDownstreamNode(watcher);
    EXPECT_EQ(errorOf([&] { erase(boltIn(1)); }), "(no error)") << withSensor;
    EXPECT_THAT(watcher->getUpstreamGUIDs(), IsEmpty()) << withSensor;
    place(bracket, bolt);
  }
}

TEST_F(Instances, KeepTheirSensors) {
  const InstancePtr instance = place(frame, bolt);
  const SensorPtr first = instance->createSensor(u"Part::PointSensor", u"First");
  instance->createSensor(u"Part::PointSensor", u"Second");
  EXPECT_EQ(errorOf([&] { instance->createSensor(u"Part::Pointsensor", u"Third"); }),
            "Instance::createSensor() cannot create object of type  Part::Pointsensor");

  instance->deleteSensor({});
  instance->deleteSensor(first);
  EXPECT_THAT(namesOf(instance->getSensors()), ElementsAre("Second"));
  EXPECT_THAT(instance->getChildInstances(), IsEmpty());
  instance->clearSensors();
  EXPECT_THAT(instance->getSensors(), IsEmpty());
}

TEST_F(Instances, AChainOfAThousandAssembliesCanBeBuiltReadAndRemoved) {
  constexpr int kDepth = 1000;
  AssemblyPtr outer = frame;
  InstancePtr innermost;
  for (int level = 0; level < kDepth; ++level) {
    const AssemblyPtr inner = assembly(u"Level");
    // Without this the root would keep an instance of every level with the rest of the chain below
    // it, about half a million display instances in all.
    root->removeInstance(top(inner));
    innermost = place(outer, inner, {}, addCoordSystem(model, {1, 0, 0}));
    outer = inner;
  }
  // Each level shifts by 1 along x and element 3 holds the x shift, so a thousand levels add up to
  // 1000.
  EXPECT_EQ(globalOf(innermost)[3], kDepth);
  EXPECT_THAT(errorOf([&] { place(outer, frame); }), HasSubstr("cannot contain itself"));

  InstancePtr copy = top(frame)->copyTo(top(bracket));
  int levels = 0;
  for (; !copy->getChildInstances().empty(); ++levels) copy = copy->getChildInstances()[0];
  EXPECT_EQ(levels, kDepth);

  // The copy shows the same assembly, so it is emptied along with the original.
  frame->removeInstance(top(frame)->getChildInstances()[0]);
  EXPECT_EQ(treeOf(root), "Frame.1 Bracket.1(Frame.1)");
}

}  // namespace
}  // namespace KVX::DMO
