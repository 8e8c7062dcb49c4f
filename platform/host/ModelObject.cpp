/*
 * Implements a model's wrapper, which makes unique names and keeps pairs of linked objects in its
 * own memory. Names come from one counter per base name, checked against the persistent model.
 * Links are stored by GUID in both directions, so a pair can be found, replaced or removed from
 * either end.
 */
#include "ModelObject.h"

#include <map>
#include <unordered_map>

#include "IDMOModelForwarders.h"

namespace KVX::DMO::Neighbours {
namespace {

const char16_t* defaultNameOf(ObjectTypeGroup group) {
  switch (group) {
    case ObjectTypeGroup::Assembly:
      return u"Assembly";
    case ObjectTypeGroup::Representation:
      return u"Representation";
    default:
      return u"Object";
  }
}

class Model : public CoreNeighbour {
 public:
  using CoreNeighbour::CoreNeighbour;

  ObjectPtr getRootAssembly() { return wrapAnyObject(read(getObject(), &IModelInterface::getRootAssembly)); }
  bool keepsSolverData() const { return keepsSolverData_; }
  void setKeepsSolverData(bool keeps) { keepsSolverData_ = keeps; }

  UnicodeString getUniqueName(ObjectTypeGroup group, const UnicodeString& baseName) {
    const UnicodeString base = baseName.isEmpty() ? defaultNameOf(group) : baseName;
    // The counter is held by reference and keeps its value between calls. If "Bolt 1" is taken,
    // the first call for "Bolt" returns "Bolt 2" and the next starts at "Bolt 3", even if an
    // earlier name has become free.
    for (std::uint64_t& number = lastNumbers_[base];;) {
      UnicodeString name = base + u' ' + fromUtf8(std::to_string(++number));
      if (!read(getObject(), &IModelInterface::isNameTaken, name)) return name;
    }
  }

  ModelLinksPtr getLinks(LinkKind /*kind*/) { return ModelLinksPtr(getServiceAccess()->getKVXIService()); }

  ObjectPtr getLinkedObject(const ObjectPtr& object) {
    const auto link = object ? links_.find(object->getGUID()) : links_.end();
    return link == links_.end() ? nullptr : openObjectByGUID(link->second);
  }

  void addLink(const ObjectPtr& object, const ObjectPtr& linked, LinkKind /*kind*/) {
    const GUIDDATA one = object->getGUID();
    const GUIDDATA other = linked->getGUID();
    // An object has at most one link, and insert would not replace an old one. With A-B linked,
    // adding A-C first drops both directions of A-B.
    unlink(one);
    unlink(other);
    links_.insert({{one, other}, {other, one}});
  }

  void removeLink(const ObjectPtr& object, const ObjectPtr& linked, LinkKind /*kind*/) {
    if (linked->compareGUID(getLinkedObject(object))) unlink(object->getGUID());
  }

 private:
  void unlink(const GUIDDATA& guid) {
    // The extracted node keeps the partner's GUID alive after its entry has left the map, so the
    // opposite direction can be erased with it.
    if (const auto link = links_.extract(guid)) links_.erase(link.mapped());
  }

  std::map<UnicodeString, std::uint64_t> lastNumbers_;
  std::unordered_map<GUIDDATA, GUIDDATA, GUIDHash> links_;
  bool keepsSolverData_ = true;
};

}  // namespace

NeighbourClass modelClass() {
  return NeighbourClass::of<Model, IDMOModelInterface, IDMONameManagerInterface, IDMOModelLinksInterface>(
      u"Model::Model", PersistentType::kModel);
}

}  // namespace KVX::DMO::Neighbours
