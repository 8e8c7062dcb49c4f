// Random edits, made both to a model and to a plain reference that knows nothing of display instances.
#include <map>
#include <random>

#include "Fixture.h"

namespace KVX::DMO {
namespace {

/// Quarter turns about z and whole steps keep the arithmetic exact.
struct Pose {
  int turns = 0;
  std::array<int, 3> origin{};

  // Places an inner pose within this one: the inner origin is first turned, (x, y) becoming (-y,
  // x) at each quarter turn, and then shifted by this origin. With one turn and origin (1, 0, 0),
  // an inner origin of (2, 0, 0) turns to (0, 2, 0) and ends at (1, 2, 0).
  Pose then(Pose inner) const {
    for (int i = 0; i < turns; ++i) inner.origin = {-inner.origin[1], inner.origin[0], inner.origin[2]};
    for (std::size_t i = 0; i < 3; ++i) inner.origin[i] += origin[i];
    return {(turns + inner.turns) % 4, inner.origin};
  }

  TransformationMatrix matrix() const {
    const double c = std::array{1, 0, -1, 0}[static_cast<std::size_t>(turns)];
    const double s = std::array{0, 1, 0, -1}[static_cast<std::size_t>(turns)];
    return {c, -s, 0, 1.0 * origin[0], s, c, 0, 1.0 * origin[1], 0, 0, 1, 1.0 * origin[2], 0, 0, 0, 1};
  }
};

class RandomTree : public Workbench {
 public:
  explicit RandomTree(unsigned seed) : random_(seed) {
    assemblies_.push_back(root);
    for (int i = 1; i < kAssemblies; ++i) {
      assemblies_.push_back(assembly(u"Assembly"));
      root->removeInstance(top(assemblies_.back()));
    }
  }

  /// Makes one edit, and returns whether it was refused.
  bool step() {
    // An empty tree offers no subject, so the step must create. Above 60 display instances it
    // tries to remove one instead, since a new instance appears in each place of its owner and the
    // tree can grow fast. Of the 14 kinds, 0 to 2 create and 13 falls to the default.
    const int kind = shown_.empty() ? 0 : shown_.size() > 60 ? 9 : pick(14);
    if (kind < 3) return create();
    const Shown subject = anyShown();
    const Shown target = anyShown();
    const int to = records_[target.id].master;
    switch (kind) {
      case 3:
        return move({subject}, to, [&] {
          pick(2) ? subject.display->moveTo(target.display) : subject.display->bulkMoveTo(target.display);
        });
      case 4: {
        // The second may show the same instance as the first, or lie in a place that the first one's move removes.
        const std::vector both{subject, anyShown()};
        const auto displays = transformed(both, [](const Shown& each) { return each.display; });
        return move(both, to, [&] { target.display->bulkMoveInstancesToMe(displays); });
      }
      case 5:
        return move({subject}, kRoot, [&] {
          pick(2) ? root->bulkMoveInstancesToRootAssembly({subject.display})
                  : void(subject.display->moveToRootAssembly());
        });
      case 6:
        return copy(subject, to, [&] { return subject.display->copyTo(target.display); });
      case 7:
        return copy(subject, kRoot, [&] { return subject.display->copyToRootAssembly(); });
      case 8:
        records_[subject.id].pose = anyPose();
        // Both calls must lead to the same local pose: the global one is the frame of the parent
        // display instance followed by that pose.
        pick(2) ? subject.display->setLocalTransformation(records_[subject.id].pose.matrix())
                : subject.display->setGlobalTransformation(subject.frame.then(records_[subject.id].pose).matrix());
        return false;
      case 9: {
        const int asked = pick(4) == 0 ? pick(kAssemblies) : records_[subject.id].owner;
        return attempt(
            asked == records_[subject.id].owner, [&] { assemblyAt(asked)->removeInstance(subject.display); },
            [&] { records_.erase(subject.id); });
      }
      case 10:
        subject.display->setIsInTrashBin(!subject.display->isInTrashBin());
        return false;
      case 11:
        return attempt(
            true, [&] { erase(subject.display); }, [&] { records_.erase(subject.id); });
      case 12: {
        const Record& record = records_[subject.id];
        // Owner and master are copied because record refers into the map from which erase_if takes
        // elements. A random owner may hold no instance of the master; that too must pass without
        // an error, and it leaves the reference unchanged.
        const int owner = pick(3) == 0 ? pick(kAssemblies) : record.owner;
        const int master = record.master;
        return attempt(
            true, [&] { assemblyAt(owner)->removeByMaster(masterAt(master)); },
            [&] {
              std::erase_if(records_, [&](const auto& each) {
                return each.second.owner == owner && each.second.master == master;
              });
            });
      }
      default: {
        const InstancePtr proper = host.manager<IDMOInstanceManagerInterface>()->quickwrap(properOf(target.display));
        // Edits that must be refused whatever the tree looks like: they use a proper instance
        // where a display instance belongs, an instance of another model, or reParent() on to a
        // display instance. The count given to pick() below must match the length of this array.
        const std::function<void()> wrong[]{
            [&] { subject.display->moveTo(proper); },
            [&] { subject.display->bulkMoveTo(away_); },
            [&] { subject.display->copyTo(proper); },
            [&] { away_->bulkMoveInstancesToMe({subject.display}); },
            [&] { proper->reParent(target.display); },
            [&] { subject.display->reParent(target.display); },
            [&] {
              // The first entry alone could be moved; verify() then shows that the refused list
              // left it where it was.
              root->bulkMoveInstancesToRootAssembly({subject.display, away_});
            },
        };
        return attempt(false, wrong[pick(7)], [] {});
      }
    }
  }

  /// The display tree must be the expansion of the reference, with the same placements.
  void verify() {
    // The handles and frames are collected afresh because an edit can remove or replace display
    // instances. step() picks from this list, so verify() must run between two steps.
    shown_.clear();
    verifyBelow(transformed(root->getChildren(), requiredCast<IDMOInstanceInterface>), kRoot, {});
  }

 private:
  static constexpr int kRoot = 0;
  static constexpr int kPart = -1;
  static constexpr int kAssemblies = 6;

  struct Record {
    int owner;
    int master;
    Pose pose;
  };

  struct Shown {
    InstancePtr display;
    GUIDDATA id;
    Pose frame;
  };

  static PersistentObject properOf(const InstancePtr& display) {
    PersistentObject proper;
    ignore(PersistentInstance(display->getCoreObject())->getDirectMaster(proper));
    return proper;
  }

  static GUIDDATA guidOf(const PersistentObject& object) {
    GUIDDATA id;
    ignore(object->getGUID(id));
    return id;
  }
  static GUIDDATA idOf(const InstancePtr& display) { return guidOf(properOf(display)); }

  int pick(int count) { return static_cast<int>(random_() % static_cast<unsigned>(count)); }
  Shown anyShown() { return shown_[random_() % shown_.size()]; }
  Pose anyPose() { return {pick(4), {pick(9), pick(9), pick(9)}}; }
  const AssemblyPtr& assemblyAt(int index) const { return assemblies_[static_cast<std::size_t>(index)]; }
  ObjectPtr masterAt(int index) const { return index == kPart ? ObjectPtr(bolt_) : ObjectPtr(assemblyAt(index)); }

  // Whether inner is outer itself or is reached through the masters of its instances. The
  // recursion ends because canHold() lets no cycle into the records: if 2 holds 3 and 3 holds 4,
  // then contains(2, 4) is true and 2 may not go into 4.
  bool contains(int outer, int inner) const {
    return outer == inner || std::ranges::any_of(records_, [&](const auto& each) {
             return each.second.owner == outer && contains(each.second.master, inner);
           });
  }

  bool canHold(int owner, int master) const { return owner != kPart && !contains(master, owner); }

  // The edit runs even when a refusal is expected, and the reference changes only if the edit was
  // allowed. The result is the expected refusal rather than the observed one; a difference between
  // them has by then been recorded as a test failure.
  static bool attempt(bool allowed, const std::function<void()>& edit, const std::function<void()>& editReference) {
    const std::string error = errorOf(edit);
    EXPECT_EQ(error == "(no error)", allowed) << error;
    if (allowed) editReference();
    return !allowed;
  }

  bool create() {
    const int master = pick(3) == 0 ? kPart : 1 + pick(kAssemblies - 1);
    const int owner = shown_.empty() ? kRoot : std::max(kRoot, records_[anyShown().id].master);
    const Pose pose = anyPose();
    IDMOInstanceSequence displays;
    return attempt(
        canHold(owner, master),
        [&] { displays = assemblyAt(owner)->createInstanceNamed({}, masterAt(master), addCoordSystem(model, {})); },
        [&] {
          // Where the assembly is shown only in the trash bin, no display instance is returned.
          if (displays.empty()) {
            IInstanceSequence instances;
            ignore(PersistentAssembly(assemblyAt(owner)->getCoreObject())->getInstances(instances));
            records_[guidOf(instances[instances.size() - 1])] = {owner, master, {}};
            return;
          }
          displays[0]->setLocalTransformation(pose.matrix());
          records_[idOf(displays[0])] = {owner, master, pose};
        });
  }

  bool move(const std::vector<Shown>& subjects, int to, const std::function<void()>& edit) {
    // Checking the subjects before the first one moves is enough: a move adds an instance to the
    // target only, and that opens no new way from a master to the target. One subject that cannot
    // be held refuses the list as a whole.
    const bool allowed =
        std::ranges::all_of(subjects, [&](const Shown& each) { return canHold(to, records_[each.id].master); });
    return attempt(allowed, edit, [&] {
      for (const Shown& each : subjects) records_[each.id].owner = to;
    });
  }

  bool copy(const Shown& subject, int to, const std::function<InstancePtr()>& edit) {
    const Record original = records_[subject.id];
    InstancePtr made;
    return attempt(
        canHold(to, original.master), [&] { made = edit(); },
        [&] {
          records_[idOf(made)] = {to, original.master, original.pose};
        });
  }

  void verifyBelow(const IDMOInstanceSequence& displays, int owner, const Pose& frame) {
    std::vector<GUIDDATA> expected;
    for (const auto& [id, record] : records_)
      if (record.owner == owner) expected.push_back(id);
    // The match is one to one, so an instance shown twice in one place fails as well. Once it has
    // passed, each id is known to records_, and the lookups below insert nothing. Below a part,
    // owner is kPart and no children are expected.
    ASSERT_THAT(transformed(displays, idOf), testing::UnorderedElementsAreArray(expected));

    for (const InstancePtr& display : displays) {
      const Record& record = records_[idOf(display)];
      shown_.push_back({display, idOf(display), frame});
      ASSERT_EQ(display->getMaster(), masterAt(record.master));
      ASSERT_EQ(globalOf(display), frame.then(record.pose).matrix());
      verifyBelow(display->getChildInstances(), record.master, frame.then(record.pose));
    }
  }

  std::mt19937 random_;
  PartPtr bolt_ = part(u"Bolt");
  InstancePtr away_ = top(host.manager<IDMOAssemblyManagerInterface>()->create(u"Away", host.createModel(u"Away")));
  std::vector<AssemblyPtr> assemblies_;
  std::map<GUIDDATA, Record> records_;
  std::vector<Shown> shown_;
};

TEST(RandomTrees, TheDisplayTreeIsAlwaysTheExpansionOfTheInstances) {
  int refused = 0;
  for (unsigned seed = 1; seed <= 20; ++seed) {
    RandomTree tree(seed);
    for (int step = 0; step < 200; ++step) {
      refused += tree.step();
      tree.verify();
      // A failure in attempt() or verifyBelow() does not end the test by itself. Stopping here
      // names the seed and step and keeps later steps from building on a wrong tree.
      ASSERT_FALSE(HasFailure()) << "seed " << seed << ", step " << step;
    }
  }
  // Of 4000 steps, more than 5 and less than 50 percent must be refused, so that neither outcome
  // goes nearly untested.
  EXPECT_GT(refused, 200);
  EXPECT_LT(refused, 2000);
}

}  // namespace
}  // namespace KVX::DMO
