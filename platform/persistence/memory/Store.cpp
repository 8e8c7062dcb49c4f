#include "Store.h"

#include <atomic>
#include <random>
#include <string>
#include <utility>

namespace KVX::PersistenceFW::Memory {
namespace {

std::uint64_t randomWord() {
  std::random_device source;
  return std::uniform_int_distribution<std::uint64_t>(1)(source);
}

std::uint64_t nextFirstKey() {
  constexpr int kBitsForObjects = 36;
  static std::atomic<std::uint64_t> models = 0;
  return ++models << kBitsForObjects;
}

}  // namespace

Store::Store(ReferenceObserver referenceObserver)
    : observer(std::move(referenceObserver)), guidPrefix(randomWord()), firstKey(nextFirstKey()) {}

const Kind& Store::kindOf(const UnicodeString& typeName, const UnicodeString* className) {
  return *kinds.insert({&typeName, className}).first;
}

std::uint64_t Store::enrol(Node& node) {
  objects.push_back(&node);
  return firstKey + objects.size() - 1;
}

Node* Store::find(const GUIDDATA& guid) {
  return guid.first == guidPrefix && guid.second - firstKey < objects.size() ? slotOf(guid.second) : nullptr;
}

KVXResult_24_8 Store::openDirectory() {
  if (!directory.empty()) return {};
  std::error_code error;
  const auto path = std::filesystem::temp_directory_path(error) / ("telvor-model-" + std::to_string(randomWord()));
  if (error || !std::filesystem::create_directory(path, error))
    return {kFileError, "Cannot create the model's directory: " + error.message()};
  std::filesystem::permissions(path, std::filesystem::perms::owner_all, error);
  directory = path;
  return {};
}

}  // namespace KVX::PersistenceFW::Memory
