// Binds the operations that persistent objects have in common to their node, for any interface that extends them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Node.h"

namespace KVX::PersistenceFW::Memory {

/// `Base` is `Node`, or `PlacingNode` for what an instance places and for instances.
template <class Interface, class Base = Node>
class Stored : public Interface, public Base {
 public:
  using Base::Base;
  using Base::className;
  using Base::countReferrer;
  using Base::destroyTree;
  using Base::handleOf;
  using Base::hasFlag;
  using Base::isAlive;
  using Base::isDisplayInstance;
  using Base::isInTrashBin;
  using Base::master;
  using Base::of;
  using Base::uncountReferrer;

  // The way from a bare node back to its interface, on which `is` and `handleOf` rely.
  IPersistentObjectInterface& face() final { return *this; }

  void addReference() override { count_.add(); }
  void releaseReference(void** finished) override { count_.release(this, finished); }
  std::string getImplementationName() override { return "KVX.PersistenceFW.Memory:Object"; }
  std::int64_t getInstanceID() override { return instanceIdOf(this); }

  std::int32_t getInterface(const KVXUUID& id, void** out) override {
    // A request for the basic service interface is answered as one for `Interface`.
    if (offerInterface<Interface>(this, id == KVXIServiceInterface::kId ? Interface::kId : id, out))
      return kInterfaceFound;
    // This ID leads from an interface pointer to the node. The cast matters: `Node` is a second
    // base, so its address can differ from that of the interface, and the receiver reads the
    // pointer as a `Node*`. No reference is added for it here.
    if (id != Node::kNodeId) return kNoSuchInterface;
    *out = static_cast<Node*>(this);
    return kInterfaceFound;
  }

  KVXResult_24_8 getTypeName(UnicodeString& typeName) final {
    return call([&] { typeName = this->typeName(); });
  }
  KVXResult_24_8 getClassName(UnicodeString& name) final {
    return call([&] { name = className(); });
  }
  KVXResult_24_8 getName(UnicodeString& name) final {
    // An unnamed instance whose master is itself an instance shows that master's own name. Any
    // other unnamed object, an instance placed directly from a part for one, gives an empty name.
    return call([&] { name = name_.isEmpty() && isDisplayInstance() ? master()->ownName() : name_; });
  }
  KVXResult_24_8 setName(const UnicodeString& name) final {
    return change([&] { this->rename(name); });
  }
  KVXResult_24_8 getGUID(GUIDDATA& guid) final {
    return call([&] { guid = {store_->guidPrefix, key_}; });
  }
  KVXResult_24_8 getKey(std::uint64_t& key) final {
    return call([&] { key = key_; });
  }
  KVXResult_24_8 isSameObject(const PersistentObject& other, bool& same) final {
    // Compares identity, not contents; a null `other` is simply not the same.
    return call([&] { same = other.get() == &face(); });
  }

  KVXResult_24_8 getModel(PersistentModel& model) final {
    return call([&] { model = Node::handleOf<IModelInterface>(store_->model); });
  }
  KVXResult_24_8 getParent(PersistentObject& parent) final {
    return call([&] { parent = handleOf(parent_); });
  }
  KVXResult_24_8 setParent(const PersistentObject& parent, bool asModification) final {
    // No revision is given at this level, as it would be with `change`; `asModification` is handed
    // on to `reparent`.
    return call([&] { return reparent(parent, asModification); });
  }
  KVXResult_24_8 getChildren(IPersistentObjectSequence& children) final {
    return call([&] {
      // Instances come first, whatever the order in which children were added, since the two lists
      // are kept apart. An instance in the trash bin is included, while another object put there
      // itself is not.
      children = Node::handlesOf<IPersistentObjectInterface>(instances_);
      children.append(Node::handlesOf<IPersistentObjectInterface>(objects_));
    });
  }
  // Like `getChildren`, in the same order, but with the objects that were put in the trash bin as
  // well.
  KVXResult_24_8 getEveryChild(IPersistentObjectSequence& children) final {
    return call([&] {
      const auto every = [](Node&) { return true; };
      children = Node::everyHandleOf<IPersistentObjectInterface>(instances_, every);
      children.append(Node::everyHandleOf<IPersistentObjectInterface>(objects_, every));
    });
  }
  KVXResult_24_8 removeChild(const PersistentObject& object) final {
    return call([&] {
      Node* node = child(object);
      if (!node) return badArgument("a child of this object");
      // Only takes the child out of the tree. It stays alive, held by the model, and can be given
      // a parent again.
      node->moveUnder(nullptr);
      return KVXResult_24_8();
    });
  }
  KVXResult_24_8 destroy() final {
    return call([&] { return destroyTree(); });
  }

  KVXResult_24_8 getScopedLock(LockMode /*mode*/, ScopedLock& lock) final {
    // The mode makes no difference to the lock that is returned.
    return call([&] { lock = lockModel(); });
  }
  KVXResult_24_8 setFlag(PersistentFlag flag, bool value) final {
    // This flag concerns referrers too, who must be told in step with it and may make the call
    // fail, so it cannot be set like the plain flags below.
    if (flag == PersistentFlag::InTrashBin) return call([&] { return setInTrashBin(value); });
    // `PutInTrashBin` has no bit that is set through it; `getFlag` works it out from the object's
    // own `InTrashBin` flag.
    if (flag == PersistentFlag::PutInTrashBin) return {kBadArgument, "The flag can only be read."};
    return change([&] { setOwnFlag(flag, value); });
  }
  KVXResult_24_8 getFlag(PersistentFlag flag, bool& value) final {
    return call([&] {
      // An object below one in the trash bin reads true for `InTrashBin` but false for
      // `PutInTrashBin`; the one that was put there reads true for both.
      value = flag == PersistentFlag::InTrashBin      ? isInTrashBin()
              : flag == PersistentFlag::PutInTrashBin ? hasFlag(PersistentFlag::InTrashBin)
                                                      : hasFlag(flag);
    });
  }
  KVXResult_24_8 ensureLoaded() final {
    // There is nothing to load, so the empty body only reports whether the object can still be
    // called.
    return call([] {});
  }
  KVXResult_24_8 markModified() final {
    // The body is empty because `change` itself gives the new revision.
    return change([] {});
  }
  KVXResult_24_8 getRevision(std::uint64_t& revision) final {
    // Revisions are drawn from one counter for the whole model, so of two objects the one with the
    // higher number was changed later.
    return call([&] { revision = revision_; });
  }

  KVXResult_24_8 addReferrer(const PersistentObject& referrer, std::uint64_t kind) final {
    return call([&] {
      Node* node = of(referrer);
      // A null or deleted referrer has no living node and is refused, while `removeReferrer`
      // passes over it and succeeds.
      if (!node) return badArgument("a referrer");
      countReferrer(*node, kind);
      return KVXResult_24_8();
    });
  }
  KVXResult_24_8 removeReferrer(const PersistentObject& referrer) final {
    return call([&] {
      if (Node* node = of(referrer)) uncountReferrer(*node, std::nullopt);
    });
  }
  // Drops the whole record of that referrer and kind, whatever its count. It compares handles and
  // needs no living node, so it also works for a referrer that is already deleted.
  KVXResult_24_8 forgetReferrer(const PersistentObject& referrer, std::uint64_t kind) final {
    return call([&] {
      if (std::vector<Referrer>* referrers = this->referrers())
        std::erase_if(*referrers, [&](const Referrer& each) { return each.object == referrer && each.kind == kind; });
    });
  }
  KVXResult_24_8 clearReferrers() final {
    return call([&] {
      // Only the referrers go; the value and text that a caller may have attached stay in `rare_`.
      // No referrer is told.
      if (rare_) rare_->referrers = {};
    });
  }
  KVXResult_24_8 getReferrers(IPersistentObjectSequence& referrers) final {
    return call([&] { referrers = livingReferrers(); });
  }
  KVXResult_24_8 notifyReferrers(bool restored) final {
    // Only tells the referrers; the object's trash-bin flag is not changed here.
    return call([&] { return notify(restored); });
  }

  KVXResult_24_8 getAttributeDescriptor(const UnicodeString& name, AttributeDescriptor& descriptor) final {
    // The descriptor is made from the name alone, and this object's attributes are not consulted.
    return call([&] { descriptor = descriptorOf(name); });
  }

  KVXIServiceInterface* getProxy() final { return proxy_.get(); }
  void setProxy(const KVXIService& proxy) final {
    // A deleted object takes no proxy, and the caller gets no word of it.
    if (isAlive()) proxy_.reset(proxy.get());
  }

 protected:
  // What the calls above use of the node, which a template names this way.
  using Base::badArgument;
  using Base::call;
  using Base::change;
  using Base::child;
  using Base::count_;
  using Base::descriptorOf;
  using Base::instances_;
  using Base::key_;
  using Base::livingReferrers;
  using Base::lockModel;
  using Base::name_;
  using Base::notify;
  using Base::objects_;
  using Base::parent_;
  using Base::proxy_;
  using Base::rare_;
  using Base::reparent;
  using Base::revision_;
  using Base::setInTrashBin;
  using Base::setOwnFlag;
  using Base::store_;
  using typename Base::Referrer;
};

// Adds the making, selecting and deleting of children for interfaces whose objects contain others.
// Both ways of creating meet in `createChild`; the flag passed decides whether the type name must
// be one of a fixed table or may be any text.
template <class Interface, class Base = Node>
class Container : public Stored<Interface, Base> {
 public:
  using Stored<Interface, Base>::Stored;

  KVXResult_24_8 createObject(const ObjectSpec& spec, PersistentObject& created) final {
    return this->call([&] { return this->createChild(spec, false, created); });
  }
  KVXResult_24_8 createExtendedCore(const ObjectSpec& spec, PersistentObject& created) final {
    return this->call([&] { return this->createChild(spec, true, created); });
  }
  KVXResult_24_8 getDynamicObjects(const DPOFilter& filter, IDynamicPersistentObjectSequence& objects) final {
    return this->call([&] { objects = this->selectChildren(filter); });
  }
  KVXResult_24_8 deleteDynamicObject(const DynamicPersistentObject& object) final {
    return this->call([&] { return this->destroyChild(object); });
  }
};

// A container that instances can place, hence the `PlacingNode` base, which keeps the list of
// those instances.
template <class Interface>
class Master : public Container<Interface, PlacingNode> {
 public:
  using Container<Interface, PlacingNode>::Container;

  KVXResult_24_8 getPlacements(IInstanceSequence& instances) final {
    // Gives only the instances whose direct master this is. Those in the trash bin are among them,
    // since instances are always listed.
    return this->call([&] { instances = Node::handlesOf<IInstanceInterface>(this->users_); });
  }
};

}  // namespace KVX::PersistenceFW::Memory
