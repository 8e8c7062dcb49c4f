#pragma once

#include <cstdint>
#include <filesystem>

namespace KVX::DMO {

/// The codes of the `KVXSystemException_24` that says why a component could not be started.
inline constexpr std::int32_t kLibraryMissing = 201;
inline constexpr std::int32_t kLibraryNotLoadable = 202;
inline constexpr std::int32_t kExportMissing = 203;
inline constexpr std::int32_t kInitialisationFailed = 204;

/// A dynamic library, loaded with the system's loader for as long as this object or a hold in it (`KVXLibraryHold`)
/// lives. The last `Library` of a library unloads it. A hold is let go of inside the library, and the code that let go
/// then returns into it, so a library that a hold outlived, or that let go of one on another thread, is never unloaded:
/// it stays loaded until the process ends, opened once more however many `Library` objects come and go.
class Library {
 public:
  explicit Library(std::filesystem::path path);
  ~Library();
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  const std::filesystem::path& path() const { return path_; }

  /// Raises if the library does not export `name`.
  template <class Function>
  Function* function(const char* name) const {
    return reinterpret_cast<Function*>(find(name));
  }

 private:
  using AnyFunction = void (*)();

  AnyFunction find(const char* name) const;

  std::filesystem::path path_;
  void* handle_ = nullptr;
};

}  // namespace KVX::DMO
