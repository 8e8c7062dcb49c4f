/*
 * Keeps each attribute's value and references in one slot, found by the address of its descriptor,
 * so two descriptors are two attributes even if their names agree. Targets enter a slot through
 * hold(), which counts a holder and, given a registration, a referrer on the target's node.
 * letGo() and unregister() take back those two counts separately, because references may leave a
 * slot while their registrations stay.
 */
#include "Attributes.h"

#include <algorithm>
#include <utility>
#include <variant>

namespace KVX::PersistenceFW::Memory {
namespace {

/// The referrers of an object of another model would not be told when that model is closed.
bool canBeHeld(const Node& owner, const PersistentObject& target) {
  // An empty target passes too: it keeps its position in the sequence but is counted nowhere.
  const Node* node = Node::of(target);
  return !target || (node && &node->store() == &owner.store());
}

KVXResult_24_8 unfitTarget() {
  return {kBadArgument, "An attribute can refer only to a living object of its own model."};
}

// Extends the stored array, or starts one where nothing was stored. Empty plus {1, 2} gives {1,
// 2}, and {3} of the same number type then gives {1, 2, 3}. A stored value of another type stays
// as it is and yields false.
template <class Number>
bool append(KVXAny_24_8& stored, const std::vector<Number>& added) {
  if (std::holds_alternative<std::monostate>(stored)) stored = std::vector<Number>();
  auto* numbers = std::get_if<std::vector<Number>>(&stored);
  if (numbers) numbers->insert(numbers->end(), added.begin(), added.end());
  return numbers != nullptr;
}

bool append(KVXAny_24_8& /*stored*/, const auto& /*notAnArray*/) { return false; }

}  // namespace

KVXUStringSequence Attributes::names() const {
  KVXUStringSequence names = transformed(slots_, [](const auto& slot) { return slot.first->getName(); });
  // The map has no order of its own, so the names are sorted to come out the same way each time.
  std::ranges::sort(names.writableSpan());
  return names;
}

KVXAny_24_8 Attributes::value(const AttributeDescriptor& attribute) const {
  const auto slot = slots_.find(attribute.get());
  return slot == slots_.end() ? KVXAny_24_8() : slot->second.value;
}

KVXResult_24_8 Attributes::appendValues(const AttributeDescriptor& attribute, const KVXAny_24_8& values) {
  KVXAny_24_8& stored = slots_[attribute.get()].value;
  if (std::visit([&](const auto& added) { return append(stored, added); }, values)) return {};
  return {kBadArgument, "The attribute " + toUtf8(attribute->getName()) + " is not an array of that type."};
}

IPersistentObjectSequence Attributes::references(const AttributeDescriptor& attribute) const {
  const auto slot = slots_.find(attribute.get());
  if (slot == slots_.end()) return {};
  return transformed(slot->second.targets, [](const PersistentObject& each) { return Node::handleOf(Node::of(each)); });
}

KVXResult_24_8 Attributes::setReferences(const AttributeDescriptor& attribute, const IPersistentObjectSequence& targets,
                                         Registration registration) {
  // All targets are checked before the slot is touched, so one unfit target leaves the old
  // references in place.
  if (!std::ranges::all_of(targets, [&](const PersistentObject& each) { return canBeHeld(owner_, each); }))
    return unfitTarget();
  Slot& slot = slots_[attribute.get()];
  // Without a registration the earlier ones stay, and their targets go on counting the owner as a
  // referrer.
  if (registration) unregister(slot);
  // The new ones are held first: a blob that stays must not lose its last holder on the way.
  const std::vector<PersistentObject> previous = std::exchange(slot.targets, {});
  for (const PersistentObject& target : targets) hold(slot, target, registration);
  std::ranges::for_each(previous, letGo);
  return {};
}

KVXResult_24_8 Attributes::appendReference(const AttributeDescriptor& attribute, const PersistentObject& target,
                                           Registration registration, std::uint64_t& index) {
  if (!canBeHeld(owner_, target)) return unfitTarget();
  Slot& slot = slots_[attribute.get()];
  // The position that the target is about to take: 2 if the slot already holds two.
  index = slot.targets.size();
  hold(slot, target, registration);
  return {};
}

// A slot may list the target several times, and each erased entry gives back one holder.
// Registrations are left alone.
void Attributes::dropReferencesTo(const PersistentObject& target) {
  for (auto& [descriptor, slot] : slots_)
    for (std::size_t held = std::erase(slot.targets, target); held > 0; --held) letGo(target);
}

void Attributes::clear() {
  // The table is emptied first, since letting go of a target may erase it and run further code
  // during this loop.
  for (auto& [descriptor, slot] : std::exchange(slots_, {})) {
    unregister(slot);
    std::ranges::for_each(slot.targets, letGo);
  }
}

void Attributes::hold(Slot& slot, const PersistentObject& target, Registration registration) {
  slot.targets.push_back(target);
  Node* node = Node::of(target);
  if (!node) return;
  node->countHolders(1);
  if (!registration) return;
  slot.registered.push_back({target, *registration});
  node->countReferrer(owner_, *registration);
}

void Attributes::letGo(const PersistentObject& target) {
  if (Node* node = Node::of(target)) node->countHolders(-1);
}

void Attributes::unregister(Slot& slot) {
  // Each registration is uncounted once, so a target registered twice is uncounted twice.
  for (const Registered& each : std::exchange(slot.registered, {}))
    if (Node* node = Node::of(each.target)) node->uncountReferrer(owner_, each.number);
}

}  // namespace KVX::PersistenceFW::Memory
