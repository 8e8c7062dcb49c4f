/*
 * Places parts, assemblies and interactions in assemblies, and pairs the placed instances with
 * representations. An assembly or a display instance passes a spec to `InstanceNode::create`,
 * which checks it, adds the node, sets its master and then hands over the coordinate system. A
 * display instance has an instance proper as its master and takes its placement, ultimate master
 * and owning assembly from there. An assembly representation keeps its entries in one list with
 * two indexes, by instance and by representation, and whatever changes the entries must keep all
 * three in step.
 */
#include "AssemblyNodes.h"

#include <iterator>
#include <vector>

#include "IPart.h"

namespace KVX::PersistenceFW::Memory {

// A coordinate system that already belongs to an instance stays there, and `instance` gets a node
// of its own with the same name, kind, origin and matrix. Later changes to one leave the other
// alone.
void CoordSystemNode::giveTo(Node& instance) {
  if (!parent_ || !parent_->isInstance()) return moveUnder(&instance);
  auto& copy = instance.addChild<CoordSystemNode>(name_);
  copy.kind_ = kind_;
  copy.origin_ = origin_;
  copy.matrix_ = matrix_;
}

/// Most instances keep the default value and text, which then take no room.
InstanceNode::InstanceNode(const InstanceSpec& spec) : Container(kKindOf<PersistentType::kInstance>) {
  if (spec.value == 0 && spec.text.empty()) return;
  rare().value = spec.value;
  rare().text = spec.text;
}

KVXResult_24_8 InstanceNode::create(Node& parent, const InstanceSpec& spec, PersistentInstance& created) {
  // A null node fails this test too, so a missing master is refused, whereas a coordinate system
  // is tested only if the spec names one.
  const auto ofThisModel = [&](const Node* node) { return node && &node->store() == &parent.store(); };
  Node* master = of(spec.persistentObject);
  Node* coordSystem = of(spec.coordSystem);
  if (!ofThisModel(master)) return badArgument("a master of the same model");
  if (spec.coordSystem && !ofThisModel(coordSystem)) return badArgument("a coordinate system of the same model");

  const bool display = master->isInstance();
  if (display ? master->isDisplayInstance() : parent.isInstance() || !master->is<IMasterInterface>())
    return {kBadArgument, "An assembly places parts, assemblies and interactions; a display shows an instance proper."};

  // Nothing is added before every check has passed, so a refused spec leaves `parent` as it was.
  auto& instance = parent.addChild<InstanceNode>(spec.name, spec);
  instance.setMaster(*master);
  // A display instance reads the placement of its master, so a coordinate system in its spec is
  // checked above but not taken.
  if (coordSystem && !display) static_cast<CoordSystemNode*>(coordSystem)->giveTo(instance);
  created = PersistentInstance(&instance);
  return {};
}

/// Walks read it at every level, so it is told by its kind rather than asked for its interface.
PersistentCoordSystem InstanceNode::placement() {
  // Looks in the instance proper, so all of its display instances answer alike. An empty handle
  // means that no listed coordinate system was found.
  for (Node& node : proper().objects_)
    if (node.isListed() && node.isCoordSystem()) return PersistentCoordSystem(static_cast<CoordSystemNode*>(&node));
  return {};
}

KVXResult_24_8 InstanceNode::getDirectMaster(PersistentObject& master) {
  return call([&] { master = handleOf(master_); });
}

KVXResult_24_8 InstanceNode::getUltimateMaster(PersistentObject& master) {
  return call([&] { master = handleOf(proper().master_); });
}

// A display instance names the assembly that holds its instance proper, not the node under which
// it is displayed.
KVXResult_24_8 InstanceNode::getOwningAssembly(PersistentObject& assembly) {
  return call([&] { assembly = handleOf(proper().parent_); });
}

// The coordinate system handed out is the instance's own, not a copy. If the spec is used to
// create another instance proper, `giveTo` finds it taken and copies it.
KVXResult_24_8 InstanceNode::getSpec(InstanceSpec& spec) {
  return call([&] {
    spec.name = name_;
    spec.persistentObject = handleOf(master_);
    spec.coordSystem = placement();
    // The constructor leaves `rare_` unset when both values are at their defaults, so its absence
    // reads as 0 and empty text.
    spec.value = rare_ ? rare_->value : 0;
    spec.text = rare_ ? rare_->text : std::string();
  });
}

KVXResult_24_8 InstanceNode::getCoordSystem(PersistentCoordSystem& coordSystem) {
  return call([&] { coordSystem = placement(); });
}

// Called on a display instance, this moves the instance proper, and with it every display instance
// that shows it.
KVXResult_24_8 InstanceNode::setCoordSystem(const PersistentCoordSystem& coordSystem) {
  return change([&] {
    Node* given = peer(coordSystem);
    if (!given) return badArgument("a coordinate system of the same model");
    // Without this early return, `giveTo` would find that the coordinate system already has an
    // instance and replace it with a copy of itself.
    if (of(placement()) == given) return KVXResult_24_8();
    static_cast<CoordSystemNode*>(given)->giveTo(proper());
    // The instance lets go of every other one, those in the trash bin too, so that none of them can come back in the
    // place of the one given last.
    std::vector<Node*> others;
    // Collected first and moved afterwards, because `moveUnder` changes the list that this loop
    // walks.
    for (Node& child : proper().objects_)
      if (child.is<ICoordSystemInterface>()) others.push_back(&child);
    // The last one found is taken to be the one just given, so this relies on `giveTo` putting it
    // at the end of `objects_`. If A was there and B is given, the list is A, B; B is dropped from
    // it and A goes to the model.
    others.pop_back();
    for (Node* other : others) other->moveUnder(store_->model);
    return KVXResult_24_8();
  });
}

// As the parent is an instance here, `create` accepts only an instance proper as the master.
KVXResult_24_8 InstanceNode::createDisplayChild(const InstanceSpec& spec, PersistentInstance& created) {
  return call([&] {
    return isDisplayInstance() ? create(*this, spec, created)
                               : KVXResult_24_8(kBadArgument, "Only a display instance has display children.");
  });
}

KVXResult_24_8 InstanceNode::getDisplayChildren(IInstanceSequence& children) {
  return call([&] {
    children = handlesOf<IInstanceInterface>(instances_);
    // No children is answered with a code of its own, though `children` is still set, to an empty
    // sequence.
    return KVXResult_24_8(children.empty() ? kNoDisplayChildren : 0);
  });
}

// Whatever has an instance as its master is a display instance, so the users need no filter.
// Unlike `getDisplayChildren`, an empty list is a plain success.
KVXResult_24_8 InstanceNode::getDisplayInstances(IInstanceSequence& displayInstances) {
  return call([&] { displayInstances = handlesOf<IInstanceInterface>(users_); });
}

KVXResult_24_8 AssemblyNode::createInstance(const InstanceSpec& spec, PersistentInstance& created) {
  return call([&] { return InstanceNode::create(*this, spec, created); });
}

KVXResult_24_8 AssemblyNode::removeInstance(const PersistentInstance& instance) {
  return call([&] { return destroyChild(instance); });
}

KVXResult_24_8 AssemblyNode::getInstances(IInstanceSequence& instances) {
  return call([&] {
    // `create` can put display instances directly under an assembly too. They are left out here,
    // so an assembly with nothing else answers `kNoInstances`.
    instances = handlesOf<IInstanceInterface>(instances_, [](Node& node) { return !node.isDisplayInstance(); });
    return KVXResult_24_8(instances.empty() ? kNoInstances : 0);
  });
}

KVXResult_24_8 AssemblyNode::createRepresentation(const RepresentationKey& key, PersistentAssemblyRep& created) {
  return call([&] { created = PersistentAssemblyRep(&addChild<AssemblyRepNode>(key.name, key.typeId)); });
}

KVXResult_24_8 AssemblyNode::removeRepresentation(const PersistentAssemblyRep& representation) {
  return call([&] { return destroyChild(representation); });
}

KVXResult_24_8 AssemblyNode::getRepresentations(KVXSequence<PersistentAssemblyRep>& representations) {
  return call([&] { representations = childrenOfKind<IAssemblyRepInterface>(); });
}

KVXResult_24_8 AssemblyNode::findRepresentation(const RepresentationKey& key, PersistentAssemblyRep& found) {
  return call([&]() -> KVXResult_24_8 {
    for (Node& node : objects_) {
      // The interface test must come first, as the cast holds only for a node that passes it.
      // Creation does not refuse a second representation with the same key; the first match wins.
      if (!node.is<IAssemblyRepInterface>() || !static_cast<AssemblyRepNode&>(node).hasKey(key)) continue;
      found = handleOf<IAssemblyRepInterface>(&node);
      return {};
    }
    return {kNotFound, "The assembly has no representation named " + toUtf8(key.name) + "."};
  });
}

KVXResult_24_8 AssemblyNode::getMeshPart(PersistentMeshPart& meshPart) {
  return call([&] { meshPart = firstChildOfKind<IMeshPartInterface>(); });
}

KVXResult_24_8 AssemblyRepNode::addEntry(const PersistentInstance& instance,
                                         const PersistentRepresentation& representation) {
  return change([&] {
    if (!peer(instance)) return badArgument("an instance of the same model");
    if (!peer(representation)) return badArgument("a representation of the same model");
    // The same pair may be entered twice and then counts as two entries. The indexes link to the
    // element inside the list, so it is stored before it is appended to them.
    entries_.push_back({instance, representation});
    Entry& entry = entries_.back();
    entry.position = std::prev(entries_.end());
    byInstance_[instance.get()].append(entry);
    byRepresentation_[representation.get()].append(entry);
    return KVXResult_24_8();
  });
}

// Removes every entry of the instance; having none is no error. With entries (I1, R1), (I1, R2)
// and (I2, R1), removing I1 drops the key R2 and leaves R1 with I2 alone.
KVXResult_24_8 AssemblyRepNode::removeEntry(const PersistentInstance& instance) {
  return change([&] {
    const auto removed = byInstance_.extract(instance.get());
    if (!removed) return;
    while (Entry* entry = removed.mapped().first()) {
      removed.mapped().remove(*entry);
      const auto sharers = byRepresentation_.find(entry->representation.get());
      sharers->second.remove(*entry);
      // An index keeps no key with an empty list; `getRepresentation` counts on that when it reads
      // the first entry unchecked.
      if (sharers->second.empty()) byRepresentation_.erase(sharers);
      // Last, since this destroys the entry whose links and representation were used above.
      entries_.erase(entry->position);
    }
  });
}

KVXResult_24_8 AssemblyRepNode::removeAllEntries() {
  return change([&] { clearEntries(); });
}

// The two sequences run in parallel: the representation at an index belongs to the instance at the
// same index. An instance with two representations appears twice.
KVXResult_24_8 AssemblyRepNode::getEntries(IInstanceSequence& instances, IRepresentationSequence& representations) {
  return call([&] {
    instances = {};
    representations = {};
    if (entries_.empty()) return;
    // One pass, as the entries lie apart in memory.
    std::vector<PersistentInstance> entered;
    std::vector<PersistentRepresentation> representing;
    entered.reserve(entries_.size());
    representing.reserve(entries_.size());
    for (const Entry& entry : entries_) {
      entered.push_back(entry.instance);
      representing.push_back(entry.representation);
    }
    instances = IInstanceSequence(std::move(entered));
    representations = IRepresentationSequence(std::move(representing));
  });
}

KVXResult_24_8 AssemblyRepNode::getRepresentation(const PersistentInstance& instance, PersistentRepresentation& first) {
  return call([&] {
    const auto found = byInstance_.find(instance.get());
    first = found == byInstance_.end() ? nullptr : found->second.first()->representation;
  });
}

KVXResult_24_8 AssemblyRepNode::getRepresentationsOf(const PersistentInstance& instance, IRepresentationSequence& all) {
  return call([&] {
    all = {};
    if (const auto found = byInstance_.find(instance.get()); found != byInstance_.end())
      for (const Entry& entry : found->second) all.push_back(entry.representation);
  });
}

KVXResult_24_8 AssemblyRepNode::getInstancesOf(const PersistentRepresentation& representation, IInstanceSequence& all) {
  return call([&] {
    all = {};
    if (const auto found = byRepresentation_.find(representation.get()); found != byRepresentation_.end())
      for (const Entry& entry : found->second) all.push_back(entry.instance);
  });
}

void AssemblyRepNode::clearEntries() {
  // The indexes go first, because their lists run through entries that `entries_` owns.
  byInstance_.clear();
  byRepresentation_.clear();
  entries_.clear();
}

void AssemblyRepNode::dropContents() {
  Dynamic::dropContents();
  clearEntries();
}

}  // namespace KVX::PersistenceFW::Memory
