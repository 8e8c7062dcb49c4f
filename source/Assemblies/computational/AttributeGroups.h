// The kinds whose value spans several stored attributes. A `write` whose lists differ in length raises, with a text
// that names the class, and writes nothing.
#pragma once

#include <cstdint>

#include "computational/AttributeKinds.h"

namespace KVX::DMO::attributes {

/// Texts, stored end to end with the offset and length of each.
struct StringList {
  explicit StringList(const UnicodeString& base, const char16_t* textSuffix = u"String");

  void write(Owner& owner, const KVXUStringSequence& list) const;
  void write(Owner& owner, const UnicodeString& packed, const Int32Array& starts, const Int32Array& sizes) const;
  KVXUStringSequence read(Owner& owner) const;
  void erase(Owner& owner) const { write(owner, {}, {}, {}); }
  void append(Owner& owner, const UnicodeString& element) const;

  Text text;
  Int32List offsets;
  Int32List lengths;
};

/// The names of the entries' solver databases, each with the GUID of an object, or a zero one for none.
struct EntrySolverDBs {
  /// The published operations are called "set" and "get" followed by `name`.
  EntrySolverDBs(const char16_t* textSuffix, const char16_t* name);

  void write(Owner& owner, const KVXUStringSequence& list, const IDMOObjectSequence& objects) const;
  void write(Owner& owner, const UnicodeString& packed, const Int32Array& starts, const Int32Array& sizes,
             const UInt64Array& guidWords) const;
  /// Appends to `objects`, and then raises if it is not as long as `list`.
  void read(Owner& owner, KVXUStringSequence& list, IDMOObjectSequence& objects) const;
  void read(Owner& owner, KVXUStringSequence& list, GUIDSequence& objectGuids) const;
  void erase(Owner& owner) const { write(owner, {}, {}, {}, {}); }

  StringList names;
  GuidList guids{u"EntrySolverDBsModelDirObjGUIDs"};
  const char16_t* publishedName;
};

/// Events, each with a solution group number and a reference-region index. Appending stores no index.
struct EventGroup {
  explicit EventGroup(const UnicodeString& base);

  void write(Owner& owner, const GUIDSequence& events, const UInt64Array& groups, const UInt64Array& regions) const;
  /// Takes the lists as they were stored, and so checks nothing.
  void write(Owner& owner, const UInt64Array& eventWords, const UInt64Array& groups, const UInt64Array& regions) const;
  /// An event without a stored index reads as having 0.
  void read(Owner& owner, GUIDSequence& events, UInt64Array& groups, UInt64Array& regions) const;
  void erase(Owner& owner) const { write(owner, UInt64Array(), {}, {}); }
  void append(Owner& owner, const GUIDDATA& event, std::uint64_t group) const;

  GuidList guids;
  UInt64List solutionGroupNumbers;
  UInt64List referenceRegionIndices;
  UnicodeString setter;
};

struct GroupingObjects {
  void write(Owner& owner, const GUIDSequence& objects, const UInt64Array& objectIndices) const;
  void read(Owner& owner, GUIDSequence& objects, UInt64Array& objectIndices) const;
  void erase(Owner& owner) const { write(owner, {}, {}); }
  void append(Owner& owner, const GUIDDATA& object, std::uint64_t index) const;

  GuidList guids{u"GroupingObjectGUIDs"};
  UInt64List indices{u"GroupingObjectIndices"};
};

struct SolverSetIds {
  void write(Owner& owner, const GUIDSequence& events, const UInt64Array& groups, const UInt64Array& setTypes,
             const UInt64Array& setComponents, const UInt64Array& setIds) const;
  void read(Owner& owner, GUIDSequence& events, UInt64Array& groups, UInt64Array& setTypes, UInt64Array& setComponents,
            UInt64Array& setIds) const;
  void erase(Owner& owner) const { write(owner, {}, {}, {}, {}, {}); }

  GuidList guids{u"SolverSetIDsEventGUIDs"};
  UInt64List solutionGroupNumbers{u"SolverSetIDsSolutionGroupNumbers"};
  UInt64List types{u"SolverSetIDsTypes"};
  UInt64List components{u"SolverSetIDsComponents"};
  UInt64List values{u"SolverSetIDsValues"};
};

/// The owner's class as messages name it: "ComputationalAssemblyData" or "ComputationalAssemblyRep".
UnicodeString shortClassNameOf(Owner& owner);

}  // namespace KVX::DMO::attributes
