// A model's whole life at random: placing, moving, copying and removing instances, entries, remeshing, the trash bin,
// deletion of any kind of object, pruning and resolving, with wrong targets among the steps. After each step the model
// must be sound. CI runs a few seeds; `TELVOR_LIFE_SEEDS=5000` runs more, and `TELVOR_LIFE_FIRST_SEED` picks the first.
#include <cstdlib>
#include <random>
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

bool isLive(const PersistentObject& object) { return !isDeleted(object) && !isTrashed(object); }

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
  explicit Life(unsigned seed) : random_(seed) {
    for (int i = 1; i <= 3; ++i) {
      assemblies_.push_back(assembly(fromUtf8("A" + std::to_string(i))));
      root->removeInstance(top(assemblies_.back()));
    }
    for (const AssemblyPtr& each : allAssemblies()) static_cast<void>(repFor(each));
    for (int i = 1; i <= 4; ++i)
      parts_.push_back(addMeshedPart(model, fromUtf8("P" + std::to_string(i)),
                                     {.nodes = idRange(1, 10 * static_cast<std::uint64_t>(i)), .elements = {1, 2}}));
    const AssemblyPtr elsewhere = host.manager<IDMOAssemblyManagerInterface>()->create(u"Elsewhere", otherModel_);
    foreign_ = top(elsewhere);
  }

  /// Makes one random step and checks it. Returns what was done; `problems` gets what went wrong.
  std::string step(Lines& problems) {
    problems_.clear();
    done_.str({});
    gather();
    switch (pick(20)) {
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
      default:
        contacts();
        break;
    }
    checkTree();
    checkEntries();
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

  /// Runs `edit` and records whether it raised; checks it against the outcome.
  bool attempt(Outcome outcome, const std::function<void()>& edit) {
    const std::string before = snapshotOf(model);
    std::string error;
    try {
      error = errorOf(edit);
    } catch (const std::exception& other) {
      error = std::string("a standard exception: ") + other.what();
    }
    const bool raised = error != "(no error)";
    if (raised) {
      done_ << " -> raised \"" << error << "\"";
      if (const std::string after = snapshotOf(model); after != before)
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
    done_ << "place " << nameOf(master) << " in " << nameOf(owner);
    // Placing the root assembly somewhere is odd, but it builds no cycle.
    const bool nests = !ofAPart && contains(coreOf(master), coreOf(owner));
    attempt(nests            ? Outcome::Refused
            : master == root ? Outcome::Either
                             : Outcome::Allowed,
            [&] { static_cast<void>(owner->createInstanceNamed({}, master, {})); });
  }

  void expectOwnedBy(const PersistentObject& proper, const PersistentObject& holder) {
    if (isDeleted(proper) || keyOf(readStored(proper, &IInstanceInterface::getOwningAssembly)) != keyOf(holder))
      problems_.push_back("the instance did not come to belong to " + nameOf(holder));
  }

  void move() {
    const Shown* subject = anyShown();
    if (!subject) return create();
    const PersistentObject proper = properOf(subject->core);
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
    done_ << "bulk move " << names(list) << " to " << (toRoot ? "the root assembly" : nameOf(target));
    const auto propers = transformed(list, [](const Shown* each) { return properOf(each->core); });
    if (toRoot) {
      if (attempt(Outcome::Allowed, [&] { root->bulkMoveInstancesToRootAssembly(displays); }))
        for (const PersistentObject& proper : propers) expectOwnedBy(proper, coreOf(root));
    } else if (attempt(outcome, [&] { static_cast<void>(target->bulkMoveInstancesToMe(displays)); }) &&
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
    switch (pick(3)) {
      case 0: {
        const AssemblyPtr from = pick(3) == 0 ? any(allAssemblies()) : AssemblyPtr(wrapAssembly(owner));
        const bool right = keyOf(coreOf(from)) == keyOf(owner);
        done_ << "remove " << nameOf(subject->core) << " from " << nameOf(from);
        if (attempt(!right          ? Outcome::Refused
                    : subject->live ? Outcome::Allowed
                                    : Outcome::Either,
                    [&] { from->removeInstance(subject->display); }))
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
        if (attempt(Outcome::Allowed, [&] { Workbench::erase(subject->display); })) expectGone(proper);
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
    const InstancePtr display = any(candidates);
    const ObjectPtr representation = representationFor(display);
    if (!representation) return;
    const AssemblyRepPtr rep = repFor(all[index]);
    done_ << "enter " << nameOf(display) << " with " << nameOf(representation) << " in " << nameOf(rep);
    const PersistentObject core = coreOf(display);
    const PersistentObject representationCore = coreOf(representation);
    // A representation that would come to contain itself is refused, which the test does not foresee.
    const bool plain =
        isLive(core) && isLive(representationCore) && !implements<IAssemblyRepInterface>(representationCore);
    attempt(plain ? Outcome::Allowed : Outcome::Either, [&] { rep->addEntry(display, representation); });
  }

  /// A glue and a contact between two parts of an assembly's first place, and the glue's entry.
  void connect() {
    const auto all = allAssemblies();
    const std::size_t index = random_() % all.size();
    IDMOInstanceSequence parts;
    for (const InstancePtr& each : enterable(all[index]))
      if (implements<IPartInterface>(shownAt(coreOf(each)))) parts.push_back(each);
    if (parts.size() < 2) return enter();
    const InstancePtr first = any(parts);
    const InstancePtr second = any(parts);
    const AssemblyPtr owner = all[index];
    done_ << "connect " << nameOf(first) << " and " << nameOf(second) << " in " << nameOf(owner);
    attempt(Outcome::Allowed, [&] {
      const IDMOApplicationRegionSequence patch{addRegion(owner, {.content = {1}})};
      const ObjectPtr glue =
          addGlue(links_, u"Glue", {{GlueSide{{ObjectPtr(first)}, patch}, GlueSide{{ObjectPtr(second)}, patch}}});
      glues_.push_back(glue);
      const auto side = [&](const InstancePtr& on) {
        const ObjectPtr body = meshBodyOf(shownAt(coreOf(on)));
        return ContactSide{ObjectPtr(on), addRegion(owner, {.basis = RegionBasis::MeshBody, .meshBody = body})};
      };
      connections_.push_back(
          addConnection(owner->getConnectionContainer(), u"Contact", {.sides = {side(first), side(second)}}));
      const IDMOInstanceSequence shown = owner->createInstanceNamed({}, links_, {});
      for (const InstancePtr& each : shown)
        if (owner == root || coreOf(each->getParent()) == coreOf(owner->getAllInstances().at(0)))
          return repFor(all[index])->addEntry(each, glue);
    });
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
      if (attempt(Outcome::Allowed, [&] { rep->removeAllEntries(); }) && !storedEntries(coreOf(rep)).empty())
        problems_.push_back("entries are left");
      return;
    }
    const IDMOInstanceSequence candidates = enterable(all[index]);
    if (candidates.empty()) return;
    const InstancePtr display = any(candidates);
    done_ << "remove the entry of " << nameOf(display) << " from " << nameOf(rep);
    attempt(Outcome::Either, [&] { rep->removeEntry(display); });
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
      if (isLive(coreOf(old))) {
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

  void trash() {
    ObjectPtr object = anyObject();
    if (!isLive(coreOf(object))) return;
    done_ << "trash " << nameOf(object);
    trashed_.push_back(object);
    attempt(Outcome::Allowed, [&] { pick(2) ? object->setIsInTrashBin(true) : model->deleteAnyObject(object, true); });
  }

  void restore() {
    std::erase_if(trashed_, [](const ObjectPtr& each) { return !isTrashed(coreOf(each)); });
    if (trashed_.empty()) return trash();
    const ObjectPtr object = any(trashed_);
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
    attempt(Outcome::Allowed, [&] { object->setIsInTrashBin(false); });
  }

  void deleteAnything() {
    ObjectPtr object = pick(5) == 0 && !trashed_.empty() ? any(trashed_) : anyObject();
    if (pick(12) == 0) object = any(assemblies_);
    if (isDeleted(coreOf(object))) return;
    done_ << "delete " << nameOf(object);
    const PersistentObject proper = implements<IDMOInstanceInterface>(object) ? properOf(coreOf(object)) : nullptr;
    if (attempt(Outcome::Allowed, [&] { model->deleteAnyObject(object, false); }) && proper) expectGone(proper);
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

  /// The live parts entered at this level or below, with their one live mesh.
  static void enteredMeshes(const PersistentObject& rep, std::map<Key, PersistentObject>& meshes, int depth = 0) {
    if (depth > 20) return;
    for (const auto& [instance, representation] : storedEntries(rep)) {
      if (!isLive(instance) || !isLive(representation)) continue;
      if (implements<IAssemblyRepInterface>(representation)) enteredMeshes(representation, meshes, depth + 1);
      if (!isMeshed(representation)) continue;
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
    IdRanges nodes, elements;
    if (!attempt(Outcome::Allowed, [&] { rep->resolveAllIdConflicts(nodes, elements); })) return;
    std::map<Key, PersistentObject> meshes;
    enteredMeshes(coreOf(rep), meshes);
    for (const IdKind kind : {IdKind::Node, IdKind::Element}) {
      std::map<std::uint64_t, PersistentObject> owners;
      for (const auto& [part, mesh] : meshes)
        for (const std::uint64_t id : readStored(mesh, &IMeshInterface::getIds, kind))
          if (const auto [at, added] = owners.emplace(id, mesh); !added)
            problems_.push_back("after resolving, " + nameOf(mesh) + " and " + nameOf(at->second) + " share " +
                                (kind == IdKind::Node ? "node " : "element ") + std::to_string(id));
    }
  }

  void contacts() {
    const auto all = allAssemblies();
    const AssemblyRepPtr rep = repFor(any(all));
    done_ << "ask " << nameOf(rep) << " for its contacts";
    KVXSequence<ConnectionPtr> found;
    if (attempt(Outcome::Allowed, [&] { found = rep->getContactBodies(); }))
      for (const ConnectionPtr& each : found)
        if (!isLive(coreOf(each))) problems_.push_back("a contact in the trash bin is listed: " + nameOf(each));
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

  std::mt19937 random_;
  ModelPtr otherModel_ = host.createModel(u"Other");
  InstancePtr foreign_;
  std::vector<AssemblyPtr> assemblies_;
  std::map<Key, AssemblyRepPtr> reps_;
  std::vector<MeshedPart> parts_;
  InteractionPtr links_ = addInteraction(model, u"Links");
  std::vector<ObjectPtr> glues_;
  std::vector<ConnectionPtr> connections_;
  std::vector<ObjectPtr> trashed_;
  std::vector<Shown> shown_;
  Lines problems_;
  std::ostringstream done_;
};

unsigned setting(const char* name, unsigned fallback) {
  const char* value = std::getenv(name);
  return value ? static_cast<unsigned>(std::stoul(value)) : fallback;
}

TEST(ModelLife, EveryStepLeavesTheModelSound) {
  const unsigned first = setting("TELVOR_LIFE_FIRST_SEED", 1);
  const unsigned seeds = setting("TELVOR_LIFE_SEEDS", 4);
  for (unsigned seed = first; seed < first + seeds; ++seed) {
    Life life(seed);
    std::string history;
    for (int step = 1; step <= 120; ++step) {
      Lines problems;
      try {
        history += "  " + std::to_string(step) + ". " + life.step(problems) + "\n";
      } catch (const Unreadable& failure) {
        problems.push_back("the model cannot be read: " + std::to_string(failure.code));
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
