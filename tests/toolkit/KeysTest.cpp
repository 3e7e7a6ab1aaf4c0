// The one key table every front end's board goes through: each key alone, and each with a
// modifier, which does nothing.
#include <gtest/gtest.h>

#include "Keys.h"

namespace quorvane {
namespace {

TEST(KeyTable, ArrowsMoveSpaceAndEnterPressOthersDoNothing) {
    const struct {
        Key key;
        std::optional<GridKey> grid;
    } cases[] = {
        {Key::Left, GridKey::Left},  {Key::Right, GridKey::Right}, {Key::Up, GridKey::Up},
        {Key::Down, GridKey::Down},  {Key::Space, GridKey::Press}, {Key::Enter, GridKey::Press},
        {Key::Escape, std::nullopt}, {Key::Other, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        EXPECT_EQ(GridKeyFor({c.key, false}), c.grid);
        // Ctrl, Alt, Shift or Meta with any of them: nothing on the board.
        EXPECT_EQ(GridKeyFor({c.key, true}), std::nullopt);
    }
}

}  // namespace
}  // namespace quorvane
