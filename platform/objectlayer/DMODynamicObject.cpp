#include "DMODynamicObject.h"

#include <algorithm>
#include <functional>
#include <iostream>
#include <variant>

#include "ObjectLayerCalls.h"

namespace KVX::DMO {

using platform::check;
using platform::read;
using Dynamic = IDynamicPersistentObjectInterface;

namespace {

template <class Value>
Value valueOf(Dynamic& object, const AttributeDescriptor& attribute) {
  KVXAny_24_8 stored = read(object, &Dynamic::getValue, attribute);
  if (std::holds_alternative<std::monostate>(stored)) return {};
  if (!std::holds_alternative<Value>(stored))
    raiseUserException("The attribute " + toUtf8(attribute->getName()) + " holds a value of another type.");
  return std::get<Value>(std::move(stored));
}

template <class Number>
DynamicArray::ArrayPtr1<Number> arrayOf(Dynamic& object, const AttributeDescriptor& attribute) {
  return DynamicArray::ArrayPtr1<Number>(valueOf<std::vector<Number>>(object, attribute));
}

template <class Number>
KVXAny_24_8 copyOf(const DynamicArray::ArrayPtr1<Number>& values) {
  return std::vector<Number>(values.begin(), values.end());
}

template <class Number>
KVXAny_24_8 justOne(Number value) {
  return std::vector<Number>(1, value);
}

Registration registration(bool track, std::uint64_t number) { return track ? Registration(number) : std::nullopt; }

template <class>
constexpr bool kIsArray = false;
template <class Number>
constexpr bool kIsArray<std::vector<Number>> = true;

const KVXAny_24_8& requireArray(const UnicodeString& attribute, const KVXAny_24_8& value) {
  const bool array = std::visit([]<class Value>(const Value&) { return kIsArray<Value>; }, value);
  if (!array && !std::holds_alternative<std::monostate>(value))
    raiseUserException("The value of the attribute " + toUtf8(attribute) + " is not an array.");
  return value;
}

/// Runs `store`, which writes the references to the new `blobs`. If it raises, the blobs are deleted again, and with
/// them their copies of the files, which nothing would hold.
void storeNewBlobs(const IPersistentObjectSequence& blobs, const std::function<void()>& store) {
  try {
    store();
  } catch (const KVXException_24&) {
    for (const PersistentObject& blob : blobs) ignore(blob->destroy());
    throw;
  }
}

void print(std::monostate /*none*/) {}
void print(const UnicodeString& text) { std::cout << ' ' << toUtf8(text); }
void print(const FloatValue& value) { std::cout << ' ' << value.value << " [" << value.unit << ']'; }
void print(const auto& number) { std::cout << ' ' << number; }
template <class Number>
void print(const std::vector<Number>& numbers) {
  for (const Number number : numbers) print(number);
}

}  // namespace

DMODynamicObject::DMODynamicObject(KVXIServiceAccess* access, const ManagerPtr& manager,
                                   const DynamicPersistentObject& object, ConstructOption option, bool stampWhenCreated,
                                   bool isCore)
    : DMOObject(access, manager, object, option, stampWhenCreated, isCore) {}

DMOExtendedCoreObject::DMOExtendedCoreObject(KVXIServiceAccess* access, const ManagerPtr& manager,
                                             const DynamicPersistentObject& object, ConstructOption option,
                                             bool stampWhenCreated)
    : DMODynamicObject(access, manager, object, option, stampWhenCreated, true) {}

Dynamic& DMODynamicObject::stored() const { return static_cast<Dynamic&>(*getObject()); }

AttributeDescriptor DMODynamicObject::descriptorOf(const UnicodeString& attribute) const {
  return read(stored(), &Dynamic::getAttributeDescriptor, attribute);
}

PersistentContainer DMODynamicObject::getContainer() {
  return requiredCast<IContainerInterface>(read(stored(), &Dynamic::getParent));
}

void DMODynamicObject::setAttribute(const UnicodeString& attribute, const KVXAny_24_8& value) {
  check(stored().setValue(descriptorOf(attribute), value));
}

KVXAny_24_8 DMODynamicObject::getAttribute(const UnicodeString& attribute) {
  return read(stored(), &Dynamic::getValue, descriptorOf(attribute));
}

void DMODynamicObject::setVariableArrayAttribute(const UnicodeString& attribute, const KVXAny_24_8& values) {
  setAttribute(attribute, requireArray(attribute, values));
}

KVXAny_24_8 DMODynamicObject::getVariableArrayAttribute(const UnicodeString& attribute) {
  return requireArray(attribute, getAttribute(attribute));
}

void DMODynamicObject::printAttributes2(std::int32_t indent) {
  for (const UnicodeString& name : read(stored(), &Dynamic::getAttributeNames)) {
    std::cout << std::string(static_cast<std::size_t>(std::max(indent, 0)), ' ') << toUtf8(name) << " =";
    std::visit([](const auto& value) { print(value); }, getAttribute(name));
    for (const PersistentObject& target : read(stored(), &Dynamic::getReferences, descriptorOf(name)))
      if (target) print(read(target, &Dynamic::getName));
    std::cout << '\n';
  }
}

void DMODynamicObject::setAttributeSetFlag(std::uint8_t number) { check(stored().setAttributeFlag(number, true)); }
void DMODynamicObject::clearAttributeSetFlag(std::uint8_t number) { check(stored().setAttributeFlag(number, false)); }
bool DMODynamicObject::checkAttributeSetFlag(std::uint8_t number) {
  return read(stored(), &Dynamic::getAttributeFlag, number);
}

void DMODynamicObject::setUStringAttributeV2(Attribute attribute, const UnicodeString& value) {
  check(stored().setValue(attribute, value));
}
void DMODynamicObject::setInt32AttributeV2(Attribute attribute, std::int32_t value) {
  check(stored().setValue(attribute, value));
}
void DMODynamicObject::setUInt64AttributeV2(Attribute attribute, std::uint64_t value) {
  check(stored().setValue(attribute, value));
}
void DMODynamicObject::setBoolAttributeV2(Attribute attribute, bool value) {
  check(stored().setValue(attribute, value));
}
void DMODynamicObject::setFloatValueAttributeV2(Attribute attribute, FloatValue value) {
  check(stored().setValue(attribute, value));
}

UnicodeString DMODynamicObject::getUStringAttributeV2(Attribute attribute) {
  return valueOf<UnicodeString>(stored(), attribute);
}
std::int32_t DMODynamicObject::getInt32AttributeV2(Attribute attribute) {
  return valueOf<std::int32_t>(stored(), attribute);
}
std::uint64_t DMODynamicObject::getUInt64AttributeV2(Attribute attribute) {
  return valueOf<std::uint64_t>(stored(), attribute);
}
bool DMODynamicObject::getBoolAttributeV2(Attribute attribute) { return valueOf<bool>(stored(), attribute); }
FloatValue DMODynamicObject::getFloatValueAttributeV2(Attribute attribute) {
  return valueOf<FloatValue>(stored(), attribute);
}

void DMODynamicObject::setInt32DynamicArrayAttributeV2(Attribute attribute, const Int32Array& values) {
  check(stored().setValue(attribute, copyOf(values)));
}
void DMODynamicObject::setInt64DynamicArrayAttributeV2(Attribute attribute, const Int64Array& values) {
  check(stored().setValue(attribute, copyOf(values)));
}
void DMODynamicObject::setUInt64DynamicArrayAttributeV2(Attribute attribute, const UInt64Array& values) {
  check(stored().setValue(attribute, copyOf(values)));
}
void DMODynamicObject::setReal64DynamicArrayAttributeV2(Attribute attribute, const Real64Array& values) {
  check(stored().setValue(attribute, copyOf(values)));
}

Int32Array DMODynamicObject::getInt32DynamicArrayAttributeV2(Attribute attribute) {
  return arrayOf<std::int32_t>(stored(), attribute);
}
Int64Array DMODynamicObject::getInt64DynamicArrayAttributeV2(Attribute attribute) {
  return arrayOf<std::int64_t>(stored(), attribute);
}
UInt64Array DMODynamicObject::getUInt64DynamicArrayAttributeV2(Attribute attribute) {
  return arrayOf<std::uint64_t>(stored(), attribute);
}
Real64Array DMODynamicObject::getReal64DynamicArrayAttributeV2(Attribute attribute) {
  return arrayOf<double>(stored(), attribute);
}

void DMODynamicObject::addInt32DynamicArrayAttributeV2(Attribute attribute, std::int32_t value) {
  check(stored().appendValues(attribute, justOne(value)));
}
void DMODynamicObject::addInt64DynamicArrayAttributeV2(Attribute attribute, std::int64_t value) {
  check(stored().appendValues(attribute, justOne(value)));
}
void DMODynamicObject::addUInt64DynamicArrayAttributeV2(Attribute attribute, std::uint64_t value) {
  check(stored().appendValues(attribute, justOne(value)));
}
void DMODynamicObject::addReal64DynamicArrayAttributeV2(Attribute attribute, double value) {
  check(stored().appendValues(attribute, justOne(value)));
}

void DMODynamicObject::setGUIDAttributeValuesV2(Attribute attribute, const GUIDSequence& guids) {
  std::vector<std::uint64_t> words;
  words.reserve(2 * guids.size());
  for (const GUIDDATA& guid : guids) words.insert(words.end(), {guid.first, guid.second});
  check(stored().setValue(attribute, std::move(words)));
}

GUIDSequence DMODynamicObject::getGUIDAttributeValuesV2(Attribute attribute) {
  const auto words = valueOf<std::vector<std::uint64_t>>(stored(), attribute);
  if (words.size() % 2 != 0)
    raiseUserException("The attribute " + toUtf8(attribute->getName()) + " ends in half a GUID.");
  std::vector<GUIDDATA> guids(words.size() / 2);
  for (std::size_t i = 0; i < guids.size(); ++i) guids[i] = {words[2 * i], words[2 * i + 1]};
  return GUIDSequence(std::move(guids));
}

void DMODynamicObject::addGUIDAttributeValueV2(Attribute attribute, const GUIDDATA& guid) {
  check(stored().appendValues(attribute, std::vector{guid.first, guid.second}));
}

GUIDSequence DMODynamicObject::getWorkingSetGUIDAttributeValuesV2(Attribute attribute) {
  const ModelLinksPtr links = getModel()->getLinks(LinkKind::WorkingSet);
  return transformed(getGUIDAttributeValuesV2(attribute), [&](const GUIDDATA& guid) {
    const ObjectPtr linked = links->getLinkedObject(openObjectByGUID(guid));
    return linked && linked->isWorkingSetObject() ? linked->getGUID() : guid;
  });
}

void DMODynamicObject::setPFWInfAttributeV2(Attribute attribute, const PersistentObject& target, bool track,
                                            std::uint64_t number) {
  const auto targets = target ? IPersistentObjectSequence{target} : IPersistentObjectSequence();
  check(stored().setReferences(attribute, targets, registration(track, number)));
}

PersistentObject DMODynamicObject::getPFWInfAttributeV2(Attribute attribute) {
  const IPersistentObjectSequence targets = read(stored(), &Dynamic::getReferences, attribute);
  return targets.empty() ? nullptr : targets[0];
}

void DMODynamicObject::setDMOInfAttributeV2(Attribute attribute, const ObjectPtr& target, bool track,
                                            std::uint64_t number) {
  setPFWInfAttributeV2(attribute, target ? target->getCoreObject() : nullptr, track, number);
}

ObjectPtr DMODynamicObject::getDMOInfAttributeV2(Attribute attribute) {
  return wrapAnyObject(getPFWInfAttributeV2(attribute));
}

void DMODynamicObject::setPOInfDynamicArrayAttributeV2(Attribute attribute, const IPODynamicArray& targets, bool track,
                                                       std::uint64_t number) {
  check(stored().setReferences(attribute, transformed(targets, std::identity()), registration(track, number)));
}

IPODynamicArray DMODynamicObject::getPOInfDynamicArrayAttributeV2(Attribute attribute) {
  return IPODynamicArray(read(stored(), &Dynamic::getReferences, attribute));
}

std::uint64_t DMODynamicObject::addPOInfDynamicArrayAttributeV2(Attribute attribute, const PersistentObject& target,
                                                                bool track, std::uint64_t number) {
  return read(stored(), &Dynamic::appendReference, attribute, target, registration(track, number));
}

KVXUInt64Sequence DMODynamicObject::removePFWDynamicArrayReferenceV2(Attribute attribute,
                                                                     const PersistentObject& target, bool& nowEmpty,
                                                                     bool untrack) {
  KVXUInt64Sequence indices;
  IPersistentObjectSequence kept;
  for (const PersistentObject& each : read(stored(), &Dynamic::getReferences, attribute)) {
    if (each == target) {
      indices.push_back(indices.size() + kept.size());
    } else {
      kept.push_back(each);
    }
  }
  check(stored().setReferences(attribute, kept, std::nullopt));
  for (std::size_t i = 0; untrack && target && i < indices.size(); ++i) check(target->removeReferrer(getObject()));
  nowEmpty = kept.empty();
  return indices;
}

PersistentBlob DMODynamicObject::createBlob(const UnicodeString& file, const UnicodeString& blobName) const {
  return read(read(stored(), &Dynamic::getModel), &IModelInterface::createBlob, file, blobName);
}

void DMODynamicObject::setExternalBlobAttribute(const UnicodeString& attribute, const UnicodeString& file, bool track,
                                                std::uint64_t number) {
  setExternalBlobAttributeNamed(attribute, file, {}, track, number);
}

void DMODynamicObject::setExternalBlobAttributeNamed(const UnicodeString& attribute, const UnicodeString& file,
                                                     const UnicodeString& blobName, bool track, std::uint64_t number) {
  const AttributeDescriptor descriptor = descriptorOf(attribute);
  if (file.isEmpty()) return setPFWInfAttributeV2(descriptor, nullptr, track, number);
  const IPersistentObjectSequence copy{createBlob(file, blobName)};
  storeNewBlobs(copy, [&] { setPFWInfAttributeV2(descriptor, copy[0], track, number); });
}

void DMODynamicObject::setExternalBlobSequenceAttribute(const UnicodeString& attribute,
                                                        const KVXUStringSequence& files) {
  setExternalBlobSequenceAttributeNamed(attribute, files, KVXUStringSequence(std::vector<UnicodeString>(files.size())));
}

void DMODynamicObject::setExternalBlobSequenceAttributeNamed(const UnicodeString& attribute,
                                                             const KVXUStringSequence& files,
                                                             const KVXUStringSequence& blobNames) {
  if (files.size() != blobNames.size()) raiseUserException("There must be as many blob names as files.");
  IPersistentObjectSequence blobs;
  storeNewBlobs(blobs, [&] {
    for (std::size_t i = 0; i < files.size(); ++i) blobs.push_back(createBlob(files[i], blobNames[i]));
    check(stored().setReferences(descriptorOf(attribute), blobs, std::nullopt));
  });
}

void DMODynamicObject::addExternalBlobSequenceAttribute(const UnicodeString& attribute, const UnicodeString& file) {
  addExternalBlobSequenceAttributeNamed(attribute, file, {});
}

void DMODynamicObject::addExternalBlobSequenceAttributeNamed(const UnicodeString& attribute, const UnicodeString& file,
                                                             const UnicodeString& blobName) {
  const AttributeDescriptor descriptor = descriptorOf(attribute);
  const IPersistentObjectSequence copy{createBlob(file, blobName)};
  storeNewBlobs(copy, [&] { addPOInfDynamicArrayAttributeV2(descriptor, copy[0], false, 0); });
}

void DMODynamicObject::removeExternalBlobFile(const PersistentBlob& blob) { check(stored().dropReferencesTo(blob)); }

void DMODynamicObject::seq2UStringAttributes(const KVXUStringSequence& list, UnicodeString& text, Int32Array& offsets,
                                             Int32Array& lengths) {
  text.remove();
  offsets = lengths = {};
  if (list.empty()) return;
  offsets.resize(list.size(), false);
  lengths.resize(list.size(), false);
  for (std::size_t i = 0; i < list.size(); ++i) {
    offsets[i] = text.length();
    lengths[i] = list[i].length();
    text += list[i];
  }
}

KVXUStringSequence DMODynamicObject::UStringAttributes2Seq(const UnicodeString& text, const Int32Array& offsets,
                                                           const Int32Array& lengths) {
  if (offsets.size() != lengths.size())
    raiseUserException("A list of texts has " + std::to_string(offsets.size()) + " offsets but " +
                       std::to_string(lengths.size()) + " lengths.");
  KVXUStringSequence list;
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    if (offsets[i] < 0 || lengths[i] < 0 || lengths[i] > text.length() - offsets[i])
      raiseUserException("Element " + std::to_string(i) + " of a list of texts lies outside the stored text.");
    list.push_back(UnicodeString(text, offsets[i], lengths[i]));
  }
  return list;
}

}  // namespace KVX::DMO
