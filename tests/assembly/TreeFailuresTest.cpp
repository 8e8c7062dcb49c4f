// Each change to the tree, with each of its persistence calls made to fail in turn.
#include "Fixture.h"

namespace KVX::DMO {
namespace {

/// Frame.1(Left(Clamp.1(Bolt.1)) Right(Clamp.1(Bolt.1))) Door.1(Hinge.1) Bracket.1(Clamp.1(Bolt.1))
struct Tree : Workbench {
  Tree() {
    place(clampAssembly, bolt);
    nest(bracket, clampAssembly);
    left = place(frame, bracket, u"Left");
    right = place(frame, bracket, u"Right");
    hinge = place(door, part(u"Hinge"));
    clamp = left->getChildInstances().at(0);
  }

  AssemblyPtr frame = assembly(u"Frame");
  AssemblyPtr door = assembly(u"Door");
  AssemblyPtr bracket = assembly(u"Bracket");
  AssemblyPtr clampAssembly = assembly(u"Clamp");
  PartPtr bolt = part(u"Bolt");
  InstancePtr left, right, hinge, clamp;
};

TEST(TreeFailures, AChangeThatRaisesNothingLeavesTheTreeAsAnUndisturbedOneWould) {
  const std::pair<const char*, std::function<void(const Tree&)>> changes[]{
      {"createInstanceNamed", [](const Tree& t) { t.frame->createInstanceNamed(u"Third", t.bracket, {}); }},
      {"moveTo", [](const Tree& t) { t.clamp->moveTo(Tree::top(t.door)); }},
      {"bulkMoveTo", [](const Tree& t) { t.clamp->bulkMoveTo(Tree::top(t.door)); }},
      {"bulkMoveInstancesToMe",
       [](const Tree& t) {
         Tree::top(t.door)->bulkMoveInstancesToMe({t.clamp, t.left});
       }},
      {"bulkMoveInstancesToRootAssembly", [](const Tree& t) { t.root->bulkMoveInstancesToRootAssembly({t.clamp}); }},
      {"copyTo", [](const Tree& t) { t.clamp->copyTo(Tree::top(t.door)); }},
      {"copyToRootAssembly", [](const Tree& t) { t.left->copyToRootAssembly(); }},
      {"removeInstance", [](const Tree& t) { t.bracket->removeInstance(t.clamp); }},
      {"removeByMaster", [](const Tree& t) { t.frame->removeByMaster(t.bracket); }},
      {"deleteAnyObject", [](const Tree& t) { t.erase(t.clamp); }},
  };
  for (const auto& [name, change] : changes) {
    const Tree undisturbed;
    change(undisturbed);
    const std::string expected = treeOf(undisturbed.root);

    for (std::uint64_t n = 1;; ++n) {
      const Tree tree;
      tree.failCall(n);
      const std::string error = errorOf([&] { change(tree); });
      if (tree.failCall(0) != 0) break;
      if (error == "(no error)") {
        EXPECT_EQ(treeOf(tree.root), expected) << name << ", call " << n;
      }
    }
  }
}

}  // namespace
}  // namespace KVX::DMO
