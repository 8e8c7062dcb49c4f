#include <limits>

#include "Fixture.h"
#include "ServiceObject.h"

namespace KVX::DMO {
namespace {

class IShape : public Extends<KVXIServiceInterface, "Test.IShape"> {};
class ICircle : public Extends<IShape, "Test.ICircle"> {};
class IColour : public Extends<KVXIServiceInterface, "Test.IColour"> {};

struct Circle final : ServiceObject<"Test:Circle", ICircle> {
  explicit Circle(int& counter) : alive(++counter) {}
  ~Circle() override { --alive; }

  int& alive;
  KVXSmartPointer<ICircle> next;
};

/// Answers every request for an interface with one code.
struct Refuser final : KVXIServiceInterface {
  explicit Refuser(std::int32_t code) : answer(code) {}
  void addReference() override {}
  void releaseReference(void** finished) override { *finished = nullptr; }
  std::int32_t getInterface(const KVXUUID&, void**) override { return answer; }
  std::string getImplementationName() override { return {}; }
  std::int64_t getInstanceID() override { return 0; }

  std::int32_t answer;
};

static_assert(sizeof(KVXSmartPointer<ICircle>) == 2 * sizeof(void*));

TEST(SmartPointer, TheLastReferenceOfAnyTypeFreesTheObject) {
  int alive = 0;
  KVXSmartPointer<ICircle> circle(new Circle(alive));
  KVXSmartPointer<IShape> shape = circle;
  KVXIService service = std::move(circle);

  shape.reset();
  EXPECT_EQ(alive, 1);
  EXPECT_EQ(service.getInfo()->name, "KVX.KVXIService");
  service = KVXIService();
  EXPECT_EQ(alive, 0);
}

TEST(SmartPointer, AssignmentSurvivesASourceThatTheOldObjectKeepsAlive) {
  const std::function<void(KVXSmartPointer<ICircle>&, KVXSmartPointer<ICircle>&)> assignments[]{
      [](auto& to, auto& from) { to = from; },
      [](auto& to, auto& from) { to = std::move(from); },
      [](auto& to, auto& from) { to = static_cast<const KVXIService&>(from); },
      [](auto& to, auto& from) { to.noThrowAssign(from); },
  };
  for (const auto& assign : assignments) {
    int alive = 0;
    auto* first = new Circle(alive);
    KVXSmartPointer<ICircle> pointer(first);
    first->next = KVXSmartPointer<ICircle>(new Circle(alive));

    assign(pointer, first->next);
    assign(pointer, pointer);
    EXPECT_TRUE(pointer);
    EXPECT_EQ(alive, 1);
  }
}

TEST(SmartPointer, CastsKeepToTheirOwnInterface) {
  int alive = 0;
  const KVXIService circle(new Circle(alive));
  EXPECT_TRUE(requiredCast<IShape>(circle));
  EXPECT_FALSE(optionalCast<IColour>(circle));
  EXPECT_FALSE(requiredCast<IColour>(KVXIService()));
  EXPECT_EQ(codeOf([] { KVXSmartPointer<IColour>()->getInstanceID(); }), kEmptyPointerCode);

  Refuser refuser(kNoSuchInterface);
  KVXSmartPointer<IShape> shape(circle);
  KVXIService& untyped = shape;
  EXPECT_EQ(codeOf([&] { untyped = KVXIService(&refuser); }), kCastFailed);
  EXPECT_FALSE(shape);
}

TEST(SmartPointer, AFailedCastNamesItsReason) {
  const struct {
    std::int32_t answer;
    std::int32_t code;
    const char* reason;
  } cases[]{
      {1, 2010000001, " failed. Object does not implement the desired interface."},
      {2, 2010000002, " failed. The typecode for the interface could not be loaded"},
      {3, 2010000003, " failed. Cannot allocate a version 1 proxy."},
      {4, 2010000004, " failed. Cannot allocate a version 2 proxy."},
      {9, 2010000009, " failed (error=9)"},
      {10000, 2010010000, " failed. Internal CORBA bridge error=10000"},
      {20005, 2010020005, " failed. Internal C++ bridge error=20005"},
      {30001, 2010030001, " failed. Internal Java bridge error=30001"},
      {40001, 2010040001, " failed. Internal .NET bridge error=40001"},
      {59999, 2010059999, " failed. Internal Python bridge error=59999"},
      {60001, 2010060001, " failed (error=60001)"},
      {-10001, 2009989999, " failed (error=-10001)"},
      {std::numeric_limits<std::int32_t>::max(), -137483649, " failed (error=2147483647)"},
  };
  for (const auto& each : cases) {
    Refuser refuser(each.answer);
    const auto cast = [&] { requiredCast<IShape>(KVXIService(&refuser)); };
    EXPECT_EQ(errorOf(cast), std::string("Cast from interface KVX.KVXIService to Test.IShape") + each.reason);
    EXPECT_EQ(codeOf(cast), each.code);
  }
}

}  // namespace
}  // namespace KVX::DMO
