#pragma once

#include <cstdint>
#include <utility>

#include "DMOTypes.h"
#include "KVXServiceAccess.h"

namespace KVX::DMO {

/// One line of an instance's change list. A GUID that was not set is all zero.
class InstanceChangeEntry {
 public:
  InstanceChangeEntry(KVXIServiceAccess* /*tie*/, std::uint64_t revision) : revision_(revision) {}

  std::uint64_t getRevisionNumber() const { return revision_; }
  InstanceChangeType getInstanceChangeType() const { return type_; }
  void setInstanceChangeType(InstanceChangeType type) { type_ = type; }
  void setOldParent(const GUIDDATA& guid) { oldParent_ = guid; }
  GUIDDATA getOldParent() const { return oldParent_; }
  void setNewParent(const GUIDDATA& guid) { newParent_ = guid; }
  GUIDDATA getNewParent() const { return newParent_; }
  void setChild(const GUIDDATA& guid) { child_ = guid; }
  GUIDDATA getChild() const { return child_; }
  void setObjectType(UnicodeString type) { objectType_ = std::move(type); }
  UnicodeString getObjectType() const { return objectType_; }

 private:
  std::uint64_t revision_;
  InstanceChangeType type_ = InstanceChangeType::Moved;
  GUIDDATA oldParent_;
  GUIDDATA newParent_;
  GUIDDATA child_;
  UnicodeString objectType_;
};

}  // namespace KVX::DMO
