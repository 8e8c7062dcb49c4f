#pragma once

#include <mutex>

namespace KVX {

/// Locked access to a library's one `Table`. The table is never destroyed, so the static destructors of other
/// libraries may use it whenever they run.
template <class Table>
class ProcessWide {
 public:
  Table& operator*() const { return shared().table; }
  Table* operator->() const { return &shared().table; }

 private:
  struct Shared {
    std::mutex mutex;
    Table table;
  };

  static Shared& shared() {
    static auto* const instance = new Shared;
    return *instance;
  }

  std::lock_guard<std::mutex> lock_{shared().mutex};
};

}  // namespace KVX
