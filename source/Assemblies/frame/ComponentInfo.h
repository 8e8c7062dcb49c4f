#pragma once

#include <string>

namespace KVX::DMO {

inline constexpr const char* kServiceName = "KVX.DMO.Telvor";
inline constexpr const char* kMajorVersion = "10";
inline constexpr const char* kMinorVersion = "0";

/// The value of a key, which must match exactly; empty for any other.
std::string getComponentInfo(const std::string& key);

}  // namespace KVX::DMO
