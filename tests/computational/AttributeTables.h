// Every published value of the two classes: how to write and check it, and where it must be stored.
#pragma once

#include <map>

#include "Fixture.h"

namespace KVX::DMO {

/// What an object has stored: its flags, and the attributes that are not empty.
struct StoredState {
  explicit StoredState(const ObjectPtr& object);
  friend bool operator==(const StoredState&, const StoredState&) = default;

  std::vector<int> flags;
  Lines names;
  std::map<std::string, std::pair<KVXAny_24_8, IPersistentObjectSequence>> values;
};

struct AttributeRow {
  int flag;
  Lines names;
  /// Sets the value, appends to it where that is possible, and checks what is read back.
  std::function<void()> write;
  std::function<bool()> isSet;
  std::function<void()> clear;
};

std::vector<AttributeRow> rowsOf(const ComputationalDataPtr& object);
std::vector<AttributeRow> rowsOf(const ComputationalRepPtr& object);

}  // namespace KVX::DMO
