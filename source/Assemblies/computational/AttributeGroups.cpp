/*
 * Stores values that span several attributes of one owner, with position i of each list belonging
 * to entry i. Where a caller supplies such lists in unpacked form, their lengths are compared
 * before the first write, and a mismatch raises with a message that names the owner's class and
 * the operation. The overloads that take the stored form write it straight through, and `erase`
 * uses them where they exist. The values live in the owner; the structs here hold only the means
 * to reach its attributes.
 */
#include "computational/AttributeGroups.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "frame/Errors.h"
#include "frame/Persistence.h"

namespace KVX::DMO::attributes {
namespace {

/// One line of the message about sizes that differ.
struct Size {
  const char* label;
  std::size_t count;
  // Text placed after the count. As each label begins with a line break, a "\n" here leaves a
  // blank line before the next one.
  const char* after = "";
};

void requireSameSizes(Owner& owner, const UnicodeString& setter, std::initializer_list<Size> sizes) {
  if (std::ranges::all_of(sizes, [&](const Size& each) { return each.count == sizes.begin()->count; })) return;
  std::string lines;
  // Only the printed number is narrowed to 32 bits; the comparison above uses the full sizes.
  for (const Size& each : sizes)
    lines.append(each.label).append(std::to_string(static_cast<std::uint32_t>(each.count))).append(each.after);
  throwUserException(u"Error in call to " + shortClassNameOf(owner) + u"::" + setter +
                     u". The sizes of the inputs do not match:" + fromUtf8(lines));
}

[[noreturn]] void refuseUnequalLists(Owner& owner, const char16_t* verb, const char16_t* name) {
  throwUserException(u"Error in " + shortClassNameOf(owner) + u"::" + verb + name +
                     u": The size of the string sequence does not match the size of the object sequence.");
}

}  // namespace

// Keeps what follows the last colon: in "A::B" that colon is at index 2, so 3 characters go and
// "B" remains. Without a colon, `lastIndexOf` gives -1, the count becomes 0 and the name stays
// whole.
UnicodeString shortClassNameOf(Owner& owner) {
  UnicodeString name = owner.getTypeName();
  name.remove(0, name.lastIndexOf(u':') + 1);
  return name;
}

// Only the text attribute's suffix can vary. A base of "X" with the default suffix gives
// "XString", "XOffsets" and "XLengths".
StringList::StringList(const UnicodeString& base, const char16_t* textSuffix)
    : text{base + textSuffix}, offsets{base + u"Offsets"}, lengths{base + u"Lengths"} {}

void StringList::write(Owner& owner, const KVXUStringSequence& list) const {
  UnicodeString packed;
  Int32Array starts;
  Int32Array sizes;
  Owner::seq2UStringAttributes(list, packed, starts, sizes);
  write(owner, packed, starts, sizes);
}

void StringList::write(Owner& owner, const UnicodeString& packed, const Int32Array& starts,
                       const Int32Array& sizes) const {
  text.write(owner, packed);
  offsets.write(owner, starts);
  lengths.write(owner, sizes);
}

KVXUStringSequence StringList::read(Owner& owner) const {
  const UnicodeString packed = text.read(owner);
  const Int32Array starts = offsets.read(owner);
  return Owner::UStringAttributes2Seq(packed, starts, lengths.read(owner));
}

// The old text's length is the new element's offset, so it is taken from the copy read before the
// write. Appending "fg" to "abcde" stores offset 5 and length 2. The whole text is read and
// rewritten for each element, so building a long list this way costs more than one `write`.
void StringList::append(Owner& owner, const UnicodeString& element) const {
  const UnicodeString packed = text.read(owner);
  text.write(owner, packed + element);
  offsets.append(owner, packed.length());
  lengths.append(owner, element.length());
}

// Keeps the `name` pointer without copying the text, so the text must outlive this object; a
// string literal does.
EntrySolverDBs::EntrySolverDBs(const char16_t* textSuffix, const char16_t* name)
    : names(u"EntrySolverDBs", textSuffix), publishedName(name) {}

void EntrySolverDBs::write(Owner& owner, const KVXUStringSequence& list, const IDMOObjectSequence& objects) const {
  if (list.size() != objects.size()) refuseUnequalLists(owner, u"set", publishedName);
  for (const ObjectPtr& object : objects)
    if (object) requireSameHost(owner, *object);
  // An empty pointer becomes a zero GUID instead of being left out, which keeps each GUID at the
  // position of its name.
  const GUIDSequence objectGuids =
      transformed(objects, [](const ObjectPtr& object) { return object ? object->getGUID() : GUIDDATA(); });
  names.write(owner, list);
  guids.write(owner, objectGuids);
}

void EntrySolverDBs::write(Owner& owner, const UnicodeString& packed, const Int32Array& starts, const Int32Array& sizes,
                           const UInt64Array& guidWords) const {
  names.write(owner, packed, starts, sizes);
  guids.write(owner, guidWords);
}

// `list` is replaced but `objects` is added to, so `objects` should arrive empty: with 2 stored
// names and 1 object already in it, it ends with 3 and the call raises.
void EntrySolverDBs::read(Owner& owner, KVXUStringSequence& list, IDMOObjectSequence& objects) const {
  GUIDSequence objectGuids;
  read(owner, list, objectGuids);
  // A zero GUID is not looked up; it yields an empty pointer, so that later objects keep their
  // positions.
  for (const GUIDDATA& guid : objectGuids)
    objects.push_back(guid == GUIDDATA() ? nullptr : owner.openObjectByGUID(guid));
  if (list.size() != objects.size()) refuseUnequalLists(owner, u"get", publishedName);
}

// Returns both lists as stored, without opening objects or comparing lengths.
void EntrySolverDBs::read(Owner& owner, KVXUStringSequence& list, GUIDSequence& objectGuids) const {
  list = names.read(owner);
  objectGuids = guids.read(owner);
}

// The attribute names end in "GUIDs" but the setter's name, used in messages, ends in "Guids":
// base "X" gives "XGUIDs" and "setXGuids".
EventGroup::EventGroup(const UnicodeString& base)
    : guids{base + u"GUIDs"},
      solutionGroupNumbers{base + u"SolutionGroupNumbers"},
      referenceRegionIndices{base + u"ReferenceRegionIndices"},
      setter(u"set" + base + u"Guids") {}

void EventGroup::write(Owner& owner, const GUIDSequence& events, const UInt64Array& groups,
                       const UInt64Array& regions) const {
  requireSameSizes(owner, setter,
                   {{"\n   Number of guids                  = ", events.size()},
                    {"\n   Number of solution group numbers   = ", groups.size(), "\n"},
                    {"\n   Number of reference region indices = ", regions.size(), "\n"}});
  guids.write(owner, events);
  solutionGroupNumbers.write(owner, groups);
  referenceRegionIndices.write(owner, regions);
}

// `eventWords` counts 64-bit words, not events, so its length cannot be compared directly with
// those of the other two lists.
void EventGroup::write(Owner& owner, const UInt64Array& eventWords, const UInt64Array& groups,
                       const UInt64Array& regions) const {
  guids.write(owner, eventWords);
  solutionGroupNumbers.write(owner, groups);
  referenceRegionIndices.write(owner, regions);
}

void EventGroup::read(Owner& owner, GUIDSequence& events, UInt64Array& groups, UInt64Array& regions) const {
  events = guids.read(owner);
  groups = solutionGroupNumbers.read(owner);
  regions = referenceRegionIndices.read(owner);
  // `append` stores no region index, so this list may be shorter than the events. The gap is
  // filled at the end: 3 events with stored indices {7} read as {7, 0, 0}. The groups are returned
  // as stored, and surplus indices are not cut off.
  if (const std::size_t stored = regions.size(); stored < events.size()) {
    regions.resize(events.size(), true);
    std::fill(regions.begin() + stored, regions.end(), 0);
  }
}

// Indices are matched by position, so an event appended here reads as 0 only while the stored
// indices do not reach its place.
void EventGroup::append(Owner& owner, const GUIDDATA& event, std::uint64_t group) const {
  guids.append(owner, event);
  solutionGroupNumbers.append(owner, group);
}

void GroupingObjects::write(Owner& owner, const GUIDSequence& objects, const UInt64Array& objectIndices) const {
  requireSameSizes(
      owner, u"setGroupingObjects",
      {{"\n   Number of GUIDs      = ", objects.size()}, {"\n   Number of Indices    = ", objectIndices.size()}});
  guids.write(owner, objects);
  indices.write(owner, objectIndices);
}

void GroupingObjects::read(Owner& owner, GUIDSequence& objects, UInt64Array& objectIndices) const {
  objects = guids.read(owner);
  objectIndices = indices.read(owner);
}

// Adds one element to each list, so lists of equal length stay equal.
void GroupingObjects::append(Owner& owner, const GUIDDATA& object, std::uint64_t index) const {
  guids.append(owner, object);
  indices.append(owner, index);
}

// One entry is spread over all five lists, so they are replaced together. `erase` comes through
// here too: five empty lists have equal lengths and pass the check.
void SolverSetIds::write(Owner& owner, const GUIDSequence& events, const UInt64Array& groups,
                         const UInt64Array& setTypes, const UInt64Array& setComponents,
                         const UInt64Array& setIds) const {
  requireSameSizes(owner, u"setSolverSetIDs",
                   {{"\n   Number of GUIDs                = ", events.size()},
                    {"\n   Number of SolutionGroupNumbers = ", groups.size()},
                    {"\n   Number of types                = ", setTypes.size()},
                    {"\n   Number of components           = ", setComponents.size()},
                    {"\n   Number of set IDs              = ", setIds.size(), "\n"}});
  guids.write(owner, events);
  solutionGroupNumbers.write(owner, groups);
  types.write(owner, setTypes);
  components.write(owner, setComponents);
  values.write(owner, setIds);
}

// Replaces all five outputs with what is stored and, unlike `write`, does not compare their
// lengths.
void SolverSetIds::read(Owner& owner, GUIDSequence& events, UInt64Array& groups, UInt64Array& setTypes,
                        UInt64Array& setComponents, UInt64Array& setIds) const {
  events = guids.read(owner);
  groups = solutionGroupNumbers.read(owner);
  setTypes = types.read(owner);
  setComponents = components.read(owner);
  setIds = values.read(owner);
}

}  // namespace KVX::DMO::attributes
