// What the system's loader says of a library, for the tests that see when the component is unloaded.
#pragma once

#include <filesystem>

namespace KVX::DMO {

/// Whether the loader has the library open, asked without opening it.
bool isLoaded(const std::filesystem::path& library);

/// How many times the loader has the library open, counted by closing it until it is unloaded, after which it is
/// opened as many times again.
int openings(const std::filesystem::path& library);

/// Makes the calling thread run only on the first processor that it may run on. Returns whether it could.
bool keepToOneProcessor();

}  // namespace KVX::DMO
