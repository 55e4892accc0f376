// Both singers stay in view on every stage: on the opponent's turn and on the player's, the
// camera that the play screen points at the singer shows at least half of each of them.
#include <gtest/gtest.h>

#include <sstream>

#include "GameDriver.h"
#include "engine/FlxCamera.h"
#include "engine/math/FlxPoint.h"
#include "source/characters/Boyfriend.h"
#include "source/characters/Character.h"

namespace {

struct StageView : wholegame::Game {
    void SetUp() override {
        fullSize = true;  // the camera's view is the behaviour
        wholegame::Game::SetUp();
    }
};

// Where a sprite is drawn on the camera, its scale grown about its origin.
struct Box {
    double left, right, top, bottom;
};
Box drawnBox(zazovu::FlxSprite& sprite, const rt::Ref<zazovu::FlxCamera>& camera) {
    auto at = sprite.getScreenPosition(nullptr, camera);
    double sx = sprite.scale->x, sy = sprite.scale->y;
    double left = at->x - sprite.offset->x + sprite.origin->x * (1 - sx);
    double top = at->y - sprite.offset->y + sprite.origin->y * (1 - sy);
    return {left, left + sprite.frameWidth * std::abs(sx), top, top + sprite.frameHeight * std::abs(sy)};
}

}  // namespace

TEST_F(StageView, BothSingersAreInViewOnEitherTurnOnEveryStage) {
    frameGap = 25;  // the countdown passes in fewer frames; the camera is placed by hand
    for (const char* song : {"tutorial", "test", "zodave", "lesson", "dismissal", "piracy", "philly", "vivuririr"}) {
        Paths::setCurrentLevel("week0");  // as free play's loading step leaves it
        auto screen = start(Song::loadFromJson(song, song));
        ASSERT_TRUE(screen) << song;
        // The camera follows the singer of the section the song stands in, once it plays.
        ASSERT_TRUE(waitFor([] { return Conductor::songPosition > 0; }, 600)) << song;
        auto camera = zazovu::FlxG::camera;
        for (bool playersTurn : {false, true}) {
            for (auto& section : PlayState::SONG->notes) section->mustHitSection = playersTurn;
            step(2);
            // Where the camera comes to rest: the follow point at the middle, at the stage's zoom.
            camera->set_zoom(screen->defaultCamZoom);
            camera->focusOn(rt::make<zazovu::math::FlxPoint>(screen->camFollow->x, screen->camFollow->y));
            struct Singer {
                const char* who;
                zazovu::FlxSprite* sprite;
            };
            for (const Singer& singer : {Singer{"the opponent", PlayState::dad.get()}, Singer{"the player", PlayState::boyfriend.get()}}) {
                ASSERT_TRUE(singer.sprite) << song;
                Box box = drawnBox(*singer.sprite, camera);
                ASSERT_GT(box.right - box.left, 0) << song << ": " << singer.who << " has no picture";
                // In view: at least half of the singer's width and of its height.
                double seenWide = std::min(box.right, camera->viewOffsetWidth) - std::max(box.left, camera->viewOffsetX);
                double seenHigh = std::min(box.bottom, camera->viewOffsetHeight) - std::max(box.top, camera->viewOffsetY);
                bool inView = seenWide >= (box.right - box.left) / 2 && seenHigh >= (box.bottom - box.top) / 2;
                std::ostringstream where;
                where << song << " on " << PlayState::curStage << ": " << singer.who << " at x " << box.left << " to " << box.right
                      << ", y " << box.top << " to " << box.bottom << ", the view x " << camera->viewOffsetX << " to "
                      << camera->viewOffsetWidth << ", y " << camera->viewOffsetY << " to " << camera->viewOffsetHeight;
                EXPECT_TRUE(inView) << where.str() << (playersTurn ? ", on the player's turn" : ", on the opponent's turn");
            }
        }
    }
}
