/*
 * Keeps songs, iconArray and the lines of grpSongs in the same order, so that curSelected alone
 * picks a song with its icon and line. create reads the list, builds the widgets and calls
 * changeSelection and changeDiff once to fill them. From then on update eases the shown score and
 * turns input into calls to those two and to acceptSong. The chosen chart and its settings reach
 * the play screen through the static fields of PlaySession.
 */
#include "source/menus/FreeplayState.h"

#include <cmath>
#include <cstdlib>

#include "engine/FlxG.h"
#include "engine/FlxSprite.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/system/FlxSound.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/text/FlxText.h"
#include "engine/util/FlxColor.h"
#include "platform/log/Trace.h"
#include "runtime/Num.h"
#include "runtime/ReleaseFields.h"
#include "runtime/Text.h"
#include "source/app/DiscordClient.h"
#include "source/app/LoadingState.h"
#include "source/app/Paths.h"
#include "source/characters/HealthIcon.h"
#include "source/controls/Controls.h"
#include "source/controls/MenuInput.h"
#include "source/menus/Alphabet.h"
#include "source/menus/MainMenuState.h"
#include "source/menus/SongMetadata.h"
#include "source/play/PlayScreen.h"
#include "source/session/PlaySession.h"
#include "source/song/Highscore.h"
#include "source/song/Song.h"
#include "source/util/CoolUtil.h"

using platform::log::trace;
using zazovu::FlxG;
using zazovu::FlxSprite;
using zazovu::input::gamepad::FlxGamepadInputID;
using zazovu::input::keyboard::FlxKey;
using zazovu::text::FlxText;
using zazovu::util::FlxColor;

void FreeplayState::construct() {
    songs.clear();
    curSelected = 0;
    curDifficulty = 1;
    lerpScore = 0;
    intendedScore = 0;
    combo.clear();
    MusicBeatState::construct();
}

// Splits at every colon and keeps empty pieces, so fields[0] exists even for an empty line.
// "Fresh:dad:1" gives the song Fresh with icon dad in week 1, while "Fresh" alone gives an empty
// icon name and week 0. Fields after the third are ignored.
rt::Ref<SongMetadata> FreeplayState::parseLine(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        size_t cut = line.find(':', start);
        fields.push_back(line.substr(start, cut == std::string::npos ? std::string::npos : cut - start));
        if (cut == std::string::npos) break;
        start = cut + 1;
    }
    std::string character = fields.size() > 1 ? fields[1] : std::string();
    rt::Int week = fields.size() > 2 ? rt::num::parseInt(fields[2]).value_or(0) : 0;
    return rt::make<SongMetadata>(fields[0], week, character);
}

std::vector<rt::Ref<SongMetadata>> FreeplayState::readSongList() {
    std::vector<rt::Ref<SongMetadata>> list;
    auto lines = CoolUtil::coolTextFile(Paths::txt("freeplaySonglist"));
    // A blank file reads as one empty line; it lists no song.
    if (lines.size() == 1 && lines[0].empty()) return list;
    for (const auto& line : lines) list.push_back(parseLine(line));
    return list;
}

rt::Int FreeplayState::easeScore(rt::Int shown, rt::Int target) {
    // From 0 toward 1000 the steps are 400, 640, 784. Rounding down alone would never arrive: 998
    // eases to 998.8 and falls back to 998, which is why a small remaining gap jumps to the
    // target. The subtraction is done in double, so two far-apart scores cannot overflow it.
    rt::Int eased = rt::num::toInt(std::floor(shown + (double(target) - shown) * 0.4));
    return std::abs(double(eased) - target) <= 10 ? target : eased;
}

// Belongs before create, which makes one icon and one line for each song present at that time;
// changeSelection indexes iconArray by song.
void FreeplayState::addSong(const std::string& songName, rt::Int weekNum, const std::string& songCharacter) {
    songs.push_back(rt::make<SongMetadata>(songName, weekNum, songCharacter));
}

void FreeplayState::addWeek(const std::vector<std::string>& names, rt::Int weekNum, const std::vector<std::string>& songCharacters) {
    size_t num = 0;
    for (const auto& song : names) {
        addSong(song, weekNum, num < songCharacters.size() ? songCharacters[num] : std::string());
        // A single character name serves the whole week, because the index then stays at 0. With
        // two or more names they pair up one to one, and songs beyond the end of the list get an
        // empty name.
        if (songCharacters.size() != 1) ++num;
    }
}

void FreeplayState::create() {
    // Appends to the list, so songs added before create stay in front of those from the file.
    for (auto& song : readSongList()) songs.push_back(song);

    DiscordClient::changePresence("In the Freeplay Menu", std::nullopt);

    add(rt::make<FlxSprite>(0.0, 0.0, rt::Dynamic(Paths::image("menuBGBlue"))));

    grpSongs = rt::make<zazovu::group::FlxTypedGroup<Alphabet>>();
    add(grpSongs);

    for (size_t i = 0; i < songs.size(); ++i) {
        // The y is only a starting place, 170 for the third line, since a menu item glides toward
        // its targetY once updates begin.
        auto songText = rt::make<Alphabet>(0.0, 30.0 + 70.0 * static_cast<double>(i), songs[i]->songName, true, false);
        songText->isMenuItem = true;
        songText->targetY = static_cast<double>(i);
        grpSongs->add(songText);

        auto icon = rt::make<HealthIcon>(songs[i]->songCharacter, false);
        icon->sprTracker = songText;
        iconArray.push_back(icon);
        add(icon);
    }

    scoreText = rt::make<FlxText>(FlxG::width * 0.7, 5.0, 0.0, std::string(), rt::Int(32));
    scoreText->setFormat(Paths::font("vcr.ttf"), 32, FlxColor::WHITE, std::string("right"));

    // Placed from scoreText, which must therefore exist already, yet added to the screen before it
    // so that the text draws over the dark panel. On a screen 1280 wide the panel starts at 890
    // and is 448 wide.
    auto scoreBG = rt::make<FlxSprite>(scoreText->x - 6, 0.0);
    scoreBG->makeGraphic(rt::num::toInt(FlxG::width * 0.35), 66, FlxColor::BLACK);
    scoreBG->set_alpha(0.6);
    add(scoreBG);

    diffText = rt::make<FlxText>(scoreText->x, scoreText->y + 36, 0.0, std::string(), rt::Int(24));
    diffText->set_font(scoreText->get_font());
    add(diffText);

    comboText = rt::make<FlxText>(diffText->x + 100, diffText->y, 0.0, std::string(), rt::Int(24));
    comboText->set_font(diffText->get_font());
    add(comboText);

    add(scoreText);

    messageText = rt::make<FlxText>(20.0, FlxG::height - 60.0, FlxG::width - 40.0, std::string(), rt::Int(20));
    messageText->setFormat(std::string("VCR OSD Mono"), 20, FlxColor::WHITE, std::string("left"), zazovu::text::FlxTextBorderStyle::OUTLINE,
                           FlxColor::BLACK);
    messageText->scrollFactor.assign(0, 0);
    add(messageText);

    // Called with a change of 0, these keep the starting indices and only load what belongs to
    // them. They need the lines, icons and texts built above. changeDiff also fills in the
    // difficulty name when the list is empty, where changeSelection returns at once.
    changeSelection();
    changeDiff();

    MusicBeatState::create();
}

void FreeplayState::update(rt::Float elapsed) {
    MusicBeatState::update(elapsed);

    // changeSelection starts each preview at volume 0; this raises it by 0.5 per second, reaching
    // 0.7 after about 1.4 seconds.
    if (FlxG::sound && FlxG::sound->music && FlxG::sound->music->get_volume() < 0.7)
        FlxG::sound->music->set_volume(FlxG::sound->music->get_volume() + 0.5 * FlxG::elapsed);

    lerpScore = easeScore(lerpScore, intendedScore);
    scoreText->set_text("PERSONAL BEST:" + rt::num::format(lerpScore));
    comboText->set_text(combo + "\n");

    bool upP = menuinput::keyJustPressed(FlxKey::UP);
    bool downP = menuinput::keyJustPressed(FlxKey::DOWN);
    auto controls = get_controls();
    // Read here but acted on last, so a selection or difficulty change in the same frame is
    // applied before the song starts.
    bool accepted = controls && controls->get_ACCEPT();

    // Pad and keyboard are handled separately, so pressing the same direction on both in one frame
    // moves two steps.
    if (auto pad = menuinput::gamepad()) {
        if (menuinput::padDirectionJustPressed(pad, FlxGamepadInputID::DPAD_UP)) changeSelection(-1);
        if (menuinput::padDirectionJustPressed(pad, FlxGamepadInputID::DPAD_DOWN)) changeSelection(1);
        if (menuinput::padDirectionJustPressed(pad, FlxGamepadInputID::DPAD_LEFT)) changeDiff(-1);
        if (menuinput::padDirectionJustPressed(pad, FlxGamepadInputID::DPAD_RIGHT)) changeDiff(1);
    }
    if (upP) changeSelection(-1);
    if (downP) changeSelection(1);
    if (menuinput::keyJustPressed(FlxKey::LEFT)) changeDiff(-1);
    if (menuinput::keyJustPressed(FlxKey::RIGHT)) changeDiff(1);

    if (controls && controls->get_BACK()) FlxG::switchState(rt::make<MainMenuState>());
    if (accepted) acceptSong();
}

void FreeplayState::changeSelection(rt::Int change) {
    if (songs.empty()) return;
    FlxG::sound->play(rt::Dynamic(Paths::sound("scrollMenu")), 0.4);

    curSelected += change;
    rt::Int count = static_cast<rt::Int>(songs.size());
    // Wraps at both ends: with five songs, going up from 0 lands on 4 and going down from 4 lands
    // on 0.
    if (curSelected < 0) curSelected = count - 1;
    if (curSelected >= count) curSelected = 0;

    const auto& song = *songs[static_cast<size_t>(curSelected)];
    // Scores are stored per song and difficulty, so changeDiff repeats this lookup when the other
    // half of the key changes.
    intendedScore = Highscore::getScore(menuinput::scoreName(song.songName), curDifficulty);
    combo = Highscore::getCombo(menuinput::scoreName(song.songName), curDifficulty);

    FlxG::sound->playMusic(rt::Dynamic(Paths::inst(song.songName)), 0);

    for (auto& icon : iconArray) icon->set_alpha(0.6);
    iconArray[static_cast<size_t>(curSelected)]->set_alpha(1);

    rt::Int index = 0;
    // The index also counts empty slots, which keeps it in line with songs. With song 2 selected,
    // the lines get targets -2, -1, 0, 1 and so on; the one at 0 is drawn at full strength.
    for (auto& item : *grpSongs->members) {
        if (item) {
            item->targetY = index - curSelected;
            item->set_alpha(item->targetY == 0 ? 1 : 0.6);
        }
        ++index;
    }
}

void FreeplayState::changeDiff(rt::Int change) {
    curDifficulty += change;
    // Three difficulties, 0 to 2, form a ring: one step below 0 is 2, one step above 2 is 0.
    if (curDifficulty < 0) curDifficulty = 2;
    if (curDifficulty > 2) curDifficulty = 0;

    if (!songs.empty()) {
        const auto& song = *songs[static_cast<size_t>(curSelected)];
        intendedScore = Highscore::getScore(menuinput::scoreName(song.songName), curDifficulty);
        combo = Highscore::getCombo(menuinput::scoreName(song.songName), curDifficulty);
    }
    std::string name = rt::text::upperCase(CoolUtil::difficultyFromInt(curDifficulty).value_or(""));
    diffText->set_text(name);
}

// Loads the chart first and writes the session fields only once it is there, so a refused song
// does not replace the chart or mode set earlier. The fields are filled before PlayScreen::make is
// called.
void FreeplayState::acceptSong() {
    if (songs.empty()) return;
    const auto& song = *songs[static_cast<size_t>(curSelected)];
    std::string poop = Highscore::formatSong(menuinput::scoreName(song.songName), curDifficulty);
    trace(song.songName);
    trace(poop);

    // A chart that cannot be read keeps the player on the list with the reason on screen.
    std::string error;
    auto chart = Song::loadFromJson(poop, song.songName, &error);
    if (!chart) {
        showMessage("Cannot start " + song.songName + ": " + error);
        return;
    }
    PlaySession::SONG = chart;
    PlaySession::isStoryMode = false;
    PlaySession::storyDifficulty = curDifficulty;
    PlaySession::storyWeek = song.week;
    trace("CUR WEEK" + rt::num::format(PlaySession::storyWeek));
    FlxG::switchState(LoadingState::getNextState(PlayScreen::make(), false));
}

void FreeplayState::showMessage(const std::string& text) {
    trace(text);
    // The text stays until another failed accept replaces it; moving through the list does not
    // clear it.
    if (messageText) messageText->set_text(text);
}

void FreeplayState::destroy() {
    rt::releaseFields(grpSongs, iconArray, scoreText, diffText, comboText, messageText);
    MusicBeatState::destroy();
}

RT_REGISTER(FreeplayState, "FreeplayState", MusicBeatState) {
    RT_FIELD(c, songs);
    RT_FIELD(c, curSelected);
    RT_FIELD(c, curDifficulty);
    RT_FIELD(c, grpSongs);
    RT_FIELD(c, iconArray);
    RT_FIELD(c, scoreText);
    RT_FIELD(c, diffText);
    RT_FIELD(c, comboText);
    RT_FIELD(c, lerpScore);
    RT_FIELD(c, intendedScore);
    RT_FIELD(c, combo);
    RT_METHOD(c, changeSelection);
    RT_METHOD(c, changeDiff);
    RT_METHOD(c, addSong);
    RT_METHOD(c, addWeek);
}
