// A held note's trail as it is drawn: its pieces meet each other and its end cap without a gap
// or a dark seam, at any scroll speed and tempo, up or down the screen. The game is drawn at its
// full size into the cameras' own pictures and the trail read down its middle. Labelled "play"
// with the other runs of the generated game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tests/play/GameDriver.h"

#include "engine/FlxCamera.h"
#include "platform/display/BitmapData.h"

using namespace wholegame;

namespace {

struct HoldTrail : Game {
    HoldTrail() { fullSize = true; }
    void SetUp() override {
        Game::SetUp();
        if (IsSkipped()) return;
        // As the loading step leaves it: the notes' pictures are in the shared library.
        Paths::setCurrentLevel("week0");
    }
};

TEST_F(HoldTrail, PiecesMeetEachOtherAndTheEndCapWithoutAGapOrASeam) {
    struct Case {
        double bpm, speed;
        bool down;
    };
    for (const Case& c : {Case{100, 1.0, false}, Case{180, 2.0, false}, Case{180, 3.0, false}, Case{100, 1.0, true}, Case{180, 2.0, true},
                          Case{180, 3.0, true}}) {
        SCOPED_TRACE(std::to_string(c.bpm) + " bpm, speed " + std::to_string(c.speed) + (c.down ? ", downscroll" : ", upscroll"));
        setting("scrollSpeed", 1);
        setting("downscroll", c.down);
        const double step = 60000 / c.bpm / 4;
        // A hold of three and a half steps: two pieces and the end cap.
        auto song = gameplay::chart("Trail", c.bpm, {gameplay::section(true, {{3000, 2, 3.5 * step}})});
        song->speed = c.speed;
        auto screen = start(song);
        ASSERT_TRUE(screen);
        // Past the countdown, then the head just short of its receptor, not yet hit, and the
        // whole trail on the screen (its notes come in one a frame).
        Conductor::songPosition = -1;
        ASSERT_TRUE(waitFor([&] { return screen->songStarted; }));
        // The notes take the alpha of their receptors, which fade in first.
        ASSERT_TRUE(waitFor([] { return (*PlayState::playerStrums->members)[2]->alpha == 1; }));
        Conductor::songPosition = 3000 - 120;
        ASSERT_TRUE(waitFor([] { return Conductor::songPosition >= 3000 - 80; }));
        std::vector<rt::Ref<Note>> trail;
        rt::Ref<Note> head;
        for (auto& n : *screen->notes->members)
            if (n && n->alive) (n->isSustainNote ? trail.push_back(n) : void(head = n));
        ASSERT_TRUE(head);
        ASSERT_EQ(trail.size(), 3u);
        std::sort(trail.begin(), trail.end(), [](const rt::Ref<Note>& a, const rt::Ref<Note>& b) { return a->strumTime < b->strumTime; });
        Note& first = *trail.front();
        Note& cap = *trail.back();
        // Down the middle of the trail, from the first piece's middle to the cap's.
        const int x = int(std::floor(first.x + first.get_width() / 2));
        // The head is drawn over the trail's start: the trail is read past it.
        const double firstMiddle = c.down ? std::min(first.y + first.get_height() / 2, head->y - 1)
                                          : std::max(first.y + first.get_height() / 2, head->y + head->get_height() + 1);
        const int from = int(std::ceil(std::min(firstMiddle, cap.y + cap.get_height() / 2)));
        const int to = int(std::floor(std::max(firstMiddle, cap.y + cap.get_height() / 2)));
        ASSERT_GT(to - from, step * 0.45 * c.speed) << "the trail's length on the screen";
        ASSERT_GE(from, 0);
        ASSERT_LT(to, zazovu::FlxG::height);
        auto& picture = screen->camHUD->buffer;
        ASSERT_TRUE(picture);
        int gaps = 0, seams = 0, firstBad = -1;
        for (int y = from; y <= to; ++y) {
            const std::uint32_t argb = picture->getPixel32(x, y);
            const int a = int(argb >> 24), brightest = int(std::max({(argb >> 16) & 0xFFu, (argb >> 8) & 0xFFu, argb & 0xFFu}));
            const bool gap = a < 200, seam = !gap && brightest < 100;
            gaps += gap;
            seams += seam;
            if ((gap || seam) && firstBad < 0) firstBad = y;
        }
        EXPECT_EQ(gaps, 0) << "rows where nothing is drawn, the first at y " << firstBad << " (trail from " << from << " to " << to << ")";
        EXPECT_EQ(seams, 0) << "dark rows across the trail, the first at y " << firstBad;
    }
}

}  // namespace
