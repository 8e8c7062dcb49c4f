/*
 * Checks how an instance's position is computed from the coordinate systems of the places above
 * it, and how setting a position changes them. A matrix is stored row by row, with the shift in
 * elements 3, 7 and 11. `bolt` and `loose` are display instances of one instance, under Turned and
 * Bracket.1, so what is set through one shows in the other.
 */
#include <cmath>

#include "Fixture.h"

namespace KVX::DMO {
namespace {

constexpr Matrix3 kQuarterTurn{0, -1, 0, 1, 0, 0, 0, 0, 1};
constexpr TransformationMatrix kUnmoved{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

struct Placement : OnHost {
  AssemblyPtr frame = assembly(u"Frame");
  AssemblyPtr bracket = assembly(u"Bracket");
  InstancePtr loose = place(bracket, part(u"Bolt"), {}, addCoordSystem(model, {1, 2, 3}));
  InstancePtr turned = place(frame, bracket, u"Turned", addCoordSystem(model, {10, 0, 0}, kQuarterTurn));
  InstancePtr bolt = turned->getChildInstances().at(0);
};

TEST_F(Placement, ComposesFromTheOutsideIn) {
  top(frame)->setCoordSystem(addCoordSystem(model, {0, 0, 100}));
  // The bolt's (1, 2, 3) is turned to (-2, 1, 3) by Turned, shifted by 10 along x to (8, 1, 3) and
  // lifted by the frame to (8, 1, 103).
  EXPECT_EQ(globalOf(bolt), (TransformationMatrix{0, -1, 0, 8, 1, 0, 0, 1, 0, 0, 1, 103, 0, 0, 0, 1}));

  TransformationMatrix relative;
  bolt->getRelativeTransformation(turned, relative);
  EXPECT_EQ(relative, globalOf(loose));
  EXPECT_TRUE(bolt->isRotated() && !bolt->isRotatedLocally() && !bolt->isRotatedRelativeTo(turned));
  EXPECT_TRUE(bolt->isTranslated() && bolt->isTranslatedRelativeTo(turned) && bolt->isMoved());
  EXPECT_FALSE(bolt->isMovedRelativeTo(bolt));
}

TEST_F(Placement, SettingTheGlobalOneMovesTheInstanceEverywhere) {
  top(frame)->setCoordSystem(addCoordSystem(model, {0, 5, 0}, kQuarterTurn));
  bolt->setGlobalTransformation(kUnmoved);
  EXPECT_EQ(globalOf(bolt), kUnmoved);
  // The frame and Turned together make a half turn with a shift of 15 along y. The bolt's own
  // matrix must undo that, and `loose` shows it unchanged, since nothing above it has a coordinate
  // system.
  EXPECT_EQ(globalOf(loose), (TransformationMatrix{-1, 0, 0, 0, 0, -1, 0, 15, 0, 0, 1, 0, 0, 0, 0, 1}));
}

TEST_F(Placement, ACoordinateSystemBelongsToOneInstance) {
  const InstancePtr second = place(frame, part(u"Nut"), {}, loose->getCoordSystem());
  const InstancePtr copy = loose->copyToRootAssembly();
  EXPECT_EQ(globalOf(second), globalOf(loose));

  // Both were given the values of the system of `loose`, not the system itself; if they shared it,
  // these calls would move `loose` as well.
  second->setLocalTransformation(kUnmoved);
  copy->setLocalTransformation(kUnmoved);
  EXPECT_EQ(globalOf(loose)[3], 1);
}

TEST_F(Placement, TheCoordinateSystemGivenLastStaysWhenAnOlderOneComesBack) {
  const CoordSystemPtr old = loose->getCoordSystem();
  old->setIsInTrashBin(true);
  const CoordSystemPtr given = addCoordSystem(model, {20, 0, 0});
  loose->setCoordSystem(given);
  old->setIsInTrashBin(false);
  EXPECT_EQ(loose->getCoordSystem(), given);

  TransformationMatrix moved = kUnmoved;
  moved[3] = 30;
  loose->setLocalTransformation(moved);
  // The old system goes away again, so the position holds only if the setter wrote to the given
  // one.
  old->setIsInTrashBin(true);
  EXPECT_EQ(globalOf(loose), moved);
}

TEST_F(Placement, BothSettersTakeTheBottomRowAsThatOfAPlacement) {
  top(frame)->setCoordSystem(addCoordSystem(model, {100, 0, 0}));
  constexpr TransformationMatrix kOddBottomRow{1, 0, 0, 5, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 4};
  constexpr TransformationMatrix kPlaced{1, 0, 0, 5, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  turned->setGlobalTransformation(kOddBottomRow);
  EXPECT_EQ(globalOf(turned), kPlaced);
  turned->setLocalTransformation(kOddBottomRow);
  TransformationMatrix local;
  turned->getLocalTransformation(local);
  EXPECT_EQ(local, kPlaced);
}

TEST_F(Placement, WithoutACoordinateSystemItIsTheIdentityAndCannotBeSet) {
  const InstancePtr plain = top(frame);
  EXPECT_TRUE(bolt->hasCoordSystem() && !plain->hasCoordSystem() && !plain->getCoordSystem());
  EXPECT_EQ(globalOf(plain), kUnmoved);
  // There is no system to write to, and the setter raises an error instead of creating one.
  EXPECT_EQ(codeOf([&] { plain->setGlobalTransformation(kUnmoved); }), 2147483647);
  EXPECT_EQ(errorOf([&] { plain->setCoordSystem({}); }),
            "Coordinate system passed to Instance::setCoordSystem method cannot be NULL");
  EXPECT_EQ(errorOf([&] { plain->isMovedRelativeTo({}); }), "Cannot get transformation of a NULL Instance.");
}

TEST_F(Placement, OneMillionthCountsAsMoved) {
  const struct {
    std::size_t element;
    double value;
    bool translated;
    bool rotated;
  } cases[]{{7, 1e-6, true, false},       {7, -9.9e-7, false, false},     {1, -1e-6, false, true},
            {10, 1 + 9e-7, false, false}, {3, std::nan(""), true, false}, {5, std::nan(""), false, true},
            {12, 5, false, false}};
  // Deviations count from 1e-6 on, measured from 0 or, on the diagonal, from 1, so 1 + 9e-7 is
  // still unmoved. A NaN counts as moved, and a value in the bottom row changes nothing.
  for (const auto& each : cases) {
    TransformationMatrix matrix = kUnmoved;
    matrix[each.element] = each.value;
    bolt->setLocalTransformation(matrix);
    EXPECT_EQ(bolt->isTranslatedLocally(), each.translated) << each.element;
    EXPECT_EQ(bolt->isRotatedLocally(), each.rotated) << each.element;
    EXPECT_EQ(bolt->isMovedLocally(), each.translated || each.rotated) << each.element;
  }
}

}  // namespace
}  // namespace KVX::DMO
