// The only file that calls the operating system.
#include "Library.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <dlfcn.h>
#include <link.h>
#endif

#include <algorithm>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "KVXException.h"
#include "ProcessWide.h"

namespace KVX::DMO {
namespace {

#ifdef _WIN32
void* load(const std::filesystem::path& path) { return LoadLibraryW(path.c_str()); }
void unload(void* handle) { FreeLibrary(static_cast<HMODULE>(handle)); }
auto addressOf(void* handle, const char* name) { return GetProcAddress(static_cast<HMODULE>(handle), name); }
std::string lastError() { return std::system_category().message(static_cast<int>(GetLastError())); }

bool liesIn(void* handle, const void* address) {
  HMODULE module = nullptr;
  return GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<LPCWSTR>(address), &module) &&
         module == handle;
}
#else
void* load(const std::filesystem::path& path) { return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL); }
void unload(void* handle) { dlclose(handle); }
auto addressOf(void* handle, const char* name) { return dlsym(handle, name); }
std::string lastError() { return dlerror(); }

bool liesIn(void* handle, const void* address) {
  Dl_info info;
  link_map* containing = nullptr;
  link_map* library = nullptr;
  return dladdr1(address, &info, reinterpret_cast<void**>(&containing), RTLD_DL_LINKMAP) != 0 &&
         dlinfo(handle, RTLD_DI_LINKMAP, &library) == 0 && containing == library;
}
#endif

/// The libraries that their hosts have let go of, once for each load.
using LetGo = std::vector<void*>;

/// Unloads each library that has been let go of and that no hold lies in. Only the loader calls it, so it never runs
/// inside a library that it unloads.
void unloadWhatIsFree() {
  const std::vector<const void*> held = KVXLibraryHold::heldAddresses();
  const auto isHeld = [&](void* handle) {
    return std::ranges::any_of(held, [&](const void* address) { return liesIn(handle, address); });
  };
  const ProcessWide<LetGo> letGo;
  const auto free = std::partition(letGo->begin(), letGo->end(), isHeld);
  std::for_each(free, letGo->end(), unload);
  letGo->erase(free, letGo->end());
}

}  // namespace

Library::Library(std::filesystem::path path) : path_(std::move(path)) {
  unloadWhatIsFree();
  std::error_code error;
  if (!std::filesystem::is_regular_file(path_, error))
    raiseSystemException(kLibraryMissing, "There is no library at " + path_.string() + ".");
  // With a whole path, the loader takes this very file and searches nowhere else.
  handle_ = load(std::filesystem::absolute(path_));
  if (!handle_) {
    const std::string reason = lastError();
    raiseSystemException(kLibraryNotLoadable, "The library " + path_.string() + " cannot be loaded: " + reason);
  }
}

Library::~Library() {
  ProcessWide<LetGo>()->push_back(handle_);
  unloadWhatIsFree();
}

Library::AnyFunction Library::find(const char* name) const {
  const auto address = addressOf(handle_, name);
  if (!address)
    raiseSystemException(kExportMissing, "The library " + path_.string() + " does not export " + name + ".");
  return reinterpret_cast<AnyFunction>(address);
}

}  // namespace KVX::DMO
