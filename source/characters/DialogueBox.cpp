/*
 * Plays a conversation as a small state machine driven by update. construct picks a look from the
 * song's name and stacks the sprites in drawing order; update waits for the opening animation to
 * finish, starts the first line, and on each accept drops the front of the list and shows the
 * next. The front of dialogueList is thus the line on screen. An accept on the last line starts
 * the closing fade, after which finishThing runs and the group is killed. The timers hold weak
 * references, so they do nothing once the box is gone.
 */
#include "source/characters/DialogueBox.h"

#include "engine/FlxG.h"
#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/effects/FlxTypeText.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/text/FlxText.h"
#include "engine/util/FlxAxes.h"
#include "engine/util/FlxTimer.h"
#include "platform/assets/AssetType.h"
#include "runtime/Text.h"
#include "source/app/Paths.h"
#include "source/controls/PlayerSettings.h"
#include "source/session/PlaySession.h"
#include "source/song/Song.h"

using zazovu::FlxG;
using zazovu::FlxSprite;

namespace {
// Compares with six listed characters instead of asking the locale, so the bytes of multi-byte
// letters are left alone. Text made of blanks alone ends with both bounds equal and gives an empty
// string.
std::string trimmed(const std::string& text) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
    size_t from = 0, to = text.size();
    while (from < to && space(text[from])) ++from;
    while (to > from && space(text[to - 1])) --to;
    return text.substr(from, to - from);
}

std::string soundPath(const std::string& key) { return Paths::getPath("sounds/" + key + ".ogg", platform::assets::AssetType::SOUND); }
std::string musicPath(const std::string& key) { return Paths::getPath("music/" + key + ".ogg", platform::assets::AssetType::MUSIC); }

// normalFrame is the index within the prefix that the box rests on once its opening animation is
// over.
struct BoxStyle {
    const char* atlas;
    const char* prefix;
    rt::Int normalFrame;
};

// Expects the name in lower case, as construct stores it. Null means the song has no speech box of
// its own.
const BoxStyle* styleFor(const std::string& song) {
    static const BoxStyle senpai{"weeb/pixelUI/dialogueBox-pixel", "Text Box Appear", 4};
    static const BoxStyle roses{"weeb/pixelUI/dialogueBox-senpaiMad", "SENPAI ANGRY IMPACT SPEECH", 4};
    static const BoxStyle thorns{"weeb/pixelUI/dialogueBox-evil", "Spirit Textbox spawn", 11};
    if (song == "senpai") return &senpai;
    if (song == "roses") return &roses;
    if (song == "thorns") return &thorns;
    return nullptr;
}

// Without a first player or its controls nothing counts as accepted, so the talk simply waits.
bool accepted() {
    auto player = PlayerSettings::player1;
    return player && player->controls && player->controls->get_ACCEPT();
}

// Needs the frames set beforehand, because the new size comes from the current width: at a zoom of
// 6, a width of 100 becomes 540. The hitbox is updated afterwards so that later centring works
// with the scaled size.
void sizeForPixelStage(FlxSprite& sprite) {
    sprite.setGraphicSize(rt::num::toInt(std::floor(sprite.get_width() * PlaySession::daPixelZoom * 0.9)));
    sprite.updateHitbox();
}
}  // namespace

// Blank lines inside the text stay as empty entries, and empty text gives one empty entry. "a\r\n
// b \n" gives "a" and "b": the outer trim removes the last line feed, the inner one the carriage
// return.
std::vector<std::string> DialogueBox::splitText(const std::string& text) {
    std::vector<std::string> lines;
    std::string whole = trimmed(text);
    size_t start = 0;
    while (true) {
        size_t end = whole.find('\n', start);
        lines.push_back(trimmed(whole.substr(start, end == std::string::npos ? std::string::npos : end - start)));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// For ":dad:Hello: you" the fields are "", "dad", "Hello" and " you". The speaker is "dad" and the
// cut is 2 + 3 = 5, so the text is "Hello: you"; it is taken from the entry and not from the
// fields, which keeps its own colons.
DialogueBox::Line DialogueBox::parseLine(const std::string& entry) {
    // The name is the second ":" field; the text is what follows it and its two colons.
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        size_t colon = entry.find(':', start);
        fields.push_back(entry.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    Line line;
    // Counts the two colons around the name, which fits entries that begin with a colon.
    size_t cut = 2;
    if (fields.size() > 1) {
        line.speaker = fields[1];
        cut += fields[1].size();
    }
    // substr throws when its start lies past the end, so an entry shorter than the cut gives empty
    // text instead.
    line.text = trimmed(cut < entry.size() ? entry.substr(cut) : std::string());
    return line;
}

void DialogueBox::construct(bool, const rt::List<std::string>& list) {
    dialogueStarted = isEnding = dialogueOpened = false;
    dialogueList = rt::newList<std::string>();
    curCharacter = std::string();
    FlxTypedSpriteGroup::construct(0, 0);

    // Without a song the name is empty, which matches no style.
    song_ = PlaySession::SONG ? rt::text::lowerCase(PlaySession::SONG->song) : std::string();
    const BoxStyle* style = styleFor(song_);
    // The music starts silent and rises to 0.8 within a second. "roses" starts no music here.
    if ((song_ == "senpai" || song_ == "thorns") && FlxG::sound) {
        FlxG::sound->playMusic(rt::Dynamic(musicPath(song_ == "senpai" ? "Lunchbox" : "LunchboxScary")), 0);
        if (FlxG::sound->music) FlxG::sound->music->fadeIn(1, 0, 0.8);
    }

    // Added first, so it lies behind the rest. It starts 200 pixels up and left and is 1.3 times
    // the screen in size, and its zero scroll factor keeps it in place when the camera moves.
    bgFade = rt::make<FlxSprite>(-200.0, -200.0);
    bgFade->makeGraphic(rt::num::toInt(std::floor(FlxG::width * 1.3)), rt::num::toInt(std::floor(FlxG::height * 1.3)),
                        static_cast<rt::Int>(0xFFB3DFD8u));
    bgFade->scrollFactor.assign(0, 0);
    bgFade->set_alpha(0);
    add(bgFade);

    std::weak_ptr<DialogueBox> weak = self<DialogueBox>();
    // Five ticks of 0.83 s each add 0.14: 0.14, 0.28, 0.42, 0.56, 0.7, so the fade takes about
    // 4.15 s. The minimum keeps rounding from going past 0.7.
    rt::make<zazovu::util::FlxTimer>()->start(
        0.83,
        [weak](rt::Ref<zazovu::util::FlxTimer>) {
            auto me = weak.lock();
            if (!me || !me->bgFade) return;
            me->bgFade->set_alpha(std::min(me->bgFade->alpha + 1.0 / 5 * 0.7, 0.7));
        },
        5);

    box = rt::make<FlxSprite>(-20.0, 45.0);
    // A song without a style gets the backdrop alone. The portraits and texts stay null on this
    // path, which is why update tests them before use.
    if (!style) {
        dialogueList = list ? list : rt::newList<std::string>();
        return;
    }
    if (song_ == "roses" && FlxG::sound) FlxG::sound->play(rt::Dynamic(soundPath("ANGRY_TEXT_BOX")));
    box->set_frames(Paths::getSparrowAtlas(style->atlas));
    // Must not loop: update waits for this animation to finish before it shows the first line.
    box->animation->addByPrefix("normalOpen", style->prefix, 24, false);
    box->animation->addByIndices("normal", style->prefix, {style->normalFrame}, "", 24);
    if (song_ == "thorns") {
        auto face = rt::make<FlxSprite>(320.0, 170.0, rt::Dynamic(Paths::image("weeb/spiritFaceForward")));
        face->setGraphicSize(rt::num::toInt(std::floor(face->get_width() * 6)));
        add(face);
    }

    dialogueList = list ? list : rt::newList<std::string>();

    // Both portraits start hidden; startDialogue reveals the one whose speaker has the line.
    portraitLeft = rt::make<FlxSprite>(-20.0, 40.0);
    portraitLeft->set_frames(Paths::getSparrowAtlas("weeb/senpaiPortrait"));
    portraitLeft->animation->addByPrefix("enter", "Senpai Portrait Enter", 24, false);
    sizeForPixelStage(*portraitLeft);
    portraitLeft->scrollFactor.assign(0, 0);
    add(portraitLeft);
    portraitLeft->visible = false;

    portraitRight = rt::make<FlxSprite>(0.0, 40.0);
    portraitRight->set_frames(Paths::getSparrowAtlas("weeb/bfPortrait"));
    portraitRight->animation->addByPrefix("enter", "Boyfriend portrait enter", 24, false);
    sizeForPixelStage(*portraitRight);
    portraitRight->scrollFactor.assign(0, 0);
    add(portraitRight);
    portraitRight->visible = false;

    box->animation->play("normalOpen");
    sizeForPixelStage(*box);
    // Added after the portraits, so the box covers their lower parts where they overlap.
    add(box);
    // Centring replaces the starting x of the box and of the left portrait; the right portrait
    // keeps its x of 0.
    box->screenCenter(zazovu::util::FlxAxes::X);
    portraitLeft->screenCenter(zazovu::util::FlxAxes::X);

    handSelect = rt::make<FlxSprite>(FlxG::width * 0.9, FlxG::height * 0.9, rt::Dynamic(Paths::image("weeb/pixelUI/hand_textbox")));
    add(handSelect);

    rt::Int fieldWidth = rt::num::toInt(std::floor(FlxG::width * 0.6));
    // The shadow of the typed text: two pixels further right and down, and added before it so that
    // it is drawn beneath.
    dropText = rt::make<zazovu::text::FlxText>(242.0, 502.0, static_cast<rt::Float>(fieldWidth), std::string(), rt::Int(32));
    dropText->set_font(std::string("Pixel Arial 11 Bold"));
    dropText->set_color(static_cast<rt::Int>(0xFFD89494u));
    add(dropText);

    swagDialogue = rt::make<zazovu::effects::FlxTypeText>(240.0, 500.0, fieldWidth, std::string(), rt::Int(32));
    swagDialogue->set_font(std::string("Pixel Arial 11 Bold"));
    swagDialogue->set_color(static_cast<rt::Int>(0xFF3F2021u));
    swagDialogue->sounds = rt::newList<rt::Ref<zazovu::system::FlxSound>>();
    if (FlxG::sound) swagDialogue->sounds->push_back(FlxG::sound->load(rt::Dynamic(soundPath("pixelText")), 0.6));
    add(swagDialogue);
}

void DialogueBox::update(rt::Float elapsed) {
    // Repeated each frame because startDialogue makes this portrait visible again when "dad"
    // speaks.
    if (song_ == "roses" && portraitLeft) portraitLeft->visible = false;
    // A black tint turns the portrait into a silhouette; the text goes white over a black shadow.
    if (song_ == "thorns" && portraitLeft) {
        portraitLeft->set_color(static_cast<rt::Int>(0xFF000000u));
        swagDialogue->set_color(static_cast<rt::Int>(0xFFFFFFFFu));
        dropText->set_color(static_cast<rt::Int>(0xFF000000u));
    }
    // The typing itself advances in the group update at the end, so the shadow copies what had
    // been typed by the previous frame.
    if (dropText && swagDialogue) dropText->set_text(swagDialogue->text);

    auto opening = box && box->animation ? box->animation->get_curAnim() : nullptr;
    // Playing "normal" changes the current animation's name, so this branch does not run again on
    // the next frame.
    if (opening && opening->name == std::optional<std::string>("normalOpen") && opening->finished) {
        box->animation->play("normal");
        dialogueOpened = true;
    }
    if (dialogueOpened && !dialogueStarted) {
        startDialogue();
        dialogueStarted = true;
    }

    if (dialogueStarted && accepted()) {
        if (FlxG::sound) FlxG::sound->play(rt::Dynamic(soundPath("clickText")), 0.8);
        // The line on screen is still in the list, so a size of one means it is the last. With two
        // lines, the first accept erases one and shows the other, and the second accept closes.
        // isEnding keeps further presses from starting the closing timers again.
        if (dialogueList->size() < 2) {
            if (!dialogueList->empty() && !isEnding) startClosing();
        } else {
            // The finished line has to go first, since startDialogue shows whatever is at the
            // front.
            dialogueList->erase(dialogueList->begin());
            startDialogue();
        }
    }
    FlxTypedSpriteGroup::update(elapsed);
}

void DialogueBox::startClosing() {
    isEnding = true;
    if ((song_ == "senpai" || song_ == "thorns") && FlxG::sound && FlxG::sound->music) FlxG::sound->music->fadeOut(2.2, 0);
    std::weak_ptr<DialogueBox> weak = self<DialogueBox>();
    rt::make<zazovu::util::FlxTimer>()->start(
        0.2,
        [weak](rt::Ref<zazovu::util::FlxTimer>) {
            auto me = weak.lock();
            if (!me || !me->box) return;
            // Box and text lose a fifth per tick; the backdrop loses 0.14, a fifth of its full
            // 0.7, so they all reach zero together.
            me->box->set_alpha(me->box->alpha - 1.0 / 5);
            me->bgFade->set_alpha(me->bgFade->alpha - 1.0 / 5 * 0.7);
            me->portraitLeft->visible = false;
            me->portraitRight->visible = false;
            me->swagDialogue->set_alpha(me->swagDialogue->alpha - 1.0 / 5);
            me->dropText->set_alpha(me->swagDialogue->alpha);
        },
        5);
    rt::make<zazovu::util::FlxTimer>()->start(1.2, [weak](rt::Ref<zazovu::util::FlxTimer>) {
        auto me = weak.lock();
        // The locked reference keeps the box alive through the callback, even if the owner lets go
        // of it there. The kill comes last.
        if (!me) return;
        if (me->finishThing) me->finishThing();
        me->kill();
    });
}

// Replaces the raw entry by its bare text, so it must run once per line: a second pass would take
// the stripped text for an entry and cut it again.
void DialogueBox::cleanDialog() {
    if (dialogueList->empty()) return;
    Line line = parseLine(dialogueList->front());
    curCharacter = line.speaker;
    dialogueList->front() = line.text;
}

void DialogueBox::startDialogue() {
    // An empty list is taken as one empty line, so the box still opens and closes.
    if (dialogueList->empty()) dialogueList->push_back("");
    cleanDialog();
    swagDialogue->resetText(dialogueList->front());
    // Types one character every 0.04 s, from the beginning even if the previous line was still
    // being typed.
    swagDialogue->start(0.04, true);
    // The entry animation plays just when the portrait was hidden, so a speaker with two lines in
    // a row does not slide in twice. Another name, or none, leaves both portraits as they are.
    if (curCharacter == std::optional<std::string>("dad")) {
        portraitRight->visible = false;
        if (!portraitLeft->visible) {
            portraitLeft->visible = true;
            portraitLeft->animation->play("enter");
        }
    } else if (curCharacter == std::optional<std::string>("bf")) {
        portraitLeft->visible = false;
        if (!portraitRight->visible) {
            portraitRight->visible = true;
            portraitRight->animation->play("enter");
        }
    }
}

RT_REGISTER(DialogueBox, "DialogueBox", zazovu::group::FlxTypedSpriteGroup<zazovu::FlxSprite>) {
    RT_FIELD(c, box);
    RT_FIELD(c, curCharacter);
    RT_FIELD(c, dialogueList);
    RT_FIELD(c, swagDialogue);
    RT_FIELD(c, dropText);
    RT_FIELD(c, finishThing);
    RT_FIELD(c, portraitLeft);
    RT_FIELD(c, portraitRight);
    RT_FIELD(c, handSelect);
    RT_FIELD(c, bgFade);
    RT_FIELD(c, dialogueOpened);
    RT_FIELD(c, dialogueStarted);
    RT_FIELD(c, isEnding);
    RT_METHOD(c, cleanDialog);
    RT_METHOD(c, startDialogue);
}
