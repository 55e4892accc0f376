/*
 * Builds a stage with its HUD in create, then lets update move the judgement sprite with the mouse
 * and keep its place in the save. The fields changedHitX, changedHitY and changedHit carry that
 * place: create fills the first two with the defaults while changedHit is false, a mouse release
 * stores a new place, and R returns to the defaults. Both cameras get a little extra zoom in
 * beatHit, which update then eases away. Back hides the mouse and switches to OptionsMenu.
 */
#include "source/options/GameplayCustomizeState.h"

#include "engine/FlxCamera.h"
#include "engine/FlxG.h"
#include "engine/FlxObject.h"
#include "engine/FlxSprite.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/input/keyboard/FlxKeyList.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/text/FlxText.h"
#include "engine/tweens/FlxEase.h"
#include "engine/tweens/FlxTween.h"
#include "platform/log/Trace.h"
#include "source/app/DiscordClient.h"
#include "source/app/Paths.h"
#include "source/app/SaveData.h"
#include "source/characters/Boyfriend.h"
#include "source/characters/Character.h"
#include "source/controls/Controls.h"
#include "source/options/OptionsMenu.h"
#include "source/play/Note.h"
#include "source/song/Conductor.h"

using zazovu::FlxG;
using zazovu::FlxSprite;
using zazovu::text::FlxText;

namespace {

rt::Ref<FlxSprite> stageImage(double x, double y, const char* key) {
    auto sprite = rt::make<FlxSprite>(x, y);
    sprite->loadGraphic(rt::Dynamic(Paths::image(key, std::string("shared"))));
    return sprite;
}

// A sprite given this list is drawn by that one camera and no longer by the default ones.
zazovu::FlxCameraList onlyCamera(const rt::Ref<zazovu::FlxCamera>& camera) { return rt::newList<rt::Ref<zazovu::FlxCamera>>({camera}); }

}  // namespace

// The default place follows the game's size: at 1280 by 720 it is 1280 * 0.55 - 135 = 569 across
// and 720 / 2 - 50 = 310 down. Both create and the R key read these two values.
void GameplayCustomizeState::construct() {
    defaultX = FlxG::width * 0.55 - 135;
    defaultY = FlxG::height / 2.0 - 50;
    MusicBeatState::construct();
}

void GameplayCustomizeState::create() {
    DiscordClient::changePresence("Customizing Gameplay", std::nullopt);

    sick = rt::make<FlxSprite>(0.0, 0.0);
    sick->loadGraphic(rt::Dynamic(Paths::image("sick", std::string("shared"))));
    sick->scrollFactor.assign(0, 0);
    background = stageImage(-600, -200, "stageback");
    curt = stageImage(-500, -300, "stagecurtains");
    front = stageImage(-650, 600, "stagefront");

    Conductor::changeBPM(102);
    persistentUpdate = true;
    MusicBeatState::create();

    // The HUD has a camera of its own so that its zoom, which rests at 1, changes apart from the
    // stage's, which rests at 0.9.
    camHUD = rt::make<zazovu::FlxCamera>();
    camHUD->bgColor = 0;  // fully transparent over the stage
    FlxG::cameras->add(camHUD);

    // At a factor of 0.9 the pictures shift 90 pixels for every 100 the camera scrolls, so they
    // seem to lie behind the characters. Later additions are drawn over earlier ones: curtains
    // over the front, characters over both.
    for (auto& part : {background, curt, front}) part->scrollFactor.assign(0.9, 0.9);
    add(background);
    add(front);
    add(curt);

    auto camFollow = rt::make<zazovu::FlxObject>(0.0, 0.0, 1.0, 1.0);
    dad = rt::make<Character>(100.0, 100.0, std::string("dad"));
    bf = rt::make<Boyfriend>(770.0, 450.0, std::string("bf"));
    auto midpoint = dad->getGraphicMidpoint();
    camFollow->setPosition(midpoint->x + 400, midpoint->y);
    // The point goes back to the pool here, so its values must be copied before this and not read
    // after it.
    midpoint->put();

    add(bf);
    add(dad);
    add(sick);
    add(camFollow);

    FlxG::camera->follow(camFollow, zazovu::FlxCameraFollowStyle::LOCKON, 0.01);
    FlxG::camera->set_zoom(0.9);
    auto focus = zazovu::math::FlxPoint::get(camFollow->x, camFollow->y);
    // Following with a lerp of 0.01 would drift slowly to the target; focusing on it first starts
    // the view there.
    FlxG::camera->focusOn(focus);
    focus->put();

    // A false strum line setting (never set) counts as the top of the screen.
    strumLine = rt::make<FlxSprite>(0.0, SaveData::field("strumline").asFloat());
    strumLine->makeGraphic(FlxG::width, 14);
    strumLine->scrollFactor.assign(0, 0);
    strumLine->set_alpha(0.4);
    add(strumLine);
    // On a 720 high game this puts the line at 555, whatever the strumline field holds. It has to
    // come before generateStaticArrows, which reads the line's y for its arrows.
    if (SaveData::flag("downscroll")) strumLine->set_y(FlxG::height - 165);

    strumLineNotes = rt::make<zazovu::group::FlxTypedGroup<FlxSprite>>();
    add(strumLineNotes);
    // Holds the second row alone. The group is not added to the state; its arrows are drawn
    // through strumLineNotes, which has both rows.
    playerStrums = rt::make<zazovu::group::FlxTypedGroup<FlxSprite>>();

    sick->set_cameras(onlyCamera(camHUD));
    strumLine->set_cameras(onlyCamera(camHUD));
    playerStrums->set_cameras(onlyCamera(camHUD));

    generateStaticArrows(0);
    generateStaticArrows(1);

    text =
        rt::make<FlxText>(5.0, FlxG::height + 40.0, 0.0, std::string("Drag around gameplay elements, R to reset, Escape to go back."), 12);
    text->scrollFactor.assign(0, 0);
    text->setFormat(std::string("VCR OSD Mono"), 16, rt::Int(0xFFFFFFFFu), std::string("left"), zazovu::text::FlxTextBorderStyle::OUTLINE,
                    rt::Int(0xFF000000u));

    blackBorder = rt::make<FlxSprite>(-30.0, FlxG::height + 40.0);
    // The size comes from the text, so the text must have its format first. Adding the border
    // before the text keeps it behind.
    blackBorder->makeGraphic(rt::Int(text->get_width() + 900), rt::Int(text->get_height() + 600), rt::Int(0xFF000000u));
    blackBorder->set_alpha(0.5);
    add(blackBorder);
    add(text);

    zazovu::tweens::TweenOptions eased;
    eased.ease = zazovu::tweens::FlxEase::elasticInOut;
    // Text and border start 40 pixels below the screen and share the same end, time and ease, so
    // they rise as one.
    zazovu::tweens::FlxTween::tween(text, rt::Dynamic::record({{"y", FlxG::height - 18}}), 2, eased);
    zazovu::tweens::FlxTween::tween(blackBorder, rt::Dynamic::record({{"y", FlxG::height - 18}}), 2, eased);

    // Without a place chosen by the player, the defaults go into the save first, so the two reads
    // below work the same way in both cases.
    if (!SaveData::flag("changedHit")) {
        SaveData::setField("changedHitX", defaultX);
        SaveData::setField("changedHitY", defaultY);
    }
    sick->set_x(SaveData::field("changedHitX").asFloat());
    sick->set_y(SaveData::field("changedHitY").asFloat());

    if (FlxG::mouse) FlxG::mouse->set_visible(true);
}

// Makes one row of four arrows, for player 0 on the left half and 1 on the right. An arrow's x is
// swagWidth * i + 50 + half the width * player, so on a 1280 wide game lane 0 stands at 50 or at
// 690.
void GameplayCustomizeState::generateStaticArrows(rt::Int player) {
    struct Lane {
        const char* arrow;
        const char* press;
        const char* confirm;
    };
    // The order is the lane order, which also becomes the arrow's ID. The strings are prefixes of
    // frame names in the atlas.
    static const Lane lanes[4] = {{"arrowLEFT", "left press", "left confirm"},
                                  {"arrowDOWN", "down press", "down confirm"},
                                  {"arrowUP", "up press", "up confirm"},
                                  {"arrowRIGHT", "right press", "right confirm"}};
    for (rt::Int i = 0; i < 4; ++i) {
        auto babyArrow = rt::make<FlxSprite>(0.0, strumLine->y);
        babyArrow->set_frames(Paths::getSparrowAtlas("NOTE_assets", std::string("shared")));
        auto& animation = babyArrow->animation;
        animation->addByPrefix("green", "arrowUP");
        animation->addByPrefix("blue", "arrowDOWN");
        animation->addByPrefix("purple", "arrowLEFT");
        animation->addByPrefix("red", "arrowRIGHT");
        babyArrow->set_antialiasing(true);
        // The width is that of the loaded frame, so the atlas has to be set before this.
        babyArrow->setGraphicSize(rt::Int(babyArrow->get_width() * 0.7));

        const Lane& lane = lanes[i];
        babyArrow->set_x(babyArrow->x + Note::swagWidth * i);
        animation->addByPrefix("static", lane.arrow);
        animation->addByPrefix("pressed", lane.press, 24, false);
        animation->addByPrefix("confirm", lane.confirm, 24, false);

        // Resizing changes only the drawn scale; this brings the hitbox in line with it.
        babyArrow->updateHitbox();
        babyArrow->scrollFactor.assign(0, 0);
        babyArrow->ID = i;
        if (player == 1) playerStrums->add(babyArrow);

        animation->play(std::string("static"));
        babyArrow->set_x(babyArrow->x + 50);
        babyArrow->set_x(babyArrow->x + (FlxG::width / 2.0) * player);
        strumLineNotes->add(babyArrow);
    }
}

void GameplayCustomizeState::update(rt::Float elapsed) {
    // This goes before the base update so that the code run there sees this frame's music time.
    // Without music the position stays as it was.
    if (auto& music = FlxG::sound->music) Conductor::songPosition = music->get_time();

    MusicBeatState::update(elapsed);

    // Each update keeps 95 % of the distance to the resting zoom: after a beat, 0.915 becomes
    // 0.91425 and the HUD's 1.01 becomes 1.0095.
    FlxG::camera->set_zoom(0.9 + (FlxG::camera->zoom - 0.9) * 0.95);
    camHUD->set_zoom(1 + (camHUD->zoom - 1) * 0.95);

    auto& mouse = FlxG::mouse;
    // The sprite is centred on the pointer with its bottom edge at the pointer's height. The
    // pointer has to be over the sprite in each update for the drag to go on.
    if (mouse && mouse->overlaps(sick) && mouse->get_pressed()) {
        sick->set_x(mouse->x - sick->get_width() / 2);
        sick->set_y(mouse->y - sick->get_height());
    }

    // The second row is in both groups and is simply set twice. A group's member list can have
    // empty slots, hence the check.
    for (auto& group : {playerStrums, strumLineNotes})
        for (auto& arrow : *group->members)
            if (arrow) arrow->set_y(strumLine->y);

    if (mouse && mouse->overlaps(sick) && mouse->get_justReleased()) {
        SaveData::setField("changedHitX", sick->x);
        SaveData::setField("changedHitY", sick->y);
        SaveData::setField("changedHit", true);
    }

    // Clearing changedHit as well makes the next create start from the defaults again.
    if (FlxG::keys && FlxG::keys->justPressed->check(zazovu::input::keyboard::FlxKey::R)) {
        sick->set_x(defaultX);
        sick->set_y(defaultY);
        SaveData::setField("changedHitX", defaultX);
        SaveData::setField("changedHitY", defaultY);
        SaveData::setField("changedHit", false);
    }

    auto controls = get_controls();
    if (controls && controls->get_BACK()) {
        if (mouse) mouse->set_visible(false);
        FlxG::sound->play(rt::Dynamic(Paths::sound("cancelMenu")));
        FlxG::switchState(rt::make<OptionsMenu>());
    }
}

void GameplayCustomizeState::beatHit() {
    MusicBeatState::beatHit();
    bf->playAnim("idle");
    dad->dance();
    FlxG::camera->set_zoom(FlxG::camera->zoom + 0.015);
    camHUD->set_zoom(camHUD->zoom + 0.01);
    platform::log::trace("beat");
}

// A field added to the class is registered only if it is also listed here.
RT_REGISTER(GameplayCustomizeState, "GameplayCustomizeState", MusicBeatState) {
    RT_FIELD(c, defaultX);
    RT_FIELD(c, defaultY);
    RT_FIELD(c, background);
    RT_FIELD(c, curt);
    RT_FIELD(c, front);
    RT_FIELD(c, sick);
    RT_FIELD(c, text);
    RT_FIELD(c, blackBorder);
    RT_FIELD(c, bf);
    RT_FIELD(c, dad);
    RT_FIELD(c, strumLine);
    RT_FIELD(c, strumLineNotes);
    RT_FIELD(c, playerStrums);
    RT_FIELD(c, camHUD);
    RT_METHOD(c, generateStaticArrows);
}
