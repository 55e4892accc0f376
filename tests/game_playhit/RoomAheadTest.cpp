// What a play makes ahead for a chart's busiest moment: the pop-up sprites of the player's hits
// alive at once, and the runs of one graphic (a batch each) the notes in play together can form.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "source/play/PlayState.h"

TEST(RoomAhead, PopUpsAliveAtOnce) {
    struct Case {
        const char* name;
        std::vector<double> heads;
        double reach, shortLife, longLife;
        size_t digits, expected;
    };
    const Case cases[] = {
        {"no notes", {}, 0, 100, 200, 3, 0},
        {"one hit: judgement, combo, three digits", {500}, 0, 100, 200, 3, 5},
        {"a longer combo shows more digits", {500}, 0, 100, 200, 5, 7},
        {"a chord of four", {500, 500, 500, 500}, 0, 100, 200, 3, 20},
        // Only the digits of two hits 150 ms apart are up together.
        {"hits 150 ms apart", {0, 150, 300}, 0, 100, 200, 3, 2 * 1 + 3 * 2},
        // Hits early and late by 50 ms: the judgements of two, the digits of three.
        {"hits off their notes", {0, 150, 300}, 50, 100, 200, 3, 2 * 2 + 3 * 3},
        {"hits far apart", {0, 1000, 2000}, 0, 100, 200, 3, 5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlayState::popUpsAtOnce(c.heads, c.reach, c.shortLife, c.longLife, c.digits), c.expected) << c.name;
}

TEST(RoomAhead, RunsOfOneGraphicAmongTheNotesInPlay) {
    const int normal = 0, ruler = 0, crash = 0;
    const void* a = &normal;
    const void* b = &ruler;
    const void* c = &crash;
    struct Case {
        const char* name;
        std::vector<std::pair<double, const void*>> notes;
        size_t expected;
    };
    const Case cases[] = {
        {"no notes", {}, 0},
        {"one graphic", {{0, a}, {10, a}, {20, a}}, 1},
        // However the group orders them: the odd one out can split the others.
        {"one of another graphic among them", {{0, a}, {10, b}, {20, a}, {30, a}}, 3},
        {"half and half: a run a note", {{0, a}, {1, b}, {2, a}, {3, b}, {4, a}, {5, b}}, 6},
        {"three graphics", {{0, a}, {1, b}, {2, c}, {3, a}, {4, a}, {5, a}}, 5},
        // Out of time order in the list: counted by time all the same.
        {"listed out of order", {{30, a}, {0, b}, {20, a}, {10, a}}, 3},
        {"never in play together", {{0, a}, {5000, b}, {10000, a}}, 1},
    };
    for (const auto& test : cases) EXPECT_EQ(PlayState::runsAtOnce(test.notes, 1000), test.expected) << test.name;
}
