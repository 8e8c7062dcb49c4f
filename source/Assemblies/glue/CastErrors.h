#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "KVXException.h"
#include "KVXInterface.h"

namespace KVX {

/// A failed cast has this code plus the answer of `getInterface`.
inline constexpr std::uint32_t kCastFailureBase = 2010000000;
inline constexpr std::int32_t kEmptyPointerCode = 2000000001;

inline std::string castFailureReason(std::int32_t answer) {
  constexpr std::array kReasons{
      " failed. Object does not implement the desired interface.",
      " failed. The typecode for the interface could not be loaded",
      " failed. Cannot allocate a version 1 proxy.",
      " failed. Cannot allocate a version 2 proxy.",
  };
  constexpr std::array kBridges{"CORBA", "C++", "Java", ".NET", "Python"};

  if (const auto reason = static_cast<std::size_t>(answer) - 1; reason < kReasons.size()) return kReasons[reason];
  if (const auto bridge = static_cast<std::size_t>(answer / 10000) - 1; bridge < kBridges.size())
    return std::string(" failed. Internal ") + kBridges[bridge] + " bridge error=" + std::to_string(answer);
  return " failed (error=" + std::to_string(answer) + ")";
}

[[noreturn]] inline void throwCastFailure(std::string_view interfaceName, std::int32_t answer) {
  raiseSystemException(
      static_cast<std::int32_t>(kCastFailureBase + static_cast<std::uint32_t>(answer)),
      "Cast from interface KVX.KVXIService to " + std::string(interfaceName) + castFailureReason(answer));
}

[[noreturn]] inline void throwEmptyPointer(const std::string& interfaceName) {
  raiseSystemException(kEmptyPointerCode, "An empty pointer was used where a " + interfaceName + " is needed.");
}

}  // namespace KVX
