/*
 * Isolates the global state that saving and loading replays depend on. SetUp enters a new
 * temporary directory and then replaces the save, the trace sink, the clock and the session's
 * chart; TearDown puts back the directory, save and sink, and clears the clock hook, chart and
 * replay. Tests change the clock, chart or saved options through the members and then look at the
 * files below root or at the collected traces.
 */
#pragma once
// A test that saves and loads replays in a working directory of its own, with a fixed clock,
// its own save data and the trace lines collected.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/FlxG.h"
#include "engine/util/FlxSave.h"
#include "platform/log/Trace.h"
#include "runtime/Dynamic.h"
#include "source/session/PlaySession.h"
#include "source/song/Conductor.h"
#include "source/song/Replay.h"
#include "source/song/Song.h"

class ReplayFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the real name over the X characters, so it needs a writable string, which
        // afterwards holds the path.
        std::string pattern = (std::filesystem::temp_directory_path() / "replay-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        previousDirectory = std::filesystem::current_path();
        std::filesystem::current_path(root);
        previousSave = zazovu::FlxG::save;
        zazovu::FlxG::save = rt::make<zazovu::util::FlxSave>();
        zazovu::FlxG::save->data = rt::Dynamic::record();
        previousSink = platform::log::setTraceSink([this](const std::string& line) { traces.push_back(line); });
        Replay::clock = [this] { return clockMs; };
        Conductor::safeFrames = 10;
        PlaySession::storyDifficulty = 1;
        PlaySession::SONG = chart("Tutorial", 1.5);
    }

    void TearDown() override {
        // The working directory is left before its folder is removed. The error code keeps a
        // failed removal from throwing, so the globals below are still put back.
        std::filesystem::current_path(previousDirectory);
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
        zazovu::FlxG::save = previousSave;
        // The test's sink and clock hold a pointer to this fixture, so neither may stay in place
        // once it is gone.
        platform::log::setTraceSink(previousSink);
        Replay::clock = nullptr;
        PlaySession::SONG = nullptr;
        PlaySession::rep = nullptr;
        PlaySession::loadRep = false;
    }

    static rt::Ref<Song> chart(const std::string& name, double speed) {
        auto song = rt::make<Song>();
        song->song = name;
        song->speed = speed;
        return song;
    }

    void setSaved(const char* name, rt::Dynamic value) { zazovu::FlxG::save->data.rec()->set(name, std::move(value)); }

    std::filesystem::path replays() const { return root / "assets" / "replays"; }

    static std::string readFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Searching backwards from position 0 can match only at the start of a line, so this tests for
    // a prefix.
    bool traced(const std::string& start) const {
        for (auto& line : traces)
            if (line.rfind(start, 0) == 0) return true;
        return false;
    }

    std::filesystem::path root, previousDirectory;
    rt::Ref<zazovu::util::FlxSave> previousSave;
    platform::log::TraceSink previousSink;
    std::vector<std::string> traces;
    // Milliseconds since 1970. Tests add 1 to get a new file name for the same song.
    double clockMs = 1625000000123.0;
};
