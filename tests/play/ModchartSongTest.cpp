// The game's own modchart song as a player meets it: Dad Battle picked in free play runs its
// generated script, which sways the receptors, leans the camera and starts the light show
// behind the stage, and the video plays as the song does, to the song's end.
#include <cmath>
#include <sstream>

#include "engine/FlxCamera.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/math/FlxPoint.h"
#include "source/menus/FreeplayState.h"
#include "source/script/ModchartState.h"
#include "source/video/GlobalVideo.h"
#include "tests/play/GameDriver.h"
#include "tests/support/TraceCapture.h"

namespace {

using zazovu::FlxG;

struct ModchartSong : wholegame::Game {};

TEST_F(ModchartSong, DadBattleInFreePlayMovesTheReceptorsAndTheCameraOverItsVideo) {
    testsupport::TraceCapture traces;
    setting("scoreScreen", false);
    toMainMenu();
    press(wholegame::keys::DOWN);  // to free play
    press(wholegame::keys::ENTER);
    ASSERT_TRUE(waitFor([] { return bool(current<FreeplayState>()); })) << "free play follows";
    step(120);
    for (int i = 0; i < 4; ++i) press(wholegame::keys::DOWN);  // Tutorial, Zodave, Lesson, Dismissal, Dad Battle
    press(wholegame::keys::ENTER);
    ASSERT_TRUE(waitFor([] { return playScreenAfter(nullptr) != nullptr; })) << "the song starts";
    auto screen = PlayState::instance->self<PlayState>();
    EXPECT_EQ(screen->SONG->song, "Dad Battle");
    EXPECT_TRUE(traces.has("Mod chart: true - assets/data/vivuririr/modchart.lua"));
    ASSERT_TRUE(PlayState::luaModchart && ModchartState::lua) << "the script runs";
    EXPECT_TRUE(traces.has("playing assets/videos/stageLights.webm"));
    ASSERT_TRUE(screen->videoSprite);
    auto handler = GlobalVideo::getWebm();
    ASSERT_TRUE(handler);

    ASSERT_TRUE(waitFor([&] { return screen->songStarted; }));
    step(240);  // two seconds of the song
    EXPECT_TRUE(handler->get_playing());
    EXPECT_GT(handler->webm->renderedCount, 40) << "the video's pictures come as the song plays";
    EXPECT_NEAR(handler->webm->getElapsedTime(), 2.0, 0.1);
    // The receptors stand away from where the song put them, and the camera leans.
    double moved = 0;
    for (int i = 0; i < 8; ++i) {
        auto& receptor = *(*PlayState::strumLineNotes->members)[size_t(i)];
        double home = PlayState::luaModchart->getVar("defaultStrum" + std::to_string(i) + "X", "float").asFloat();
        moved = std::max(moved, std::fabs(receptor.x - home));
    }
    EXPECT_GT(moved, 5);
    EXPECT_NE(FlxG::camera->angle, 0);
    EXPECT_FALSE(traces.contains("modchart error")) << "the generated script runs without errors";

    wholegame::Played played = playThrough(screen);
    EXPECT_TRUE(played.finished) << "the song plays to its end";
    EXPECT_FALSE(ModchartState::lua) << "the end of the song closes the script";
    EXPECT_TRUE(handler->stopped || handler->ended);
    EXPECT_FALSE(traces.contains("modchart error"));
}

// Wherever the script leans the camera, the window shows the stage: every point along the
// window's edges lies inside the turned camera's picture, and over the stage's wall or floor,
// through the song and on the results over it.
struct ModchartView : wholegame::Game {
    ModchartView() { fullSize = true; }

    // Where a sprite is drawn on a camera, its scale grown about its origin.
    struct Extent {
        double left, right, top, bottom;
        bool holds(double x, double y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    };
    static Extent drawnExtent(zazovu::FlxSprite& sprite) {
        double sx = sprite.scale->x, sy = sprite.scale->y;
        double left = sprite.x - sprite.offset->x + sprite.origin->x * (1 - sx);
        double top = sprite.y - sprite.offset->y + sprite.origin->y * (1 - sy);
        return {left, left + sprite.frameWidth * sx, top, top + sprite.frameHeight * sy};
    }
    static rt::Ref<zazovu::FlxSprite> layer(const PlayState& screen, const std::string& picture) {
        for (auto& member : *screen.members)
            if (auto sprite = std::dynamic_pointer_cast<zazovu::FlxSprite>(member))
                if (sprite->graphic && sprite->graphic->key && sprite->graphic->key->find(picture) != std::string::npos) return sprite;
        return nullptr;
    }
    // The first point of the window's edges that the camera leaves empty or that falls beside
    // both pictures, or "" when the window shows the stage all round.
    static std::string uncovered(zazovu::FlxCamera& camera, const std::vector<zazovu::FlxSprite*>& pictures) {
        const double W = FlxG::width, H = FlxG::height, turn = camera.angle * 3.14159265358979323846 / 180;
        const double cx = camera.x + camera.width / 2.0, cy = camera.y + camera.height / 2.0;
        std::vector<std::pair<double, double>> edge;
        for (double t = 0; t <= 1.0001; t += 1.0 / 64) {
            edge.push_back({t * W, 0});
            edge.push_back({t * W, H});
            edge.push_back({0, t * H});
            edge.push_back({W, t * H});
        }
        for (auto [px, py] : edge) {
            // Into the camera's own unturned pixels, then through its zoom about its middle.
            double lx = std::cos(turn) * (px - cx) + std::sin(turn) * (py - cy);
            double ly = -std::sin(turn) * (px - cx) + std::cos(turn) * (py - cy);
            std::ostringstream at;
            at << "(" << px << ", " << py << ") at an angle of " << camera.angle << ", zoom " << camera.zoom;
            if (std::fabs(lx) > camera.width / 2.0 + 0.5 || std::fabs(ly) > camera.height / 2.0 + 0.5)
                return at.str() + ": outside the camera's picture";
            bool shown = false;
            for (auto* picture : pictures) {
                double ux = camera.width / 2.0 + lx / camera.zoom + camera.scroll->x * picture->scrollFactor->x;
                double uy = camera.height / 2.0 + ly / camera.zoom + camera.scroll->y * picture->scrollFactor->y;
                shown = shown || drawnExtent(*picture).holds(ux, uy);
            }
            if (!shown) return at.str() + ": beside the stage";
        }
        return "";
    }
};

TEST_F(ModchartView, DadBattlesLeaningCameraShowsTheStageAllRoundThroughTheSongAndItsResults) {
    setting("scoreScreen", true);
    frameGap = 16;                    // the view, not the timing of the presses, is the behaviour
    Paths::setCurrentLevel("week0");  // as free play's loading step leaves it
    auto screen = start(Song::loadFromJson("vivuririr", "vivuririr"));
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->executeModchart);
    auto wall = layer(*screen, "stageback"), floor = layer(*screen, "stagefront");
    ASSERT_TRUE(wall && floor);
    const std::vector<zazovu::FlxSprite*> pictures = {wall.get(), floor.get()};
    double leant = 0;
    std::string first;
    size_t checked = 0;
    auto look = [&](int frame) {
        if (frame % 2 || !screen->songStarted || !first.empty()) return;
        leant = std::max(leant, std::fabs(FlxG::camera->angle));
        first = uncovered(*FlxG::camera, pictures);
        ++checked;
    };
    wholegame::Played played = playThrough(screen, nullptr, 120 * 240, look);
    ASSERT_TRUE(played.resultsFollowed);
    EXPECT_EQ(first, "") << "during the song";
    EXPECT_GT(leant, 2.5) << "the script leant the camera";
    EXPECT_GT(checked, 1000u);
    EXPECT_NE(FlxG::camera->angle, 0) << "the results stand over the leaning stage";
    for (int frame = 0; frame < 60; ++frame) {
        step(1);
        if (frame % 10 == 0) {
            EXPECT_EQ(uncovered(*FlxG::camera, pictures), "") << "on the results, frame " << frame;
        }
    }
}

}  // namespace
