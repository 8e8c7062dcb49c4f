// Binds the operations that persistent objects have in common to their node, for any interface that extends them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Node.h"

namespace KVX::PersistenceFW::Memory {

template <class Interface>
class Stored : public Interface, public Node {
 public:
  using Node::Node;

  IPersistentObjectInterface& face() final { return *this; }

  void addReference() override { count_.add(); }
  void releaseReference(void** finished) override { count_.release(this, finished); }
  std::string getImplementationName() override { return "KVX.PersistenceFW.Memory:Object"; }
  std::int64_t getInstanceID() override { return instanceIdOf(this); }

  std::int32_t getInterface(const KVXUUID& id, void** out) override {
    if (offerInterface<Interface>(this, id == KVXIServiceInterface::kId ? Interface::kId : id, out))
      return kInterfaceFound;
    if (id != kNodeId) return kNoSuchInterface;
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
    return call([&] { name = name_.isEmpty() && isDisplayInstance() ? master_->ownName() : name_; });
  }
  KVXResult_24_8 setName(const UnicodeString& name) final {
    return change([&] { rename(name); });
  }
  KVXResult_24_8 getGUID(GUIDDATA& guid) final {
    return call([&] { guid = {store_->guidPrefix, key_}; });
  }
  KVXResult_24_8 getKey(std::uint64_t& key) final {
    return call([&] { key = key_; });
  }
  KVXResult_24_8 isSameObject(const PersistentObject& other, bool& same) final {
    return call([&] { same = other.get() == &face(); });
  }

  KVXResult_24_8 getModel(PersistentModel& model) final {
    return call([&] { model = handleOf<IModelInterface>(store_->model); });
  }
  KVXResult_24_8 getParent(PersistentObject& parent) final {
    return call([&] { parent = handleOf(parent_); });
  }
  KVXResult_24_8 setParent(const PersistentObject& parent, bool asModification) final {
    return call([&] { return reparent(parent, asModification); });
  }
  KVXResult_24_8 getChildren(IPersistentObjectSequence& children) final {
    return call([&] {
      children = handlesOf<IPersistentObjectInterface>(instances_);
      children.append(handlesOf<IPersistentObjectInterface>(objects_));
    });
  }
  KVXResult_24_8 getEveryChild(IPersistentObjectSequence& children) final {
    return call([&] {
      const auto every = [](Node&) { return true; };
      children = everyHandleOf<IPersistentObjectInterface>(instances_, every);
      children.append(everyHandleOf<IPersistentObjectInterface>(objects_, every));
    });
  }
  KVXResult_24_8 removeChild(const PersistentObject& object) final {
    return call([&] {
      Node* node = child(object);
      if (!node) return badArgument("a child of this object");
      node->moveUnder(nullptr);
      return KVXResult_24_8();
    });
  }
  KVXResult_24_8 destroy() final {
    return call([&] { return destroyTree(); });
  }

  KVXResult_24_8 getScopedLock(LockMode /*mode*/, ScopedLock& lock) final {
    return call([&] { lock = lockModel(); });
  }
  KVXResult_24_8 setFlag(PersistentFlag flag, bool value) final {
    if (flag == PersistentFlag::InTrashBin) return call([&] { return setInTrashBin(value); });
    if (flag == PersistentFlag::PutInTrashBin) return {kBadArgument, "The flag can only be read."};
    return change([&] { setOwnFlag(flag, value); });
  }
  KVXResult_24_8 getFlag(PersistentFlag flag, bool& value) final {
    return call([&] {
      value = flag == PersistentFlag::InTrashBin      ? isInTrashBin()
              : flag == PersistentFlag::PutInTrashBin ? hasFlag(PersistentFlag::InTrashBin)
                                                      : hasFlag(flag);
    });
  }
  KVXResult_24_8 ensureLoaded() final {
    return call([] {});
  }
  KVXResult_24_8 markModified() final {
    return change([] {});
  }
  KVXResult_24_8 getRevision(std::uint64_t& revision) final {
    return call([&] { revision = revision_; });
  }

  KVXResult_24_8 addReferrer(const PersistentObject& referrer, std::uint64_t kind) final {
    return call([&] {
      Node* node = of(referrer);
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
  KVXResult_24_8 forgetReferrer(const PersistentObject& referrer, std::uint64_t kind) final {
    return call([&] {
      if (std::vector<Referrer>* referrers = this->referrers())
        std::erase_if(*referrers, [&](const Referrer& each) { return each.object == referrer && each.kind == kind; });
    });
  }
  KVXResult_24_8 clearReferrers() final {
    return call([&] {
      if (rare_) rare_->referrers = {};
    });
  }
  KVXResult_24_8 getReferrers(IPersistentObjectSequence& referrers) final {
    return call([&] { referrers = livingReferrers(); });
  }
  KVXResult_24_8 notifyReferrers(bool restored) final {
    return call([&] { return notify(restored); });
  }

  KVXResult_24_8 getAttributeDescriptor(const UnicodeString& name, AttributeDescriptor& descriptor) final {
    return call([&] { descriptor = descriptorOf(name); });
  }

  KVXIServiceInterface* getProxy() final { return proxy_.get(); }
  void setProxy(const KVXIService& proxy) final {
    if (isAlive()) proxy_.reset(proxy.get());
  }
};

template <class Interface>
class Container : public Stored<Interface> {
 public:
  using Stored<Interface>::Stored;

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

template <class Interface>
class Master : public Container<Interface> {
 public:
  using Container<Interface>::Container;

  KVXResult_24_8 getPlacements(IInstanceSequence& instances) final {
    return this->call([&] { instances = Node::handlesOf<IInstanceInterface>(this->users_); });
  }
};

}  // namespace KVX::PersistenceFW::Memory
