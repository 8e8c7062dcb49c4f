#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "DMOObject.h"

namespace KVX::DMO {

struct DMOObject::Extras {
  std::vector<GUIDDATA> upstream;
  std::vector<GUIDDATA> downstream;
  std::uint64_t lastUpdateRevision = 0;
  DMOObjectUpdateMode updateMode = DMOObjectUpdateMode::Immediate;
  /// Reference numbers, each with the object on whose behalf it is not restored.
  std::set<std::pair<std::uint64_t, GUIDDATA>> notRestored;

  std::optional<std::int64_t> debugLevel;
  std::int64_t timestamp = 0;
  UnicodeString description;
  std::map<UnicodeString, KVXAny_24_8> tags;
  std::map<std::string, KVXAny_24_8> extensionData;

  /// Colour and transparency are read from the first, visibility and render style from the second.
  DisplayAttributes allViews;
  std::map<std::uint8_t, DisplayAttributes> byView;

  IDMOChangeEntrySequence changes;
};

}  // namespace KVX::DMO
