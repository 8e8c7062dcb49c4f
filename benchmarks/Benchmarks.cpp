// Speed at scale, through the published interfaces of the loaded library. Each run starts from a new host.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string_view>
#include <vector>

#include "Bounds.h"
#include "Host.h"
#include "Neighbours.h"
#include "TelvorInterfaces.h"

namespace KVX::DMO {
namespace {

using namespace Neighbours;

constexpr std::uint64_t kIdsOfALargePart = 10000;
constexpr std::uint64_t kIdsOfASmallPart = 10;

struct Scene {
  AssemblyPtr assembly() const { return host.manager<IDMOAssemblyManagerInterface>()->create({}, model); }

  /// Instances of the bolt, whose names are not in the order they were made.
  IDMOInstanceSequence addBolts(std::int64_t count) const {
    IDMOInstanceSequence bolts;
    for (std::int64_t i = 0; i < count; ++i)
      bolts.push_back(frame->createInstance(fromUtf8(std::to_string(i)), bolt.part, {}, top));
    return bolts;
  }

  void addPartsNumberedFromOne(std::int64_t count, std::uint64_t ids) const {
    for (std::int64_t i = 0; i < count; ++i) {
      const MeshedPart part = addMeshedPart(model, fromUtf8(std::to_string(i)), {idRange(1, ids), idRange(1, ids)});
      rep->addEntry(frame->createInstance({}, part.part, {}, top), part.rep);
    }
  }

  std::int64_t resolve() const {
    IdRanges nodes;
    IdRanges elements;
    rep->resolveAllIdConflicts(nodes, elements);
    return std::ssize(nodes) + std::ssize(elements);
  }

  Host host{TELVOR_LIBRARY};
  ModelPtr model = host.createModel(u"Model");
  AssemblyPtr frame = assembly();
  InstancePtr top = frame->getAllInstances().at(0);
  AssemblyRepPtr rep = host.manager<IDMOAssemblyRepManagerInterface>()->create({}, frame);
  MeshedPart bolt = addMeshedPart(model, u"Bolt", {});
};

// IDs.

void plainPass(std::int64_t parts, const Timed& timed) {
  std::vector<std::uint64_t> ids(static_cast<std::size_t>(parts) * 2 * kIdsOfALargePart, 1);
  benchmark::DoNotOptimize(ids.data());
  timed([&] {
    const auto offset = static_cast<std::uint64_t>(parts);
    for (std::uint64_t& id : ids) id += offset;
    benchmark::ClobberMemory();
  });
}

Benchmark resolve(std::uint64_t idsOfAPart) {
  return [=](std::int64_t parts, const Timed& timed) {
    const Scene scene;
    scene.addPartsNumberedFromOne(parts, idsOfAPart);
    timed([&] { require(scene.resolve() == 2 * (parts - 1), "all parts but one move"); });
  };
}

Benchmark checkResolved(std::uint64_t idsOfAPart, bool full) {
  return [=](std::int64_t parts, const Timed& timed) {
    const Scene scene;
    scene.addPartsNumberedFromOne(parts, idsOfAPart);
    scene.resolve();
    timed([&] { require(!scene.rep->hasPartIdConflicts(full), "no conflict is left"); });
  };
}

// Work that must grow in step with the model.

void createInstances(std::int64_t count, const Timed& timed) {
  const Scene scene;
  timed([&] { scene.addBolts(count); });
}

void removeInstances(std::int64_t count, const Timed& timed) {
  const Scene scene;
  const IDMOInstanceSequence bolts = scene.addBolts(count);
  for (const InstancePtr& bolt : bolts) scene.rep->addEntry(bolt, scene.bolt.rep);
  timed([&] {
    for (const InstancePtr& bolt : bolts) scene.frame->removeInstance(bolt);
  });
  require(scene.top->getChildInstances().empty() && scene.rep->getEntries().empty(), "instances and entries are gone");
}

void bulkMove(std::int64_t count, const Timed& timed) {
  const Scene scene;
  const IDMOInstanceSequence bolts = scene.addBolts(count);
  const InstancePtr target = scene.assembly()->getAllInstances().at(0);
  timed([&] { target->bulkMoveInstancesToMe(bolts); });
  require(std::ssize(target->getChildInstances()) == count, "all have moved");
}

void addAndGetEntries(std::int64_t count, const Timed& timed) {
  const Scene scene;
  const IDMOInstanceSequence bolts = scene.addBolts(count);
  timed([&] {
    for (const InstancePtr& bolt : bolts) scene.rep->addEntry(bolt, scene.bolt.rep);
    require(std::ssize(scene.rep->getEntries()) == count, "all are listed");
  });
}

void removeBadEntries(std::int64_t count, const Timed& timed) {
  const Scene scene;
  const std::array representations{scene.bolt.rep, addFEPartRep(scene.bolt.part)};
  std::size_t turn = 0;
  for (const InstancePtr& bolt : scene.addBolts(count)) scene.rep->addEntry(bolt, representations[turn++ % 2]);
  timed([&] { scene.rep->removeBadEntries(false); });
  require(std::ssize(scene.rep->getEntries()) == count / 2, "half are left");
}

/// Half the entries are bad, and each bad one has a good one of its instance beside it, which keeps its place.
void removeOneOfTwoEntries(std::int64_t entries, const Timed& timed) {
  const Scene scene;
  const ObjectPtr unmeshed = addFEPartRep(scene.bolt.part);
  for (const InstancePtr& bolt : scene.addBolts(entries / 2)) {
    scene.rep->addEntry(bolt, scene.bolt.rep);
    scene.rep->addEntry(bolt, unmeshed);
  }
  timed([&] { scene.rep->removeBadEntries(false); });
  require(std::ssize(scene.rep->getInstancesOfRepresentation(scene.bolt.rep)) == entries / 2 &&
              std::ssize(scene.rep->getEntries()) == entries / 2,
          "the good half is left");
}

/// Half the entries share one representation, which goes to the trash bin and comes back; each of their instances has
/// an entry of its own beside it.
void tripOfASharedRepresentation(std::int64_t entries, const Timed& timed) {
  const Scene scene;
  for (const InstancePtr& bolt : scene.addBolts(entries / 2)) {
    scene.rep->addEntry(bolt, scene.bolt.rep);
    scene.rep->addEntry(bolt, addFEPartRep(scene.bolt.part));
  }
  timed([&] {
    scene.bolt.rep->setIsInTrashBin(true);
    require(scene.rep->getInstancesOfRepresentation(scene.bolt.rep).empty(), "the shared half has gone");
    scene.bolt.rep->setIsInTrashBin(false);
  });
  require(std::ssize(scene.rep->getInstancesOfRepresentation(scene.bolt.rep)) == entries / 2 &&
              std::ssize(scene.rep->getEntries()) == entries,
          "all are back");
}

/// A place whose children each have an entry goes to the trash bin and comes back, or is deleted from there.
Benchmark enteredChildrenOfATrashedPlace(bool deleted) {
  return [=](std::int64_t children, const Timed& timed) {
    const Scene scene;
    for (const InstancePtr& bolt : scene.addBolts(children)) scene.rep->addEntry(bolt, scene.bolt.rep);
    if (deleted) scene.top->setIsInTrashBin(true);
    timed([&] {
      if (deleted) {
        ObjectPtr place = scene.top;
        scene.model->deleteAnyObject(place, false);
      } else {
        scene.top->setIsInTrashBin(true);
        scene.top->setIsInTrashBin(false);
      }
    });
    require(std::ssize(scene.rep->getEntries()) == (deleted ? 0 : children), "the entries are back, or gone");
  };
}

/// A chain of places, each in the one above; with `entered`, each level's representation enters the level below. Its
/// top goes to the trash bin and comes back.
Benchmark tripOfAChain(bool entered) {
  return [=](std::int64_t levels, const Timed& timed) {
    const Scene scene;
    AssemblyPtr above = scene.frame;
    AssemblyRepPtr aboveRep = scene.rep;
    for (std::int64_t i = 0; i < levels; ++i) {
      const AssemblyPtr level = scene.assembly();
      const AssemblyRepPtr levelRep = scene.host.manager<IDMOAssemblyRepManagerInterface>()->create({}, level);
      const InstancePtr shown = level->getAllInstances().at(0);
      shown->moveTo(above->getAllInstances().at(0));
      if (entered) aboveRep->addEntry(shown, levelRep);
      above = level;
      aboveRep = levelRep;
    }
    timed([&] {
      scene.top->setIsInTrashBin(true);
      scene.top->setIsInTrashBin(false);
    });
    require(std::ssize(scene.rep->getEntries()) == (entered ? 1 : 0) && !above->getAllInstances().empty(),
            "all are back");
  };
}

void addInstanceGuids(std::int64_t count, const Timed& timed) {
  const Scene scene;
  const auto data = scene.host.manager<IDMOComputationalAssemblyDataManagerInterface>()->create({}, scene.frame);
  timed([&] {
    for (std::int64_t i = 0; i < count; ++i) data->addInstanceGUIDs({1, static_cast<std::uint64_t>(i)});
  });
  require(std::ssize(data->getInstanceGUIDsSeq()) == count, "all are stored");
}

// The cost of one instance.

/// Named instances, each with a placement of its own. The inputs are made beforehand.
class PlacedInstances : public Scene {
 public:
  explicit PlacedInstances(std::int64_t count) : instances(static_cast<std::size_t>(count)) {
    for (std::int64_t i = 0; i < count; ++i) {
      const double angle = 0.1 + 0.01 * static_cast<double>(i);
      inputs_.push_back({u'c' + fromUtf8(std::to_string(i)),
                         {angle, 2, 3},
                         {std::cos(angle), -std::sin(angle), 0, std::sin(angle), std::cos(angle), 0, 0, 0, 1}});
    }
  }

  void createIn(const AssemblyPtr& owner, const ObjectPtr& master) {
    for (std::size_t i = 0; i < inputs_.size(); ++i)
      instances[i] = owner->createInstanceNamed(inputs_[i].name, master,
                                                addCoordSystem(model, inputs_[i].origin, inputs_[i].rotation))[0];
  }

  std::vector<ObjectPtr> instances;

 private:
  struct Input {
    UnicodeString name;
    Point3 origin;
    Matrix3 rotation;
  };

  std::vector<Input> inputs_;
};

void createPlaced(std::int64_t count, const Timed& timed) {
  PlacedInstances scene(count);
  timed([&] { scene.createIn(scene.frame, scene.bolt.part); });
}

void removePlaced(std::int64_t count, const Timed& timed) {
  PlacedInstances scene(count);
  scene.createIn(scene.frame, scene.bolt.part);
  timed([&] {
    for (ObjectPtr& instance : scene.instances) scene.frame->removeInstance(std::exchange(instance, {}));
  });
  require(scene.top->getChildInstances().empty(), "all are gone");
}

/// Returns the number of leaves.
std::int64_t walk(const InstancePtr& instance) {
  const IDMOInstanceSequence children = instance->getChildInstances();
  std::int64_t leaves = 0;
  for (const InstancePtr& child : children) leaves += walk(child);
  if (leaves != 0) return leaves;
  TransformationMatrix global;
  instance->getGlobalTransformation(global);
  benchmark::DoNotOptimize(global);
  return 1;
}

/// A tree of `leaves`, and as many levels above each leaf however many leaves it has: four levels of ten instances
/// each, as many as are needed of the last of them on the top display instance, and that. Fewer levels for fewer than
/// 10,000 leaves.
class PlacedTree : public PlacedInstances {
 public:
  static constexpr int kLevels = 4;

  explicit PlacedTree(std::int64_t leaves) : PlacedInstances(10) {
    ObjectPtr below = bolt.part;
    std::int64_t under = 1;
    for (int level = 0; level < kLevels && under * 10 <= leaves; ++level, under *= 10) {
      const AssemblyPtr assembly = this->assembly();
      createIn(assembly, below);
      below = assembly;
    }
    require(leaves % under == 0, "the leaves fill the tree");
    for (std::int64_t i = 0; i < leaves / under; ++i)
      frame->createInstanceNamed(u"Top", below, addCoordSystem(model, {1, 0, 0}, kTurned));
  }

  /// Every placement above a leaf is composed with it: the levels, the one on the top display instance, and that.
  static constexpr int kPlacementsAboveALeaf = kLevels + 2;

 private:
  static constexpr Matrix3 kTurned{0, -1, 0, 1, 0, 0, 0, 0, 1};
};

/// The first walk also has to make the wrappers of all the display instances.
Benchmark walkLeaves(bool first) {
  return [=](std::int64_t leaves, const Timed& timed) {
    const PlacedTree tree(leaves);
    if (!first) walk(tree.top);
    timed([&] { require(walk(tree.top) == leaves, "every leaf is reached"); });
  };
}

/// As many products of two placements as the walks make, in a plain loop. The product is written out here, not taken
/// from the component, so that what the walks are measured against does not change with the code measured.
void plainProductsOfPlacements(std::int64_t leaves, const Timed& timed) {
  std::vector<TransformationMatrix> placements;
  for (int i = 0; i < PlacedTree::kPlacementsAboveALeaf; ++i) {
    const double angle = 0.1 * i;
    placements.push_back(
        {std::cos(angle), -std::sin(angle), 0, 1. + i, std::sin(angle), std::cos(angle), 0, 2, 0, 0, 1, 3, 0, 0, 0, 1});
  }
  const auto multiplied = [](const TransformationMatrix& left, const TransformationMatrix& right) {
    TransformationMatrix product{};
    for (std::size_t row = 0; row < 16; row += 4)
      for (std::size_t column = 0; column < 4; ++column)
        product[row + column] = left[row] * right[column] + left[row + 1] * right[4 + column] +
                                left[row + 2] * right[8 + column] + left[row + 3] * right[12 + column];
    return product;
  };
  timed([&] {
    for (std::int64_t leaf = 0; leaf < leaves; ++leaf) {
      TransformationMatrix product = placements.back();
      for (std::size_t above = placements.size() - 1; above-- > 0;) product = multiplied(placements[above], product);
      // Also makes the loop read the placements afresh for each leaf.
      benchmark::DoNotOptimize(product);
    }
  });
}

/// What the process has in memory apart from its code, where the system tells; else 0.
double residentBytes() {
  std::ifstream summary("/proc/self/smaps_rollup");
  double kibibytes = 0;
  for (std::string word; summary >> word;)
    if (word == "Anonymous:") summary >> kibibytes;
  return kibibytes * 1024;
}

/// Has to come first, before the heap has freed memory to reuse.
void printMemoryOfAnInstance(std::int64_t count) {
  PlacedInstances scene(count);
  const double before = residentBytes();
  scene.createIn(scene.frame, scene.bolt.part);
  std::printf("Memory for each of %lld placed instances: %.0f bytes\n", static_cast<long long>(count),
              (residentBytes() - before) / static_cast<double>(count));
}

bool run(bool smoke, const std::string& countsFile) {
  if (countsFile.empty()) printMemoryOfAnInstance(smoke ? 1000 : 100000);
  Suite suite(smoke, countsFile);

  const std::string pass = suite.add("plainPassOverIds", 1000, plainPass);
  suite.require({suite.add("resolveLargeParts", 1000, resolve(kIdsOfALargePart)), pass, 4});
  suite.require({suite.add("fullCheckOfLargeParts", 1000, checkResolved(kIdsOfALargePart, true)), pass, 2});

  suite.grows("createInstance", 100000, createInstances);
  suite.grows("removeInstance", 100000, removeInstances);
  suite.grows("bulkMove", 100000, bulkMove);
  suite.grows("addThenGetEntries", 100000, addAndGetEntries);
  // As many entries as that, and as many of them leave and come back, but next to another entry of their instance.
  const std::string singleEntries = suite.grows("removeBadEntries", 100000, removeBadEntries);
  suite.require({suite.add("removeOneOfTwoEntries", 100000, removeOneOfTwoEntries), singleEntries, 5});
  suite.require({suite.add("tripOfASharedRepresentation", 100000, tripOfASharedRepresentation), singleEntries, 5});
  suite.grows("addInstanceGUIDs", 100000, addInstanceGuids);
  suite.grows("tripOfAPlaceOfEnteredChildren", 100000, enteredChildrenOfATrashedPlace(false));
  suite.grows("deleteATrashedPlaceOfEnteredChildren", 30000, enteredChildrenOfATrashedPlace(true));
  // A deep chain's objects lie apart in memory, so its time grows somewhat faster than its depth, though its
  // instructions do not.
  suite.grows("tripOfAChain", 2000, tripOfAChain(false));
  suite.grows("tripOfAnEnteredChain", 2000, tripOfAChain(true));
  suite.grows("resolveSmallParts", 10000, resolve(kIdsOfASmallPart));
  suite.grows("quickCheckOfSmallParts", 10000, checkResolved(kIdsOfASmallPart, false));

  suite.add("createPlaced", 100000, createPlaced);
  suite.add("removePlaced", 100000, removePlaced);
  // The global transformation of each leaf of a tree, against composing as many placements by hand.
  const std::string products = suite.add("plainProductsOfPlacements", 100000, plainProductsOfPlacements);
  suite.require({suite.grows("firstWalkOfLeaves", 100000, walkLeaves(true)), products, 25});
  suite.require({suite.grows("laterWalkOfLeaves", 100000, walkLeaves(false)), products, 12});
  return suite.run();
}

}  // namespace
}  // namespace KVX::DMO

/// Besides Google Benchmark's options: `--smoke`, and `--counts=FILE` when run under callgrind with
/// `--instr-atstart=no --callgrind-out-file=FILE`.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bool smoke = false;
  std::string countsFile;
  int unrecognised = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    constexpr std::string_view kCounts = "--counts=";
    if (argument == "--smoke")
      smoke = true;
    else if (argument.starts_with(kCounts) && argument.size() > kCounts.size())
      countsFile = argument.substr(kCounts.size());
    else
      argv[unrecognised++] = argv[i];
  }
  if (benchmark::ReportUnrecognizedArguments(unrecognised, argv)) return 2;
  return KVX::DMO::run(smoke, countsFile) ? 0 : 1;
}
