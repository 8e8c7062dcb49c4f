#include "Fixture.h"

namespace KVX::DMO {
namespace {

using Managers = OnHost;

TEST_F(Managers, EachCreatesNamesWrapsAndOpensItsOwnClass) {
  const AssemblyPtr frame = assembly(u"Frame");
  const struct {
    const char16_t* className;
    const char16_t* interfaceName;
    ObjectPtr parent;
    const char16_t* defaultName;
  } cases[]{
      {u"Assembly::Assembly", u"KVX.DMO.IDMOAssembly", model, u"Assembly 1"},
      {u"Assembly::AssemblyRep", u"KVX.DMO.IDMOAssemblyRep", frame, u"Representation 1"},
      {u"CompPart::ComputationalAssemblyData", u"KVX.DMO.IDMOComputationalAssemblyData", frame, u"Object 1"},
      {u"CompPart::ComputationalAssemblyRep", u"KVX.DMO.IDMOComputationalAssemblyRep", frame, u"Representation 2"},
  };
  for (const auto& each : cases) {
    const ManagerPtr manager = host.service()->getManager(each.className);
    EXPECT_EQ(manager->getObjectInterfaceName(), each.interfaceName);
    EXPECT_EQ(manager->getManagerInterfaceName(), UnicodeString(each.interfaceName) + u"Manager");

    const ObjectPtr object = manager->createObject({}, each.parent->getCoreObject());
    const PersistentObject stored = object->getCoreObject();
    EXPECT_EQ(object->getName(), each.defaultName);
    EXPECT_EQ(manager->wrapObject(stored), object);
    EXPECT_EQ(manager->openObject(each.defaultName, each.parent), object);

    // Once the cache has let go of the wrapper, each way in makes a new one of the same class.
    stored->setProxy({});
    EXPECT_EQ(host.objectFactory()->getObject(stored)->getTypeName(), each.className);
    stored->setProxy({});
    const ObjectPtr reopened = manager->openObject(each.defaultName, each.parent);
    EXPECT_TRUE(reopened != object && reopened->compareGUID(object));

    EXPECT_THROW(manager->openObject(u"Missing", each.parent), KVXUserException_24);
    EXPECT_THROW(manager->wrapObject(part(u"Bolt")), KVXUserException_24);
  }
}

TEST_F(Managers, GoByTheClassThatAnObjectRecordsBeforeThatOfItsType) {
  // A computational representation is stored with the persistent type of an assembly.
  const PersistentObject stored = computationalRepIn(root)->getCoreObject();
  EXPECT_EQ(readStored(stored, &IPersistentObjectInterface::getTypeName), u"Simulation.Assembly");
  const ManagerPtr assemblies = host.service()->getManager(u"Assembly::Assembly");

  EXPECT_EQ(errorOf([&] { assemblies->wrapObject(stored); }),
            "Assembly::Assembly::wrap - the object given is not of this class.");
  stored->setProxy({});
  EXPECT_EQ(errorOf([&] { assemblies->wrapObject(stored); }),
            "Assembly::Assembly::wrap - the object given is not of this class.");
  EXPECT_EQ(host.objectFactory()->getObject(stored)->getTypeName(), u"CompPart::ComputationalAssemblyRep");
}

TEST_F(Managers, ANewAssemblyIsShownInTheRoot) {
  const AssemblyPtr frame = assembly(u"Frame");
  EXPECT_EQ(treeOf(root), "Frame.1");
  EXPECT_EQ(top(frame)->getMaster(), frame);
  EXPECT_EQ(top(frame)->getParent(), root);
  for (const ObjectPtr& object : IDMOObjectSequence{frame, top(frame)}) {
    bool inUse = false;
    ignore(object->getCoreObject()->getFlag(PersistentFlag::InUse, inUse));
    EXPECT_TRUE(inUse);
  }
}

TEST_F(Managers, RefuseTheWrongParent) {
  // The kind of the parent is checked before whose model it belongs to.
  const Workbench other;
  const auto create = [&](const char16_t* className, const ObjectPtr& parent) {
    return errorOf([&] { host.service()->getManager(className)->createObject(u"New", parent); });
  };
  for (const ObjectPtr& parent : IDMOObjectSequence{root, {}, other.root})
    EXPECT_EQ(create(u"Assembly::Assembly", parent), "Assembly::Assembly::create - parent must be a Model.");
  for (const ObjectPtr& parent : IDMOObjectSequence{model, {}, other.model})
    EXPECT_EQ(create(u"Assembly::AssemblyRep", parent), "Assembly::AssemblyRep::create - parent must be a Assembly.");
  EXPECT_EQ(create(u"Assembly::Instance", root), "Use Assembly::createInstance instead of InstanceManager::create.");
  for (const ModelPtr& each : {model, other.model})
    EXPECT_THAT(namesOf(each->getContainedObjects()), ElementsAre("Root Assembly"));
}

TEST_F(Managers, RefuseTheModelsOfAnotherHost) {
  const Workbench other;
  const AssemblyPtr frame = other.assembly(u"Frame");
  const InstancePtr bolt = other.place(frame, other.part(u"Bolt"));
  const struct {
    const char16_t* className;
    ObjectPtr parent;
    ObjectPtr object;
  } cases[]{
      {u"Assembly::Assembly", other.model, frame},
      {u"Assembly::AssemblyRep", frame, other.repOf(frame)},
      {u"CompPart::ComputationalAssemblyData", frame, other.dataIn(frame)},
      {u"CompPart::ComputationalAssemblyRep", frame, other.computationalRepIn(frame)},
      {u"Assembly::Instance", frame, bolt},
  };
  const std::string before = treeOf(other.root);
  const Lines contents = namesOf(frame->getContainedObjects());
  for (const auto& each : cases) {
    const ManagerPtr manager = host.service()->getManager(each.className);
    const UnicodeString name = each.object->getName();
    const auto refusal = [&](const char* method) {
      return toUtf8(each.className) + "::" + method + " - the object given belongs to a model of another host.";
    };
    // The instance manager refuses every creation in its own words.
    if (each.className != std::u16string_view(u"Assembly::Instance")) {
      EXPECT_EQ(errorOf([&] { manager->createObject(u"New", each.parent); }), refusal("create"));
    }
    EXPECT_EQ(errorOf([&] { manager->openObject(name, each.parent); }), refusal("open"));
    for (const KVXIService& object : {KVXIService(each.object), KVXIService(each.object->getCoreObject())})
      EXPECT_EQ(errorOf([&] { manager->wrapObject(object); }), refusal("wrap"));
  }
  const auto instances = host.manager<IDMOInstanceManagerInterface>();
  EXPECT_EQ(errorOf([&] { instances->quickwrap(bolt->getCoreObject()); }),
            "Assembly::Instance::wrap - the object given belongs to a model of another host.");
  EXPECT_EQ(treeOf(other.root), before);
  EXPECT_EQ(namesOf(frame->getContainedObjects()), contents);
}

TEST_F(Managers, AnInstanceProperCanBeOpenedButNotWrapped) {
  const AssemblyPtr frame = assembly(u"Frame");
  PersistentObject proper;
  ignore(PersistentInstance(place(frame, part(u"Bolt"))->getCoreObject())->getDirectMaster(proper));
  const auto instances = host.manager<IDMOInstanceManagerInterface>();

  EXPECT_EQ(errorOf([&] { instances->wrap(proper); }), "Only display instances can be wrapped.");
  const InstancePtr wrapped = instances->quickwrap(proper);
  EXPECT_EQ(instances->open(u"Bolt.1", frame), wrapped);
  EXPECT_EQ(instances->wrap(proper), wrapped);
  EXPECT_EQ(codeOf([&] { wrapped->moveToRootAssembly(); }), kCastFailed);
}

}  // namespace
}  // namespace KVX::DMO
