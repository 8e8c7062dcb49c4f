/*
 * Asks the system loader about a library and pins a thread to one processor, once for Windows and
 * once for systems with `dlopen`. `openings` really unloads the library for a moment, so nothing
 * may be using its code or data during the count.
 */
#include "Loader.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <dlfcn.h>
#include <sched.h>
#endif

namespace KVX::DMO {

#ifdef _WIN32
// A module is known by its file name, whatever path loaded it.
bool isLoaded(const std::filesystem::path& library) { return GetModuleHandleW(library.filename().c_str()); }

int openings(const std::filesystem::path& library) {
  int count = 0;
  while (const HMODULE handle = GetModuleHandleW(library.filename().c_str())) {
    FreeLibrary(handle);
    ++count;
  }
  // With the module gone, a bare file name would have to be searched for, so the full path is
  // given.
  for (int i = 0; i < count; ++i) LoadLibraryW(std::filesystem::absolute(library).c_str());
  return count;
}

bool keepToOneProcessor() {
  DWORD_PTR allowed = 0;
  DWORD_PTR system = 0;
  // `allowed & (~allowed + 1)` keeps just the lowest set bit: 0b1100 gives 0b0100.
  return GetProcessAffinityMask(GetCurrentProcess(), &allowed, &system) &&
         SetThreadAffinityMask(GetCurrentThread(), allowed & (~allowed + 1)) != 0;
}
#else
bool isLoaded(const std::filesystem::path& library) {
  void* handle = dlopen(library.c_str(), RTLD_LAZY | RTLD_NOLOAD);
  // The question itself took a reference, which is given back here.
  return handle && dlclose(handle) == 0;
}

// Asking with RTLD_NOLOAD opens the library once more, so each round closes it twice.
int openings(const std::filesystem::path& library) {
  int count = 0;
  while (void* handle = dlopen(library.c_str(), RTLD_LAZY | RTLD_NOLOAD)) {
    dlclose(handle);
    dlclose(handle);
    ++count;
  }
  for (int i = 0; i < count; ++i) dlopen(library.c_str(), RTLD_LAZY);
  return count;
}

bool keepToOneProcessor() {
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return false;
  int first = 0;
  while (!CPU_ISSET(first, &allowed)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  return sched_setaffinity(0, sizeof one, &one) == 0;
}
#endif

}  // namespace KVX::DMO
