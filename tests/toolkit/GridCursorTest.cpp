// Every cell of the board under every arrow, both as the bare step and through the cursor that
// each front end drives, and the cursor's moves by assistive technology at the board's ends.
#include <gtest/gtest.h>

#include "GridCursor.h"
#include "GridStep.h"

namespace quorvane {
namespace {

constexpr int kColumns = 3;
constexpr int kCells = 9;

// The board by rows, 0-based; what each arrow reaches from each cell, worked out by hand:
// a move off an edge stays.
struct Reach {
    int left, right, up, down;
};
constexpr Reach kReach[kCells] = {
    {0, 1, 0, 3}, {0, 2, 1, 4}, {1, 2, 2, 5},  //
    {3, 4, 0, 6}, {3, 5, 1, 7}, {4, 5, 2, 8},  //
    {6, 7, 3, 6}, {6, 8, 4, 7}, {7, 8, 5, 8},
};

TEST(GridTable, EveryCellUnderEveryArrow) {
    for (int cell = 0; cell < kCells; ++cell) {
        const Reach& r = kReach[cell];
        const struct {
            GridStep step;
            GridKey key;
            int reached;
        } arrows[] = {{GridStep::Left, GridKey::Left, r.left},
                      {GridStep::Right, GridKey::Right, r.right},
                      {GridStep::Up, GridKey::Up, r.up},
                      {GridStep::Down, GridKey::Down, r.down}};
        for (const auto& a : arrows) {
            SCOPED_TRACE(testing::Message() << "cell " << cell << ", arrow " << int(a.key));
            EXPECT_EQ(GridNeighbour(cell, kCells, kColumns, a.step), a.reached);

            // Through the cursor: placed on the cell first (from the far corner, so that a
            // cursor left where it started cannot pass), then the arrow.
            GridCursor cursor(kColumns, kCells);
            cursor.MoveTo(cell == kCells - 1 ? 0 : kCells - 1);
            cursor.MoveTo(cell);
            ASSERT_EQ(cursor.current(), cell);
            EXPECT_FALSE(cursor.Key(a.key, false));
            EXPECT_EQ(cursor.current(), a.reached);
        }
    }
}

TEST(GridTable, MoveToReachesBothEndsAndIgnoresCellsOffTheBoard) {
    const struct {
        int from, to, expected;
    } cases[] = {
        {4, 0, 0},
        {4, kCells - 1, kCells - 1},
        {0, kCells - 1, kCells - 1},
        {kCells - 1, 0, 0},
        {4, -1, 4},
        {4, kCells, 4},
        {0, -1, 0},
        {kCells - 1, kCells, kCells - 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        GridCursor cursor(kColumns, kCells);
        // From the first cell by arrows, so that the start does not lean on MoveTo itself.
        for (int i = 0; i < c.from % kColumns; ++i) cursor.Key(GridKey::Right, false);
        for (int i = 0; i < c.from / kColumns; ++i) cursor.Key(GridKey::Down, false);
        ASSERT_EQ(cursor.current(), c.from);
        cursor.MoveTo(c.to);
        EXPECT_EQ(cursor.current(), c.expected);
    }
}

TEST(GridTable, AnEmptyGridNeitherMovesNorPresses) {
    GridCursor cursor(kColumns);
    cursor.MoveTo(0);
    for (GridKey key : {GridKey::Left, GridKey::Right, GridKey::Up, GridKey::Down}) {
        EXPECT_FALSE(cursor.Key(key, false));
        EXPECT_EQ(cursor.current(), 0);
    }
    EXPECT_FALSE(cursor.Key(GridKey::Press, false));
}

}  // namespace
}  // namespace quorvane
