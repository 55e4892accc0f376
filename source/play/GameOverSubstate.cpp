/*
 * Runs the death screen: construct picks the dying character and sound suffix from the song's
 * player, places the character and plays the loss sound. Each update then reads accept and back,
 * starts the camera move and death music from the progress of "firstDeath", and copies the music's
 * time into the song clock. Accept goes through endBullshit to a new play state, and back goes to
 * a menu chosen by songMenu.
 */
#include "source/play/GameOverSubstate.h"

#include "engine/FlxCamera.h"
#include "engine/FlxG.h"
#include "engine/FlxObject.h"
#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/util/FlxTimer.h"
#include "platform/log/Trace.h"
#include "source/app/LoadingState.h"
#include "source/app/Paths.h"
#include "source/characters/Boyfriend.h"
#include "source/controls/Controls.h"
#include "source/menus/FreeplayState.h"
#include "source/play/PlayState.h"
#include "source/song/Conductor.h"
#include "source/song/Song.h"

using zazovu::FlxG;

namespace {

void stopMusic() {
    if (auto& music = FlxG::sound->music) music->stop();
}

// The story menu is found by name: a build without it returns to the main menu.
rt::Ref<zazovu::FlxState> songMenu() {
    // Each step falls through when its class is not registered or does not create a state, so
    // freeplay is the last resort for story mode as well as the normal answer outside it.
    if (PlayState::isStoryMode) {
        const rt::ClassInfo* story = rt::ClassInfo::byName("StoryMenuState");
        if (auto state = story ? rt::cast<zazovu::FlxState>(story->create()) : nullptr) return state;
        platform::log::trace("no story menu in this build: back to the main menu");
        const rt::ClassInfo* main = rt::ClassInfo::byName("MainMenuState");
        if (auto state = main ? rt::cast<zazovu::FlxState>(main->create()) : nullptr) return state;
    }
    return rt::make<FreeplayState>();
}

}  // namespace

// The suffix is appended to every death sound and music name: "bf-pixel" gives
// "tvl_loss_sfx-pixel" and later "gameOver-pixel", while a player not listed here gets "bf" and
// the plain names.
GameOverSubstate::DeathCharacter GameOverSubstate::deathCharacterFor(const std::string& player1) {
    if (player1 == "bf-pendo") return {"bf-pendo", ""};
    // The pixel death pose has no roster row of its own: the character falls back to the plain
    // player, while the pixel sounds and music keep their suffix.
    if (player1 == "bf-pixel") return {"bf-pixel-dead", "-pixel"};
    return {"bf", ""};
}

void GameOverSubstate::construct(rt::Float x, rt::Float y) {
    isEnding = false;
    stageSuffix = "";
    DeathCharacter death = deathCharacterFor(PlayState::SONG ? PlayState::SONG->player1 : std::string("bf"));
    stageSuffix = death.suffix;

    MusicBeatSubstate::construct();

    Conductor::songPosition = 0;

    bf = rt::make<Boyfriend>(x, y, death.name);
    add(bf);

    // The coordinates are read before put() hands the point back; it must not be used after that.
    auto midpoint = bf->getGraphicMidpoint();
    camFollow = rt::make<zazovu::FlxObject>(midpoint->x, midpoint->y, 1.0, 1.0);
    midpoint->put();
    add(camFollow);

    FlxG::sound->play(rt::Dynamic(Paths::sound("tvl_loss_sfx" + stageSuffix)));
    Conductor::changeBPM(100);

    // With the scroll zeroed and no target the view holds still until update starts the follow.
    FlxG::camera->scroll->set(0, 0);
    FlxG::camera->target = nullptr;

    bf->playAnim("firstDeath");
}

void GameOverSubstate::update(rt::Float elapsed) {
    MusicBeatSubstate::update(elapsed);

    auto controls = get_controls();
    if (controls && controls->get_ACCEPT()) endBullshit();

    if (controls && controls->get_BACK()) {
        stopMusic();
        FlxG::switchState(songMenu());
        PlayState::loadRep = false;
    }

    // The camera starts towards the character at frame 12, and the death music waits for the last
    // frame. Both depend on "firstDeath" still being the current animation.
    auto anim = bf->animation ? bf->animation->get_curAnim() : nullptr;
    if (anim && anim->name == "firstDeath") {
        if (anim->curFrame == 12) FlxG::camera->follow(camFollow, zazovu::FlxCameraFollowStyle::LOCKON, 0.01);
        if (anim->finished) FlxG::sound->playMusic(rt::Dynamic(Paths::music("gameOver" + stageSuffix)));
    }

    auto& music = FlxG::sound->music;
    if (music && music->get_playing()) Conductor::songPosition = music->get_time();
}

// Playing "deathConfirm" takes update out of its "firstDeath" branch, so the death music stopped
// here is not started again. The fade begins after 0.7 seconds and lasts 2, so the new play state
// comes about 2.7 seconds after accept.
void GameOverSubstate::endBullshit() {
    if (isEnding) return;
    isEnding = true;
    bf->playAnim("deathConfirm", true);
    stopMusic();
    FlxG::sound->play(rt::Dynamic(Paths::music("gameOverEnd" + stageSuffix)));
    rt::make<zazovu::util::FlxTimer>()->start(0.7, [](rt::Ref<zazovu::util::FlxTimer>) {
        FlxG::camera->fade(rt::Int(0xFF000000u), 2, false,
                           [] { FlxG::switchState(LoadingState::getNextState(rt::make<PlayState>(), false)); });
    });
}

RT_REGISTER(GameOverSubstate, "GameOverSubstate", MusicBeatSubstate) {
    // The play screen opens it by name at the player's screen position.
    c.factory([](const std::vector<rt::Dynamic>& a) -> rt::Ref<rt::Object> {
        // A missing position argument counts as 0.
        return rt::make<GameOverSubstate>(a.size() > 0 ? a[0].asFloat() : 0.0, a.size() > 1 ? a[1].asFloat() : 0.0);
    });
    RT_FIELD(c, bf);
    RT_FIELD(c, camFollow);
    RT_FIELD(c, stageSuffix);
    RT_FIELD(c, isEnding);
    RT_METHOD(c, endBullshit);
}
