// The generated backdrops of the stages fill the camera's view wherever the
// camera looks during a song: at the opponent's and the player's camera points, at the stage's
// widest zoom. A picture too narrow for that shows the empty world (black) beside it.
#include <gtest/gtest.h>

#include "StageFixture.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/math/FlxPoint.h"

namespace {

using stagetest::StageFixture;
using zazovu::FlxSprite;

// The camera points of a song: the opponent's turn (its midpoint shifted right and up, or level
// for the teacher) and the player's turn (shifted left and up; on Piracy's stage far left and up).
std::vector<std::pair<std::string, std::pair<double, double>>> cameraPoints(const std::string& stage) {
    std::vector<std::pair<std::string, std::pair<double, double>>> points;
    auto dad = PlayState::dad->getMidpoint();
    bool level = PlayState::dad->curCharacter == "wendo";
    points.push_back({"the opponent's turn", {dad->x + 150, level ? dad->y : dad->y - 100}});
    auto bf = PlayState::boyfriend->getMidpoint();
    if (stage == "unknownfile")
        points.push_back({"the player's turn", {bf->x - 700, bf->y - 300}});
    else
        points.push_back({"the player's turn", {bf->x - 100, bf->y - 100}});
    return points;
}

// Where a sprite is drawn on the camera: a scale set after the hitbox was fitted (Piracy's
// layers) grows the picture about its origin, past the hitbox.
struct Extent {
    double left, right, top, bottom;
};
Extent drawnExtent(FlxSprite& sprite, const rt::Ref<zazovu::FlxCamera>& camera) {
    auto at = sprite.getScreenPosition(nullptr, camera);
    double sx = sprite.scale->x, sy = sprite.scale->y;
    double left = at->x - sprite.offset->x + sprite.origin->x * (1 - sx);
    double top = at->y - sprite.offset->y + sprite.origin->y * (1 - sy);
    return {left, left + sprite.frameWidth * sx, top, top + sprite.frameHeight * sy};
}

rt::Ref<FlxSprite> layer(const PlayState& screen, const std::string& picture) {
    for (auto& member : *screen.members)
        if (auto sprite = std::dynamic_pointer_cast<FlxSprite>(member))
            if (sprite->graphic && sprite->graphic->key && sprite->graphic->key->find(picture) != std::string::npos) return sprite;
    return nullptr;
}

struct Cover {
    const char* stage;
    const char* opponent;
    const char* picture;
    bool left, right, top, bottom;  // the edges of the view the picture must reach past
};

const Cover COVERS[] = {
    {"stage", "gf", "images/stageback.png", true, true, true, false},
    {"stage", "dad", "images/stageback.png", true, true, true, false},
    {"stage", "dad", "images/stagefront.png", true, true, false, true},
    // The curtains' drapes run to the picture's sides: a side inside the view is a hard edge.
    {"stage", "dad", "images/stagecurtains.png", true, true, true, false},
    {"classroom", "wendohappy", "wendo/wendo_bg.png", true, true, true, false},
    {"classroom", "wendo", "wendo/wendo_bg.png", true, true, true, false},
    {"classroom", "wendo", "wendo/wendo_floor.png", true, true, false, true},
    // Piracy's layers, each grown past its hitbox: the wall and the two patterns over it (the
    // big letter over them stands alone), and the floor.
    {"unknownfile", "redwend", "piracy wendo/staticredbg.png", true, true, true, false},
    {"unknownfile", "redwend", "piracy wendo/binarycodebg.png", true, true, true, false},
    {"unknownfile", "redwend", "piracy wendo/3dbinary.png", true, true, true, false},
    {"unknownfile", "redwend", "piracy wendo/neatfloor.png", true, true, false, true},
};

struct BackdropCover : StageFixture {};

}  // namespace

TEST_F(BackdropCover, FirstStagesFillTheViewAtEveryCameraPoint) {
    auto camera = zazovu::FlxG::camera;
    for (const Cover& c : COVERS) {
        screen->destroy();
        screen = rt::make<PlayState>();
        makeCharacters(c.opponent);
        // The set-up puts an opponent girlfriend where the girlfriend stands.
        if (std::string(c.opponent) == "gf") PlayState::dad->setPosition(PlayState::gf->x, PlayState::gf->y);
        if (std::string(c.opponent) == "redwend") PlayState::dad->setPosition(-375, 100);
        rt::Ref<zazovu::math::FlxPoint> start = rt::make<zazovu::math::FlxPoint>();
        screen->buildStage(c.stage, "bopeebo");
        screen->shiftCharactersForStage(*start);
        screen->addCharactersForStage();
        auto sprite = layer(*screen, c.picture);
        ASSERT_TRUE(sprite) << c.stage << " has no " << c.picture;

        camera->set_zoom(screen->defaultCamZoom);
        for (auto& [when, point] : cameraPoints(c.stage)) {
            camera->focusOn(rt::make<zazovu::math::FlxPoint>(point.first, point.second));
            auto [left, right, top, bottom] = drawnExtent(*sprite, camera);
            std::string where = std::string(c.stage) + " with " + c.opponent + ", " + c.picture + " at " + when;
            if (c.left) {
                EXPECT_LE(left, camera->viewOffsetX) << where;
            }
            if (c.right) {
                EXPECT_GE(right, camera->viewOffsetWidth) << where;
            }
            if (c.top) {
                EXPECT_LE(top, camera->viewOffsetY) << where;
            }
            if (c.bottom) {
                EXPECT_GE(bottom, camera->viewOffsetHeight) << where;
            }
        }
    }
}
