#pragma once
// The built game run in this process as the program runs it (its entry's set-up, its native
// loop's frames one by one, a headless window with the software GL driver, the fixed step),
// from the title through the menus to a free-play song played by a recorded human input, the
// song's vocals included. The caller sees every frame: `run` calls `observe` after each one.
// Needs the build folder's game content (the game_content target).
//
// The play is a human's as a recording keeps it: key presses and releases at song times, some
// early, some late, some notes never pressed, presses that hit nothing, chords, trails let go
// early, and the keyboard's own repeat while a key is held. It is made from the chart with a
// fixed seed, so every run plays the same.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/FlxG.h"
#include "engine/FlxGame.h"
#include "engine/FlxState.h"
#include "platform/app/Application.h"
#include "platform/net/SharedObject.h"
#include "platform/sound/SoundMixer.h"
#include "platform/system/System.h"
#include "platform/ui/KeyTable.h"
#include "runtime/Json.h"
#include "source/menus/TitleState.h"
#include "source/play/PlayState.h"
#include "source/results/ResultsScreen.h"
#include "source/song/Conductor.h"
#include "source/startup/ApplicationMain.h"
#include "tests/support/ChartNotes.h"
#include "tests/support/GameRunFolder.h"

namespace testsupport {

// A key pressed or let go at a moment of the song.
struct RecordedKey {
    double at;  // song milliseconds
    int lane;
    bool down;
};

// A player's input for the player's notes of a chart, as a person plays it: presses spread
// around each note's time (a little late on the whole), about one note in twenty never
// pressed, now and then a press far off the mark, taps held a tenth of a second, trails held
// to about their end or let go early, presses on empty lanes after a note, and while a key is
// held past half a second the keyboard's repeat of it every 33 ms.
inline std::vector<RecordedKey> humanPlay(const std::vector<Head>& heads, std::uint32_t seed = 20260101) {
    std::mt19937 random(seed);
    auto uniform = [&](double from, double to) { return from + (to - from) * (double(random()) / 4294967296.0); };
    auto normal = [&](double mean, double deviation) {
        double sum = 0;
        for (int i = 0; i < 12; ++i) sum += uniform(0, 1);
        return mean + (sum - 6) * deviation;
    };
    struct Press {
        double down, up;
        int lane;
    };
    std::vector<Press> presses;
    for (const Head& head : heads) {
        if (uniform(0, 1) < 0.05) continue;
        double error = std::clamp(normal(8, 30), -150.0, 150.0);
        if (uniform(0, 1) < 0.04) error += (uniform(0, 1) < 0.5 ? -1 : 1) * uniform(90, 140);
        const double down = head.time + error;
        double up = down + uniform(70, 130);
        if (head.sustain > 0)
            up = uniform(0, 1) < 0.12 ? down + head.sustain * uniform(0.4, 0.8) : head.time + head.sustain + normal(0, 40);
        presses.push_back({down, std::max(up, down + 30), head.lane});
        if (uniform(0, 1) < 0.04) {
            const double at = down + uniform(60, 220);
            presses.push_back({at, at + uniform(50, 90), (head.lane + 1 + int(uniform(0, 3))) % 4});
        }
    }
    std::stable_sort(presses.begin(), presses.end(), [](const Press& a, const Press& b) { return a.down < b.down; });
    // A key is let go before the same lane's next press; a press inside the last one's hold is
    // dropped (the finger is still on the key).
    std::vector<Press> kept;
    for (const Press& press : presses) {
        auto previous = std::find_if(kept.rbegin(), kept.rend(), [&](const Press& p) { return p.lane == press.lane; });
        if (previous != kept.rend()) {
            if (press.down - previous->down < 40) continue;
            previous->up = std::min(previous->up, press.down - 10);
        }
        kept.push_back(press);
    }
    std::vector<RecordedKey> keys;
    for (const Press& press : kept) {
        keys.push_back({press.down, press.lane, true});
        for (double repeat = press.down + 500; repeat < press.up; repeat += 33) keys.push_back({repeat, press.lane, true});
        keys.push_back({press.up, press.lane, false});
    }
    std::stable_sort(keys.begin(), keys.end(), [](const RecordedKey& a, const RecordedKey& b) { return a.at < b.at; });
    return keys;
}

// What one frame did: the first fields are known before it runs, the rest after.
struct PlayedFrame {
    rt::Int number = 0;
    int play = 0;                // which play of the song the frame belongs to, from 0 (RecordedPlay::plays)
    bool playingBefore = false;  // the play screen was the current screen
    double songAtBefore = 0;
    int keysDown = 0, keysUp = 0;  // delivered at the frame's start, repeats counted as presses
    bool playing = false;          // the play screen is the current screen
    bool titleShown = false;       // the title screen is the current screen
    double songAt = 0;
    rt::Int missesBefore = 0, missesAfter = 0;
    rt::Int scoreBefore = 0, scoreAfter = 0;
    int channelsBefore = 0, channelsAfter = 0;
};

// Allocations per kind of frame: a frame counts under every kind it is.
struct FrameTally {
    struct Row {
        const char* kind;
        int frames = 0, allocating = 0;
        long total = 0, worst = 0, driver = 0;
    };
    Row rows[8] = {{"key down"}, {"key up"}, {"miss"}, {"sound start"}, {"sound end"}, {"score change"}, {"none of these"}, {"all"}};

    void add(const PlayedFrame& f, long ours, long driver) {
        const bool kinds[] = {f.keysDown > 0,
                              f.keysUp > 0,
                              f.missesAfter > f.missesBefore,
                              f.channelsAfter > f.channelsBefore,
                              f.channelsAfter < f.channelsBefore,
                              f.scoreAfter != f.scoreBefore};
        bool any = false;
        for (size_t i = 0; i < std::size(kinds); ++i)
            if (kinds[i]) any = true, count(rows[i], ours, driver);
        if (!any) count(rows[6], ours, driver);
        count(rows[7], ours, driver);
    }
    const Row& all() const { return rows[7]; }
    // One line a kind: frames, frames that allocated, allocations per frame, the most in one.
    std::string table() const {
        std::string out;
        char line[200];
        for (const Row& r : rows) {
            std::snprintf(line, sizeof line, "  %-14s %6d frames, %5d allocated, %7.2f a frame (most %ld); GL driver %7.2f a frame\n",
                          r.kind, r.frames, r.allocating, r.frames ? double(r.total) / r.frames : 0.0, r.worst,
                          r.frames ? double(r.driver) / r.frames : 0.0);
            out += line;
        }
        return out;
    }

private:
    static void count(Row& r, long ours, long driver) {
        ++r.frames;
        r.allocating += ours > 0;
        r.total += ours;
        r.worst = std::max(r.worst, ours);
        r.driver += driver;
    }
};

// A song of free play's list, picked on hard: its chart's folder and name, and its place in
// the list (free play starts on the first).
struct FreePlaySong {
    const char* folder;
    const char* chart;
    int place;
};
inline constexpr FreePlaySong tutorialSong{"tutorial", "tutorial", 0};

struct RecordedPlay {
    static constexpr double framePeriodMs = 1000.0 / 120.0;

    std::filesystem::path built;
    FreePlaySong pick;
    const char* song;
    int width = 320, height = 180;
    // Times the song is played in one run: after each play but the last, the results screen's
    // key F2 plays it again, by the same recorded input.
    int plays = 1;
    NoteSpan span;
    std::vector<RecordedKey> keys;
    bool content = false;
    // The song's chart as built, parsed.
    rt::Dynamic builtChart;
    // The chart played in place of the built one; empty for the built one.
    std::string chartText;

    explicit RecordedPlay(std::filesystem::path builtFolder, FreePlaySong picked = tutorialSong)
        : built(std::move(builtFolder)), pick(picked), song(picked.chart) {
        const auto chartPath = built / "assets" / "data" / pick.folder / (std::string(pick.chart) + "-hard.json");
        content = std::filesystem::exists(built / "manifest") && std::filesystem::exists(chartPath);
        if (!content) return;
        std::ifstream file(chartPath, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        builtChart = rt::Json::parse(text.str());
        span = noteSpan(builtChart);
        keys = humanPlay(playerHeads(builtChart));
    }

    // Plays the chart of this text in place of the built one; the recorded input is made from it.
    void useChart(std::string text) {
        const rt::Dynamic chart = rt::Json::parse(text);
        span = noteSpan(chart);
        keys = humanPlay(playerHeads(chart));
        chartText = std::move(text);
    }

    // `before` sees a frame about to run (the input is delivered after it), `after` the frame
    // that ran.
    struct Hooks {
        std::function<void(const PlayedFrame&)> before, after;
        // Asked after each frame: true ends the run there.
        std::function<bool(const PlayedFrame&)> done;
    };

    // Runs the game until a second after the song's last note has passed by two seconds (or
    // the play screen has gone), or `maxFrames` have run. Answers whether the play screen was
    // reached.
    bool run(const Hooks& hooks, int maxFrames = 20000) {
        namespace fs = std::filesystem;
        GameRunFolder folder(built, "recorded");
        if (!chartText.empty()) folder.writeModAsset(std::filesystem::path("data") / song / (std::string(song) + "-hard.json"), chartText);
        const fs::path was = fs::current_path();
        fs::current_path(folder.dir);
        platform::system::System::setArguments(
            {"--headless", "--fixed-step", "--save-dir", "save", "--width", std::to_string(width), "--height", std::to_string(height)});
        zazovu::FlxG::boot();
        // Looked up now: nothing the harness does inside a frame allocates.
        std::vector<platform::ui::KeyDescription> lanes;
        for (const char* name : {"LEFT", "DOWN", "UP", "RIGHT"}) lanes.push_back(*platform::ui::KeyTable::byName(name));
        const auto enter = *platform::ui::KeyTable::byName("ENTER"), down = *platform::ui::KeyTable::byName("DOWN"),
                   right = *platform::ui::KeyTable::byName("RIGHT");
        // Title, main menu, free play (second item), the song (DOWN to its place), hard: the
        // frames of the whole-game runs, which leave each screen time to take its input. A key
        // goes down on its frame and up on the next.
        struct MenuKey {
            int frame;
            const platform::ui::KeyDescription* key;
        };
        std::vector<MenuKey> menu = {{700, &enter}, {760, &enter}, {1250, &down}, {1270, &enter}};
        for (int i = 0; i < pick.place; ++i) menu.push_back({1640 + 20 * i, &down});
        const int picked = 1640 + 20 * pick.place;
        menu.insert(menu.end(), {{picked, &right}, {picked + 10, &enter}});
        bool reached = false;
        {
            auto app = ApplicationMain::prepare();
            auto deliver = [&](const platform::ui::KeyDescription& key, bool isDown) {
                app->deliverKey(isDown, key.keyCode, platform::ui::KeyTable::charCodeFor(key, false, false), key.location);
            };
            auto playScreenShown = [] {
                return PlayState::instance && zazovu::FlxG::game && zazovu::FlxG::game->_state.get() == PlayState::instance;
            };
            const auto again = *platform::ui::KeyTable::byName("F2");
            size_t next = 0;
            int afterSong = 0, played = 0, againAt = -1;
            for (int frame = 1; frame <= maxFrames && !app->quitRequested() && afterSong < 120; ++frame) {
                PlayedFrame seen;
                seen.number = frame;
                seen.play = played;
                seen.playingBefore = playScreenShown();
                seen.songAtBefore = Conductor::songPosition;
                seen.missesBefore = PlayState::misses;
                seen.scoreBefore = seen.playingBefore ? PlayState::instance->songScore : 0;
                seen.channelsBefore = platform::sound::SoundMixer::activeChannels();
                if (hooks.before) hooks.before(seen);
                // Window-system input reaches the game first in a frame, as the native loop
                // pumps it: the menus' keys by frame, the song's by the song clock.
                for (const MenuKey& m : menu) {
                    if (m.frame == frame) deliver(*m.key, true), ++seen.keysDown;
                    if (m.frame + 1 == frame) deliver(*m.key, false), ++seen.keysUp;
                }
                if (againAt == frame) deliver(again, true), ++seen.keysDown;
                if (againAt + 1 == frame) deliver(again, false), ++seen.keysUp;
                if (seen.playingBefore && !PlayState::instance->paused)
                    for (; next < keys.size() && keys[next].at <= Conductor::songPosition + framePeriodMs; ++next) {
                        deliver(lanes[size_t(keys[next].lane)], keys[next].down);
                        ++(keys[next].down ? seen.keysDown : seen.keysUp);
                    }
                app->stepFrame();
                seen.playing = playScreenShown();
                const auto& state = zazovu::FlxG::game ? zazovu::FlxG::game->_state : nullptr;
                seen.titleShown = state && dynamic_cast<TitleState*>(state.get());
                seen.songAt = Conductor::songPosition;
                seen.missesAfter = PlayState::misses;
                seen.scoreAfter = seen.playing ? PlayState::instance->songScore : 0;
                seen.channelsAfter = platform::sound::SoundMixer::activeChannels();
                reached = reached || seen.playing;
                // A play to come: once the results are up (a second for them to settle), the
                // song again, its input from the start.
                const bool results = PlayState::instance && PlayState::instance->subState &&
                                     dynamic_cast<ResultsScreen*>(PlayState::instance->subState.get());
                if (played + 1 < plays && results && againAt < 0) againAt = frame + 120;
                if (againAt > 0 && frame > againAt + 1 && seen.playing && seen.songAt < 0) ++played, next = 0, againAt = -1;
                // The song's end: its last note long past, or the play screen gone.
                if (played + 1 >= plays && reached && (PlayState::instance == nullptr || seen.songAt > span.last + 2000)) ++afterSong;
                if (hooks.after) hooks.after(seen);
                if (hooks.done && hooks.done(seen)) break;
            }
            platform::net::SharedObject::flushAll();
            ApplicationMain::application = nullptr;
        }
        fs::current_path(was);
        return reached;
    }
};

}  // namespace testsupport
