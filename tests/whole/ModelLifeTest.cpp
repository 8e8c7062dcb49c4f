// A model's whole life at random: placing, moving, copying and removing instances, entries, remeshing, placements,
// the trash bin, work on objects while they are in it, deletion of any kind of object, pruning and resolving, with
// wrong targets and objects of another model among the steps. Trips to the trash bin and back, moves and deletions now
// and then fail at a persistence call, and are then made again. After each step the model must be sound and agree with
// what the steps gave it: the entries, each instance's coordinate system, and what counts as in the trash bin. CI runs
// a few seeds; `TELVOR_LIFE_SEEDS=5000` runs more, and `TELVOR_LIFE_FIRST_SEED` picks the first.
#include <cmath>
#include <cstdlib>
#include <random>
#include <ranges>
#include <set>
#include <sstream>

#include "Fixture.h"
#include "IPart.h"
#include "Snapshot.h"

namespace KVX::DMO {
namespace {

using Key = std::uint64_t;

/// What a step should do, as far as the model shows beforehand.
enum class Outcome { Allowed, Refused, Either };

bool isDeleted(const PersistentObject& object) {
  bool flag = false;
  return !object || object->getFlag(PersistentFlag::InTrashBin, flag).getCode() == kObjectDeleted;
}

bool isTrashed(const PersistentObject& object) {
  bool flag = false;
  return object && !object->getFlag(PersistentFlag::InTrashBin, flag).failed() && flag;
}

/// Whether the object was put in the trash bin itself.
bool isPutInTrashBin(const PersistentObject& object) {
  bool flag = false;
  return object && !object->getFlag(PersistentFlag::PutInTrashBin, flag).failed() && flag;
}

/// Whether the object is there, and neither it nor anything it lies below is in the trash bin.
bool isLive(const PersistentObject& object) {
  if (!object) return false;
  for (PersistentObject up = object; up; up = readStored(up, &IPersistentObjectInterface::getParent))
    if (isDeleted(up) || isTrashed(up)) return false;
  return true;
}

PersistentObject coreOf(const ObjectPtr& object) {
  try {
    return object ? object->getCoreObject() : nullptr;
  } catch (const KVXException_24&) {
    return nullptr;
  }
}

Key keyOf(const PersistentObject& object) { return readStored(object, &IPersistentObjectInterface::getKey); }

std::string nameOf(const PersistentObject& object) {
  if (isDeleted(object)) return "(deleted)";
  std::string name = toUtf8(readStored(object, &IPersistentObjectInterface::getName));
  const PersistentObject parent = readStored(object, &IPersistentObjectInterface::getParent);
  if (!parent || implements<IModelInterface>(parent)) return name;
  return nameOf(parent) + "/" + name;
}

std::string nameOf(const ObjectPtr& object) { return nameOf(coreOf(object)); }

template <class Listing>
auto listed(const Listing& listing, std::int32_t emptyCode) {
  KVXSequence<PersistentInstance> items;
  const KVXResult_24_8 result = listing(items);
  if (result.failed() && result.getCode() != emptyCode) raiseUnreadable(result);
  return items;
}

/// The instances proper that an assembly owns, in order.
IInstanceSequence instancesOf(const PersistentObject& assembly) {
  return listed([&](IInstanceSequence& out) { return borrow<IAssemblyInterface>(assembly).getInstances(out); },
                kNoInstances);
}

/// The display instances directly below a place, which is a display instance or the root assembly.
IInstanceSequence displaysBelow(const PersistentObject& place) {
  if (implements<IAssemblyInterface>(place)) {
    IInstanceSequence shown;
    for (const PersistentObject& child : readStored(place, &IPersistentObjectInterface::getChildren))
      if (implements<IInstanceInterface>(child) &&
          implements<IInstanceInterface>(readStored(child, &IInstanceInterface::getDirectMaster)))
        shown.push_back(PersistentInstance(child));
    return shown;
  }
  return listed([&](IInstanceSequence& out) { return borrow<IInstanceInterface>(place).getDisplayChildren(out); },
                kNoDisplayChildren);
}

PersistentObject properOf(const PersistentObject& display) {
  return readStored(display, &IInstanceInterface::getDirectMaster);
}

PersistentObject shownAt(const PersistentObject& place) {
  return implements<IAssemblyInterface>(place) ? place : readStored(place, &IInstanceInterface::getUltimateMaster);
}

/// Whether `outer` is `inner` or places it, however deep.
bool contains(const PersistentObject& outer, const PersistentObject& inner, int depth = 0) {
  if (keyOf(outer) == keyOf(inner)) return true;
  if (depth > 20 || !implements<IAssemblyInterface>(outer)) return depth > 20;
  return std::ranges::any_of(instancesOf(outer), [&](const PersistentInstance& each) {
    return contains(readStored(each, &IInstanceInterface::getDirectMaster), inner, depth + 1);
  });
}

class Life : public Workbench {
 public:
  /// An undisturbed life makes the same choices, but no call of it is made to fail.
  Life(unsigned seed, bool disturbed) : random_(seed), disturbed_(disturbed) {
    for (int i = 1; i <= 3; ++i) {
      assemblies_.push_back(assembly(fromUtf8("A" + std::to_string(i))));
      root->removeInstance(top(assemblies_.back()));
      ownMeshes_.push_back(
          addMesh(assemblies_.back(), {.nodes = idRange(1, 5 * static_cast<std::uint64_t>(i)), .elements = {3}}));
    }
    for (const AssemblyPtr& each : allAssemblies()) static_cast<void>(repFor(each));
    for (int i = 1; i <= 4; ++i)
      parts_.push_back(addMeshedPart(model, fromUtf8("P" + std::to_string(i)),
                                     {.nodes = idRange(1, 10 * static_cast<std::uint64_t>(i)), .elements = {1, 2}}));
    const AssemblyPtr elsewhere = host.manager<IDMOAssemblyManagerInterface>()->create(u"Elsewhere", otherModel_);
    foreign_ = top(elsewhere);
    foreignReps_ = {repOf(elsewhere),
                    addMeshedPart(otherModel_, u"Far", {.nodes = idRange(1, 10), .elements = {1}}).rep};
  }

  /// Makes one random step and checks it. Returns what was done; `problems` gets what went wrong.
  std::string step(Lines& problems) {
    problems_.clear();
    done_.str({});
    unforeseen_ = false;
    failAt_ = 0;
    gather();
    switch (pick(24)) {
      case 0:
      case 1:
        create();
        break;
      case 2:
      case 3:
        move();
        break;
      case 4:
        bulkMove();
        break;
      case 5:
        copy();
        break;
      case 6:
        remove();
        break;
      case 7:
        reparent();
        break;
      case 8:
      case 9:
        enter();
        break;
      case 10:
        connect();
        break;
      case 11:
        removeEntries();
        break;
      case 12:
        remesh();
        break;
      case 13:
      case 14:
        trash();
        break;
      case 15:
        restore();
        break;
      case 16:
        deleteAnything();
        break;
      case 17:
        prune();
        break;
      case 18:
        resolve();
        break;
      case 19:
        enterElsewhere();
        break;
      case 20:
      case 21:
        placeAnew();
        break;
      case 22:
        workInTrashBin();
        break;
      default:
        contacts();
        break;
    }
    checkTree();
    checkEntries();
    checkEntered();
    checkPlacements();
    checkListed();
    checkWalks();
    problems = problems_;
    return done_.str().empty() ? "(nothing to do)" : done_.str();
  }

 private:
  struct Shown {
    InstancePtr display;
    PersistentObject core;
    bool live;
  };

  int pick(int count) { return static_cast<int>(random_() % static_cast<unsigned>(count)); }
  template <class Items>
  auto any(const Items& items) {
    return items[random_() % items.size()];
  }

  std::vector<AssemblyPtr> allAssemblies() const {
    std::vector<AssemblyPtr> all{root};
    for (const AssemblyPtr& each : assemblies_)
      if (!isDeleted(coreOf(each))) all.push_back(each);
    return all;
  }

  InstancePtr wrap(const PersistentObject& display) const {
    return host.manager<IDMOInstanceManagerInterface>()->quickwrap(display);
  }

  /// Every display instance of the tree, with whether it and all above it are out of the trash bin.
  void gather() {
    shown_.clear();
    const std::function<void(const PersistentObject&, bool)> walk = [&](const PersistentObject& place, bool live) {
      for (const PersistentInstance& display : displaysBelow(place)) {
        const bool alsoLive = live && !isTrashed(PersistentObject(display));
        shown_.push_back({wrap(PersistentObject(display)), PersistentObject(display), alsoLive});
        walk(PersistentObject(display), alsoLive);
      }
    };
    walk(coreOf(root), true);
  }

  /// A display instance, most often a live one; null if there is none.
  const Shown* anyShown(bool liveOnly = false) {
    std::vector<const Shown*> candidates;
    const bool wantLive = liveOnly || pick(6) != 0;
    for (const Shown& each : shown_)
      if (each.live || !wantLive) candidates.push_back(&each);
    return candidates.empty() ? nullptr : any(candidates);
  }

  /// A target for a move or a copy, now and then a wrong one, with what a move of `subject` there should do.
  std::pair<InstancePtr, Outcome> anyTarget(const Shown& subject) {
    const PersistentObject placed = shownAt(subject.core);
    const Outcome ifBad = subject.live ? Outcome::Refused : Outcome::Either;
    switch (pick(10)) {
      case 0:
        return {foreign_, ifBad};
      case 1: {
        // An instance proper, as a client gets one from the instance manager.
        const Shown* other = anyShown();
        const PersistentObject proper = properOf(other ? other->core : subject.core);
        return {host.manager<IDMOInstanceManagerInterface>()->quickwrap(proper), ifBad};
      }
      default: {
        const Shown* target = anyShown();
        if (!target) return {foreign_, ifBad};
        const PersistentObject holder = shownAt(target->core);
        if (!implements<IAssemblyInterface>(holder) || contains(placed, holder)) return {target->display, ifBad};
        return {target->display, subject.live && target->live ? Outcome::Allowed : Outcome::Either};
      }
    }
  }

  /// Makes the next `attempt` fail at one of its first `calls` persistence calls, now and then, and make its edit
  /// again.
  void mayFail(int calls = 60) {
    if (pick(3) != 0) return;
    const auto at = 1 + static_cast<std::uint64_t>(pick(calls));
    if (disturbed_) failAt_ = at;
  }

  /// Runs `edit` and records whether it raised; checks it against the outcome. An edit that `mayFail` made fail is
  /// made again, and must then finish as if it had not failed.
  bool attempt(Outcome outcome, const std::function<void()>& edit) {
    const auto snapshots = [&] { return snapshotOf(model) + snapshotOf(otherModel_); };
    const std::string before = snapshots();
    const auto run = [&] {
      try {
        return errorOf(edit);
      } catch (const std::exception& other) {
        return std::string("a standard exception: ") + other.what();
      } catch (const Unreadable& failure) {
        // What the edit reads of the model to choose its arguments can meet the failure too.
        return "a failed read, " + std::to_string(failure.code);
      }
    };
    std::string error;
    if (failAt_ != 0) {
      failCall(std::exchange(failAt_, 0));
      error = run();
      // One repeat alone must finish an edit that failed; one that raised nothing, or whose calls ran out first, is
      // done, and a repeat would find it so.
      if (failCall(0) == 0 && error != "(no error)") {
        done_ << " -> failed (\"" << error << "\"), then again";
        error = run();
      }
    } else {
      error = run();
    }
    const bool raised = error != "(no error)";
    if (raised) {
      done_ << " -> raised \"" << error << "\"";
      if (const std::string after = snapshots(); after != before)
        problems_.push_back("a refused step changed the model:\n" + diffOf(before, after));
    }
    if (outcome == Outcome::Allowed && raised) problems_.push_back("an allowed step raised: " + error);
    if (outcome == Outcome::Refused && !raised) problems_.push_back("a wrong step was not refused");
    return !raised;
  }

  void create() {
    const AssemblyPtr owner = any(allAssemblies());
    const bool ofAPart = pick(2) == 0;
    const ObjectPtr master = ofAPart ? ObjectPtr(any(parts_).part) : ObjectPtr(any(allAssemblies()));
    const Point3 origin = newOrigin();
    const CoordSystemPtr placement = pick(3) == 0 ? addCoordSystem(model, origin) : nullptr;
    done_ << "place " << nameOf(master) << " in " << nameOf(owner) << (placement ? " at " + textOf(origin) : "");
    // Placing the root assembly somewhere is odd, but it builds no cycle.
    const bool nests = !ofAPart && contains(coreOf(master), coreOf(owner));
    IDMOInstanceSequence made;
    if (attempt(nests                    ? Outcome::Refused
                : master == root         ? Outcome::Either
                : isLive(coreOf(master)) ? Outcome::Allowed
                                         : Outcome::Either,
                [&] { made = owner->createInstanceNamed({}, master, placement); }) &&
        placement && !made.empty())
      placements_[keyOf(properOf(coreOf(made[0])))] = {properOf(coreOf(made[0])), placement, origin};
  }

  void expectOwnedBy(const PersistentObject& proper, const PersistentObject& holder) {
    if (isDeleted(proper) || keyOf(readStored(proper, &IInstanceInterface::getOwningAssembly)) != keyOf(holder))
      problems_.push_back("the instance did not come to belong to " + nameOf(holder));
  }

  void move() {
    const Shown* subject = anyShown();
    if (!subject) return create();
    unforeseen_ = true;
    const PersistentObject proper = properOf(subject->core);
    mayFail();
    if (pick(4) == 0) {
      done_ << "move " << nameOf(subject->core) << " to the root assembly";
      const int how = pick(3);
      if (attempt(subject->live ? Outcome::Allowed : Outcome::Either, [&] {
            if (how == 0) static_cast<void>(subject->display->moveToRootAssembly());
            if (how == 1) static_cast<void>(subject->display->bulkMoveToRootAssembly());
            if (how == 2) root->bulkMoveInstancesToRootAssembly({subject->display});
          }))
        expectOwnedBy(proper, coreOf(root));
      return;
    }
    const auto [target, outcome] = anyTarget(*subject);
    const int how = pick(4);
    done_ << "move " << nameOf(subject->core) << " to " << nameOf(target) << " by way " << how;
    if (attempt(outcome,
                [&] {
                  if (how == 0) subject->display->moveTo(target);
                  if (how == 1) subject->display->bulkMoveTo(target);
                  if (how == 2) static_cast<void>(subject->display->moveToEx(target));
                  if (how == 3) static_cast<void>(subject->display->bulkMoveToEx(target));
                }) &&
        outcome == Outcome::Allowed)
      expectOwnedBy(proper, shownAt(coreOf(target)));
  }

  /// Several display instances at once, none below another, but two may show one instance.
  void bulkMove() {
    const Shown* first = anyShown(true);
    if (!first) return create();
    unforeseen_ = true;
    std::vector<const Shown*> list{first};
    for (const Shown& each : shown_)
      if (each.live && list.size() < 3 && pick(3) == 0 && !below(each.core, list) &&
          std::ranges::none_of(list, [&](const Shown* in) { return below(in->core, {&each}); }))
        list.push_back(&each);
    if (pick(2) == 0)
      for (const Shown& each : shown_)
        if (each.core != first->core && keyOf(properOf(each.core)) == keyOf(properOf(first->core)) &&
            !below(each.core, list)) {
          list.push_back(&each);
          break;
        }
    const auto [target, single] = anyTarget(*first);
    Outcome outcome = single;
    IDMOInstanceSequence displays;
    for (const Shown* each : list) {
      displays.push_back(each->display);
      if (each != first && outcome == Outcome::Allowed && contains(shownAt(each->core), shownAt(coreOf(target))))
        outcome = Outcome::Either;
    }
    const bool toRoot = pick(3) == 0;
    mayFail();
    done_ << "bulk move " << names(list) << " to " << (toRoot ? "the root assembly" : nameOf(target));
    const auto propers = transformed(list, [](const Shown* each) { return properOf(each->core); });
    // A move that failed midway has made new display instances for those it moved and for what lies below them, so a
    // repeat moves each instance that has not yet gone, by one of its display instances.
    const auto left = [&](const PersistentObject& to) {
      IDMOInstanceSequence notMoved;
      for (std::size_t i = 0; i < displays.size(); ++i) {
        if (!isDeleted(coreOf(displays[i]))) {
          notMoved.push_back(displays[i]);
        } else if (keyOf(readStored(propers[i], &IInstanceInterface::getOwningAssembly)) != keyOf(to)) {
          const IInstanceSequence shown = readStored(propers[i], &IInstanceInterface::getDisplayInstances);
          if (!shown.empty()) notMoved.push_back(wrap(PersistentObject(shown[0])));
        }
      }
      return notMoved;
    };
    if (toRoot) {
      if (attempt(Outcome::Allowed, [&] { root->bulkMoveInstancesToRootAssembly(left(coreOf(root))); }))
        for (const PersistentObject& proper : propers) expectOwnedBy(proper, coreOf(root));
    } else if (attempt(outcome,
                       [&] { static_cast<void>(target->bulkMoveInstancesToMe(left(shownAt(coreOf(target))))); }) &&
               outcome == Outcome::Allowed) {
      for (const PersistentObject& proper : propers) expectOwnedBy(proper, shownAt(coreOf(target)));
    }
  }

  static bool below(const PersistentObject& display, const std::vector<const Shown*>& places) {
    for (PersistentObject up = readStored(display, &IPersistentObjectInterface::getParent);
         up && implements<IInstanceInterface>(up); up = readStored(up, &IPersistentObjectInterface::getParent))
      if (std::ranges::any_of(places, [&](const Shown* each) { return keyOf(each->core) == keyOf(up); })) return true;
    return false;
  }

  static std::string names(const std::vector<const Shown*>& list) {
    std::string text;
    for (const Shown* each : list) text.append(text.empty() ? "" : ", ").append(nameOf(each->core));
    return "[" + text + "]";
  }

  void copy() {
    const Shown* subject = anyShown();
    if (!subject) return create();
    const PersistentObject placed = shownAt(subject->core);
    InstancePtr made;
    if (pick(4) == 0) {
      done_ << "copy " << nameOf(subject->core) << " to the root assembly";
      if (attempt(subject->live ? Outcome::Allowed : Outcome::Either,
                  [&] { made = subject->display->copyToRootAssembly(); }))
        expectCopy(made, placed, coreOf(root));
      return;
    }
    const auto [target, outcome] = anyTarget(*subject);
    const bool listed = pick(2) == 0;
    done_ << "copy " << nameOf(subject->core) << " to " << nameOf(target);
    if (attempt(outcome,
                [&] {
                  if (listed) {
                    const IDMOInstanceSequence copies = subject->display->copyToEx(target);
                    made = copies.empty() ? nullptr : copies[0];
                  } else {
                    made = subject->display->copyTo(target);
                  }
                }) &&
        outcome == Outcome::Allowed)
      expectCopy(made, placed, shownAt(coreOf(target)));
  }

  void expectCopy(const InstancePtr& made, const PersistentObject& placed, const PersistentObject& holder) {
    if (!made || isDeleted(coreOf(made))) return problems_.push_back("the copy returned no display instance");
    if (keyOf(shownAt(coreOf(made))) != keyOf(placed)) problems_.push_back("the copy places something else");
    expectOwnedBy(properOf(coreOf(made)), holder);
  }

  void remove() {
    const Shown* subject = anyShown();
    if (!subject) return create();
    const PersistentObject proper = properOf(subject->core);
    const PersistentObject owner = readStored(proper, &IInstanceInterface::getOwningAssembly);
    mayFail();
    switch (pick(3)) {
      case 0: {
        const AssemblyPtr from = pick(3) == 0 ? any(allAssemblies()) : AssemblyPtr(wrapAssembly(owner));
        const bool right = keyOf(coreOf(from)) == keyOf(owner);
        done_ << "remove " << nameOf(subject->core) << " from " << nameOf(from);
        if (attempt(!right          ? Outcome::Refused
                    : subject->live ? Outcome::Allowed
                                    : Outcome::Either,
                    [&] {
                      // A removal that went through is not made again; one that failed midway is, as it stands.
                      if (!isDeleted(proper)) from->removeInstance(subject->display);
                    }))
          expectGone(proper);
        return;
      }
      case 1: {
        const AssemblyPtr from = any(allAssemblies());
        const ObjectPtr master = pick(2) == 0 ? ObjectPtr(any(parts_).part) : ObjectPtr(any(allAssemblies()));
        done_ << "remove every " << nameOf(master) << " from " << nameOf(from);
        if (attempt(Outcome::Allowed, [&] { from->removeByMaster(master); }))
          for (const PersistentInstance& each : instancesOf(coreOf(from)))
            if (keyOf(readStored(each, &IInstanceInterface::getDirectMaster)) == keyOf(coreOf(master)))
              problems_.push_back(nameOf(PersistentObject(each)) + " is left behind");
        return;
      }
      default:
        done_ << "delete " << nameOf(subject->core);
        if (attempt(Outcome::Allowed, [&] {
              if (!isDeleted(proper)) Workbench::erase(subject->display);
            }))
          expectGone(proper);
    }
  }

  AssemblyPtr wrapAssembly(const PersistentObject& stored) const {
    for (const AssemblyPtr& each : allAssemblies())
      if (keyOf(coreOf(each)) == keyOf(stored)) return each;
    return root;
  }

  void expectGone(const PersistentObject& proper) {
    if (!isDeleted(proper)) problems_.push_back("the instance " + nameOf(proper) + " is still there");
  }

  void reparent() {
    const Shown* subject = anyShown(true);
    if (!subject) return create();
    const AssemblyPtr to = any(allAssemblies());
    done_ << "reparent " << nameOf(subject->core) << " to " << nameOf(to);
    attempt(Outcome::Refused, [&] { subject->display->reParent(to); });
  }

  /// The display instances that a representation of `owner` can enter: those below its first place.
  IDMOInstanceSequence enterable(const AssemblyPtr& owner) {
    const IDMOInstanceSequence places = owner == root ? IDMOInstanceSequence() : owner->getAllInstances();
    if (owner != root && places.empty()) return {};
    const PersistentObject place = owner == root ? coreOf(root) : coreOf(places[0]);
    return transformed(displaysBelow(place),
                       [&](const PersistentInstance& each) { return wrap(PersistentObject(each)); });
  }

  /// The representation of an assembly that the steps use; a new one once it is deleted.
  AssemblyRepPtr repFor(const AssemblyPtr& owner) {
    AssemblyRepPtr& rep = reps_[keyOf(coreOf(owner))];
    if (isDeleted(coreOf(rep))) rep = AssemblyRepPtr(owner->createAssemblyRep(u"Rep"));
    return rep;
  }

  /// The representation that an entry of `display` would pair it with.
  ObjectPtr representationFor(const InstancePtr& display) {
    const PersistentObject placed = shownAt(coreOf(display));
    for (const MeshedPart& each : parts_)
      if (keyOf(coreOf(each.part)) == keyOf(placed)) return each.rep;
    const auto all = allAssemblies();
    for (std::size_t i = 0; i < all.size(); ++i)
      if (keyOf(coreOf(all[i])) == keyOf(placed)) return repFor(all[i]);
    for (const ObjectPtr& glue : glues_)
      if (!isDeleted(coreOf(glue))) return glue;
    return nullptr;
  }

  void enter() {
    const auto all = allAssemblies();
    const std::size_t index = random_() % all.size();
    const IDMOInstanceSequence candidates = enterable(all[index]);
    if (candidates.empty()) return create();
    // Now and then an instance that has an entry already, so that failed returns meet several entries of one.
    IDMOInstanceSequence entered;
    if (const auto given = entered_.find(keyOf(coreOf(repFor(all[index])))); given != entered_.end())
      for (const InstancePtr& each : candidates)
        if (std::ranges::any_of(given->second, [&](const Entry& entry) { return entry.first == keyOf(coreOf(each)); }))
          entered.push_back(each);
    const bool again = !entered.empty() && pick(2) == 0;
    const InstancePtr display = again ? any(entered) : any(candidates);
    ObjectPtr representation = representationFor(display);
    // Another part's representation gives it a second entry.
    if (again) {
      const MeshedPart& other = any(parts_);
      if (!isDeleted(coreOf(other.rep))) representation = other.rep;
    }
    if (!representation) return;
    const AssemblyRepPtr rep = repFor(all[index]);
    done_ << "enter " << nameOf(display) << " with " << nameOf(representation) << " in " << nameOf(rep);
    const PersistentObject core = coreOf(display);
    const PersistentObject representationCore = coreOf(representation);
    // A representation that would come to contain itself is refused, which the test does not foresee.
    const bool plain =
        isLive(core) && isLive(representationCore) && !implements<IAssemblyRepInterface>(representationCore);
    if (attempt(plain ? Outcome::Allowed : Outcome::Either, [&] { rep->addEntry(display, representation); }))
      record(rep, display, representation);
  }

  /// A glue and a contact between two parts of an assembly's first place, and the glue's entry.
  void connect() {
    const auto all = allAssemblies();
    const std::size_t index = random_() % all.size();
    IDMOInstanceSequence parts;
    for (const InstancePtr& each : enterable(all[index]))
      if (implements<IPartInterface>(shownAt(coreOf(each)))) parts.push_back(each);
    // A glue in the interaction's trash bin cannot be entered, and the step would be left half done.
    if (parts.size() < 2 || !isLive(coreOf(links_))) return enter();
    const InstancePtr first = any(parts);
    const InstancePtr second = any(parts);
    const AssemblyPtr owner = all[index];
    done_ << "connect " << nameOf(first) << " and " << nameOf(second) << " in " << nameOf(owner);
    std::pair<InstancePtr, ObjectPtr> entered;
    if (attempt(
            Outcome::Allowed,
            [&] {
              const IDMOApplicationRegionSequence patch{addRegion(owner, {.content = {1}})};
              const ObjectPtr glue = addGlue(
                  links_, u"Glue", {{GlueSide{{ObjectPtr(first)}, patch}, GlueSide{{ObjectPtr(second)}, patch}}});
              glues_.push_back(glue);
              const auto side = [&](const InstancePtr& on) {
                const ObjectPtr body = meshBodyOf(shownAt(coreOf(on)));
                return ContactSide{ObjectPtr(on), addRegion(owner, {.basis = RegionBasis::MeshBody, .meshBody = body})};
              };
              // Now and then the first side also lists faces of both parts.
              ContactSide firstSide = side(first);
              if (pick(2) == 0) {
                IDMOGeometrySequence faces;
                for (const InstancePtr& on : {first, second})
                  faces.push_back(geometries_.emplace_back(addGeometry(PartPtr(on->getMaster()), {{1}})));
                firstSide.regionList = IDMOApplicationRegionSequence{
                    addRegion(owner, {.basis = RegionBasis::Geometry, .geometries = std::move(faces)})};
              }
              connections_.push_back(
                  addConnection(owner->getConnectionContainer(), u"Contact",
                                {.connectorId = ++connectorIds_, .sides = {firstSide, side(second)}}));
              addTie(links_, u"Tie", TieData{ObjectPtr(first), IDMOObjectSequence{second}});
              const IDMOInstanceSequence shown = owner->createInstanceNamed({}, links_, {});
              for (const InstancePtr& each : shown)
                if (owner == root || coreOf(each->getParent()) == coreOf(owner->getAllInstances().at(0))) {
                  repFor(all[index])->addEntry(each, glue);
                  return static_cast<void>(entered = {each, glue});
                }
            }) &&
        entered.first)
      record(repFor(all[index]), entered.first, entered.second);
  }

  ObjectPtr meshBodyOf(const PersistentObject& part) const {
    for (const MeshedPart& each : parts_)
      if (keyOf(coreOf(each.part)) == keyOf(part)) return each.meshBody;
    return nullptr;
  }

  void removeEntries() {
    const auto all = allAssemblies();
    const std::size_t index = random_() % all.size();
    const AssemblyRepPtr rep = repFor(all[index]);
    if (pick(3) == 0) {
      done_ << "remove all entries of " << nameOf(rep);
      if (!attempt(Outcome::Allowed, [&] { rep->removeAllEntries(); })) return;
      if (!storedEntries(coreOf(rep)).empty()) problems_.push_back("entries are left");
      return forgetLive(rep, nullptr);
    }
    const IDMOInstanceSequence candidates = enterable(all[index]);
    if (candidates.empty()) return;
    const InstancePtr display = any(candidates);
    done_ << "remove the entry of " << nameOf(display) << " from " << nameOf(rep);
    if (attempt(Outcome::Either, [&] { rep->removeEntry(display); })) forgetLive(rep, coreOf(display));
  }

  /// A new mesh, or a new mesh body, for a part, after the old one goes to the trash bin or is deleted.
  void remesh() {
    MeshedPart& part = parts_[random_() % parts_.size()];
    const bool toTrash = pick(2) == 0;
    const bool body = pick(3) == 0;
    ObjectPtr old = body ? part.meshBody : ObjectPtr(part.mesh);
    const std::uint64_t first = 1 + static_cast<std::uint64_t>(pick(30));
    done_ << "remesh " << nameOf(part.part) << (body ? " (mesh body)" : " with nodes from " + std::to_string(first))
          << (toTrash ? ", old one to the trash bin" : ", old one deleted");
    attempt(Outcome::Allowed, [&] {
      if (!isDeleted(coreOf(old)) && !isTrashed(coreOf(old))) {
        if (toTrash) trashed_.push_back(old);
        model->deleteAnyObject(old, toTrash);
      }
      if (body && isDeleted(coreOf(part.rep))) part.rep = addFEPartRep(part.part);
      if (body)
        part.meshBody = addMeshBody(part.rep);
      else
        part.mesh = addMesh(part.part, {.nodes = idRange(first, first + 9), .elements = {first}});
    });
  }

  /// Any kind of object that a client can trash or delete.
  ObjectPtr anyObject() {
    switch (pick(7)) {
      case 0:
      case 1: {
        const Shown* shown = anyShown(true);
        return shown ? ObjectPtr(shown->display) : ObjectPtr(any(parts_).rep);
      }
      case 2:
        return any(parts_).rep;
      case 3:
        return pick(2) ? ObjectPtr(any(parts_).mesh) : any(parts_).meshBody;
      case 4:
        return glues_.empty() ? ObjectPtr(any(parts_).rep) : any(glues_);
      case 5:
        return connections_.empty() ? ObjectPtr(any(parts_).mesh) : ObjectPtr(any(connections_));
      default:
        return repFor(any(allAssemblies()));
    }
  }

  /// Anything that `anyObject` gives, or a place, a part, the interaction or the coordinate system of an instance.
  ObjectPtr anyTrashable() {
    switch (pick(8)) {
      case 0: {
        std::vector<const Shown*> places;
        for (const Shown& each : shown_)
          if (each.live && implements<IAssemblyInterface>(shownAt(each.core))) places.push_back(&each);
        return places.empty() ? anyObject() : ObjectPtr(any(places)->display);
      }
      case 1:
        return any(parts_).part;
      case 2:
        if (!geometries_.empty() && pick(2) == 0) {
          const ObjectPtr face = any(geometries_);
          if (isDeleted(coreOf(face))) return anyObject();
          return pick(3) == 0 ? face->getParent() : face;
        }
        if (pick(4) == 0) return any(ownMeshes_);
        return pick(2) ? ObjectPtr(links_) : ObjectPtr(any(assemblies_));
      case 3:
      case 4: {
        const Shown* shown = anyShown(true);
        const CoordSystemPtr placement = shown ? shown->display->getCoordSystem() : nullptr;
        return placement ? ObjectPtr(placement) : anyObject();
      }
      default:
        return anyObject();
    }
  }

  /// Puts an object in the trash bin, which may be inside one that is there already.
  void trash() {
    ObjectPtr object = anyTrashable();
    if (pick(3) == 0)
      for (const Shown& each : shown_)
        if (!each.live && !isTrashed(each.core)) object = each.display;
    // Now and then a place with several entries, whose return must keep their order.
    if (pick(3) == 0)
      for (const Shown& each : shown_)
        if (each.live && entriesOf(keyOf(each.core)) > 1) object = each.display;
    if (isDeleted(coreOf(object)) || isTrashedItself(object)) return;
    done_ << "trash " << nameOf(object) << (isLive(coreOf(object)) ? "" : ", inside the trash bin");
    trashed_.push_back(object);
    mayFail();
    const bool byFlag = pick(2) == 0;
    attempt(Outcome::Allowed, [&] { byFlag ? object->setIsInTrashBin(true) : model->deleteAnyObject(object, true); });
  }

  /// How many entries given to the representations hold the instance.
  std::size_t entriesOf(Key instance) const {
    std::size_t count = 0;
    for (const auto& [rep, entries] : entered_)
      count += static_cast<std::size_t>(
          std::ranges::count_if(entries, [&](const Entry& entry) { return entry.first == instance; }));
    return count;
  }

  /// Whether the object is in the trash bin, having been put there itself.
  bool isTrashedItself(const ObjectPtr& object) const {
    return isTrashed(coreOf(object)) &&
           std::ranges::any_of(trashed_, [&](const ObjectPtr& each) { return coreOf(each) == coreOf(object); });
  }

  /// Changes what an object in the trash bin holds, as that object lists it: its sensors, its mesh bodies, its
  /// connections or its representations.
  void workInTrashBin() {
    std::vector<InstancePtr> places;
    for (const Shown& each : shown_)
      if (!each.live) places.push_back(each.display);
    std::vector<MeshedPart> parts;
    for (const MeshedPart& each : parts_)
      if (isTrashed(coreOf(each.part)) && !isDeleted(coreOf(each.rep))) parts.push_back(each);
    std::vector<AssemblyPtr> assemblies;
    for (const AssemblyPtr& each : allAssemblies())
      if (isTrashed(coreOf(each))) assemblies.push_back(each);

    const auto expect = [&](std::size_t listed, std::size_t wanted, const std::string& what) {
      if (listed != wanted)
        problems_.push_back(what + ": " + std::to_string(listed) + " listed, " + std::to_string(wanted) + " wanted");
    };
    switch (pick(3)) {
      case 0: {
        if (places.empty()) return trash();
        const InstancePtr place = any(places);
        const bool clear = pick(2) == 0;
        done_ << (clear ? "clear the sensors of " : "give a sensor to ") << nameOf(place) << ", in the trash bin";
        const std::size_t before = place->getSensors().size();
        if (attempt(Outcome::Allowed, [&] {
              clear ? place->clearSensors() : static_cast<void>(place->createSensor(ClassName::kPointSensor, u"Probe"));
            }))
          expect(place->getSensors().size(), clear ? 0 : before + 1, "sensors");
        return;
      }
      case 1: {
        if (parts.empty()) return trash();
        const MeshedPart part = any(parts);
        done_ << "give a mesh body to " << nameOf(part.rep) << ", in the trash bin";
        const auto bodies = [&] { return part.rep->getChildrenByType(u"Part::BodyInstance").size(); };
        const std::size_t before = bodies();
        if (attempt(Outcome::Allowed, [&] { addMeshBody(part.rep); })) expect(bodies(), before, "body instances");
        return;
      }
      default: {
        if (assemblies.empty()) return trash();
        const AssemblyPtr owner = any(assemblies);
        const bool connection = pick(2) == 0;
        done_ << "give " << nameOf(owner) << ", in the trash bin, "
              << (connection ? "a connection" : "a representation");
        const std::size_t before = connection ? owner->getConnectors().size() : owner->getAssemblyReps().size();
        if (attempt(Outcome::Allowed, [&] {
              connection ? static_cast<void>(addConnection(owner->getConnectionContainer(), u"Binned",
                                                           {.connectorId = ++connectorIds_}))
                         : static_cast<void>(owner->createAssemblyRep(u"Binned"));
            }))
          expect(connection ? owner->getConnectors().size() : owner->getAssemblyReps().size(), before + 1,
                 connection ? "connectors" : "representations");
      }
    }
  }

  void restore() {
    std::erase_if(trashed_, [](const ObjectPtr& each) { return !isTrashed(coreOf(each)); });
    if (trashed_.empty()) return trash();
    ObjectPtr object = any(trashed_);
    for (const ObjectPtr& each : trashed_)
      if (entriesOf(keyOf(coreOf(each))) > 1 && pick(2) == 0) object = each;
    // A part with two meshes has no ID range, which would hide a clash; so a mesh comes back in place of the new one.
    for (MeshedPart& part : parts_)
      if (coreOf(part.mesh) != coreOf(object) &&
          keyOf(readStored(coreOf(object), &IPersistentObjectInterface::getParent)) == keyOf(coreOf(part.part)) &&
          implements<IMeshPartInterface>(coreOf(object))) {
        ObjectPtr current = part.mesh;
        if (isLive(coreOf(current))) model->deleteAnyObject(current, false);
        part.mesh = MeshPartPtr(object);
      }
    done_ << "restore " << nameOf(object);
    // A return takes few calls for each entry that comes back.
    mayFail(20);
    attempt(Outcome::Allowed, [&] { object->setIsInTrashBin(false); });
  }

  void deleteAnything() {
    ObjectPtr object = pick(5) == 0 && !trashed_.empty() ? any(trashed_) : anyObject();
    if (pick(12) == 0) object = any(assemblies_);
    // The parts and the interaction stay for the life; they only go to the trash bin.
    if (isDeleted(coreOf(object)) || implements<IPartInterface>(coreOf(object)) || coreOf(object) == coreOf(links_))
      return;
    done_ << "delete " << nameOf(object);
    const PersistentObject proper = implements<IDMOInstanceInterface>(object) ? properOf(coreOf(object)) : nullptr;
    mayFail();
    // A repeat is given the same object, which the failed deletion may have erased already.
    const ObjectPtr given = object;
    if (attempt(Outcome::Allowed,
                [&] {
                  object = given;
                  model->deleteAnyObject(object, false);
                }) &&
        proper)
      expectGone(proper);
  }

  /// The entries of a persistent representation.
  static std::vector<std::pair<PersistentObject, PersistentObject>> storedEntries(const PersistentObject& rep) {
    IInstanceSequence instances;
    IRepresentationSequence representations;
    raiseUnreadable(borrow<IAssemblyRepInterface>(rep).getEntries(instances, representations));
    std::vector<std::pair<PersistentObject, PersistentObject>> entries;
    for (std::size_t i = 0; i < instances.size(); ++i)
      entries.emplace_back(PersistentObject(instances[i]), PersistentObject(representations[i]));
    return entries;
  }

  /// Whether a finite-element part representation has a mesh body out of the trash bin.
  static bool isMeshed(const PersistentObject& representation) {
    if (!implements<IFEPartRepInterface>(representation)) return false;
    KVXSmartPointer<IBodyInstanceInterface> body;
    raiseUnreadable(borrow<IFEPartRepInterface>(representation).getBodyInstance(body));
    if (!body) return false;
    IPersistentObjectSequence meshBodies;
    raiseUnreadable(body->getMeshBodies(meshBodies));
    return std::ranges::any_of(meshBodies, isLive);
  }

  /// The instances of a level whose parts are usable there or below, as pruning counts them.
  static std::set<Key> found(const PersistentObject& rep, int depth = 0) {
    std::set<Key> keys;
    if (depth > 20) return keys;
    for (const auto& [instance, representation] : storedEntries(rep)) {
      if (isDeleted(instance) || isDeleted(representation)) continue;
      if (isMeshed(representation)) keys.insert(keyOf(instance));
      if (implements<IAssemblyRepInterface>(representation)) {
        keys.insert(keyOf(instance));
        keys.merge(found(representation, depth + 1));
      }
    }
    return keys;
  }

  void prune() {
    // Pruning a representation whose assembly is shown nowhere raises, as documented.
    const auto all = allAssemblies();
    if (all.size() < 2) return;
    const std::size_t index = 1 + random_() % (all.size() - 1);
    if (all[index]->getAllInstances().empty()) return;
    const AssemblyRepPtr rep = repFor(all[index]);
    const PersistentObject stored = coreOf(rep);
    std::set<std::pair<Key, Key>> good;
    for (const auto& [instance, representation] : storedEntries(stored))
      if (isLive(instance) && isLive(representation) && isMeshed(representation))
        good.insert({keyOf(instance), keyOf(representation)});
    done_ << "prune " << nameOf(rep);
    unforeseen_ = true;
    if (!attempt(Outcome::Allowed, [&] { rep->removeBadEntries(false); })) return;
    checkPruned(stored, good);
  }

  void checkPruned(const PersistentObject& rep, const std::set<std::pair<Key, Key>>& good, int depth = 0) {
    if (depth > 20) return;
    const std::set<Key> usable = found(rep);
    std::set<std::pair<Key, Key>> kept;
    for (const auto& [instance, representation] : storedEntries(rep)) {
      if (isDeleted(instance) || isDeleted(representation)) continue;
      kept.insert({keyOf(instance), keyOf(representation)});
      const std::string entry = nameOf(instance) + " -> " + nameOf(representation) + " in " + nameOf(rep);
      if (implements<IFEPartRepInterface>(representation) && !isMeshed(representation))
        problems_.push_back("an unmeshed part survives pruning: " + entry);
      if (implements<IAssemblyRepInterface>(representation)) checkPruned(representation, {}, depth + 1);
      const DynamicPersistentObject dynamic = optionalCast<IDynamicPersistentObjectInterface>(representation);
      if (!dynamic ||
          toUtf8(readStored(representation, &IPersistentObjectInterface::getClassName)) != "Interactions::GlueRep")
        continue;
      const ObjectPtr glue = wrapGlue(representation);
      for (const ObjectPtr& side : sidesOf(glue))
        if (!side || !usable.contains(keyOf(coreOf(side))) || !isLive(coreOf(side)))
          problems_.push_back("a glue dangles after pruning: " + entry + ", side " + nameOf(side));
    }
    for (const auto& each : good)
      if (!kept.contains(each)) problems_.push_back("pruning removed a good entry of " + nameOf(rep));
  }

  ObjectPtr wrapGlue(const PersistentObject& representation) const {
    for (const ObjectPtr& each : glues_)
      if (coreOf(each) == representation) return each;
    return nullptr;
  }

  /// The instances of both sides of a glue; an empty pointer stands for an empty side.
  static IDMOObjectSequence sidesOf(const ObjectPtr& glue) {
    if (!glue) return {nullptr};
    IDMOObjectSequence sides;
    const GlueRepPtr rep(glue);
    for (const Side side : {Side::First, Side::Second}) {
      const IDMOObjectSequence instances = rep->getInstances(side);
      if (instances.empty()) sides.push_back(nullptr);
      for (const ObjectPtr& each : instances) sides.push_back(each);
    }
    return sides;
  }

  /// The live parts entered at this level or below by a finite-element representation, with their one live mesh, and
  /// the own mesh of the representation's assembly and of each entered below it, while out of the trash bin.
  static void enteredMeshes(const PersistentObject& rep, std::map<Key, PersistentObject>& meshes, int depth = 0) {
    if (depth > 20) return;
    const PersistentObject owner = readStored(rep, &IPersistentObjectInterface::getParent);
    if (const PersistentObject own = readStored(owner, &IAssemblyInterface::getMeshPart); own && isLive(own))
      meshes[keyOf(owner)] = own;
    for (const auto& [instance, representation] : storedEntries(rep)) {
      if (!isLive(instance) || !isLive(representation)) continue;
      if (implements<IAssemblyRepInterface>(representation)) enteredMeshes(representation, meshes, depth + 1);
      if (!implements<IFEPartRepInterface>(representation)) continue;
      const PersistentObject part = readStored(representation, &IPersistentObjectInterface::getParent);
      IPersistentObjectSequence live;
      for (const PersistentObject& child : readStored(part, &IPersistentObjectInterface::getChildren))
        if (implements<IMeshPartInterface>(child) && isLive(child)) live.push_back(child);
      if (live.size() == 1) meshes[keyOf(part)] = live[0];
    }
  }

  void resolve() {
    const auto all = allAssemblies();
    const std::size_t index = random_() % all.size();
    const AssemblyRepPtr rep = repFor(all[index]);
    done_ << "resolve " << nameOf(rep);
    std::map<Key, PersistentObject> meshes;
    enteredMeshes(coreOf(rep), meshes);
    const bool clash = !sharedIds(meshes).empty();
    std::map<Key, std::pair<PersistentObject, std::pair<KVXUInt64Sequence, KVXUInt64Sequence>>> before;
    for (const MeshedPart& part : parts_)
      if (const PersistentObject mesh = coreOf(part.mesh); !isDeleted(mesh)) before[keyOf(mesh)] = {mesh, idsOf(mesh)};
    for (const MeshPartPtr& own : ownMeshes_)
      if (const PersistentObject mesh = coreOf(own); !isDeleted(mesh)) before[keyOf(mesh)] = {mesh, idsOf(mesh)};
    IdRanges nodes, elements;
    bool found = false;
    if (!attempt(Outcome::Allowed, [&] {
          found = rep->hasPartIdConflicts(true);
          rep->resolveAllIdConflicts(nodes, elements);
        }))
      return;
    if (found != clash)
      problems_.push_back(clash ? "a clash of the entered parts is not found"
                                : "a clash is found that no entered part has");
    for (const std::string& shared : sharedIds(meshes)) problems_.push_back("after resolving, " + shared);
    // Only a clash between parts entered out of the trash bin moves IDs, and only those of such parts.
    const auto entered = [&](Key mesh) {
      return std::ranges::any_of(meshes, [&](const auto& each) { return keyOf(each.second) == mesh; });
    };
    for (const auto& [key, was] : before)
      if ((!clash || !entered(key)) && idsOf(was.first) != was.second)
        problems_.push_back("resolving renumbered " + nameOf(was.first) +
                            (clash ? ", which is entered nowhere out of the trash bin" : " without a clash"));
  }

  static std::pair<KVXUInt64Sequence, KVXUInt64Sequence> idsOf(const PersistentObject& mesh) {
    return {readStored(mesh, &IMeshInterface::getIds, IdKind::Node),
            readStored(mesh, &IMeshInterface::getIds, IdKind::Element)};
  }

  /// Each ID that two of the meshes share, as "M1 and M2 share node 7".
  static Lines sharedIds(const std::map<Key, PersistentObject>& meshes) {
    Lines shared;
    for (const IdKind kind : {IdKind::Node, IdKind::Element}) {
      std::map<std::uint64_t, PersistentObject> owners;
      for (const auto& [part, mesh] : meshes)
        for (const std::uint64_t id : readStored(mesh, &IMeshInterface::getIds, kind))
          if (const auto [at, added] = owners.emplace(id, mesh); !added)
            shared.push_back(nameOf(mesh) + " and " + nameOf(at->second) + " share " +
                             (kind == IdKind::Node ? "node " : "element ") + std::to_string(id));
    }
    return shared;
  }

  void contacts() {
    const auto all = allAssemblies();
    const AssemblyRepPtr rep = repFor(any(all));
    done_ << "ask " << nameOf(rep) << " for its contacts";
    KVXSequence<ConnectionPtr> found;
    if (attempt(Outcome::Allowed, [&] { found = rep->getContactBodies(); }))
      for (const ConnectionPtr& each : found) {
        if (!isLive(coreOf(each))) problems_.push_back("a contact in the trash bin is listed: " + nameOf(each));
        for (const Side side : kBothSides) {
          if (!each->hasRegionList(side)) continue;
          for (const ApplicationRegionPtr& region : each->getRegionList(side))
            for (const PersistentGeometry& face : region->getGeometries())
              if (!isLive(PersistentObject(face)))
                problems_.push_back("a contact on a face in the trash bin is listed: " + nameOf(each) + " on " +
                                    nameOf(PersistentObject(face)));
        }
      }
    // A tie from above is offered only for two ends that are there, out of the trash bin, and so are their parts. The
    // ties of an assembly's own interactions are all offered.
    const AssemblyPtr owner = any(all);
    const IInstanceSequence owned = instancesOf(coreOf(owner));
    if (std::ranges::any_of(owned, [&](const PersistentInstance& each) {
          return keyOf(properOf(PersistentObject(each))) == keyOf(coreOf(links_));
        }))
      return;
    for (const TieRepPtr& tie : owner->getAvailableTies()) {
      const TieConnectorPtr connector = tie->hasConnector() ? tie->getConnector() : nullptr;
      if (!connector || !connector->hasFirstInstance()) continue;
      int live = 0;
      for (const ObjectPtr& end : IDMOObjectSequence{connector->getFirstInstance(), connector->getSecondInstances()[0]})
        live += end && isLive(coreOf(end)) && isLive(shownAt(coreOf(end))) ? 1 : 0;
      if (live < 2) problems_.push_back(nameOf(owner) + " offers a tie with an end in the trash bin: " + nameOf(tie));
    }
  }

  /// Every live place shows each instance of its assembly once, and nothing else.
  void checkTree() {
    const std::function<void(const PersistentObject&, int)> check = [&](const PersistentObject& place, int depth) {
      const PersistentObject shown = shownAt(place);
      std::map<Key, int> expected;
      if (implements<IAssemblyInterface>(shown))
        for (const PersistentInstance& each : instancesOf(shown)) expected[keyOf(PersistentObject(each))] = 0;
      for (const PersistentInstance& display : displaysBelow(place)) {
        const PersistentObject proper = properOf(PersistentObject(display));
        const std::string name = nameOf(PersistentObject(display));
        if (!proper || !expected.contains(keyOf(proper))) {
          problems_.push_back(name + " shows an instance that " + nameOf(shown) + " does not own");
        } else if (++expected[keyOf(proper)] == 2) {
          problems_.push_back(name + " is shown twice at its place");
        }
        if (!isTrashed(PersistentObject(display)) && depth < 20) check(PersistentObject(display), depth + 1);
      }
      for (const PersistentInstance& each :
           implements<IAssemblyInterface>(shown) ? instancesOf(shown) : IInstanceSequence())
        if (expected[keyOf(PersistentObject(each))] == 0)
          problems_.push_back(nameOf(place) + " does not show " + nameOf(PersistentObject(each)));
    };
    try {
      check(coreOf(root), 0);
    } catch (const Unreadable& failure) {
      problems_.push_back("the tree cannot be read: " + std::to_string(failure.code));
    }
  }

  /// No entry of a representation holds an object that is in the trash bin or deleted.
  void checkEntries() {
    for (const AssemblyPtr& owner : allAssemblies())
      for (const PersistentAssemblyRep& rep : readStored(coreOf(owner), &IAssemblyInterface::getRepresentations)) {
        if (isTrashed(PersistentObject(rep))) continue;
        try {
          for (const auto& [instance, representation] : storedEntries(PersistentObject(rep)))
            if (!isLive(instance) || !isLive(representation))
              problems_.push_back(
                  "an entry of " + nameOf(PersistentObject(rep)) + " holds " +
                  (isLive(instance) ? nameOf(representation) : nameOf(instance)) +
                  (isDeleted(isLive(instance) ? representation : instance) ? ", deleted" : ", in the trash bin"));
        } catch (const Unreadable& failure) {
          problems_.push_back("the entries of " + nameOf(PersistentObject(rep)) +
                              " cannot be read: " + std::to_string(failure.code));
        }
      }
  }

  static std::string textOf(const Point3& point) {
    std::ostringstream text;
    text << "(" << point[0] << ", " << point[1] << ", " << point[2] << ")";
    return text.str();
  }

  Point3 newOrigin() { return {10.0 * ++placed_, 0, 0}; }

  /// A new coordinate system for an instance, or a new placement whose bottom row both setters ignore.
  void placeAnew() {
    const Shown* subject = anyShown();
    if (!subject) return create();
    const PersistentObject proper = properOf(subject->core);
    const auto given = placements_.find(keyOf(proper));
    const bool placed = given != placements_.end() && isLive(coreOf(given->second.given));
    const int how = pick(3);
    if (how == 0) {
      const Point3 origin = newOrigin();
      done_ << "give " << nameOf(subject->core) << " a coordinate system at " << textOf(origin);
      const CoordSystemPtr placement = addCoordSystem(model, origin);
      if (attempt(subject->live ? Outcome::Allowed : Outcome::Either,
                  [&] { subject->display->setCoordSystem(placement); }))
        placements_[keyOf(proper)] = {proper, placement, origin};
      return;
    }
    const bool global = how == 2;
    const Point3 wanted{static_cast<double>(pick(50)), static_cast<double>(pick(50)), static_cast<double>(pick(50))};
    TransformationMatrix matrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (std::size_t i = 0; i < 3; ++i) matrix[4 * i + 3] = wanted[i];
    for (std::size_t i = 12; i < 16; ++i) matrix[i] = static_cast<double>(pick(3) + (i == 15 ? 1 : 0));
    done_ << "set the " << (global ? "global" : "local") << " placement of " << nameOf(subject->core) << " to "
          << textOf(wanted) << " with the bottom row " << matrix[12] << " " << matrix[13] << " " << matrix[14] << " "
          << matrix[15];
    // The parents are only ever translated, so their translations add up.
    Point3 origin = wanted;
    const PersistentObject parent = readStored(subject->core, &IPersistentObjectInterface::getParent);
    if (global && implements<IInstanceInterface>(parent)) {
      const TransformationMatrix above = globalOf(wrap(parent));
      for (int i = 0; i < 3; ++i) origin[i] -= above[4 * i + 3];
    }
    // Without a coordinate system an instance has no placement of its own to set.
    const Outcome outcome = placed && subject->live               ? Outcome::Allowed
                            : !subject->display->hasCoordSystem() ? Outcome::Refused
                                                                  : Outcome::Either;
    if (!attempt(outcome, [&] {
          global ? subject->display->setGlobalTransformation(matrix) : subject->display->setLocalTransformation(matrix);
        }))
      return;
    if (placed)
      given->second.origin = origin;
    else
      placements_.erase(keyOf(proper));
  }

  /// Each instance keeps the coordinate system given to it last, where it was put, while that is out of the trash bin.
  void checkPlacements() {
    std::erase_if(placements_, [](const auto& each) { return isDeleted(each.second.proper); });
    for (const auto& [key, placement] : placements_) {
      if (!isLive(coreOf(placement.given))) continue;
      const InstancePtr instance = wrap(placement.proper);
      const CoordSystemPtr current = instance->getCoordSystem();
      TransformationMatrix local;
      instance->getLocalTransformation(local);
      const Point3 at{local[3], local[7], local[11]};
      if (!current || keyOf(coreOf(current)) != keyOf(coreOf(placement.given)))
        problems_.push_back(nameOf(placement.proper) + " lost the coordinate system given to it last, at " +
                            textOf(placement.origin) + ", for one at " + textOf(at));
      else if (std::ranges::any_of(std::views::iota(0, 3),
                                   [&](int i) { return std::abs(at[i] - placement.origin[i]) > 1e-9; }))
        problems_.push_back(nameOf(placement.proper) + " is at " + textOf(at) + " instead of " +
                            textOf(placement.origin));
    }
  }

  /// Whether an assembly's listings see an instance proper that it holds: neither the instance nor, where it is shown,
  /// each of its display instances was put in the trash bin itself.
  static bool seesInstance(const PersistentObject& proper) {
    if (isPutInTrashBin(proper)) return false;
    const IInstanceSequence shown = readStored(proper, &IInstanceInterface::getDisplayInstances);
    return shown.empty() || std::ranges::any_of(shown, [](const PersistentInstance& display) {
             return !isPutInTrashBin(PersistentObject(display));
           });
  }

  /// The connectors that an assembly sees: its own, and those of the sub-assemblies that it places and sees.
  std::set<std::uint64_t> connectorsSeenFrom(const AssemblyPtr& assembly, int depth = 0) const {
    const KVXUInt64Sequence own = assembly->getConnectors();
    std::set<std::uint64_t> seen(own.begin(), own.end());
    if (depth > 20) return seen;
    for (const PersistentInstance& each : instancesOf(coreOf(assembly))) {
      const PersistentObject master = properOf(PersistentObject(each));
      if (seesInstance(PersistentObject(each)) && implements<IAssemblyInterface>(master) && !isTrashed(master))
        seen.merge(connectorsSeenFrom(wrapAssembly(master), depth + 1));
    }
    return seen;
  }

  /// The sensors that a place contains, as seen from it: what lies below a place put in the trash bin is hidden.
  std::set<Key> sensorsSeenFrom(const PersistentObject& place) const {
    std::set<Key> seen;
    if (implements<IInstanceInterface>(place))
      for (const auto& sensor : wrap(place)->getSensors()) seen.insert(keyOf(coreOf(sensor)));
    for (const PersistentInstance& display : displaysBelow(place))
      if (!isPutInTrashBin(PersistentObject(display))) seen.merge(sensorsSeenFrom(PersistentObject(display)));
    return seen;
  }

  static std::set<Key> keysOf(const IDMOObjectSequence& objects) {
    std::set<Key> keys;
    for (const ObjectPtr& each : objects) keys.insert(keyOf(coreOf(each)));
    return keys;
  }

  /// The walks of more than one step, from each assembly and each place, in the trash bin or not: the parts and the
  /// connectors that an assembly lists, and the sensors that a place, the root and the model contain.
  void checkWalks() {
    for (const AssemblyPtr& each : allAssemblies()) {
      std::set<Key> parts;
      for (const PersistentInstance& instance : instancesOf(coreOf(each))) {
        const PersistentObject master = properOf(PersistentObject(instance));
        if (seesInstance(PersistentObject(instance)) && implements<IPartInterface>(master) && !isTrashed(master))
          parts.insert(keyOf(master));
      }
      if (keysOf(transformed(each->getParts(0), [](const PartPtr& part) { return ObjectPtr(part); })) != parts)
        problems_.push_back(nameOf(each) + " does not list the parts that it sees");
      const KVXUInt64Sequence all = each->getAllConnectors();
      if (std::set<std::uint64_t>(all.begin(), all.end()) != connectorsSeenFrom(each))
        problems_.push_back(nameOf(each) + " does not list the connectors that it sees");
    }
    const auto expectSensors = [&](const ObjectPtr& asked, const std::set<Key>& expected) {
      if (keysOf(asked->getContainedObjectsByType(ClassName::kPointSensor)) != expected)
        problems_.push_back(nameOf(asked) + " does not contain the sensors that it sees");
    };
    expectSensors(model, sensorsSeenFrom(coreOf(root)));
    expectSensors(root, sensorsSeenFrom(coreOf(root)));
    for (const Shown& each : shown_) expectSensors(each.display, sensorsSeenFrom(each.core));
  }

  /// An assembly lists the display instances that show it, except those in the trash bin or below one there.
  void checkListed() {
    gather();
    for (const AssemblyPtr& each : assemblies_) {
      if (isDeleted(coreOf(each))) continue;
      std::map<Key, std::string> expected, listed;
      for (const Shown& shown : shown_)
        if (shown.live && keyOf(shownAt(shown.core)) == keyOf(coreOf(each)))
          expected[keyOf(shown.core)] = nameOf(shown.core);
      for (const InstancePtr& display : each->getAllInstances()) listed[keyOf(coreOf(display))] = nameOf(display);
      for (const auto& [key, name] : listed)
        if (!expected.contains(key)) problems_.push_back(nameOf(each) + " lists " + name + ", in the trash bin");
      for (const auto& [key, name] : expected)
        if (!listed.contains(key)) problems_.push_back(nameOf(each) + " does not list " + name);
    }
  }

  /// An entry that pairs an object of this model with one of another is refused and recorded on neither.
  void enterElsewhere() {
    const AssemblyPtr owner = any(allAssemblies());
    const AssemblyRepPtr rep = repFor(owner);
    const IDMOInstanceSequence candidates = enterable(owner);
    const bool foreignInstance = candidates.empty() || pick(2) == 0;
    ObjectPtr local = any(parts_).rep;
    if (isDeleted(coreOf(local))) local = repFor(any(allAssemblies()));
    const InstancePtr display = foreignInstance ? foreign_ : any(candidates);
    const ObjectPtr representation = foreignInstance ? local : any(foreignReps_);
    done_ << "enter " << nameOf(display) << " with " << nameOf(representation) << " of "
          << (foreignInstance ? "this" : "another") << " model in " << nameOf(rep);
    const auto referrers = [&] {
      Lines names;
      for (const ObjectPtr& object : {ObjectPtr(display), representation}) {
        for (const ObjectPtr& each : object->getReferencesToMe({})) names.push_back(nameOf(each));
        names.emplace_back("and with those in the trash bin:");
        for (const ObjectPtr& each : object->getAllReferencesToMe({})) names.push_back(nameOf(each));
      }
      return names;
    };
    const Lines before = referrers();
    attempt(Outcome::Refused, [&] { rep->addEntry(display, representation); });
    if (referrers() != before) problems_.push_back("a refused entry is recorded on its objects");
  }

  void record(const AssemblyRepPtr& rep, const ObjectPtr& instance, const ObjectPtr& representation) {
    for (const ObjectPtr& each : {ObjectPtr(rep), instance, representation}) known_[keyOf(coreOf(each))] = each;
    entered_[keyOf(coreOf(rep))].insert({keyOf(coreOf(instance)), keyOf(coreOf(representation))});
  }

  bool liveKey(Key key) const { return isLive(coreOf(known_.at(key))); }

  /// Takes out the entries that the lists hold, of one instance or of all; those that wait for an object stay.
  void forgetLive(const AssemblyRepPtr& rep, const PersistentObject& instance) {
    const auto entries = entered_.find(keyOf(coreOf(rep)));
    if (entries == entered_.end()) return;
    std::erase_if(entries->second, [&](const Entry& entry) {
      return (!instance || entry.first == keyOf(instance)) && liveKey(entry.first) && liveKey(entry.second);
    });
  }

  /// The lists of a representation hold each entry given to it and not taken out, once, while its objects and all
  /// above them are out of the trash bin. An entry whose object is deleted is dropped. The objects of the entries
  /// have as referring representations those whose entries hold them.
  void checkEntered() {
    const auto gone = [&](Key key) { return isDeleted(coreOf(known_.at(key))); };
    std::erase_if(entered_, [&](const auto& each) { return gone(each.first); });
    std::map<Key, std::set<Key>> referrers;
    for (auto& [repKey, entries] : entered_) {
      std::erase_if(entries, [&](const Entry& entry) { return gone(entry.first) || gone(entry.second); });
      const PersistentObject rep = coreOf(known_.at(repKey));
      std::multiset<Entry> stored, expected, waiting;
      std::map<Key, std::string> names;
      for (const auto& [instance, representation] : storedEntries(rep)) {
        stored.insert({keyOf(instance), keyOf(representation)});
        names[keyOf(instance)] = nameOf(instance) + " -> " + nameOf(representation);
      }
      for (const Entry& entry : entries)
        (liveKey(entry.first) && liveKey(entry.second) ? expected : waiting).insert(entry);
      if (unforeseen_) {
        // An entry that is neither listed nor waiting went by a rule not restated here: its objects are not judged.
        for (const Entry& entry : entries)
          if (!stored.contains(entry) && !waiting.contains(entry)) unsure_.insert({entry.first, entry.second});
        entries = stored;
        entries.insert(waiting.begin(), waiting.end());
      } else if (isLive(rep) && stored != expected) {
        for (const Entry& entry : expected)
          if (stored.count(entry) < expected.count(entry))
            problems_.push_back(nameOf(rep) + " lacks its entry " + nameOf(known_.at(entry.first)) + " -> " +
                                nameOf(known_.at(entry.second)));
        for (const Entry& entry : stored)
          if (stored.count(entry) > expected.count(entry))
            problems_.push_back(nameOf(rep) + " holds " + std::to_string(stored.count(entry)) + " of its entry " +
                                names[entry.first] + ", given " + std::to_string(expected.count(entry)));
      }
      for (const Entry& entry : entries) {
        referrers[entry.first].insert(repKey);
        referrers[entry.second].insert(repKey);
      }
    }
    for (const auto& [key, object] : known_) {
      if (gone(key) || unsure_.contains(key)) continue;
      std::set<Key> listed;
      for (const ObjectPtr& each : object->getAllReferencesToMe({}))
        if (implements<IAssemblyRepInterface>(coreOf(each))) listed.insert(keyOf(coreOf(each)));
      if (listed != referrers[key])
        problems_.push_back(nameOf(object) + " is referred to by " + std::to_string(listed.size()) +
                            " representations, but entries of " + std::to_string(referrers[key].size()) + " hold it");
    }
  }

 public:
  /// The tree, the entries in their order and the names, of both models.
  std::string snapshot() const { return snapshotOf(model) + snapshotOf(otherModel_); }

  /// The lines that differ, by the longest common subsequence.
  static std::string diffOf(const std::string& before, const std::string& after) {
    const auto linesOf = [](const std::string& text) {
      Lines lines;
      std::istringstream in(text);
      for (std::string line; std::getline(in, line);) lines.push_back(line);
      return lines;
    };
    const Lines was = linesOf(before), is = linesOf(after);
    std::vector<std::vector<std::size_t>> common(was.size() + 1, std::vector<std::size_t>(is.size() + 1));
    for (std::size_t i = was.size(); i-- > 0;)
      for (std::size_t j = is.size(); j-- > 0;)
        common[i][j] = was[i] == is[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
    std::string text;
    for (std::size_t i = 0, j = 0; i < was.size() || j < is.size();) {
      if (i < was.size() && j < is.size() && was[i] == is[j]) {
        ++i, ++j;
      } else if (j == is.size() || (i < was.size() && common[i + 1][j] >= common[i][j + 1])) {
        text += "  - " + was[i++] + "\n";
      } else {
        text += "  + " + is[j++] + "\n";
      }
    }
    return text;
  }

 private:
  /// Where the instance was put in the coordinate system that it was given last.
  struct Placement {
    PersistentObject proper;
    CoordSystemPtr given;
    Point3 origin;
  };
  /// An entry as the keys of its instance and its representation.
  using Entry = std::pair<Key, Key>;

  std::mt19937 random_;
  bool disturbed_;
  ModelPtr otherModel_ = host.createModel(u"Other");
  InstancePtr foreign_;
  std::vector<ObjectPtr> foreignReps_;
  /// By representation, each entry given and not taken out, whether its lists hold it or it waits for its objects.
  std::map<Key, std::multiset<Entry>> entered_;
  /// The representations and the objects of their entries.
  std::map<Key, ObjectPtr> known_;
  /// Whether the step changed entries by rules that the test does not restate; it then takes the lists as they are.
  bool unforeseen_ = false;
  std::set<Key> unsure_;
  std::map<Key, Placement> placements_;
  int placed_ = 0;
  /// The persistence call at which the next attempt fails first; 0 for none.
  std::uint64_t failAt_ = 0;
  std::vector<AssemblyPtr> assemblies_;
  std::map<Key, AssemblyRepPtr> reps_;
  std::vector<MeshedPart> parts_;
  InteractionPtr links_ = addInteraction(model, u"Links");
  std::vector<ObjectPtr> glues_;
  std::vector<ConnectionPtr> connections_;
  std::uint64_t connectorIds_ = 0;
  std::vector<GeometryPtr> geometries_;
  std::vector<MeshPartPtr> ownMeshes_;
  std::vector<ObjectPtr> trashed_;
  std::vector<Shown> shown_;
  Lines problems_;
  std::ostringstream done_;
};

/// A bulk move marks stale what the moves before a failure touched, but the move that failed has made its changes
/// without marking what they touched, and its repeat finds nothing left to move; so the states are left out of the
/// comparison.
std::string withoutStates(const std::string& snapshot) {
  std::istringstream in(snapshot);
  std::string kept;
  for (std::string line; std::getline(in, line);)
    if (line.find("| state: ") == std::string::npos) kept += line + "\n";
  return kept;
}

unsigned setting(const char* name, unsigned fallback) {
  const char* value = std::getenv(name);
  return value ? static_cast<unsigned>(std::stoul(value)) : fallback;
}

TEST(ModelLife, EveryStepLeavesTheModelSound) {
  const unsigned first = setting("TELVOR_LIFE_FIRST_SEED", 1);
  const unsigned seeds = setting("TELVOR_LIFE_SEEDS", 4);
  for (unsigned seed = first; seed < first + seeds; ++seed) {
    Life life(seed, true);
    Life undisturbed(seed, false);
    std::string history;
    for (int step = 1; step <= 120; ++step) {
      Lines problems;
      try {
        history += "  " + std::to_string(step) + ". " + life.step(problems) + "\n";
        // Each failure that a step met was finished by one repeat, so the two lives stay alike.
        Lines alsoUndisturbed;
        undisturbed.step(alsoUndisturbed);
        if (const std::string expected = withoutStates(undisturbed.snapshot()), got = withoutStates(life.snapshot());
            got != expected)
          problems.push_back("the model differs from one whose calls never failed:\n" + Life::diffOf(expected, got));
      } catch (const Unreadable& failure) {
        problems.push_back("the model cannot be read: " + std::to_string(failure.code));
      } catch (const std::exception& failure) {
        problems.push_back(std::string("the step raised a standard exception: ") + failure.what());
      } catch (const KVXException_24& failure) {
        problems.push_back(std::string("the step's checks raised: ") + failure.what());
      }
      if (problems.empty()) continue;
      ADD_FAILURE() << "seed " << seed << ", step " << step << ":\n"
                    << testing::PrintToString(problems) << "\nafter:\n"
                    << history;
      break;
    }
  }
}

}  // namespace
}  // namespace KVX::DMO
