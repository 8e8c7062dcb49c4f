// What crosses to a host, read and built as a host lays it out: through plain structs written from the layouts that the
// host and the component share, not from the component's own types.
#include <atomic>
#include <cstddef>
#include <cstring>
#include <new>

#include "Fixture.h"
#include "Library.h"

namespace KVX::DMO {
namespace {

namespace host {

template <class Element>
struct SequenceBlock {
  std::vector<Element> elements;
  std::atomic<std::int32_t> count;
};

template <class Element>
struct Sequence {
  SequenceBlock<Element>* data;
};

struct Pointer {
  void* pointer;
  const void* info;
};

struct TypeCode {
  const void* object;
};

struct ArrayBlock {
  void* data;
  std::atomic<std::int32_t> count;
  std::uint64_t length;
  std::uint64_t secondLength;
  void* destroy;
  TypeCode typeCode;
};

struct MassContainerEntry {
  Pointer container;
  Sequence<std::uint32_t> ids;
};

struct IdListPair {
  std::byte key[16];
  Sequence<std::uint64_t> firstIds;
  Sequence<std::uint64_t> secondIds;
};

struct NamedIdListRecord {
  UnicodeString name;
  UnicodeString second;
  std::byte plain[48];
  Pointer pointer;
  std::uint32_t referenceInstanceId;
  std::byte further[4];
  Sequence<std::uint32_t> lists[3];
  std::byte plain2[8];
  Sequence<IdListPair> pairs;
  std::byte plain3[8];
};

/// The framework's base, then the class's own data, as the host's compiler lays out a class derived from it.
template <class Data>
struct UserException : KVXUserException_24 {
  UserException() : KVXUserException_24(false) {}
  Data data{};
};

/// The handle or record `value`, as a host reads its bytes.
template <class Host, class Value>
Host read(const Value& value) {
  static_assert(sizeof(Host) == sizeof(Value));
  Host seen;
  std::memcpy(static_cast<void*>(&seen), static_cast<const void*>(&value), sizeof(Host));
  return seen;
}

/// A block in the kernel's storage, as a host makes one, with `holders` holders.
template <class Element>
SequenceBlock<Element>* makeBlock(std::vector<Element> elements, std::int32_t holders) {
  return ::new (KVX::Sequence::allocSeqData_24_8()) SequenceBlock<Element>{std::move(elements), holders};
}

template <class Element>
void freeBlock(SequenceBlock<Element>* block) {
  std::destroy_at(block);
  KVX::Sequence::freeSeqData_24_8(block);
}

/// A host's handle, seen by the component as its own type.
template <class Value, class Handle>
Value& asComponents(Handle& handle) {
  static_assert(sizeof(Value) == sizeof(Handle));
  return *std::launder(reinterpret_cast<Value*>(&handle));
}

}  // namespace host

static_assert(sizeof(KVXUInt32Sequence) == sizeof(host::Sequence<std::uint32_t>));
static_assert(sizeof(KVXUInt64Sequence) == sizeof(void*));
static_assert(sizeof(KVXUStringSequence) == sizeof(void*));
static_assert(sizeof(IDMOInstanceSequence) == sizeof(void*));
static_assert(sizeof(KVXSequence<TransformationMatrix>) == sizeof(void*));
static_assert(sizeof(KVXTypeCode_24_8) == sizeof(host::TypeCode));
static_assert(sizeof(DynamicArray::Block) == 48 && sizeof(host::ArrayBlock) == 48);
static_assert(sizeof(MassContainerEntry) == 24 && sizeof(host::MassContainerEntry) == 24);
static_assert(sizeof(IdListPair) == 32 && sizeof(host::IdListPair) == 32);
static_assert(sizeof(NamedIdListRecord) == 248 && sizeof(host::NamedIdListRecord) == 248);
static_assert(sizeof(DMOException) == sizeof(host::UserException<std::int32_t>));
static_assert(sizeof(DependencyManagerException) == sizeof(host::UserException<std::int32_t>));
static_assert(sizeof(Util::SystemUtils::FileNoAccessException) == sizeof(host::UserException<UnicodeString>));
static_assert(sizeof(Util::SystemUtils::IncompatiblePathsException) == sizeof(host::UserException<UnicodeString>));
static_assert(sizeof(Services::TypeRegistry::TypeRegistryException) == sizeof(host::UserException<KVXResult_24_8>));

struct HostLayouts : OnHost {
  /// The elements of `sequence` as a host reads them, and checks that the block is counted.
  template <class Element, class Sequence>
  static std::vector<Element> elementsOf(const Sequence& sequence) {
    const auto seen = host::read<host::Sequence<Element>>(sequence);
    EXPECT_GE(seen.data->count.load(), 1);
    return seen.data->elements;
  }

  static std::vector<void*> pointersOf(const IDMOInstanceSequence& instances) {
    std::vector<void*> pointers;
    for (const host::Pointer& each : elementsOf<host::Pointer>(instances)) pointers.push_back(each.pointer);
    return pointers;
  }

  AssemblyPtr frame = assembly(u"Frame");
};

TEST_F(HostLayouts, SequencesAreOnePointerToAVectorOfTheElementsAndACount) {
  const InstancePtr shown = top(frame);
  EXPECT_THAT(pointersOf(frame->getAllInstances()), ElementsAre(shown.get()));
  place(assembly(u"Cart"), frame);
  const IDMOInstanceSequence two = frame->getAllInstances();
  EXPECT_THAT(pointersOf(two), ElementsAre(two[0].get(), two[1].get()));
  EXPECT_EQ(host::read<host::Sequence<host::Pointer>>(two).data->count, 1);

  for (const std::uint64_t id : {30U, 10U}) frame->markGlobalNodeId(id);
  KVXUInt64Sequence ids;
  frame->getGlobalNodeIds(ids);
  EXPECT_THAT(elementsOf<std::uint64_t>(ids), ElementsAre(10, 30));

  const ComputationalDataPtr data = dataIn(frame);
  data->setCommunicatorPartNames({u"Door"});
  EXPECT_THAT(elementsOf<UnicodeString>(data->getCommunicatorPartNames()), ElementsAre(u"Door"));
  data->setCommunicatorPartNames({u"Door", u"Hinge"});
  EXPECT_THAT(elementsOf<UnicodeString>(data->getCommunicatorPartNames()), ElementsAre(u"Door", u"Hinge"));
}

TEST_F(HostLayouts, RecordsCarryTheirSequencesAsOnePointerEach) {
  const MassContainerPtr paint = frame->getNonStructuralMassContainer();
  const AssemblyRepPtr rep = repOf(frame);
  enter(rep, addMeshedPart(model, u"Beam", {}, {.massContainers = {{paint, {7, 4000000000U}}}}));

  const KVXSequence<MassContainerEntry> available = rep->getAvailableMassContainers();
  const auto entries = elementsOf<host::MassContainerEntry>(available);
  ASSERT_EQ(entries.size(), 1U);
  EXPECT_EQ(entries[0].container.pointer, paint.get());
  EXPECT_THAT(entries[0].ids.data->elements, ElementsAre(7, 4000000000U));

  // The fields that the component reads of another component's node-tie record.
  host::NamedIdListRecord tie{};
  tie.name = u"Tie";
  tie.referenceInstanceId = 5;
  tie.lists[0].data = host::makeBlock<std::uint32_t>({}, 1);
  tie.lists[1].data = host::makeBlock<std::uint32_t>({}, 1);
  tie.lists[2].data = host::makeBlock<std::uint32_t>({3, 4}, 1);
  tie.pairs.data = host::makeBlock<host::IdListPair>({}, 1);
  const auto& seen = host::asComponents<NamedIdListRecord>(tie);
  EXPECT_EQ(seen.name, u"Tie");
  EXPECT_EQ(seen.referenceInstanceId, 5U);
  EXPECT_THAT(seen.instanceIds, ElementsAre(3, 4));
  EXPECT_THAT(seen.nodeIds, IsEmpty());
  for (const auto& list : tie.lists) host::freeBlock(list.data);
  host::freeBlock(tie.pairs.data);
}

TEST_F(HostLayouts, EmptyListsShareTheLibrarysEmptyBlockWhichCountsEveryHolder) {
  const KVXUInt64Sequence none = frame->getConnectors();
  auto* const empty = host::read<host::Sequence<std::uint64_t>>(none).data;
  const std::int32_t holders = empty->count;
  EXPECT_GE(holders, 2);  // this one, and the library's own reference
  {
    const IDMOPartSequence noParts = frame->getParts(0);
    EXPECT_EQ(static_cast<void*>(host::read<host::Sequence<host::Pointer>>(noParts).data), empty);
    EXPECT_EQ(empty->count, holders + 1);
  }
  EXPECT_EQ(empty->count, holders);
  EXPECT_THAT(empty->elements, IsEmpty());
  EXPECT_EQ(empty->elements.capacity(), 0U);
  // This program is a unit of its own.
  EXPECT_NE(static_cast<void*>(host::read<host::Sequence<std::uint64_t>>(KVXUInt64Sequence()).data), empty);
}

TEST_F(HostLayouts, AHostsBlocksAreReadAndClearedAsTheirHoldersAllow) {
  const ComputationalDataPtr data = dataIn(frame);
  auto* const names = host::makeBlock<UnicodeString>({u"Door", u"Hinge"}, 2);
  host::Sequence<UnicodeString> given{names};
  data->setCommunicatorPartNames(host::asComponents<KVXUStringSequence>(given));
  EXPECT_THAT(data->getCommunicatorPartNames(), ElementsAre(u"Door", u"Hinge"));
  EXPECT_EQ(names->count, 2);
  host::freeBlock(names);

  const Library library(TELVOR_LIBRARY);
  const auto versionTable = library.function<void(KVXSequence<std::string>&)>("KVX_Get_ServiceVersionTable");
  auto* const shared = host::makeBlock<std::string>({"kept"}, 2);
  host::Sequence<std::string> table{shared};
  versionTable(host::asComponents<KVXSequence<std::string>>(table));
  EXPECT_NE(table.data, shared);
  EXPECT_EQ(table.data->count, 1);
  EXPECT_THAT(table.data->elements, IsEmpty());
  EXPECT_EQ(shared->count, 1);
  EXPECT_THAT(shared->elements, ElementsAre("kept"));
  host::freeBlock(table.data);

  table.data = shared;
  versionTable(host::asComponents<KVXSequence<std::string>>(table));
  EXPECT_EQ(table.data, shared);
  EXPECT_EQ(shared->count, 1);
  EXPECT_THAT(shared->elements, IsEmpty());
  EXPECT_EQ(shared->elements.capacity(), 0U);
  host::freeBlock(shared);
}

TEST_F(HostLayouts, TypeCodesAndArraysAreCountedBlocksOfTheirOwn) {
  KVXSequence<KVXTypeCode_24_8> types;
  borrow<KVXITypeProviderInterface>(frame).getTypes(types);
  const auto codes = host::read<host::Sequence<host::TypeCode>>(types).data->elements;
  ASSERT_GT(codes.size(), 228U);
  EXPECT_EQ(codes[228].object, getTC_KVX_KVXUStringSequence_24_8().get());

  const ComputationalDataPtr data = dataIn(frame);
  data->setCopyFlags({1, 2, 3});
  const Int32Array flags = data->getCopyFlags();
  const auto& block = *host::read<host::ArrayBlock*>(flags);
  EXPECT_EQ(block.length, 3U);
  EXPECT_EQ(block.secondLength, 0U);
  EXPECT_NE(block.destroy, nullptr);
  EXPECT_THAT(
      std::vector(static_cast<const std::int32_t*>(block.data), static_cast<const std::int32_t*>(block.data) + 3),
      ElementsAre(1, 2, 3));

  std::int32_t storage[]{7, 8};
  host::ArrayBlock* given = new host::ArrayBlock{storage, 1, 2, 0, nullptr, {}};
  data->setCopyFlags(host::asComponents<Int32Array>(given));
  EXPECT_THAT(data->getCopyFlags(), ElementsAre(7, 8));
  EXPECT_EQ(given->count, 1);
  delete given;
}

TEST_F(HostLayouts, AnExceptionsOwnDataFollowsItsBase) {
  try {
    frame->getAssemblyRep(u"Missing");
    FAIL();
  } catch (const DMOException& error) {
    const host::UserException<std::int32_t> probe;
    const auto at = reinterpret_cast<const std::byte*>(&probe.data) - reinterpret_cast<const std::byte*>(&probe);
    std::int32_t code = 0;
    std::memcpy(&code, reinterpret_cast<const std::byte*>(&error) + at, sizeof code);
    EXPECT_EQ(code, kNotFound);
  }
}

}  // namespace
}  // namespace KVX::DMO
