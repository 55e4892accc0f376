#pragma once
// A whole game on a headless stage for the sound tests: saves in a folder of the test's own,
// trace lines collected, the engine's compiled-in sounds installed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/FlxG.h"
#include "engine/FlxGame.h"
#include "engine/FlxState.h"
#include "engine/embedded/EmbeddedLibrary.h"
#include "engine/system/FlxSound.h"
#include "engine/system/FlxSoundGroup.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/system/ui/FlxSoundTray.h"
#include "engine/util/FlxSave.h"
#include "platform/Lib.h"
#include "platform/app/Clock.h"
#include "platform/log/Trace.h"
#include "platform/net/SharedObject.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundChannel.h"
#include "platform/sound/SoundMixer.h"
#include "platform/sound/SoundTransform.h"
#include "platform/storage/StorageFolder.h"
#include "tests/support/GameHarness.h"

namespace enginesound {

namespace fs = std::filesystem;

// A temporary save folder and a trace sink, both put back afterwards.
class SaveFolder {
public:
    fs::path root;
    std::vector<std::string> traces;

    SaveFolder() {
        root = fs::temp_directory_path() /
               ("engine-sound-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
        platform::storage::setRoot(root.string());
        platform::net::SharedObject::forgetAll();
        previousSink_ = platform::log::setTraceSink([this](const std::string& line) { traces.push_back(line); });
    }
    ~SaveFolder() {
        platform::log::setTraceSink(previousSink_);
        platform::net::SharedObject::forgetAll();
        platform::storage::setRoot("");
        fs::remove_all(root);
    }

private:
    platform::log::TraceSink previousSink_;
};

// The beep of the volume tray: a short sound every build has.
inline const std::string BEEP = "zazovu/sounds/beep.ogg";
// The engine's logo jingle: the longest compiled-in sound.
inline const std::string JINGLE = "zazovu/sounds/zazovu.ogg";

// A sound of `ms` milliseconds of a steady tone, decoded whole.
inline rt::Ref<platform::sound::Sound> tone(double ms) {
    std::vector<float> samples(static_cast<size_t>(ms * platform::sound::SoundMixer::RATE / 1000), 0.5f);
    for (size_t i = 0; i < samples.size(); i += 2) samples[i] = -0.5f;
    return platform::sound::Sound::fromSamples(samples, 1, platform::sound::SoundMixer::RATE);
}

// The mixer runs on a clock the test moves; game frames move it too, as the native loop does.
class SoundGame : public ::testing::Test {
protected:
    std::unique_ptr<SaveFolder> saves;
    std::unique_ptr<enginegame::GameHarness> harness;
    std::shared_ptr<platform::app::ManualClock> clock;
    std::shared_ptr<platform::app::Clock> previousClock;

    void SetUp() override {
        zazovu::embedded::EmbeddedLibrary::install();
        saves = std::make_unique<SaveFolder>();
        previousClock = platform::Lib::clock();
        clock = std::make_shared<platform::app::ManualClock>(0);
        platform::Lib::setClock(clock);
        platform::sound::SoundMixer::restart(platform::sound::SoundOutputKind::Virtual);
        start();
    }
    void TearDown() override {
        harness.reset();
        platform::sound::SoundMixer::shutdown();
        platform::Lib::setClock(previousClock);
        saves.reset();
    }
    // Mixer time passes without a game frame (the mixer's events are delivered).
    void mix(double ms) {
        clock->advance(ms);
        platform::sound::SoundMixer::update();
    }
    // A fresh game at 50 frames per second: every frame of 20 ms is one step of 1/50 s.
    void start() {
        harness.reset();
        harness = std::make_unique<enginegame::GameHarness>(&zazovu::FlxState::staticClass(), 50);
        frames(1);  // the first state is in
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            mix(20);
            harness->frame(20);
        }
    }
    static zazovu::system::frontEnds::SoundFrontEnd& front() { return *zazovu::FlxG::sound; }
    static zazovu::system::ui::FlxSoundTray& tray() { return *zazovu::FlxG::game->soundTray; }
    // The volume the sound's channel is given now.
    static double applied(const rt::Ref<zazovu::system::FlxSound>& sound) { return sound->_transform ? sound->_transform->volume : -1; }
    const std::vector<std::string>& traces() const { return saves->traces; }
};

}  // namespace enginesound
