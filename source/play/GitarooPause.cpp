/*
 * Builds the alternative pause screen and keeps its two-way choice in replaySelect. The create
 * step stops the music, adds the background, the figure and both buttons, then calls changeThing
 * to set the first highlight. After that update toggles the choice on left or right and acts on it
 * at accept, either with a new play state or with the main menu.
 */
#include "source/play/GitarooPause.h"

#include "engine/FlxG.h"
#include "engine/FlxSprite.h"
#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "source/app/Paths.h"
#include "source/controls/Controls.h"
#include "source/menus/MainMenuState.h"
#include "source/play/PauseSubState.h"
#include "source/play/PlayState.h"

using zazovu::FlxG;
using zazovu::FlxSprite;

namespace {

rt::Ref<FlxSprite> button(double x, double y, const char* notSelected, const char* selected) {
    auto sprite = rt::make<FlxSprite>(x, y);
    sprite->set_frames(Paths::getSparrowAtlas("pauseAlt/pauseUI"));
    // At 0 frames per second the animation never steps: the screen picks its frame.
    sprite->animation->addByPrefix("selected", notSelected, 0, false);
    // The highlighted picture is appended after the plain one, so with one picture per prefix
    // frame 0 is plain and frame 1 is highlighted, the numbers changeThing passes to showFrame.
    sprite->animation->appendByPrefix("selected", selected);
    sprite->animation->play(std::string("selected"));
    return sprite;
}

void showFrame(const rt::Ref<FlxSprite>& sprite, rt::Int frame) {
    if (auto anim = sprite->animation->get_curAnim()) anim->set_curFrame(frame);
}

}  // namespace

void GitarooPause::construct() {
    // Starts false because create toggles it once, which leaves replay highlighted when the screen
    // opens.
    replaySelect = false;
    MusicBeatState::construct();
}

void GitarooPause::create() {
    if (auto& music = FlxG::sound->music) music->stop();

    auto bg = rt::make<FlxSprite>(0.0, 0.0);
    bg->loadGraphic(rt::Dynamic(Paths::image("pauseAlt/pauseBG")));
    add(bg);

    auto bf = rt::make<FlxSprite>(0.0, 30.0);
    bf->set_frames(Paths::getSparrowAtlas("pauseAlt/bfLol"));
    bf->animation->addByPrefix("lol", "funnyThing", 13);
    bf->animation->play(std::string("lol"));
    add(bf);
    bf->screenCenter(zazovu::util::FlxAxes::X);

    replayButton = button(FlxG::width * 0.28, FlxG::height * 0.7, "bluereplay", "yellowreplay");
    add(replayButton);
    // Takes its height from the replay button, which must therefore exist first; on a screen 1280
    // wide the two stand at x 358.4 and 742.4.
    cancelButton = button(FlxG::width * 0.58, replayButton->y, "bluecancel", "cancelyellow");
    add(cancelButton);

    // Must follow the creation of both buttons, since it changes the frame of each.
    changeThing();

    MusicBeatState::create();
}

void GitarooPause::update(rt::Float elapsed) {
    auto controls = get_controls();
    // With two choices either direction is the same toggle, and the else makes left and right
    // pressed in one frame count once.
    if (controls && controls->get_LEFT_P())
        changeThing();
    else if (controls && controls->get_RIGHT_P())
        changeThing();

    if (controls && controls->get_ACCEPT()) {
        if (replaySelect) {
            FlxG::switchState(rt::make<PlayState>());
        } else {
            // Leaving ends a replay's playback and the song's script, as the pause menu's exit does.
            PauseSubState::endPlayback();
            FlxG::switchState(rt::make<MainMenuState>());
        }
    }

    MusicBeatState::update(elapsed);
}

// Both frames are set from the one flag, so exactly one button is highlighted at a time.
void GitarooPause::changeThing() {
    replaySelect = !replaySelect;
    showFrame(replayButton, replaySelect ? 1 : 0);
    showFrame(cancelButton, replaySelect ? 0 : 1);
}

RT_REGISTER(GitarooPause, "GitarooPause", MusicBeatState) {
    RT_FIELD(c, replayButton);
    RT_FIELD(c, cancelButton);
    RT_FIELD(c, replaySelect);
    RT_METHOD(c, changeThing);
}
