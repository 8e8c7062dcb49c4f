// Diagnostic lines on standard output.
//
//   const Trace trace("Assembly::getAvailableTies, ", *this);
//   trace("found ", count, " instances in Assembly ", assembly);
#pragma once

#include <unicode/ustream.h>

#include <iostream>

#include "DMOObject.h"

namespace KVX::DMO {

class Trace {
 public:
  Trace(const char* prefix, bool enabled) : prefix_(prefix), enabled_(enabled) {}
  /// Asks for the object's debug level afresh before each line.
  Trace(const char* prefix, DMOObject& object) : prefix_(prefix), object_(&object) {}

  bool enabled() const { return object_ ? object_->getDebug(0) != 0 : enabled_; }

  /// Writes one line. A pointer to an object stands for its name, which is read only if the line is written.
  void operator()(const auto&... pieces) const {
    if (!enabled()) return;
    // The names are read first, so that a failure leaves no half line.
    write(printable(pieces)...);
  }

 private:
  void write(const auto&... pieces) const { ((std::cout << prefix_) << ... << pieces) << std::endl; }

  template <class Piece>
  static decltype(auto) printable(const Piece& piece) {
    if constexpr (std::is_base_of_v<KVXIService, Piece>) {
      return piece ? piece->getName() : UnicodeString();
    } else {
      return piece;
    }
  }

  const char* prefix_;
  DMOObject* object_ = nullptr;
  bool enabled_ = false;
};

}  // namespace KVX::DMO
