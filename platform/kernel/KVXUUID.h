#pragma once

#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace KVX {

/// The 128-bit identifier of an interface or another type.
struct KVXUUID {
  std::uint64_t low = 0;
  std::uint64_t high = 0;

  friend constexpr auto operator<=>(const KVXUUID&, const KVXUUID&) = default;
};

/// The identifier that belongs to a dotted name. It is the same in every library and on every platform.
constexpr KVXUUID uuidOf(std::string_view dottedName) {
  KVXUUID id{0xcbf29ce484222325, 0x6c62272e07bb0142};
  for (const char letter : dottedName) {
    id.low = (id.low ^ static_cast<std::uint8_t>(letter)) * 0x100000001b3;
    id.high = (id.high ^ (id.high >> 29) ^ id.low) * 0x9e3779b97f4a7c15;
  }
  return id;
}

/// A string literal as a template argument.
template <std::size_t Size>
struct DottedName {
  constexpr DottedName(const char (&literal)[Size]) { std::copy_n(literal, Size, letters); }
  constexpr std::string_view view() const { return {letters, Size - 1}; }

  char letters[Size]{};
};

}  // namespace KVX
