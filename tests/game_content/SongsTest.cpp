// Every song the menus can start, at every difficulty, through the same names the menus use:
// its chart loads, its instrumental and vocals decode, and every note (with its hold) lies
// inside the instrumental, whose end ends the song.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/FlxG.h"
#include "platform/assets/Assets.h"
#include "platform/sound/Sound.h"
#include "source/app/Paths.h"
#include "source/controls/MenuInput.h"
#include "source/menus/FreeplayState.h"
#include "source/menus/SongMetadata.h"
#include "source/menus/StoryMenuState.h"
#include "source/results/ResultsScreen.h"
#include "source/song/Highscore.h"
#include "source/song/Song.h"
#include "source/startup/ManifestResources.h"
#include "tests/game_content/GeneratedContent.h"

namespace fs = std::filesystem;
using platform::assets::Assets;

namespace {

using contenttest::built;

// One way into a play: where the menus start it, the song's name as the menu holds it, and the
// chart name the menu asks for.
struct Start {
    std::string from, song, chartName;
    rt::Int difficulty = 1;
};

std::string describe(const Start& s) { return s.from + " \"" + s.song + "\" as \"" + s.chartName + "\""; }

class GameSongs : public ::testing::Test {
protected:
    void SetUp() override {
        contenttest::loadGeneratedLibraries();
        if (IsSkipped() || HasFatalFailure()) return;
        savedLevel = Paths::currentLevel;
        Paths::currentLevel.reset();
    }
    void TearDown() override {
        Paths::currentLevel = savedLevel;
        Assets::reset();
    }

    static double lengthOf(const std::string& id) {
        auto sound = std::dynamic_pointer_cast<platform::sound::Sound>(Assets::getMusic(id, false));
        return sound ? sound->get_length() : -1;
    }

    // The first fault of a start, or "" when it plays.
    static std::string fault(const Start& s) {
        std::string error;
        auto chart = Song::loadFromJson(s.chartName, s.song, &error);
        if (!chart) return "the chart does not load: " + error;
        return chartFault(*chart, s.song);
    }

    static std::string chartFault(const Song& chart, const std::string& menuName) {
        if (Paths::songFolder(chart.song) != Paths::songFolder(menuName))
            return "the chart names the song \"" + chart.song + "\", whose audio is in another folder";
        double inst = lengthOf(Paths::inst(chart.song));
        if (inst <= 0) return "no instrumental " + Paths::inst(chart.song);
        double voices = lengthOf(Paths::voices(chart.song));
        if (voices <= 0) return "no vocals " + Paths::voices(chart.song);
        // The two tracks play together from the start; the instrumental's end ends the song.
        if (std::abs(voices - inst) > 50)
            return "the vocals last " + std::to_string(voices) + " ms, the instrumental " + std::to_string(inst) + " ms";
        size_t notes = 0;
        for (auto& section : chart.notes)
            for (auto& note : section->sectionNotes) {
                ++notes;
                if (note.strumTime < 0 || note.strumTime + note.sustainLength > inst)
                    return "a note at " + std::to_string(note.strumTime) + " ms holding " + std::to_string(note.sustainLength) +
                           " ms is outside the song's " + std::to_string(inst) + " ms";
            }
        if (notes == 0) return "the chart has no notes";
        return "";
    }

    std::optional<std::string> savedLevel;
};

TEST_F(GameSongs, EveryWeekAndFreePlaySongStartsAtEveryDifficulty) {
    std::vector<Start> starts;
    auto story = rt::make<StoryMenuState>();
    for (size_t week = 0; week < story->weekData.size(); ++week)
        for (size_t i = 0; i < story->weekData[week].size(); ++i)
            for (rt::Int d = 0; d < 3; ++d) {
                const std::string& song = story->weekData[week][i];
                // The week's first chart is asked for by the menu, the later ones by the play
                // screen at the end of the song before.
                std::string name = i == 0 ? StoryMenuState::chartKey(song, d) : Highscore::formatSong(ResultsScreen::songKey(song), d);
                starts.push_back({"week " + std::to_string(week), song, name, d});
            }
    auto list = FreeplayState::readSongList();
    ASSERT_FALSE(list.empty()) << "the free-play list is empty";
    for (auto& entry : list)
        for (rt::Int d = 0; d < 3; ++d)
            starts.push_back({"free play", entry->songName, Highscore::formatSong(menuinput::scoreName(entry->songName), d), d});

    for (auto& s : starts) EXPECT_EQ(fault(s), "") << describe(s);
}

// The check must name what is wrong, or its silence above proves nothing.
TEST_F(GameSongs, FaultsOfAStartAreNamed) {
    EXPECT_EQ(fault({"free play", "No Such Song", "no-such-song"}).rfind("the chart does not load", 0), 0u);

    auto chartWith = [](const std::string& song, std::vector<SongNote> notes) {
        auto section = rt::make<Section>();
        section->sectionNotes = std::move(notes);
        auto chart = rt::make<Song>(song, std::vector<rt::Ref<Section>>{section}, 100.0);
        return chart;
    };
    double end = lengthOf(Paths::inst("Tutorial"));
    ASSERT_GT(end, 1000);
    struct Case {
        rt::Ref<Song> chart;
        std::string menuName, begins;
    };
    const std::vector<Case> cases = {
        {chartWith("Tutorial", {{1000, 0, 0}}), "Tutorial", ""},
        {chartWith("Lesson", {{1000, 0, 0}}), "Tutorial", "the chart names the song \"Lesson\""},
        {chartWith("No Such Song", {{1000, 0, 0}}), "No Such Song", "no instrumental"},
        {chartWith("Tutorial", {}), "Tutorial", "the chart has no notes"},
        {chartWith("Tutorial", {{1000, 0, 0}, {end + 1, 2, 0}}), "Tutorial", "a note at"},
        {chartWith("Tutorial", {{end - 500, 1, 600}}), "Tutorial", "a note at"},
        {chartWith("Tutorial", {{-1, 3, 0}}), "Tutorial", "a note at"},
    };
    for (auto& c : cases) {
        std::string got = chartFault(*c.chart, c.menuName);
        EXPECT_EQ(got.substr(0, c.begins.size()), c.begins) << c.chart->song << ": " << got;
        if (c.begins.empty()) {
            EXPECT_EQ(got, "");
        }
    }
}

}  // namespace
