// How the embedded host keeps the objects of a model.
#include "Fixture.h"

namespace KVX::DMO {
namespace {

using MemoryModel = OnHost;

TEST_F(MemoryModel, ChildrenKeepTheirOrderWhicheverIsRemoved) {
  const PartPtr bolt = part(u"Bolt");
  const struct {
    std::vector<std::size_t> removed;
    Lines left;
  } cases[] = {
      {{0}, {"B", "C", "Added"}}, {{1}, {"A", "C", "Added"}}, {{2}, {"A", "B", "Added"}},
      {{2, 1, 0}, {"Added"}},     {{0, 1, 2}, {"Added"}},
  };
  for (const auto& [removed, left] : cases) {
    const AssemblyPtr frame = assembly(u"Frame");
    std::vector<InstancePtr> placed;
    for (const char16_t* name : {u"A", u"B", u"C"}) placed.push_back(place(frame, bolt, name));
    for (std::size_t each : removed) frame->removeInstance(placed[each]);
    place(frame, bolt, u"Added");
    EXPECT_THAT(namesOf(top(frame)->getChildInstances()), testing::ElementsAreArray(left));
  }
}

TEST_F(MemoryModel, AnInstanceKeepsTheValueAndTextItIsGiven) {
  const PersistentAssembly frame(assembly(u"Frame")->getCoreObject());
  const PartPtr bolt = part(u"Bolt");
  const struct {
    std::int32_t value;
    std::string text;
  } cases[] = {{0, ""}, {7, ""}, {0, "washer"}, {-3, "washer"}};
  for (const auto& [value, text] : cases) {
    PersistentInstance created;
    ASSERT_FALSE(frame->createInstance({u"Bolt", bolt->getCoreObject(), {}, value, text}, created).failed());
    InstanceSpec spec;
    ASSERT_FALSE(created->getSpec(spec).failed());
    EXPECT_EQ(spec.value, value);
    EXPECT_EQ(spec.text, text);
  }
}

}  // namespace
}  // namespace KVX::DMO
