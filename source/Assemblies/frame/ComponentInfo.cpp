/*
 * Answers a query for one fact about the component from a fixed table of keys and texts.
 */
#include "frame/ComponentInfo.h"

#include <string_view>
#include <utility>

namespace KVX::DMO {

std::string getComponentInfo(const std::string& key) {
  // Hosts compare these texts, so they are fixed rather than taken from the build.
  static constexpr std::pair<std::string_view, std::string_view> kInformation[]{
      {"VersionNumbers", "10,0,24,8"},
      {"BuildDate", "04/16/2020"},
      {"BuildTime", "11:06:24"},
      {"KernelMajorVersion", "24"},
      {"KernelMinorVersion", "8"},
      {"Platform", "win32"},
      {"Name", kServiceName},
      {"MajorVersion", kMajorVersion},
      {"MinorVersion", kMinorVersion},
      {"BuildNumber", "0"},
      {"?",
       "BuildDate,BuildTime,KernelMajorVersion,KernelMinorVersion,Platform,Name,MajorVersion,MinorVersion,BuildNumber"},
  };
  // The comparison is case-sensitive: "Platform" gives "win32", while "platform" matches nothing.
  for (const auto& [known, value] : kInformation)
    if (known == key) return std::string(value);
  // No value in the table is empty, so an empty result means an unknown key.
  return {};
}

}  // namespace KVX::DMO
