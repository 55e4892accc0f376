// What the chart editor asks of the content, against the hand-kept list assets/asset-ids.txt.
#include <gtest/gtest.h>

#include "tests/game_editor/EditorFixture.h"
#include "tests/support/AskedAssetIds.h"

using editortest::EditorGame;
using editortest::Entry;

// A chart of every note type, heads and trails, on both sides, opened, played a little and
// opened again as a reload does.
TEST_F(EditorGame, AsksOnlyForListedIds) {
    testsupport::AskedAssetIds ids;
    std::vector<Entry> entries;
    for (rt::Int type = 0; type <= 3; ++type)
        for (rt::Int lane : {0, 5}) entries.push_back({100.0 * (type * 2 + (lane > 3)), lane + type % 2, 200, type});
    auto e = open(editortest::chart({editortest::section(entries), editortest::section({}, 16, false)}));
    ASSERT_TRUE(e);
    tap(editortest::key::SPACE);
    frames(30);
    tap(editortest::key::SPACE);
    zazovu::FlxG::switchState(rt::make<ChartingState>());
    ASSERT_TRUE(settled());
    EXPECT_FALSE(ids.asked.empty());
    EXPECT_EQ(ids.unlisted(), std::vector<std::string>{}) << "asked for, but not in assets/asset-ids.txt";
}
