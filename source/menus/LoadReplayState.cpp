/*
 * Shows the replay folder as a menu and starts the chosen file. Three vectors share one index:
 * controlsStrings holds the drawn line, actualNames the file name and entries_ what was read from
 * it. create fills them from summaries, and changeSelection shows the details of the current
 * entry. acceptReplay reads the file again in full, checks it step by step and hands it to the
 * play screen through PlaySession. The songs list is not shown; it only maps a song name to its
 * week.
 */
#include "source/menus/LoadReplayState.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/FlxG.h"
#include "engine/FlxSprite.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/text/FlxText.h"
#include "engine/util/FlxColor.h"
#include "platform/log/Trace.h"
#include "runtime/Num.h"
#include "runtime/ReleaseFields.h"
#include "runtime/Text.h"
#include "source/app/LoadingState.h"
#include "source/app/Paths.h"
#include "source/controls/Controls.h"
#include "source/controls/MenuInput.h"
#include "source/menus/Alphabet.h"
#include "source/menus/SongMetadata.h"
#include "source/play/PlayScreen.h"
#include "source/session/PlaySession.h"
#include "source/song/Highscore.h"
#include "source/song/Replay.h"
#include "source/song/Song.h"
#include "source/util/CoolUtil.h"

using platform::log::trace;
using zazovu::FlxG;
using zazovu::FlxSprite;
using zazovu::text::FlxText;
using zazovu::util::FlxColor;

namespace {

// The options screen is looked up by name, so that the browser does not depend on its header.
constexpr const char* OPTIONS_SCREEN = "OptionsMenu";

}  // namespace

std::vector<std::string> LoadReplayState::listReplayFiles() {
    std::vector<std::string> names;
    std::error_code error;
    // Passing an error code makes a missing folder yield an empty list instead of an exception.
    std::filesystem::directory_iterator folder(Replay::workingDirectory() + Replay::FOLDER, error);
    if (error) return names;
    for (const auto& entry : folder) names.push_back(entry.path().filename().string());
    // A directory is walked in no fixed order, so sorting keeps the list the same between visits.
    std::sort(names.begin(), names.end());
    return names;
}

LoadReplayState::Entry LoadReplayState::readEntry(const std::string& fileName, bool whole) {
    Entry entry;
    entry.replay = rt::make<Replay>(fileName);
    bool loaded = whole ? entry.replay->load() : entry.replay->loadSummary();
    // Later code relies on this flag before it takes fields from the record: the load must
    // succeed, there must be a record, and its song name must be a string. The summary is enough
    // for the list; only playing asks for the whole file.
    entry.readable = loaded && entry.replay->replay.rec() && entry.replay->replay.field("songName").isString();
    return entry;
}

std::string LoadReplayState::lineText(const std::string& fileName, const Entry& entry) {
    // Cuts the name at the first "time", so "Fresh-time12" becomes "Fresh-". Without that word
    // find returns npos and the full name stays.
    std::string name = fileName.substr(0, fileName.find("time"));
    if (!entry.readable) return name + " UNREADABLE";
    rt::Dynamic difficulty = entry.replay->replay.field("songDiff");
    // A difficulty that is not a number, or has no name, shows as UNKNOWN rather than making the
    // line unreadable.
    auto diffName = difficulty.isNumber() ? CoolUtil::difficultyFromInt(difficulty.asInt()) : std::nullopt;
    return name + " " + rt::text::upperCase(diffName.value_or("Unknown"));
}

std::string LoadReplayState::detailsText(const Entry& entry) {
    // Must come first, since everything below takes fields from a record that an unreadable entry
    // may not have.
    if (!entry.readable) return "Replay Details - \nThis file cannot be read as a replay.\nReplay Version: none (unreadable)\n";
    const rt::Dynamic& record = entry.replay->replay;
    rt::Dynamic version = record.field("replayGameVer");
    std::string versionText = version.isNull() ? std::string("none") : version.toString();
    return "Replay Details - \nDate Created: " + record.field("timestamp").toString() + "\nSong: " + record.field("songName").toString() +
           "\nReplay Version: " + versionText + " (" + (entry.replay->isCurrent() ? "Latest" : "OUTDATED not useable!") + ")\n";
}

// The song name comes from the contents of a file, so acceptReplay asks this before the name
// reaches the chart loader.
bool LoadReplayState::safeSongName(const std::string& songName) { return Paths::namesSongFolder(songName); }

void LoadReplayState::create() {
    auto menuBG = rt::make<FlxSprite>(0.0, 0.0, rt::Dynamic(Paths::image("menuDesat")));

    controlsStrings = listReplayFiles();
    for (const auto& name : controlsStrings) trace(name);

    // Fills the table that getWeekNumbFromSong searches, as a replay's week is looked up by song
    // name.
    addWeek({"Bopeebo", "Fresh", "Vivuririr"}, 1, {"dad"});
    addWeek({"Spookeez", "South", "Monster"}, 2, {"spooky"});
    addWeek({"Zeno", "Philly", "Blammed"}, 3, {"zeno"});
    addWeek({"Satin-Panties", "High", "Milf"}, 4, {"mom"});
    addWeek({"Cocoa", "Eggnog", "Winter-Horrorland"}, 5, {"parents-christmas", "parents-christmas", "monster-christmas"});
    addWeek({"Senpai", "Roses", "Thorns"}, 6, {"senpai", "senpai", "spirit"});

    actualNames.clear();
    entries_.clear();
    for (auto& line : controlsStrings) {
        // The copy is needed because line refers to the element that is overwritten below;
        // actualNames keeps the real file name for opening the replay later.
        std::string fileName = line;
        actualNames.push_back(fileName);
        entries_.push_back(readEntry(fileName));
        line = lineText(fileName, entries_.back());
    }
    // Added after the loop, so the placeholder has no file name and no entry. It also keeps the
    // list at one line or more, which the wrap in changeSelection depends on.
    if (controlsStrings.empty()) controlsStrings.push_back(NO_REPLAYS);

    menuBG->set_color(static_cast<rt::Int>(0xFFEA71FDu));
    // Enlarges the picture by a tenth, then refreshes the hitbox before centring so that the new
    // size is the one centred.
    menuBG->setGraphicSize(rt::num::toInt(menuBG->width * 1.1));
    menuBG->updateHitbox();
    menuBG->screenCenter();
    menuBG->set_antialiasing(true);
    add(menuBG);

    grpControls = rt::make<zazovu::group::FlxTypedGroup<Alphabet>>();
    add(grpControls);

    for (size_t i = 0; i < controlsStrings.size(); ++i) {
        auto controlLabel = rt::make<Alphabet>(0.0, 30.0 + 70.0 * static_cast<double>(i), controlsStrings[i], true, false);
        controlLabel->isMenuItem = true;
        controlLabel->targetY = static_cast<double>(i);
        grpControls->add(controlLabel);
    }

    versionShit = rt::make<FlxText>(
        5.0, FlxG::height - 34.0, 0.0,
        std::string("Replay Loader (ESCAPE TO GO BACK)\nNOTICE!!!! Replays are in a beta stage, and they are probably not "
                    "100% correct. expect misses and other stuff that isn't there!\n"),
        rt::Int(12));
    versionShit->scrollFactor.assign(0, 0);
    versionShit->setFormat(std::string("VCR OSD Mono"), 16, FlxColor::WHITE, std::string("left"), zazovu::text::FlxTextBorderStyle::OUTLINE,
                           FlxColor::BLACK);
    add(versionShit);

    poggerDetails = rt::make<FlxText>(5.0, 34.0, 0.0, std::string("Replay Details - \nnone"), rt::Int(12));
    poggerDetails->scrollFactor.assign(0, 0);
    poggerDetails->setFormat(std::string("VCR OSD Mono"), 16, FlxColor::WHITE, std::string("left"),
                             zazovu::text::FlxTextBorderStyle::OUTLINE, FlxColor::BLACK);
    add(poggerDetails);

    // Needs both the lines and the details text, so it runs after they are built.
    changeSelection();

    MusicBeatState::create();
}

void LoadReplayState::addSong(const std::string& songName, rt::Int weekNum, const std::string& songCharacter) {
    songs.push_back(rt::make<SongMetadata>(songName, weekNum, songCharacter));
}

void LoadReplayState::addWeek(const std::vector<std::string>& names, rt::Int weekNum, const std::vector<std::string>& songCharacters) {
    size_t num = 0;
    for (const auto& song : names) {
        addSong(song, weekNum, num < songCharacters.size() ? songCharacters[num] : std::string());
        // One name covers all songs of the week; only with several does the index advance song by
        // song.
        if (songCharacters.size() > 1) ++num;
    }
}

// The name must match exactly, including case: "Fresh" gives 1, "fresh" gives 0, as does any song
// outside the table. If a name were listed twice, the later week would win.
rt::Int LoadReplayState::getWeekNumbFromSong(const std::string& songName) {
    rt::Int week = 0;
    for (const auto& song : songs)
        if (song->songName == songName) week = song->week;
    return week;
}

void LoadReplayState::changeSelection(rt::Int change) {
    FlxG::sound->play(rt::Dynamic(Paths::sound("scrollMenu")), 0.4);

    curSelected += change;
    rt::Int count = static_cast<rt::Int>(controlsStrings.size());
    if (curSelected < 0) curSelected = count - 1;
    if (curSelected >= count) curSelected = 0;

    // Checked against entries_, not the drawn lines, because the placeholder line has no entry
    // behind it.
    if (static_cast<size_t>(curSelected) < entries_.size())
        poggerDetails->set_text(detailsText(entries_[static_cast<size_t>(curSelected)]));
    else
        poggerDetails->set_text("Replay Details - \nnone");

    rt::Int index = 0;
    for (auto& item : *grpControls->members) {
        if (item) {
            item->targetY = index - curSelected;
            item->set_alpha(item->targetY == 0 ? 1 : 0.6);
        }
        ++index;
    }
}

void LoadReplayState::update(rt::Float elapsed) {
    MusicBeatState::update(elapsed);

    auto controls = get_controls();
    if (!controls) return;
    if (controls->get_BACK()) {
        const rt::ClassInfo* info = rt::ClassInfo::byName(OPTIONS_SCREEN);
        // If the name is not registered, or creates something that is not a state, the result is
        // null and the browser stays open.
        if (auto screen = info ? rt::cast<zazovu::FlxState>(info->create()) : nullptr) FlxG::switchState(screen);
    }
    if (controls->get_UP_P()) changeSelection(-1);
    if (controls->get_DOWN_P()) changeSelection(1);
    // The placeholder can be selected but not accepted.
    if (controls->get_ACCEPT() && grpControls->length > curSelected && controlsStrings[static_cast<size_t>(curSelected)] != NO_REPLAYS)
        acceptReplay();
}

void LoadReplayState::acceptReplay() {
    if (static_cast<size_t>(curSelected) >= actualNames.size()) return;
    const std::string& fileName = actualNames[static_cast<size_t>(curSelected)];
    trace("loading " + fileName);

    Entry entry = readEntry(fileName, true);
    // Every refusal goes through here, so that no earlier replay stays set in the session. It
    // captures entry by reference and therefore shows the details of whatever entry holds at the
    // time of the call.
    auto refuse = [&](const std::string& why) {
        PlaySession::rep = nullptr;
        PlaySession::loadRep = false;
        trace(why);
        poggerDetails->set_text(detailsText(entry) + why + "\n");
    };
    if (!entry.readable) {
        // A file listed from its summary but not readable whole is too large or damaged; keep
        // its details on show.
        const Entry& listed = entries_[static_cast<size_t>(curSelected)];
        if (!listed.readable) return refuse("This replay cannot be played.");  // nor a replay at all
        // Swaps in the summary read by create, so the details still name the song and date
        // although the full read failed.
        entry = listed;
        return refuse("This replay is too large or too damaged to play.");
    }
    // The version is checked before the song name and chart, so an outdated replay is refused for
    // its age even if its song is gone as well.
    if (!entry.replay->isCurrent()) return refuse("This replay was made by another version and cannot be played.");

    const rt::Dynamic& record = entry.replay->replay;
    std::string songName = record.field("songName").toString();
    if (!safeSongName(songName)) return refuse("This replay names no song that can be played.");
    rt::Int difficulty = record.field("songDiff").asInt();

    std::string error;
    auto chart = Song::loadFromJson(Highscore::formatSong(menuinput::scoreName(songName, true), difficulty), songName, &error);
    if (!chart) return refuse("Cannot play this replay: " + error);

    // Reached only when every check has passed. rep and loadRep are set as a pair, just as refuse
    // clears them as a pair, and all session fields are in place before the play screen is made.
    PlaySession::rep = entry.replay;
    PlaySession::loadRep = true;
    PlaySession::SONG = chart;
    PlaySession::isStoryMode = false;
    PlaySession::storyDifficulty = difficulty;
    PlaySession::storyWeek = getWeekNumbFromSong(songName);
    LoadingState::loadAndSwitchState(PlayScreen::make(), false);
}

void LoadReplayState::destroy() {
    // Each entry holds a reference to its replay, so clearing the vector lets go of them along
    // with the widgets.
    entries_.clear();
    rt::releaseFields(grpControls, versionShit, poggerDetails);
    MusicBeatState::destroy();
}

RT_REGISTER(LoadReplayState, "LoadReplayState", MusicBeatState) {
    RT_FIELD(c, curSelected);
    RT_FIELD(c, songs);
    RT_FIELD(c, controlsStrings);
    RT_FIELD(c, actualNames);
    RT_FIELD(c, grpControls);
    RT_FIELD(c, versionShit);
    RT_FIELD(c, poggerDetails);
    RT_METHOD(c, changeSelection);
    RT_METHOD(c, addSong);
    RT_METHOD(c, addWeek);
    RT_METHOD(c, getWeekNumbFromSong);
}
