// What an object simply stores, and the operations that the embedded host does not support.
#include <chrono>

#include "DMOObjectExtras.h"

namespace KVX::DMO {
namespace {

template <class Map>
typename Map::mapped_type valueOrDefault(const Map& map, const typename Map::key_type& key) {
  const auto found = map.find(key);
  return found == map.end() ? typename Map::mapped_type() : found->second;
}

[[noreturn]] void notSupported(const char* operation) {
  raiseUserException(std::string(operation) + " is not supported by the embedded host.");
}

}  // namespace

void DMOObject::setTag(const UnicodeString& name, const KVXAny_24_8& value) { writableExtras().tags[name] = value; }
KVXAny_24_8 DMOObject::getTag(const UnicodeString& name) { return valueOrDefault(extras().tags, name); }
void DMOObject::removeTag(const UnicodeString& name) { writableExtras().tags.erase(name); }

void DMOObject::getTags(KVXUStringSequence& names, KVXSequence<KVXAny_24_8>& values) {
  names = transformed(extras().tags, [](const auto& tag) { return tag.first; });
  values = transformed(extras().tags, [](const auto& tag) { return tag.second; });
}

void DMOObject::saveExtensionData(const std::string& key, const KVXAny_24_8& value) {
  writableExtras().extensionData[key] = value;
}
KVXAny_24_8 DMOObject::getExtensionData(const std::string& key) { return valueOrDefault(extras().extensionData, key); }
KVXTypeCode_24_8 DMOObject::getExtensionDataType(const std::string& key) {
  return typeCodeOfValue(getExtensionData(key));
}

void DMOObject::setDescription(const UnicodeString& description) { writableExtras().description = description; }
UnicodeString DMOObject::getDescription() { return extras().description; }

void DMOObject::setTimestamp() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  writableExtras().timestamp = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
}

std::int64_t DMOObject::getTimestamp() { return extras().timestamp; }
void DMOObject::copyTimestamp(const ObjectPtr& source) { writableExtras().timestamp = source->getTimestamp(); }

DisplayAttributes DMOObject::getDisplayAttributes(std::uint8_t view) {
  DisplayAttributes attributes = valueOrDefault(extras().byView, view);
  const DisplayAttributes& shared = extras().allViews;
  attributes.color = shared.color;
  attributes.colorSet = shared.colorSet;
  attributes.transparency = shared.transparency;
  attributes.transparencySet = shared.transparencySet;
  return attributes;
}

void DMOObject::setDisplayAttributes(const DisplayAttributes& attributes, std::uint8_t view) {
  writableExtras().allViews = writableExtras().byView[view] = attributes;
}

void DMOObject::setDisplayColor(std::uint32_t color) { writableExtras().allViews.color = color; }
void DMOObject::setDisplayTransparency(std::uint8_t transparency) {
  writableExtras().allViews.transparency = transparency;
}
void DMOObject::setColorSetFlag(bool set) { writableExtras().allViews.colorSet = set; }
void DMOObject::setTransparencySetFlag(bool set) { writableExtras().allViews.transparencySet = set; }

void DMOObject::setDisplayVisibility(std::uint8_t visibility, std::uint8_t view) {
  writableExtras().byView[view].visibility = visibility;
}
void DMOObject::setDisplayRenderStyle(std::uint8_t style, std::uint8_t view) {
  writableExtras().byView[view].renderStyle = style;
}
void DMOObject::setVisibilitySetFlag(bool set, std::uint8_t view) { writableExtras().byView[view].visibilitySet = set; }
void DMOObject::setRenderStyleSetFlag(bool set, std::uint8_t view) {
  writableExtras().byView[view].renderStyleSet = set;
}

std::uint8_t DMOObject::getDisplayVisibility(std::uint8_t view) { return getDisplayAttributes(view).visibility; }
bool DMOObject::getVisibilitySetFlag(std::uint8_t view) { return getDisplayAttributes(view).visibilitySet; }
std::uint8_t DMOObject::getDisplayRenderStyle(std::uint8_t view) { return getDisplayAttributes(view).renderStyle; }
bool DMOObject::getRenderStyleSetFlag(std::uint8_t view) { return getDisplayAttributes(view).renderStyleSet; }

KVXResult_24_8 DMOObject::repairReference(const std::string&) { notSupported(__func__); }
KVXResult_24_8 DMOObject::repairReferenceFixedArray(const std::string&, const KVXUInt64Sequence&) {
  notSupported(__func__);
}
KVXResult_24_8 DMOObject::repairReferenceVArray(const std::string&, const KVXSmartPointer<KVXIInt32SetInterface>&) {
  notSupported(__func__);
}
void DMOObject::preURRefresh() { notSupported(__func__); }
void DMOObject::postURRefresh() { notSupported(__func__); }
void DMOObject::checkICConsistency() { notSupported(__func__); }
ObjectPtr DMOObject::clone(const ObjectPtr&) { notSupported(__func__); }
ObjectPtr DMOObject::cloneInSameModel() { notSupported(__func__); }
void DMOObject::cleanupAfterImmutableCopyCreation(const ObjectPtr&) { notSupported(__func__); }
void DMOObject::cleanupBeforeOrphan(const PersistentContainer&, bool, IDMOObjectSequence&) { notSupported(__func__); }
void DMOObject::generate() { notSupported(__func__); }
void DMOObject::generateAsImmediate(bool) { notSupported(__func__); }
void DMOObject::generateAll() { notSupported(__func__); }
DMOObjectStateChanges DMOObject::getObjectStateChangesInGenerate() { notSupported(__func__); }
void DMOObject::objectOperationSetupCalls(bool) { notSupported(__func__); }
UnicodeString DMOObject::exportToDOT(const UnicodeString&) { notSupported(__func__); }
void DMOObject::printGraphWithNames() { notSupported(__func__); }
void DMOObject::setRemoteRun(bool) { notSupported(__func__); }

KVXResult_24_8 DMOObject::setRemoteKernelData(const UnicodeString&, const UnicodeString&, const ProjectSpecification&,
                                              const ModelSpecification&, const GUIDDATA&, std::int64_t,
                                              const KVXSequence<KVXAny_24_8>&) {
  notSupported(__func__);
}

}  // namespace KVX::DMO
