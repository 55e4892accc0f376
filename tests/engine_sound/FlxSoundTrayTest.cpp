#include "engine/system/ui/FlxSoundTray.h"

#include "SoundTestSupport.h"
#include "platform/app/Application.h"
#include "platform/display/Stage.h"

using enginesound::SoundGame;
namespace fs = std::filesystem;
using zazovu::FlxG;

namespace {

using FlxSoundTrayTest = SoundGame;

std::vector<double> barAlphas() {
    std::vector<double> alphas;
    for (auto& bar : FlxG::game->soundTray->_bars) alphas.push_back(bar->alpha);
    return alphas;
}

std::vector<double> lit(int count) {
    std::vector<double> alphas(10, 0.5);
    for (int i = 0; i < count; ++i) alphas[static_cast<size_t>(i)] = 1;
    return alphas;
}

bool saveFileExists() { return fs::exists(FlxG::save->_sharedObject->filePath()); }

rt::Dynamic saved(const char* field) { return FlxG::save->data.rec()->get(field); }

}  // namespace

TEST_F(FlxSoundTrayTest, ShowLightsTheBarsOfTheVolumeRoundingHalvesUp) {
    struct Case {
        double volume;
        bool muted;
        int lit;
    };
    for (auto c : {Case{0.04, false, 0}, Case{0.05, false, 1}, Case{0.65, false, 7}, Case{0.7, false, 7}, Case{1, false, 10},
                   Case{0.7, true, 0}, Case{1, true, 0}}) {
        front().set_volume(c.volume);
        front().muted = c.muted;
        tray().show();
        EXPECT_EQ(barAlphas(), lit(c.lit)) << c.volume << (c.muted ? " muted" : "");
    }
    EXPECT_TRUE(tray().visible);
    EXPECT_TRUE(tray().active);
    EXPECT_DOUBLE_EQ(tray().y, 0);
}

TEST_F(FlxSoundTrayTest, StaysASecondThenSlidesUpTwoGameHeightsASecondAndHides) {
    tray().show(true);
    double height = tray().get_height();
    ASSERT_GT(height, 0);
    tray().update(500);
    tray().update(500);  // the second is over; this frame still only counts
    EXPECT_DOUBLE_EQ(tray().y, 0);
    tray().update(1000.0 / 60);
    EXPECT_NEAR(tray().y, -24, 1e-9);  // 720 px game at 60 fps
    tray().update(1000.0 / 60);
    EXPECT_NEAR(tray().y, -48, 1e-9);
    while (tray().active) tray().update(1000.0 / 60);
    EXPECT_FALSE(tray().visible);
    EXPECT_LE(tray().y, -height);
}

TEST_F(FlxSoundTrayTest, SavesVolumeAndMuteOnceAfterTheLastOfManyChanges) {
    ASSERT_FALSE(saveFileExists());
    front().set_volume(0.5);
    // A change every half second keeps the tray down and writes nothing.
    for (int i = 0; i < 6; ++i) {
        front().changeVolume(0.1);
        frames(25);
        EXPECT_TRUE(tray().active);
        EXPECT_TRUE(saved("volume").isNull());
    }
    EXPECT_FALSE(saveFileExists());
    frames(60);  // the second, then the slide
    EXPECT_FALSE(tray().active);
    EXPECT_TRUE(saveFileExists());
    EXPECT_DOUBLE_EQ(saved("volume").asFloat(), 1);
    EXPECT_EQ(saved("mute"), rt::Dynamic(false));
    // Nothing more is written while the tray stays hidden.
    fs::remove(FlxG::save->_sharedObject->filePath());
    frames(100);
    EXPECT_FALSE(saveFileExists());
}

TEST_F(FlxSoundTrayTest, ExitingWhileAChangeIsOnShowSavesIt) {
    auto application = rt::make<platform::app::Application>();
    start();  // the tray is made while the application runs
    front().toggleMuted();
    frames(10);
    ASSERT_TRUE(tray().active);
    application->onExit.dispatch(0);
    EXPECT_TRUE(saveFileExists());
    EXPECT_EQ(saved("mute"), rt::Dynamic(true));

    // With nothing on show, exiting writes nothing more.
    frames(100);
    fs::remove(FlxG::save->_sharedObject->filePath());
    application->onExit.dispatch(0);
    EXPECT_FALSE(saveFileExists());
}

TEST_F(FlxSoundTrayTest, AFailedSaveIsTraced) {
    FlxG::save->destroy();  // unbound: flush answers false
    tray().show(true);
    frames(100);
    EXPECT_FALSE(tray().active);
    EXPECT_TRUE(
        std::any_of(traces().begin(), traces().end(), [](const std::string& line) { return line.find("volume") != std::string::npos; }));
}

TEST_F(FlxSoundTrayTest, EveryShowBeepsWithTheSameSound) {
    auto listed = front().list->length;
    tray().show();
    auto beep = tray()._beep;
    ASSERT_TRUE(beep);
    EXPECT_TRUE(beep->get_playing());
    for (int i = 0; i < 10; ++i) {
        tray().show();
        frames(1);
    }
    EXPECT_EQ(tray()._beep, beep);
    EXPECT_TRUE(beep->get_playing());
    EXPECT_EQ(front().list->length, listed);
    // A silent show does not restart it.
    frames(50);
    tray().show(true);
    EXPECT_FALSE(beep->get_playing());
}

TEST_F(FlxSoundTrayTest, IsCentredOnTheStageAfterAResize) {
    // A wide stage: the scale mode moves the game right, and the tray is centred on the stage.
    harness->stage->resizeTo(1600, 720);
    ASSERT_GT(FlxG::game->x, 0);
    EXPECT_DOUBLE_EQ(tray().x, 0.5 * (1600 - 160) - FlxG::game->x);
    EXPECT_DOUBLE_EQ(tray().scaleX, 2);
    EXPECT_DOUBLE_EQ(tray().scaleY, 2);
}
