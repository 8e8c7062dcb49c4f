#pragma once

#include <cstdint>

#include "IDMOObject.h"

namespace KVX::DMO {

enum class LinkKind : std::int32_t { WorkingSet = 0 };

/// Pairs objects of the working set with the objects that they stand for. A link reads the same from both ends.
class IDMOModelLinksInterface : public Extends<KVXIServiceInterface, "KVX.DMO.IDMOModelLinks"> {
 public:
  /// Empty if the object has no link.
  virtual ObjectPtr getLinkedObject(const ObjectPtr& object) = 0;
  virtual void removeLink(const ObjectPtr& object, const ObjectPtr& linked, LinkKind kind) = 0;
  virtual void addLink(const ObjectPtr& object, const ObjectPtr& linked, LinkKind kind) = 0;
};

using ModelLinksPtr = KVXSmartPointer<IDMOModelLinksInterface>;

/// A model also answers `IDMONameManagerInterface`.
class IDMOModelInterface : public Extends<IDMOCoreObjectInterface, "KVX.DMO.IDMOModel"> {
 public:
  virtual ModelLinksPtr getLinks(LinkKind kind) = 0;
  virtual ObjectPtr getRootAssembly() = 0;
  /// Whether a data record takes over the solver database and the communicators of the representation that it copies.
  virtual bool keepsSolverData() = 0;
  virtual void setKeepsSolverData(bool keeps) = 0;
};

class IDMONameManagerInterface : public Extends<KVXIServiceInterface, "KVX.DMO.IDMONameManager"> {
 public:
  /// A name that nothing in the model bears: the base name, or the group's own for an empty one, and a number.
  virtual UnicodeString getUniqueName(ObjectTypeGroup group, const UnicodeString& baseName) = 0;
};

}  // namespace KVX::DMO
