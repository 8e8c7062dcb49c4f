/*
 * Runs the life of a node: entering a store, moving in the tree, going to the trash bin and back,
 * and being deleted. destroyTree() first destroys whatever nextDependent() names, then tells the
 * referrers, and only then erases. Trips to the trash bin use tellEach(), which takes back what it
 * told when a referrer fails. Observers run in the middle of these steps and may change the model,
 * hence the handles that are looked up again with of(). The model's lock, its compact texts and
 * the attribute descriptors are implemented here as well.
 */
#include "Node.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "ProcessWide.h"

namespace KVX::PersistenceFW::Memory {
namespace {

class Descriptor final : public ServiceObject<"KVX.PersistenceFW.Memory:Descriptor", IAttributeDescriptorInterface> {
 public:
  explicit Descriptor(UnicodeString name) : name_(std::move(name)) {}
  UnicodeString getName() override { return name_; }

 private:
  UnicodeString name_;
};

/// A number for the calling thread, which no other thread of the process has had or will have.
std::uint64_t threadNumber() {
  static std::atomic<std::uint64_t> given = 0;
  // Counting starts at 1, which leaves 0 for taker_ to mean that no thread has the lock.
  thread_local const std::uint64_t number = ++given;
  return number;
}

}  // namespace

// Waits until the lock is free or already belongs to this thread, so a thread may take it again
// without blocking itself. It becomes free when the last reference to it is released.
ScopedLock ModelLock::take() {
  std::unique_lock hold(guard_);
  const std::uint64_t self = threadNumber();
  letGo_.wait(hold, [&] { return references_.load(std::memory_order_relaxed) == 0 || taker_ == self; });
  taker_ = self;
  // Built while guard_ is still held, so that no other thread can find the count at 0 between the
  // wait and the new reference.
  return ScopedLock(this);
}

void ModelLock::addReference() {
  references_.fetch_add(1, std::memory_order_relaxed);
  // Each reference to the lock is also one to the model, so the model stays while its lock is
  // held.
  model_->face().addReference();
}

void ModelLock::releaseReference(void** finished) {
  bool free = false;
  {
    const std::lock_guard hold(guard_);
    // Done under the guard, or a waiter could test the count, miss the notification and sleep on.
    // fetch_sub returns the old count, so 1 means that this was the last reference.
    free = references_.fetch_sub(1, std::memory_order_acq_rel) == 1;
    if (free) taker_ = 0;
  }
  if (free) letGo_.notify_all();
  // Comes last, since it may end the model and with it the store that contains this lock.
  model_->face().releaseReference(finished);
}

std::int32_t ModelLock::getInterface(const KVXUUID& id, void** out) {
  return offerInterface<IScopedLockInterface>(this, id == KVXIServiceInterface::kId ? IScopedLockInterface::kId : id,
                                              out)
             ? kInterfaceFound
             : kNoSuchInterface;
}

std::int64_t ModelLock::getInstanceID() { return instanceIdOf(this); }

// One allocation holds the length in its first kCountUnits units and the characters after them,
// without a terminator; an empty text has no allocation. The new units are complete before the old
// ones are replaced, so a failed allocation leaves the text as it was.
Text& Text::operator=(const UnicodeString& text) {
  if (text.isEmpty()) {
    units_.reset();
    return *this;
  }
  const std::int32_t length = text.length();
  auto units = std::make_unique_for_overwrite<char16_t[]>(kCountUnits + static_cast<std::size_t>(length));
  std::memcpy(units.get(), &length, sizeof length);
  std::copy_n(text.getBuffer(), length, units.get() + kCountUnits);
  units_ = std::move(units);
  return *this;
}

Text::operator UnicodeString() const { return units_ ? UnicodeString(characters(), length()) : UnicodeString(); }

bool Text::operator==(const UnicodeString& text) const {
  if (!units_) return text.isEmpty();
  return length() == text.length() && std::equal(characters(), characters() + length(), text.getBuffer());
}

std::int32_t Text::length() const {
  std::int32_t length = 0;
  // The length lies in char16_t units, so its bytes are copied out. units_ must not be null here,
  // which both operators above test first.
  std::memcpy(&length, units_.get(), sizeof length);
  return length;
}

// Leads from a handle to its node. The result is null for an empty handle, for an object that is
// no Node, and for a deleted node that a handle still keeps allocated.
Node* Node::of(const KVXIService& object) {
  void* found = nullptr;
  if (!object || object->getInterface(kNodeId, &found) != kInterfaceFound) return nullptr;
  auto* node = static_cast<Node*>(found);
  return node->isAlive() ? node : nullptr;
}

Node* Node::peer(const KVXIService& object) const {
  Node* node = of(object);
  return node && node->store_ == store_ ? node : nullptr;
}

Node* Node::child(const KVXIService& object) const {
  Node* node = of(object);
  return node && node->parent_ == this ? node : nullptr;
}

KVXResult_24_8 Node::admit() {
  if (!store_) return {kObjectDeleted, kObjectDeletedText};
  if (--store_->callsUntilFailure == 0) return {store_->failureCode, "The call was made to fail."};
  return {};
}

KVXResult_24_8 Node::badArgument(const char* expected) {
  return {kBadArgument, std::string("Expected ") + expected + " that has not been deleted."};
}

void Node::enter(Store& store) {
  key_ = store.enrol(*this);
  store_ = &store;
  // This is the model's own reference, which keeps the node while no handle does; finish() gives
  // it back.
  count_.add();
  touch();
}

const UnicodeString& Node::className() const {
  static const UnicodeString kNone;
  return kind_->className ? *kind_->className : kNone;
}

void Node::recordClass(const UnicodeString& className) {
  // Other nodes may share the old kind, so this node is pointed at another record and the old one
  // is not edited.
  if (!className.isEmpty()) kind_ = &store_->kindOf(*kind_->typeName, store_->intern(className));
}

Node::Rare& Node::rare() {
  if (!rare_) rare_ = std::make_unique<Rare>();
  return *rare_;
}

void Node::rename(const UnicodeString& name) {
  // The old name is counted out before it is overwritten, since countName() works on name_.
  countName(-1);
  name_ = name;
  countName(1);
}

void Node::countName(std::int32_t change) {
  if (isInstance() || name_.isEmpty()) return;
  std::size_t& count = store_->nameCounts[name_];
  // For -1 the unsigned addition wraps round and subtracts: two objects named Bolt count 2, and
  // renaming one leaves 1. Instances and unnamed objects are not counted.
  count += static_cast<std::size_t>(change);
  if (count == 0) store_->nameCounts.erase(name_);
}

// A null parent only takes the node out of the tree, and a null next puts it at the end. Any other
// next must already be in the parent's list of the same sort, because insertBefore() links to it
// unchecked.
void Node::moveUnder(Node* parent, Node* next) {
  const auto list = isInstance() ? &Node::instances_ : &Node::objects_;
  if (parent_) {
    (parent_->*list).remove(*this);
    parent_->touch();
  }
  parent_ = parent;
  if (parent_) {
    (parent_->*list).insertBefore(*this, next);
    parent_->touch();
  }
  // tellEach() compares this number to learn whether the tree may have changed while it was
  // telling.
  if (store_) ++store_->trashBinChanges;
}

// The node must not be in another master's list at this point, because append() overwrites its
// links.
void PlacingNode::setMaster(Node& master) {
  master_ = &master;
  static_cast<PlacingNode&>(master).users_.append(*this);
}

void PlacingNode::leaveMaster() {
  if (master_) static_cast<PlacingNode*>(std::exchange(master_, nullptr))->users_.remove(*this);
}

// On the way into the trash bin the referrers are told before the move, so a failure leaves the
// object where it was. On the way out they are told after it, when the object is already outside,
// and a failure moves it back.
KVXResult_24_8 Node::reparent(const PersistentObject& parent, bool asModification) {
  Node* target = peer(parent);
  if (!target) return badArgument("a parent of the same model");
  if (this == store_->root || this == store_->model) return {kBadArgument, "The model and its root cannot be moved."};
  for (const Node* ancestor = target; ancestor; ancestor = ancestor->parent_)
    if (ancestor == this) return {kBadArgument, "An object cannot become its own ancestor."};

  // A move into the trash bin or out of it is told as a trip there or back.
  const bool wasInTrashBin = isInTrashBin();
  // An object with a flag of its own stays in the trash bin wherever it is moved, so both answers
  // are true and nobody is told.
  const bool goesToTrashBin = hasFlag(PersistentFlag::InTrashBin) || target->isInTrashBin();
  const std::vector<PersistentObject> changing =
      wasInTrashBin != goesToTrashBin ? sharingTrashBin() : std::vector<PersistentObject>();
  if (goesToTrashBin && !wasInTrashBin) {
    if (KVXResult_24_8 result = tellEach(changing, false); result.failed()) return result;
  }
  // Held, not pointed at: a referrer that is told may delete either, and the way back must still find out.
  const PersistentObject previous = handleOf(parent_), next = handleOf(siblings_.next);
  moveUnder(target);
  if (wasInTrashBin && !goesToTrashBin) {
    if (KVXResult_24_8 result = tellEach(changing, true); result.failed()) {
      // A referrer may have moved or deleted the sibling that this object stood before. A parent that it deleted
      // leaves the object where it went.
      Node* const before = of(previous);
      Node* const follower = of(next);
      if (before) moveUnder(before, follower && follower->parent_ == before ? follower : nullptr);
      return result;
    }
  }
  if (asModification) touch();
  return {};
}

// Looks only at objects_, not at instances. An empty type name or name in the filter matches
// everything, and the type name is compared with the class name.
IDynamicPersistentObjectSequence Node::selectChildren(const DPOFilter& filter) {
  return handlesOf<IDynamicPersistentObjectInterface>(objects_, [&](Node& node) {
    return (filter.typeName.isEmpty() || node.className() == filter.typeName) &&
           (filter.name.isEmpty() || node.name_ == filter.name) && node.hasValues(filter.names, filter.values);
  });
}

ScopedLock Node::lockModel() { return store_->lock.take(); }

// A name gets its descriptor at the first request and the table keeps it, so later requests return
// the same address. Attributes relies on this for its keys.
AttributeDescriptor Node::descriptorOf(const UnicodeString& name) {
  const ProcessWide<std::map<UnicodeString, AttributeDescriptor>> descriptors;
  AttributeDescriptor& descriptor = (*descriptors)[name];
  if (!descriptor) descriptor = AttributeDescriptor(new Descriptor(name));
  return descriptor;
}

// One entry stands for one referrer and kind. Two references of kind 5 from the same object make a
// single entry with count 2, which goes after two uncounts.
void Node::countReferrer(Node& referrer, std::uint64_t kind) {
  std::vector<Referrer>& referrers = rare().referrers;
  // Each entry holds a handle, which would keep a deleted referrer allocated.
  std::erase_if(referrers, [](const Referrer& each) { return !of(each.object); });
  const auto known = std::ranges::find_if(
      referrers, [&](const Referrer& each) { return each.object.get() == &referrer.face() && each.kind == kind; });
  if (known == referrers.end()) {
    referrers.push_back({handleOf(&referrer), kind, 1});
  } else {
    ++known->count;
  }
}

void Node::uncountReferrer(Node& referrer, Registration kind) {
  std::vector<Referrer>* referrers = this->referrers();
  if (!referrers) return;
  const auto known = std::ranges::find_if(*referrers, [&](const Referrer& each) {
    // Without a kind, the referrer's first entry matches whatever its kind is. The comparison is
    // by address because the referrer may itself be deleted by now, when of() would give null.
    return each.object.get() == &referrer.face() && each.kind == kind.value_or(each.kind);
  });
  if (known != referrers->end() && --known->count == 0) referrers->erase(known);
}

// A referrer that is known under several kinds is listed once.
IPersistentObjectSequence Node::livingReferrers() const {
  IPersistentObjectSequence living;
  if (!referrers()) return living;
  for (const Referrer& each : *referrers())
    if (of(each.object) && std::ranges::find(living, each.object) == living.end()) living.push_back(each.object);
  return living;
}

KVXResult_24_8 Node::notify(bool restored, std::vector<Notice>* notices) {
  if (!referrers() || referrers()->empty()) return {};
  // A referrer may change the list, or delete this object, while it is being told.
  const PersistentObject self = handleOf(this);
  for (const Referrer& each : std::vector(*referrers())) {
    if (!isAlive() || !of(each.object)) continue;
    // Noted before the call, so that a referrer that fails hears the reverse too: if A agrees and
    // B fails, B and then A are told again.
    if (notices) notices->push_back({each.object, self, each.kind});
    if (KVXResult_24_8 result = store_->observer(each.object, self, each.kind, restored); result.failed())
      return result;
  }
  return {};
}

bool Node::isInTrashBin() const {
  for (const Node* node = this; node; node = node->parent_)
    if (node->hasFlag(PersistentFlag::InTrashBin)) return true;
  return false;
}

// Collects this object and those below it whose state follows from its own, each before its
// descendants. A child with its own flag is left out with all that is below it, as it is in the
// trash bin either way.
std::vector<PersistentObject> Node::sharingTrashBin() {
  std::vector<PersistentObject> sharing;
  std::vector<Node*> pending{this};
  while (!pending.empty()) {
    Node* node = pending.back();
    pending.pop_back();
    sharing.push_back(handleOf(node));
    const std::size_t first = pending.size();
    for (auto* list : {&node->instances_, &node->objects_})
      for (Node& child : *list)
        if (!child.hasFlag(PersistentFlag::InTrashBin)) pending.push_back(&child);
    // The stack returns the last entry first. Children i1, o1, o2 are therefore turned into o2,
    // o1, i1, and come out in their list order.
    std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(first), pending.end());
  }
  return sharing;
}

KVXResult_24_8 Node::tellEach(const std::vector<PersistentObject>& objects, bool restored) {
  std::vector<Notice> notices;
  // None of the objects is in the trash bin when the telling begins. A referrer may delete them, or put them in the
  // trash bin or take them out, while it is told; only then is it worth walking up from each.
  const Node* first = objects.empty() ? nullptr : of(objects.front());
  const std::uint64_t changesBefore = first ? first->store_->trashBinChanges : 0;
  for (const PersistentObject& object : objects) {
    Node* node = of(object);
    if (!node || (node->store_->trashBinChanges != changesBefore && node->isInTrashBin())) continue;
    if (KVXResult_24_8 result = node->notify(restored, &notices); result.failed()) {
      // The reverse may fail too; the first failure is the one to report.
      for (auto notice = notices.rbegin(); notice != notices.rend(); ++notice)
        if (Node* told = of(notice->object); told && of(notice->referrer))
          ignore(told->store_->observer(notice->referrer, notice->object, notice->kind, !restored));
      return result;
    }
  }
  return {};
}

KVXResult_24_8 Node::setInTrashBin(bool value) {
  if (hasFlag(PersistentFlag::InTrashBin) == value) return {};
  touch();
  // Under a parent that is in the trash bin the object counts as being there anyway, so the flag
  // changes but nobody is told.
  const bool changes = !parent_ || !parent_->isInTrashBin();
  const std::vector<PersistentObject> changing = changes ? sharingTrashBin() : std::vector<PersistentObject>();
  if (value) {
    if (KVXResult_24_8 result = tellEach(changing, false); result.failed()) return result;
    setOwnFlag(PersistentFlag::InTrashBin, true);
    return {};
  }
  // Cleared before the telling, so that observers find the objects outside the trash bin. On the
  // way in, the flag waits until all have agreed.
  setOwnFlag(PersistentFlag::InTrashBin, false);
  KVXResult_24_8 result = tellEach(changing, true);
  // Those told that it came back have heard that it goes again.
  if (result.failed()) setOwnFlag(PersistentFlag::InTrashBin, true);
  return result;
}

KVXResult_24_8 Node::destroyChild(const KVXIService& object) {
  Node* node = child(object);
  return node ? node->destroyTree() : badArgument("a child of this object");
}

// Deletes whatever depends on this object by recursion, and then the object itself. A failure
// stops the deletion and keeps this object, but dependents that are gone by then stay deleted.
KVXResult_24_8 Node::destroyTree() {
  if (this == store_->root || this == store_->model) return {kBadArgument, "The model and its root cannot be deleted."};
  std::vector<const Node*>& dying = store_->dying;
  // An observer may ask to delete an object whose deletion is under way; this ends such a
  // recursion.
  if (std::ranges::find(dying, this) != dying.end()) return {kBadArgument, "The object is already being deleted."};
  // The model holds the store, which must outlive the deletion.
  const PersistentObject self = handleOf(this), model = handleOf(store_->model);

  dying.push_back(this);
  // The next dependent is looked up afresh in each round, since one deletion may take others with
  // it.
  KVXResult_24_8 result;
  while (!result.failed() && nextDependent()) result = nextDependent()->destroyTree();
  if (!result.failed()) {
    // Referrers can tell a deletion from a trip to the trash bin.
    setOwnFlag(PersistentFlag::BeingDeleted, true);
    result = notify(false);
    setOwnFlag(PersistentFlag::BeingDeleted, false);
  }
  // The object may be gone by now, for instance if an observer closed the model.
  if (!result.failed() && isAlive()) erase();
  dying.pop_back();
  return result;
}

/// Representations go before instances, so that they are not told of each one.
Node* Node::nextDependent() const {
  if (!isAlive()) return nullptr;
  if (!objects_.empty()) return objects_.first();
  return instances_.empty() ? firstUser() : instances_.first();
}

// Tells no referrer, unlike destroyTree(). The steps before the exchange still need store_ or the
// node's links; finish() then runs on a node that the store no longer has.
void Node::erase() {
  tellErased();
  moveUnder(nullptr);
  if (isInstance()) static_cast<PlacingNode*>(this)->leaveMaster();
  countName(-1);
  std::exchange(store_, nullptr)->remove(key_);
  finish();
}

void Node::eraseAll() {
  const std::vector<Node*> nodes = store_->objects.takeAll();
  // The host hears of each while all are still there. Those of this model are no longer found, so only what links
  // them to other models has to be undone.
  for (Node* node : nodes) node->tellErased();
  // All nodes are cut off before the first is finished. When finish() drops a node's references,
  // of() then finds no target of this model, so no counts are changed on nodes of a tree that is
  // going as a whole.
  for (Node* node : nodes) {
    node->store_ = nullptr;
    node->parent_ = nullptr;
    if (node->isInstance()) static_cast<PlacingNode*>(node)->master_ = nullptr;
  }
  for (Node* node : nodes) node->finish();
}

// Must run while store_ is set, as the GUID is put together from the store's prefix and the node's
// key.
void Node::tellErased() {
  if (proxy_ && store_->erasureObserver) store_->erasureObserver(*proxy_.get(), {store_->guidPrefix, key_});
}

/// Breaks the cycles that run through a deleted node, and drops the model's reference to it.
void Node::finish() {
  dropContents();
  if (rare_) rare_->referrers = {};
  proxy_.reset();
  void* finished = nullptr;
  // Gives back the reference from enter(). If it was the last, dispose() ends the node, so nothing
  // may use the node after that.
  count_.release(this, &finished);
  if (finished) dispose();
}

}  // namespace KVX::PersistenceFW::Memory
