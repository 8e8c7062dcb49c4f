/*
 * Builds small assemblies and checks what their representation reports: the loads and constraints
 * available to it, its mass containers, its validation container and its computational
 * representation. The fixture makes two assemblies with one representation each and leaves them
 * unconnected, so a test that needs nesting enters the inner one itself. Most event tests turn the
 * reported entries into text and compare whole lists, so order and duplicates count as much as
 * content.
 */
#include "Fixture.h"

namespace KVX::DMO {
namespace {

struct Events : OnHost {
  /// Each event as "event from representation", and " for instance" below the top level.
  Lines available(const InstancePtr& of = {}) const {
    KVXSequence<BoundaryEventEntry> constraints;
    KVXSequence<LoadEventEntry> loads;
    // Stands in for both of the last two output lists, whose content no test here looks at.
    IDMOObjectSequence unused;
    rep->getAvailableEvents(of, constraints, loads, unused, unused);

    Lines lines;
    const auto describe = [&](const auto& entry) {
      lines.push_back(toUtf8(entry.event->getName() + u" from " + entry.name));
      // An entry's value is compared with the internal IDs of the root's objects. An entry that
      // matches none of them keeps its line without a " for " part.
      for (const ObjectPtr& instance : root->getContainedObjects())
        if (instance->getInternalID() == entry.value) lines.back() += toUtf8(u" for " + instance->getName());
    };
    // Loads are described before constraints, which is why "Pin" ends the list in the first test
    // although the motor sorts before other entries.
    std::ranges::for_each(loads, describe);
    std::ranges::for_each(constraints, describe);
    return lines;
  }

  // Members are initialised in the order of declaration, so both assemblies must stand before the
  // representations made from them.
  AssemblyPtr frame = assembly(u"Frame");
  AssemblyPtr bracket = assembly(u"Bracket");
  AssemblyRepPtr rep = repOf(frame, u"Outer");
  AssemblyRepPtr inner = repOf(bracket, u"Inner");
};

TEST_F(Events, ComeFromTheAssemblyTheInstanceTheRepresentationAndTheParts) {
  addAssemblyLoad(rep, u"Wind");
  addAssemblyLoad(frame, u"Gravity");
  // The broken load and the one in the trash bin must both be missing from the list below.
  addAssemblyLoad(frame, u"Broken")->setBrokenState();
  addAssemblyLoad(frame, u"Binned")->setIsInTrashBin(true);
  addAssemblyLoad(bracket, u"Preload");
  // A load on the instance shows up for "Right" only, while "Preload" on the bracket itself is
  // listed for both of its instances.
  addAssemblyLoad(enter(rep, bracket, inner, u"Right"), u"Push");
  enter(rep, bracket, inner, u"Left");
  enter(rep, addMeshedPart(model, u"Beam", {}, {.loadEvents = {addLoad(model, u"Snow")}}));
  const PartPtr motor = part(u"Motor");
  enter(rep, motor, addComputationalPartRep(motor, {.boundaryEvents = {addConstraint(model, u"Pin")}}));

  EXPECT_THAT(available(), ElementsAre("Gravity from Outer", "Wind from Outer", "Snow from Beam FE for Beam.1",
                                       "Preload from Inner for Left", "Preload from Inner for Right",
                                       "Push from Inner for Right", "Pin from Motor Reduced for Motor.1"));
  rep->setIsInTrashBin(true);
  EXPECT_THAT(available(), IsEmpty());
}

TEST_F(Events, AnInstanceInTheTrashBinOrBelowOneGivesNone) {
  const InstancePtr left = place(frame, bracket, u"Left");
  place(bracket, part(u"Clamp"));
  // This is the clamp as seen through "Left", so it has two instances that can hide it: itself and
  // the one above.
  const InstancePtr clampInLeft = left->getChildInstances().at(0);
  addAssemblyLoad(clampInLeft, u"Push");
  EXPECT_THAT(available(clampInLeft), ElementsAre("Push from Outer for Clamp.1"));
  for (const InstancePtr& trashed : {clampInLeft, left}) {
    trashed->setIsInTrashBin(true);
    EXPECT_THAT(available(clampInLeft), IsEmpty()) << toUtf8(trashed->getName());
    // The flag is taken back so that the next round tests one trashed instance alone.
    trashed->setIsInTrashBin(false);
  }
  EXPECT_THAT(available(clampInLeft), ElementsAre("Push from Outer for Clamp.1"));
}

TEST_F(Events, AnInstanceProperGivesNoneWhereEachOfItsPlacesLiesInTheTrashBin) {
  const InstancePtr bracketShown = nest(frame, bracket);
  const InstancePtr clampShown = place(bracket, part(u"Clamp"));
  PersistentObject proper;
  // The load goes on the master behind the shown clamp rather than on one of its places. Its line
  // has no " for " part, as no object of the root matches it.
  ASSERT_FALSE(PersistentInstance(clampShown->getCoreObject())->getDirectMaster(proper).failed());
  const InstancePtr clamp = host.manager<IDMOInstanceManagerInterface>()->quickwrap(proper);
  addAssemblyLoad(clamp, u"Pull");
  EXPECT_THAT(available(clamp), ElementsAre("Pull from Outer"));
  for (const InstancePtr& trashed : {clampShown, bracketShown}) {
    trashed->setIsInTrashBin(true);
    EXPECT_THAT(available(clamp), IsEmpty()) << toUtf8(trashed->getName());
    trashed->setIsInTrashBin(false);
  }

  // Shown in a second place as well, it gives its loads while that place is out of the trash bin.
  place(frame, bracket, u"Second");
  clampShown->setIsInTrashBin(true);
  EXPECT_THAT(available(clamp), ElementsAre("Pull from Outer"));
}

TEST_F(Events, ThoseOnADiscreteTiesRegionsAreListedOnce) {
  const ApplicationRegionPtr hub = addRegion(frame);
  addLoad(hub, u"Torque");
  addConstraint(hub, u"Fixed");
  const InteractionPtr spider = addInteraction(model, u"Spider");
  enter(rep, spider,
        addDiscreteTie(spider, u"Ties", {.nodeTies = {{1, {}}, {2, {}}, {3, {}}}, .regions = {{1, hub}, {3, hub}}}));

  EXPECT_THAT(available(), ElementsAre("Torque from Outer", "Fixed from Outer"));
  // Once the representation is detached from its assembly, the loads on the tie's regions are gone
  // too, although the entry itself was not touched.
  ignore(frame->getCoreObject()->removeChild(rep->getCoreObject()));
  EXPECT_THAT(available(), IsEmpty());
}

TEST_F(Events, ASharedMassContainerIsListedOnceWithAllItsIds) {
  const MassContainerPtr paint = frame->getNonStructuralMassContainer();
  const MassContainerPtr oil = bracket->getNonStructuralMassContainer();
  // Oil gets {4000000000, 2} here and {3, 2} from the plate, which merge into the sorted list 2,
  // 3, 4000000000. The large ID exceeds a signed 32-bit integer, so a signed comparison would put
  // it first.
  enter(rep, addMeshedPart(model, u"Beam", {}, {.massContainers = {{oil, {4000000000U, 2}}, {paint, {7, 7}}}}));
  enter(inner, addMeshedPart(model, u"Plate", {}, {.massContainers = {{oil, {3, 2}}}}));
  enter(rep, bracket, inner);
  const PartPtr motor = part(u"Motor");
  // The 9 must not appear below: mass containers of a computational part representation are not
  // counted.
  enter(rep, motor, addComputationalPartRep(motor, {.massContainers = {{paint, {9}}}}));

  using testing::FieldsAre;
  EXPECT_THAT(rep->getAvailableMassContainers(),
              ElementsAre(FieldsAre(oil, ElementsAre(2, 3, 4000000000U)), FieldsAre(paint, ElementsAre(7))));
}

TEST_F(Events, TheValidationContainerIsCreatedOnce) {
  // This has to be asked before the getter runs, since the getter creates the container.
  EXPECT_FALSE(rep->hasValidationContainer());
  const ValidationContainerPtr container = rep->getValidationContainer();
  EXPECT_EQ(container->getName(), u"Outer_Validation");
  EXPECT_TRUE(rep->hasValidationContainer());
  EXPECT_EQ(rep->getValidationContainer(), container);
}

TEST_F(Events, AmongSeveralComputationalRepresentationsTheFirstWithDataIsTaken) {
  EXPECT_FALSE(rep->getComputationalAssemblyRep());
  const ComputationalRepPtr first = computationalRepIn(frame);
  // A lone representation is returned even when it is marked as having no data. The mark matters
  // only once there is a second one to choose from.
  first->setNoData(true);
  EXPECT_EQ(rep->getComputationalAssemblyRep(), first);

  const ComputationalRepPtr second = computationalRepIn(frame);
  EXPECT_EQ(rep->getComputationalAssemblyRep(), second);
  // With two candidates and data in neither, the result is null rather than the first.
  second->setNoData(true);
  EXPECT_FALSE(rep->getComputationalAssemblyRep());
  first->setNoData(false);
  EXPECT_EQ(rep->getComputationalAssemblyRep(), first);
}

}  // namespace
}  // namespace KVX::DMO
