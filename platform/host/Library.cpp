// The only file that calls the operating system.
#include "Library.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include <exception>
#include <map>
#include <string>
#include <system_error>
#include <thread>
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
#else
void* load(const std::filesystem::path& path) { return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL); }
void unload(void* handle) { dlclose(handle); }
auto addressOf(void* handle, const char* name) { return dlsym(handle, name); }
std::string lastError() { return dlerror(); }
#endif

/// Only a thread itself can tell that its exception is over.
using AwaitingUnload = std::map<std::thread::id, std::vector<void*>>;

}  // namespace

Library::Library(std::filesystem::path path) : path_(std::move(path)) {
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
  const ProcessWide<AwaitingUnload> waiting;
  const std::thread::id thread = std::this_thread::get_id();
  (*waiting)[thread].push_back(handle_);
  if (std::uncaught_exceptions() > 0 || std::current_exception()) return;
  const auto due = waiting->extract(thread);
  for (void* handle : due.mapped()) unload(handle);
}

Library::AnyFunction Library::find(const char* name) const {
  const auto address = addressOf(handle_, name);
  if (!address)
    raiseSystemException(kExportMissing, "The library " + path_.string() + " does not export " + name + ".");
  return reinterpret_cast<AnyFunction>(address);
}

}  // namespace KVX::DMO
