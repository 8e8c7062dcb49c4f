#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "IntrusiveList.h"
#include "ServiceObject.h"
#include "Store.h"

namespace KVX::PersistenceFW::Memory {

/// A text that takes no room of its own when it is empty, and otherwise only its characters and their count, as suits
/// the names of nodes: most are short, and many are empty.
class Text {
 public:
  Text& operator=(const UnicodeString& text);
  operator UnicodeString() const;
  bool operator==(const UnicodeString& text) const;
  bool isEmpty() const { return !units_; }

 private:
  /// The count takes the first units, the characters follow.
  static constexpr std::size_t kCountUnits = sizeof(std::int32_t) / sizeof(char16_t);

  std::int32_t length() const;
  const char16_t* characters() const { return units_.get() + kCountUnits; }

  std::unique_ptr<char16_t[]> units_;
};

/// The state of any persistent object: its place in the tree, its name, its flags and its referrers.
/// Links between living nodes are plain pointers; deleting a node cuts them all.
class Node : public KVXIDisposable {
 public:
  /// Asks a persistent object's `getInterface` for its node.
  static constexpr KVXUUID kNodeId = uuidOf("KVX.PersistenceFW.Memory.Node");

  explicit Node(const Kind& kind) : kind_(&kind) {}
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
  virtual ~Node() = default;

  /// The node of a living persistent object, else null.
  static Node* of(const KVXIService& object);

  virtual IPersistentObjectInterface& face() = 0;

  template <class Interface>
  bool is() {
    void* found = nullptr;
    return face().getInterface(Interface::kId, &found) == kInterfaceFound;
  }

  /// A counted pointer to `node`, which must have the interface; empty for null.
  template <class Interface = IPersistentObjectInterface>
  static KVXSmartPointer<Interface> handleOf(Node* node) {
    return KVXSmartPointer<Interface>(node ? static_cast<Interface*>(&node->face()) : nullptr);
  }

  bool isAlive() const { return store_ != nullptr; }
  bool isInstance() const { return kind_->typeName == &PersistentType::kInstance; }
  bool isDisplayInstance() const;
  /// Only a coordinate system's node has its type: an extended core of the same type name keeps a copy of the name.
  bool isCoordSystem() const { return kind_->typeName == &PersistentType::kCoordSystem; }
  /// The object's own flag: for the trash bin, whether it was put there itself.
  bool hasFlag(PersistentFlag flag) const { return (flags_ & maskOf(flag)) != 0; }
  /// Whether the object or one above it in the tree was put in the trash bin: what lies below an object in the trash
  /// bin is in it too, and comes back with it.
  bool isInTrashBin() const;
  /// The one rule of every listing, which an object makes of what it holds: an item that was put in the trash bin
  /// itself is left out, and with it all that lies below it. Where the object itself, or what lies above it, is in the
  /// trash bin hides nothing that it holds from it. Instances are always listed, because the tree keeps them in place
  /// and those who walk it tell the trashed ones apart themselves.
  bool isListed() const { return isInstance() || !hasFlag(PersistentFlag::InTrashBin); }
  Store& store() const { return *store_; }
  Node* parent() const { return parent_; }
  /// An instance's direct master; null for any other object.
  Node* master() const;
  UnicodeString ownName() const { return name_; }
  const UnicodeString& typeName() const { return *kind_->typeName; }
  const Kind& kind() const { return *kind_; }
  const UnicodeString& className() const;

  /// Makes a new node the last child of this one. The model holds it until it is deleted.
  template <class Child, class... Arguments>
  Child& addChild(const UnicodeString& name, Arguments&&... arguments) {
    auto child = std::make_unique<Child>(std::forward<Arguments>(arguments)...);
    child->enter(*store_);
    Child& added = *child.release();
    added.moveUnder(this);
    added.rename(name);
    return added;
  }

  /// Makes this node the last child of `parent` or, with `next`, the one before that child, which must be in the same
  /// list: both instances, or neither.
  void moveUnder(Node* parent, Node* next = nullptr);
  void recordClass(const UnicodeString& className);
  void countReferrer(Node& referrer, std::uint64_t kind);
  void uncountReferrer(Node& referrer, Registration kind);
  KVXResult_24_8 destroyTree();

  /// Told when an attribute takes or drops a reference to this object.
  virtual void countHolders(std::int32_t /*change*/) {}

 protected:
  /// Runs the body of one interface call, unless the object is deleted or the call is due to fail.
  template <class Body>
  KVXResult_24_8 call(Body body) {
    if (!store_ || store_->callsUntilFailure != 0) [[unlikely]] {
      if (KVXResult_24_8 refusal = admit(); refusal.failed()) return refusal;
    }
    if constexpr (std::is_void_v<decltype(body())>) {
      body();
      return {};
    } else {
      return body();
    }
  }

  /// The same for a call that changes the object, which gets a new revision if it succeeds.
  template <class Body>
  KVXResult_24_8 change(Body body) {
    KVXResult_24_8 result = call(body);
    if (!result.failed() && store_) touch();
    return result;
  }

  static KVXResult_24_8 badArgument(const char* expected);
  static std::uint32_t maskOf(PersistentFlag flag) { return 1U << (static_cast<std::uint32_t>(flag) % 32); }

  /// The node of a living object of this model, else null.
  Node* peer(const KVXIService& object) const;
  /// The node of one of this object's children, else null.
  Node* child(const KVXIService& object) const;

  /// A list keeps no count of its own.
  template <class List>
  static std::size_t lengthOf(const List& list) {
    std::size_t length = 0;
    for ([[maybe_unused]] Node& node : list) ++length;
    return length;
  }

  /// Handles to the nodes of `list` that pass `test`, in order. The sequence is sized once, for the whole list.
  template <class Interface, class List, class Test>
  static KVXSequence<KVXSmartPointer<Interface>> everyHandleOf(const List& list, Test test) {
    KVXSequence<KVXSmartPointer<Interface>> handles;
    handles.reserve(lengthOf(list));
    for (Node& node : list)
      if (test(node)) handles.push_back(handleOf<Interface>(&node));
    return handles;
  }

  /// The same for the listed nodes.
  template <class Interface, class List, class Test>
  static KVXSequence<KVXSmartPointer<Interface>> handlesOf(const List& list, Test test) {
    return everyHandleOf<Interface>(list, [&](Node& node) { return node.isListed() && test(node); });
  }

  template <class Interface, class List>
  static KVXSequence<KVXSmartPointer<Interface>> handlesOf(const List& list) {
    return handlesOf<Interface>(list, [](Node&) { return true; });
  }

  /// The children that have the interface `Kind`, as pointers to `Interface`.
  template <class Kind, class Interface = Kind>
  KVXSequence<KVXSmartPointer<Interface>> childrenOfKind() {
    return handlesOf<Interface>(objects_, [](Node& node) { return node.is<Kind>(); });
  }

  /// The first listed child of that kind.
  template <class Kind>
  KVXSmartPointer<Kind> firstChildOfKind() {
    for (Node& node : objects_)
      if (node.isListed() && node.is<Kind>()) return handleOf<Kind>(&node);
    return {};
  }

  void enter(Store& store);
  void touch() { revision_ = ++store_->revision; }
  void rename(const UnicodeString& name);
  KVXResult_24_8 reparent(const PersistentObject& parent, bool asModification);
  KVXResult_24_8 destroyChild(const KVXIService& object);
  /// One referrer that was told, or was being told, that an object goes away or comes back.
  struct Notice {
    PersistentObject referrer;
    PersistentObject object;
    std::uint64_t kind;
  };

  KVXResult_24_8 notify(bool restored) { return notify(restored, nullptr); }
  /// Adds to `notices` each referrer before it is told.
  KVXResult_24_8 notify(bool restored, std::vector<Notice>* notices);
  void setOwnFlag(PersistentFlag flag, bool value) {
    flags_ = value ? flags_ | maskOf(flag) : flags_ & ~maskOf(flag);
    if (flag == PersistentFlag::InTrashBin) ++store_->trashBinChanges;
  }
  /// Puts the object in the trash bin or takes it out. The referrers of each object whose state changes are told, of
  /// those that go before the flag is set and of those that come back after it is cleared; if one of them fails, the
  /// flag and what the referrers were told are as they were, and the call can be made again.
  KVXResult_24_8 setInTrashBin(bool value);
  /// This object and those below it that were not put in the trash bin themselves, each before those below it.
  std::vector<PersistentObject> sharingTrashBin();
  /// Tells the referrers of each that it goes away or comes back, passing over those that a referrer has deleted or
  /// put in the trash bin meanwhile. If one fails, every referrer told, the one that failed too, is told the reverse,
  /// last first, before the failure is returned.
  static KVXResult_24_8 tellEach(const std::vector<PersistentObject>& objects, bool restored);
  KVXResult_24_8 createChild(const ObjectSpec& spec, bool extendedCore, PersistentObject& created);
  IDynamicPersistentObjectSequence selectChildren(const DPOFilter& filter);
  IPersistentObjectSequence livingReferrers() const;
  ScopedLock lockModel();
  static AttributeDescriptor descriptorOf(const UnicodeString& name);

  /// Deletes a node that has no children and no instances. The node may be freed on return.
  void erase();
  /// Deletes every node of the model.
  void eraseAll();
  /// Lets go of whatever a deleted node still holds.
  virtual void dropContents() {}
  /// The first of the instances that place this object, which go when it goes.
  virtual Node* firstUser() const { return nullptr; }
  /// Whether the object has these attribute values.
  virtual bool hasValues(const KVXUStringSequence& /*names*/, const KVXSequence<KVXAny_24_8>& /*values*/) {
    return false;
  }

  struct Referrer {
    PersistentObject object;
    std::uint64_t kind;
    std::uint64_t count;
  };

  /// What few nodes have, and so takes room only once one of them is given.
  struct Rare {
    std::vector<Referrer> referrers;
    /// What a caller may attach to an instance.
    std::int32_t value = 0;
    std::string text;
  };

  Rare& rare();
  /// Null for an object that nothing refers to.
  std::vector<Referrer>* referrers() const { return rare_ ? &rare_->referrers : nullptr; }

  // What most calls read comes first, so that they reach as few cache lines as they can.
  ReferenceCount count_;
  std::uint32_t flags_ = 0;
  /// Null once the object is deleted.
  Store* store_ = nullptr;
  const Kind* kind_;
  Text name_;
  Node* parent_ = nullptr;
  CountedPointer<KVXIServiceInterface> proxy_;
  std::uint64_t key_ = 0;
  std::uint64_t revision_ = 0;
  Links<Node> siblings_;
  /// The children. Instances are kept apart, so that many of them do not slow the search for the others.
  IntrusiveList<Node, &Node::siblings_> instances_;
  IntrusiveList<Node, &Node::siblings_> objects_;
  std::unique_ptr<Rare> rare_;

 private:
  std::int32_t getReferenceCount() final { return count_.get(); }
  bool addReferenceIfAlive() final { return count_.addIfAlive(); }
  std::int32_t compareReferenceCount(std::int32_t count) final { return count_.compare(count); }
  void dispose() final { delete this; }
  KVXResult_24_8 admit();
  void countName(std::int32_t change);
  Node* nextDependent() const;
  /// Tells the host that the object goes, if it has a wrapper.
  void tellErased();
  void finish();
};

/// The node of an instance, or of what instances place (a part, an assembly, an interaction): only these link an
/// instance to its master and a master to its instances, so the other objects, a coordinate system for one, take no
/// room for the links.
class PlacingNode : public Node {
 public:
  using Node::Node;

  /// Makes `master`, which is an instance or what instances place, this instance's direct master.
  void setMaster(Node& master);

 protected:
  friend class Node;

  Node* firstUser() const final { return users_.first(); }
  /// Takes an instance out of its master's list.
  void leaveMaster();

  Node* master_ = nullptr;
  Links<PlacingNode> fellowUsers_;
  /// The instances whose direct master this is.
  IntrusiveList<PlacingNode, &PlacingNode::fellowUsers_> users_;
};

/// Only an instance has a master.
inline Node* Node::master() const { return isInstance() ? static_cast<const PlacingNode*>(this)->master_ : nullptr; }

inline bool Node::isDisplayInstance() const {
  const Node* direct = master();
  return direct && direct->isInstance();
}

}  // namespace KVX::PersistenceFW::Memory
