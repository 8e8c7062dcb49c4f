// The only file that calls the operating system.
#include "Library.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <dlfcn.h>
#include <link.h>
#endif

#include <map>
#include <string>
#include <system_error>
#include <utility>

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

/// How many `Library` objects have each loaded library open, and whether it stays loaded until the process ends.
struct Use {
  std::size_t libraries = 0;
  bool forLife = false;
};
/// Changes in what is loaded happen under its lock, so that the last `Library` of a library that goes knows that it is
/// the last.
using Loaded = ProcessWide<std::map<void*, Use>>;

}  // namespace

Library::Library(std::filesystem::path path) : path_(std::move(path)) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path_, error))
    raiseSystemException(kLibraryMissing, "There is no library at " + path_.string() + ".");
  std::string reason;
  {
    const Loaded loaded;
    // With a whole path, the loader takes this very file and searches nowhere else.
    handle_ = load(std::filesystem::absolute(path_));
    if (handle_)
      ++(*loaded)[handle_].libraries;
    else
      reason = lastError();
  }
  if (!handle_)
    raiseSystemException(kLibraryNotLoadable, "The library " + path_.string() + " cannot be loaded: " + reason);
}

Library::~Library() {
  const Loaded loaded;
  const auto use = loaded->find(handle_);
  if (--use->second.libraries > 0 || use->second.forLife) {
    unload(handle_);
  } else if (KVXLibraryHold::mayUnload([&](const void* address) { return liesIn(handle_, address); })) {
    loaded->erase(use);
    unload(handle_);
  } else {
    // An exception of the library still lives, or is going on another thread and may yet return into the library's
    // code: this reference stays open, so the library stays loaded, once, however many `Library` objects come later.
    use->second.forLife = true;
  }
}

Library::AnyFunction Library::find(const char* name) const {
  const auto address = addressOf(handle_, name);
  if (!address)
    raiseSystemException(kExportMissing, "The library " + path_.string() + " does not export " + name + ".");
  return reinterpret_cast<AnyFunction>(address);
}

}  // namespace KVX::DMO
