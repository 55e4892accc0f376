// The built-in controller database: 46 mapping strings in SDL's game-controller format, in list
// order, each for one device named by a DirectInput GUID and applying on Windows only; SDL takes
// every one, and the window hands the list over when it is made.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "HeadlessRun.h"
#include "platform/ui/Gamepad.h"

using platform::ui::Gamepad;

namespace {

// The name for row n stands at index n - 1. Repeated names are intended, as in rows 7 and 8: rows
// are told apart by GUID, not by name. Order and length must follow the built-in list.
const std::vector<std::string> names = {
    "Acme",
    "Afterglow PS3 Controller",
    "GameStop Gamepad",
    "Generic DirectInput Controller",
    "HORIPAD 4",
    "Logitech F710 Gamepad",
    "PS3 Controller",
    "PS3 Controller",
    "PS3 DualShock",
    "Sony DualShock 4",
    "Sony DualShock 4",
    "Sony DualShock 4 Wireless Adaptor",
    "Logitech RumblePad 2 USB",
    "OUYA Controller",
    "Thrustmaster Firestorm Dual Power",
    "retrousb.com RetroPad",
    "retrousb.com Super RetroPort",
    "GamePad Pro USB",
    "SVEN X-PAD",
    "Piranha xtreme",
    "Multilaser JS071 USB",
    "PS2 USB",
    "G-Shark GS-GP702",
    "NYKO AIRFLO",
    "PowerA Pro Ex",
    "Saitek P2500",
    "Thrustmaster Dual Analog 3.2",
    "Rock Candy Gamepad for PS3",
    "iBuffalo USB 2-axis 8-button Gamepad",
    "PS1 USB",
    "Ipega PG-9023",
    "Dual Trigger 3-in-1",
    "Hatsune Miku Sho Controller",
    "Mayflash GameCube Controller Adapter",
    "Mayflash WiiU Pro Game Controller Adapter (DInput)",
    "Mayflash Wii Classic Controller",
    "Saitek P480 Rumble Pad",
    "8Bitdo SFC30 GamePad",
    "USB Vibration Joystick (BM)",
    "8Bitdo NES30 PRO Wireless",
    "8Bitdo NES30 PRO USB",
    "Gembird JPD-DualForce",
    "EXEQ RF USB Gamepad 8206",
    "Battalife Joystick",
    "NEXT Classic USB Game Controller",
    "NGS Phantom",
};

// The rows that show each kind of field, as the list must carry them (row number from 1).
const std::map<size_t, std::string> rowsInFull = {
    {1,
     "8f0e1200000000000000504944564944,Acme,platform:Windows,x:b2,a:b0,b:b1,y:b3,back:b8,start:b9,dpleft:h0.8,dpdown:h0.4,dpright:h0.2,"
     "dpup:h0.1,leftshoulder:b4,lefttrigger:b5,rightshoulder:b6,righttrigger:b7,leftstick:b10,rightstick:b11,leftx:a0,lefty:a1,rightx:a3,"
     "righty:a2"},
    {10,
     "4c05c405000000000000504944564944,Sony DualShock 4,a:b1,b:b2,y:b3,x:b0,start:b9,guide:b12,back:b13,leftstick:b10,rightstick:b11,"
     "leftshoulder:b4,rightshoulder:b5,dpup:h0.1,dpleft:h0.8,dpdown:h0.4,dpright:h0.2,leftx:a0,lefty:a1,rightx:a2,righty:a5,"
     "lefttrigger:a3,righttrigger:a4,platform:Windows"},
    {14,
     "36280100000000000000504944564944,OUYA Controller,platform:Windows,a:b0,b:b3,y:b2,x:b1,start:b14,guide:b15,leftstick:b6,"
     "rightstick:b7,leftshoulder:b4,rightshoulder:b5,dpup:b8,dpleft:b10,dpdown:b9,dpright:b11,leftx:a0,lefty:a1,rightx:a3,righty:a4,"
     "lefttrigger:b12,righttrigger:b13"},
    {24,
     "4b12014d000000000000504944564944,NYKO AIRFLO,a:b0,b:b1,x:b2,y:b3,back:b8,guide:b10,start:b9,leftstick:a0,rightstick:a2,"
     "leftshoulder:a3,rightshoulder:b5,dpup:h0.1,dpdown:h0.0,dpleft:h0.8,dpright:h0.2,leftx:h0.6,lefty:h0.12,rightx:h0.9,righty:h0.4,"
     "lefttrigger:b6,righttrigger:b7,platform:Windows"},
    {36,
     "2509e803000000000000504944564944,Mayflash Wii Classic Controller,a:b1,b:b0,x:b3,y:b2,back:b8,guide:b10,start:b9,leftshoulder:b4,"
     "rightshoulder:b5,dpup:h0.1,dpdown:h0.4,dpleft:h0.8,dpright:h0.2,dpup:b11,dpdown:b13,dpleft:b12,dpright:b14,leftx:a0,lefty:a1,"
     "rightx:a2,righty:a3,lefttrigger:b6,righttrigger:b7,platform:Windows"},
};

// Empty parts are kept: "a,,b" gives three parts, a trailing separator gives an empty last one,
// and empty text gives a single empty part. The format checks rely on this to notice a stray
// comma.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t from = 0;
    // Each step resumes one past the separator. In "a:b0,b:b1" the comma is at 4, so "a:b0" is
    // stored and the search goes on from 5.
    for (size_t at; (at = text.find(separator, from)) != std::string::npos; from = at + 1) parts.push_back(text.substr(from, at - from));
    // What follows the last separator has none after it to end the loop, so it is added here.
    parts.push_back(text.substr(from));
    return parts;
}

// The mappings SDL's database lists now.
std::vector<std::string> sdlMappings() {
    std::vector<std::string> listed;
    for (int i = 0; i < SDL_GameControllerNumMappings(); ++i) {
        char* mapping = SDL_GameControllerMappingForIndex(i);
        // SDL may return null for an index, which is left out. The string belongs to the caller,
        // so it is copied before SDL_free releases it, and SDL_free accepts null.
        if (mapping) listed.emplace_back(mapping);
        SDL_free(mapping);
    }
    return listed;
}

// Compares the whole text, so a mapping that SDL lists in an altered form does not count. A count
// is needed, not a yes or no, because the same string may have been listed before the test began.
size_t countListed(const std::vector<std::string>& listed, const std::string& mapping) {
    return size_t(std::count(listed.begin(), listed.end(), mapping));
}

// SDL's controller support for one test. A window made earlier in the same process has handed
// the list over already, so a test counts what it adds.
struct Database : ::testing::Test {
    // SDL counts the starts of a subsystem, so the quit in TearDown gives back this test's hold
    // and leaves one taken elsewhere in the process standing.
    void SetUp() override {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            GTEST_SKIP() << "SDL cannot start its controller support here: " << SDL_GetError();
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER); }
};

}  // namespace

// Looks at the text alone and needs no fixture, so it also runs where SDL cannot start its
// controllers.
TEST(GamepadDatabaseList, HoldsOneMappingPerDeviceInListOrderInTheMappingFormat) {
    const auto mappings = platform::ui::builtInGamepadMappings();
    // Asserted, because the loop below uses the row number to index names, which has 46 entries.
    ASSERT_EQ(mappings.size(), 46u);
    // The 21 control names a row may set, plus platform. A misspelled key fails instead of passing
    // unnoticed.
    const std::set<std::string> keys = {"a",
                                        "b",
                                        "x",
                                        "y",
                                        "back",
                                        "guide",
                                        "start",
                                        "leftshoulder",
                                        "rightshoulder",
                                        "leftstick",
                                        "rightstick",
                                        "lefttrigger",
                                        "righttrigger",
                                        "leftx",
                                        "lefty",
                                        "rightx",
                                        "righty",
                                        "dpup",
                                        "dpdown",
                                        "dpleft",
                                        "dpright",
                                        "platform"};
    // Eight lowercase hex digits, twelve zeros and a fixed ending of twelve digits, 32 characters
    // in all. Row 1 splits into 8f0e1200, the zeros and 504944564944.
    const std::regex directInputGuid("[0-9a-f]{8}0{12}504944564944");
    // A button (b10), an axis (a3) or a hat with its direction bits (h0.8). Bits add up, so h0.12
    // is 8 + 4, left and down together. The empty last alternative lets a key stand without a
    // setting. Signed half axes such as +a2 do not match.
    const std::regex value("b[0-9]+|a[0-9]+|h[0-9]+\\.[0-9]+|");
    std::map<std::string, std::vector<size_t>> rowsOfGuid;
    for (size_t row = 1; row <= mappings.size(); ++row) {
        const std::string& mapping = mappings[row - 1];
        SCOPED_TRACE("row " + std::to_string(row) + ": " + mapping);
        // A line break would put two mappings into one string, and the count of 46 would no longer
        // mean 46 devices.
        EXPECT_EQ(mapping.find('\n'), std::string::npos);
        auto fields = split(mapping, ',');
        // GUID, name and at least one setting. The lines below read the first two without another
        // check.
        ASSERT_GE(fields.size(), 3u);
        EXPECT_TRUE(std::regex_match(fields[0], directInputGuid)) << fields[0];
        EXPECT_EQ(fields[1], names[row - 1]);
        rowsOfGuid[fields[0]].push_back(row);
        size_t platforms = 0, controls = 0;
        for (size_t i = 2; i < fields.size(); ++i) {
            auto colon = fields[i].find(':');
            // An empty field, as a trailing comma leaves, has no colon and fails here. Without the
            // assert, colon + 1 would wrap round to 0 and the whole field would be taken as the
            // setting.
            ASSERT_NE(colon, std::string::npos) << fields[i];
            std::string key = fields[i].substr(0, colon), setting = fields[i].substr(colon + 1);
            EXPECT_TRUE(keys.count(key)) << fields[i];
            if (key == "platform") {
                EXPECT_EQ(setting, "Windows");
                ++platforms;
            } else {
                EXPECT_TRUE(std::regex_match(setting, value)) << fields[i];
                ++controls;
            }
        }
        EXPECT_EQ(platforms, 1u) << "applies on Windows only";
        // Counts fields, not distinct keys. Row 36 sets each pad direction twice, by hat and by
        // button, so it has 23 fields for 19 controls.
        EXPECT_GE(controls, 10u) << "a layout of the standard controls";
    }
    // Compares complete strings, so the order of the fields counts as well as their values.
    for (auto& [row, full] : rowsInFull) EXPECT_EQ(mappings[row - 1], full) << "row " << row;
    // Two chips serve two devices each; every other device has a GUID of its own.
    for (auto& [guid, rows] : rowsOfGuid) {
        // Rows were appended in ascending order, so a shared GUID can be compared directly with
        // the sorted pairs 19, 42 and 23, 46.
        if (rows.size() == 1) continue;
        EXPECT_TRUE(rows == (std::vector<size_t>{19, 42}) || rows == (std::vector<size_t>{23, 46}))
            << guid << " is shared by " << rows.size();
    }
    // 46 rows less one for each of the two shared GUIDs. Together with the check above, this means
    // both pairs must really be shared.
    EXPECT_EQ(rowsOfGuid.size(), 44u);
}

TEST_F(Database, SdlTakesEveryStringAndListsItAsHandedOver) {
    const auto mappings = platform::ui::builtInGamepadMappings();
    // Taken before anything is added: the test compares growth, so it holds whatever the process
    // listed earlier.
    auto before = sdlMappings();
    // SDL returns 1 for a new mapping, 0 for an updated one and -1 for an error, so both forms of
    // success pass.
    for (size_t row = 1; row <= mappings.size(); ++row)
        EXPECT_GE(SDL_GameControllerAddMapping(mappings[row - 1].c_str()), 0) << "row " << row << ": " << SDL_GetError();
    auto listed = sdlMappings();
    // Rows that share a GUID are held to this too: the second of a pair must not displace the
    // first.
    for (size_t row = 1; row <= mappings.size(); ++row)
        EXPECT_EQ(countListed(listed, mappings[row - 1]), countListed(before, mappings[row - 1]) + 1) << "row " << row;
    EXPECT_EQ(Gamepad::addMappings(mappings), 46) << "handed over again, each string is taken again";
    EXPECT_EQ(Gamepad::addMappings({"not a mapping"}), 0) << "a rejected string is not counted";
}

TEST_F(Database, TheWindowHandsTheListOverWhenItIsMade) {
    const auto mappings = platform::ui::builtInGamepadMappings();
    // Must be read before HeadlessRun is constructed. The test adds no mapping itself, so the one
    // extra listing of each row has to come from making the window.
    auto before = sdlMappings();
    HeadlessRun run;
    auto after = sdlMappings();
    for (size_t row = 1; row <= mappings.size(); ++row)
        EXPECT_EQ(countListed(after, mappings[row - 1]), countListed(before, mappings[row - 1]) + 1) << "row " << row;
}
