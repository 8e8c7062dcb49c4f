#include <memory>

#include "Fixture.h"
#include "ServiceObject.h"

namespace KVX::DMO {
namespace {

TEST(Sequence, ACopySharesItsElementsUntilEitherIsWrittenTo) {
  const std::function<void(KVXUInt64Sequence&)> writes[]{
      [](auto& ids) { ids.push_back(4); },
      [](auto& ids) { ids.writableElement(0) = 9; },
      [](auto& ids) { *ids.writableBuffer(1) = 9; },
      [](auto& ids) { ids.append(ids); },
      [](auto& ids) { ids.resize(1); },
      [](auto& ids) { ids.clear(); },
  };
  const KVXUInt64Sequence original{1, 2, 3};
  for (const auto& write : writes) {
    KVXUInt64Sequence copy = original;
    EXPECT_EQ(copy.begin(), original.begin());
    write(copy);
    EXPECT_NE(copy, original);
    EXPECT_THAT(original, ElementsAre(1, 2, 3));
  }
}

TEST(Sequence, AnInsertPositionSurvivesTheDetach) {
  const KVXUInt64Sequence original{1, 4};
  const std::vector<std::uint64_t> middle{2, 3};
  KVXUInt64Sequence copy = original;
  copy.insert(copy.begin() + 1, middle.begin(), middle.end());
  EXPECT_THAT(copy, ElementsAre(1, 2, 3, 4));
}

TEST(Sequence, GrowsInPlaceUpToItsRoomAndKeepsItsElementsInOrder) {
  KVXUInt64Sequence ids;
  ids.reserve(3);
  const std::uint64_t* const room = ids.begin();
  for (std::uint64_t id : {1, 2, 3}) ids.push_back(id);
  EXPECT_EQ(ids.begin(), room);

  ids.push_back(4);
  ids.append(ids);
  ids.insert(ids.begin() + 1, ids.begin() + 6, ids.end());
  EXPECT_THAT(ids, ElementsAre(1, 3, 4, 2, 3, 4, 1, 2, 3, 4));
  ids.resize(3);
  ids.resize(4);
  EXPECT_THAT(ids, ElementsAre(1, 3, 4, 0));
}

TEST(Sequence, AFailedDetachChangesNothingAndTheLastHolderFreesTheElements) {
  struct Fragile {
    explicit Fragile(std::shared_ptr<bool> flag) : breaks(std::move(flag)) {}
    Fragile(const Fragile& other) : breaks(other.breaks) {
      if (*breaks) throw std::bad_alloc();
    }
    std::shared_ptr<bool> breaks;
  };
  const auto breaks = std::make_shared<bool>(false);
  KVXSequence<Fragile> first{Fragile(breaks)};
  KVXSequence<Fragile> second = first;

  *breaks = true;
  EXPECT_THROW(second.cloneIfShared(), std::bad_alloc);
  EXPECT_EQ(second.begin(), first.begin());
  first = {};
  second.clear();
  EXPECT_EQ(breaks.use_count(), 1);
}

TEST(Sequence, CheckedAccessRaisesPastTheEnd) {
  KVXUStringSequence empty;
  EXPECT_EQ(empty.writableBuffer(0), nullptr);
  const auto outOfRange = testing::ThrowsMessage<std::out_of_range>("invalid vector<T> subscript");
  EXPECT_THAT([&] { empty.at(0); }, outOfRange);
  EXPECT_THAT([] { KVXUInt64Sequence{1}.writableElement(1); }, outOfRange);
}

class ICounted : public Extends<KVXIServiceInterface, "Test.ICounted"> {};

struct Counted final : ServiceObject<"Test:Counted", ICounted> {
  explicit Counted(int& counter) : alive(++counter) {}
  ~Counted() override { --alive; }
  int& alive;
};

TEST(Sequence, ASingleElementKeepsItsReferencesThroughEveryWrite) {
  using Counteds = KVXSequence<KVXSmartPointer<ICounted>>;
  int alive = 0;
  {
    const KVXSmartPointer<ICounted> first(new Counted(alive)), second(new Counted(alive));
    const std::pair<std::function<void(Counteds&)>, std::vector<const ICounted*>> writes[]{
        {[&](Counteds& each) { each.push_back(second); }, {first.get(), second.get()}},
        {[&](Counteds& each) { each.writableElement(0) = second; }, {second.get()}},
        {[&](Counteds& each) { *each.writableBuffer(0) = second; }, {second.get()}},
        {[&](Counteds& each) { each.append(each); }, {first.get(), first.get()}},
        {[&](Counteds& each) { each.insert(each.begin(), &second, &second + 1); }, {second.get(), first.get()}},
        {[&](Counteds& each) { each.resize(2); }, {first.get(), nullptr}},
        {[&](Counteds& each) { each.resize(0); }, {}},
        {[&](Counteds& each) { each.clear(); }, {}},
        {[&](Counteds& each) {
           each = Counteds{second, second};
         },
         {second.get(), second.get()}},
        {[&](Counteds& each) { each = Counteds(std::move(each)); }, {first.get()}},
    };
    for (const auto& [write, expected] : writes) {
      const Counteds original{first};
      Counteds copy = original;
      write(copy);
      EXPECT_THAT(transformed(copy, [](const auto& each) -> const ICounted* { return each.get(); }),
                  testing::ElementsAreArray(expected));
      Counteds moved = std::move(copy);
      EXPECT_THAT(copy, IsEmpty());
      EXPECT_EQ(moved.size(), expected.size());
      EXPECT_THAT(original, ElementsAre(first));
    }
  }
  EXPECT_EQ(alive, 0);
}

TEST(DynamicArray, ShrinksForAllHoldersButGrowsOnlyForOne) {
  UInt64Array array{1, 2, 3, 4, 5};
  const UInt64Array other = array;
  array.resize(3, false);
  EXPECT_THAT(other, ElementsAre(1, 2, 3));

  array.resize(4, true);
  array[3] = 9;
  EXPECT_THAT(array, ElementsAre(1, 2, 3, 9));
  EXPECT_THAT(other, ElementsAre(1, 2, 3));
  EXPECT_THROW(array.resize(std::uint64_t{1} << 62, true), std::bad_alloc);
  EXPECT_THAT(array, ElementsAre(1, 2, 3, 9));
}

TEST(DynamicArray, BorrowedStorageCannotGrowAndOwnedStorageIsDestroyedOnce) {
  std::uint64_t storage[]{7, 8};
  UInt64Array array;
  array.set(storage, 2, nullptr, {});
  EXPECT_EQ(codeOf([&] { array.resize(3, true); }), 2000000630);
  EXPECT_EQ(errorOf([&] { array.resize(3, true); }),
            "DynamicArrays cannot be resized to be larger unless they were created with a DestroyFunction");

  static std::vector<std::pair<KVXTypeCode_24_8, std::uint64_t>> destroyed;
  destroyed.clear();
  array.set(storage, 2,
            [](void*, KVXTypeCode_24_8 code, std::uint64_t length) { destroyed.emplace_back(code, length); }, {});
  UInt64Array other = array;
  array = {};
  EXPECT_THAT(destroyed, IsEmpty());
  other = {};
  EXPECT_THAT(destroyed, ElementsAre(std::pair(getTC_KVX_KVXUInt64_24_8(), 2U)));
}

}  // namespace
}  // namespace KVX::DMO
