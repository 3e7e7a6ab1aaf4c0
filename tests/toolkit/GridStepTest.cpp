// Arrow moves on a grid, without any toolkit: the board's 3 x 3 and a grid with a short last
// row, where a move must not land past the last cell.
#include <gtest/gtest.h>

#include "GridStep.h"

namespace quorvane {
namespace {

struct StepCase {
    const char* name;
    int count, columns, current;
    GridStep step;
    int reached;
};

std::ostream& operator<<(std::ostream& out, const StepCase& c) { return out << c.name; }

class GridStepTest : public testing::TestWithParam<StepCase> {};

TEST_P(GridStepTest, ReachesTheNeighbourOrStays) {
    const StepCase& c = GetParam();
    EXPECT_EQ(GridNeighbour(c.current, c.count, c.columns, c.step), c.reached);
}

const StepCase kCases[] = {
    {"CentreLeft", 9, 3, 4, GridStep::Left, 3},
    {"CentreRight", 9, 3, 4, GridStep::Right, 5},
    {"CentreUp", 9, 3, 4, GridStep::Up, 1},
    {"CentreDown", 9, 3, 4, GridStep::Down, 7},
    {"LeftEdgeStays", 9, 3, 3, GridStep::Left, 3},
    {"RightEdgeStays", 9, 3, 5, GridStep::Right, 5},
    {"TopEdgeStays", 9, 3, 2, GridStep::Up, 2},
    {"BottomEdgeStays", 9, 3, 7, GridStep::Down, 7},
    {"ShortRowRightStays", 8, 3, 7, GridStep::Right, 7},
    {"DownOntoNoCellStays", 8, 3, 5, GridStep::Down, 5},
    {"DownOntoTheShortRow", 8, 3, 4, GridStep::Down, 7},
};

INSTANTIATE_TEST_SUITE_P(Moves, GridStepTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvane
