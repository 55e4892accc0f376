/*
 * Checks the path of a key from SDL to a listener on the stage. The mapping tests turn SDL
 * symbols, positions and modifiers into a key code, a character code and a location, first against
 * a table of expected rows and then by sweeping the scancodes for pairs the engine would rewrite.
 * Another test looks up the named keys and checks that no two of them share a code. The last one
 * delivers key events to a headless application and logs which objects hear them, with and without
 * a focused object.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <set>
#include <string>
#include <vector>

#include "HeadlessRun.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/ui/KeyTable.h"
#include "platform/ui/SdlKeyMapping.h"

using platform::ui::KeyTable;
using platform::ui::SdlKeyMapping;

namespace {

// The pairs "charCode_keyCode" that the engine's keyboard rewrites to other key codes.
const std::set<std::string> engineCorrections = {"0_64",   "0_65",  "0_67",   "0_69",  "0_73",   "0_266", "123_222", "125_187", "126_233",
                                                 "0_80",   "0_81",  "0_82",   "0_83",  "0_84",   "0_85",  "0_86",    "0_87",    "0_88",
                                                 "0_89",   "0_90",  "48_224", "49_38", "50_233", "51_34", "52_222",  "53_40",   "54_189",
                                                 "55_232", "56_95", "57_231", "48_64", "49_65",  "50_66", "51_67",   "52_68",   "53_69",
                                                 "54_70",  "55_71", "56_72",  "57_73", "43_75",  "45_77", "47_79",   "46_78",   "42_74"};

// The symbol SDL reports for a key position on a US layout.
SDL_Keycode usSymbol(int scancode) {
    // SDL numbers the letter positions in alphabetical order, so the distance from A gives the
    // letter: the position two after A gives 'c'.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return 'a' + (scancode - SDL_SCANCODE_A);
    // SDL places 0 after 9, not before 1, so zero cannot join this range and has its own case
    // below.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return '1' + (scancode - SDL_SCANCODE_1);
    switch (scancode) {
        case SDL_SCANCODE_0:
            return '0';
        case SDL_SCANCODE_RETURN:
            return SDLK_RETURN;
        case SDL_SCANCODE_ESCAPE:
            return SDLK_ESCAPE;
        case SDL_SCANCODE_BACKSPACE:
            return SDLK_BACKSPACE;
        case SDL_SCANCODE_TAB:
            return SDLK_TAB;
        case SDL_SCANCODE_SPACE:
            return SDLK_SPACE;
        case SDL_SCANCODE_MINUS:
            return '-';
        case SDL_SCANCODE_EQUALS:
            return '=';
        case SDL_SCANCODE_LEFTBRACKET:
            return '[';
        case SDL_SCANCODE_RIGHTBRACKET:
            return ']';
        case SDL_SCANCODE_BACKSLASH:
            return '\\';
        case SDL_SCANCODE_SEMICOLON:
            return ';';
        case SDL_SCANCODE_APOSTROPHE:
            return '\'';
        case SDL_SCANCODE_GRAVE:
            return '`';
        case SDL_SCANCODE_COMMA:
            return ',';
        case SDL_SCANCODE_PERIOD:
            return '.';
        case SDL_SCANCODE_SLASH:
            return '/';
        case SDL_SCANCODE_DELETE:
            return SDLK_DELETE;
        default:
            // Keys without a character, such as arrows and function keys, have an SDL symbol made
            // from the scancode with a marker bit set, which is what this macro builds.
            return SDL_SCANCODE_TO_KEYCODE(scancode);
    }
}

}  // namespace

// Each row gives one SDL key event and the three numbers it must become. The key code names the
// key whatever the modifiers, while the character code follows Shift and Caps Lock.
TEST(SdlKeyMapping, GivesTheEngineKeyCodesAndCharCodes) {
    struct Case {
        SDL_Keycode sym;
        SDL_Scancode scancode;
        Uint16 mod;
        // As the rows show, location is 1 for a left modifier, 2 for a right one, 3 for the
        // numeric keypad and 0 for other keys.
        rt::Int keyCode, charCode, location;
    };
    // Shift and Caps Lock cancel each other for letters: either alone gives 'A', both together
    // give 'a', and the key code stays 65 throughout. Enter on the keypad differs from the main
    // one only in its location.
    const Case cases[] = {
        {SDLK_a, SDL_SCANCODE_A, KMOD_NONE, 65, 'a', 0},
        {SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT, 65, 'A', 0},
        {SDLK_a, SDL_SCANCODE_A, KMOD_CAPS, 65, 'A', 0},
        {SDLK_a, SDL_SCANCODE_A, KMOD_CAPS | KMOD_LSHIFT, 65, 'a', 0},
        {SDLK_e, SDL_SCANCODE_E, KMOD_LCTRL, 69, 'e', 0},  // Ctrl keeps the character code
        {SDLK_p, SDL_SCANCODE_P, KMOD_LALT, 80, 'p', 0},
        {SDLK_1, SDL_SCANCODE_1, KMOD_NONE, 49, '1', 0},
        {SDLK_1, SDL_SCANCODE_1, KMOD_RSHIFT, 49, '!', 0},
        {SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, KMOD_LSHIFT, 219, '{', 0},
        {SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET, KMOD_LSHIFT, 221, '}', 0},
        {SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, KMOD_LSHIFT, 192, '~', 0},
        {SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, KMOD_NONE, 222, '\'', 0},
        {SDLK_EQUALS, SDL_SCANCODE_EQUALS, KMOD_NONE, 187, '=', 0},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, KMOD_NONE, 32, ' ', 0},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE, 13, 13, 0},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_NONE, 13, 13, 3},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, 27, 27, 0},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_NONE, 37, 0, 0},
        {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, KMOD_NONE, 33, 0, 0},
        {SDLK_F1, SDL_SCANCODE_F1, KMOD_NONE, 112, 0, 0},
        {SDLK_F12, SDL_SCANCODE_F12, KMOD_NONE, 123, 0, 0},
        {SDLK_KP_0, SDL_SCANCODE_KP_0, KMOD_NONE, 96, '0', 3},
        {SDLK_KP_9, SDL_SCANCODE_KP_9, KMOD_NONE, 105, '9', 3},
        {SDLK_KP_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY, KMOD_NONE, 106, '*', 3},
        {SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE, KMOD_NONE, 111, '/', 3},
        {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, KMOD_NONE, 16, 0, 2},
        {SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_NONE, 17, 0, 1},
        {SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN, KMOD_NONE, 301, 0, 0},
        {SDLK_DELETE, SDL_SCANCODE_DELETE, KMOD_NONE, 46, 127, 0},
        {0xDF, SDL_SCANCODE_MINUS, KMOD_NONE, 189, 0xDF, 0},  // a key of another layout keeps its character
    };
    for (const auto& c : cases) {
        auto mapped = SdlKeyMapping::map(c.sym, c.scancode, c.mod);
        // The key's name is added to the message because a failure inside the loop would not
        // otherwise tell which row it came from.
        EXPECT_EQ(mapped.keyCode, c.keyCode) << SDL_GetKeyName(c.sym);
        EXPECT_EQ(mapped.charCode, c.charCode) << SDL_GetKeyName(c.sym) << " mod " << c.mod;
        EXPECT_EQ(mapped.location, c.location) << SDL_GetKeyName(c.sym);
    }
}

// The engine's corrections are keyed by character and key code together, so a correct key code
// alone is not enough: the pair as a whole must stay out of the set.
TEST(SdlKeyMapping, NoKeyArrivesAsAPairTheEngineWouldRewrite) {
    // Every key of every US-layout position, with every modifier combination that matters.
    const Uint16 mods[] = {KMOD_NONE, KMOD_LSHIFT, KMOD_LCTRL, KMOD_LALT, KMOD_CAPS, KMOD_LCTRL | KMOD_LSHIFT, KMOD_NUM};
    // The sweep also passes through numbers to which SDL assigns no key, so the mapping has to
    // cope with any scancode in this range.
    for (int scancode = SDL_SCANCODE_A; scancode < SDL_NUM_SCANCODES; ++scancode) {
        SDL_Keycode sym = usSymbol(scancode);
        for (Uint16 mod : mods) {
            auto mapped = SdlKeyMapping::map(sym, scancode, mod);
            // A key code of 0 is taken to mean that the position has no engine key, so there is no
            // pair to look up.
            if (mapped.keyCode == 0) continue;
            // The character code comes first, as in the set. Keypad 0 maps to character 48 and key
            // 96 and so gives "48_96", which is not listed, whereas "48_64" would be.
            std::string pair = std::to_string(mapped.charCode) + "_" + std::to_string(mapped.keyCode);
            EXPECT_EQ(engineCorrections.count(pair), 0u)
                << SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode)) << " mod " << mod << " arrives as " << pair;
        }
    }
}

TEST(KeyTable, NamesTheEngineKeysWithTheirCodes) {
    struct Case {
        const char* name;
        rt::Int keyCode, charCode, shiftedCharCode;
    };
    // The shifted characters are those of a US layout, so ZERO gives ')'. Keypad zero gives '0'
    // with or without Shift, and keys that type nothing have 0 in both columns.
    for (auto c : {Case{"A", 65, 'a', 'A'}, Case{"ZERO", 48, '0', ')'}, Case{"NUMPADZERO", 96, '0', '0'}, Case{"PLUS", 187, '=', '+'},
                   Case{"GRAVEACCENT", 192, '`', '~'}, Case{"PRINTSCREEN", 301, 0, 0}, Case{"F12", 123, 0, 0}, Case{"LEFT", 37, 0, 0},
                   Case{"SPACE", 32, ' ', ' '}}) {
        auto key = KeyTable::byName(c.name);
        // This has to stop the test when the name is unknown, because the lines below dereference
        // the result.
        ASSERT_TRUE(key) << c.name;
        EXPECT_EQ(key->keyCode, c.keyCode) << c.name;
        EXPECT_EQ(key->charCode, c.charCode) << c.name;
        EXPECT_EQ(key->shiftedCharCode, c.shiftedCharCode) << c.name;
    }
    // Lookup is case sensitive, so "a" finds nothing although "A" does, and the empty name must
    // not match the table's unnamed entries.
    for (auto unknown : {"", "a", "ESC", "NUMPAD1", "ANY", "NONE"}) EXPECT_FALSE(KeyTable::byName(unknown)) << unknown;
    std::set<rt::Int> codes;
    int named = 0;
    // Entries with an empty name are left out of both the count and the check for shared codes.
    for (auto& key : KeyTable::all())
        if (!key.name.empty()) {
            ++named;
            // Inserting into the set reports false when the code is already there, which exposes
            // the second of two names with one code.
            EXPECT_TRUE(codes.insert(key.keyCode).second) << key.name << " shares a code";
        }
    EXPECT_EQ(named, 93) << "the engine names 93 keys";
}

TEST(Keyboard, KeyEventsGoToTheFocusedObjectAndBubbleToTheStage) {
    HeadlessRun run;
    auto field = rt::make<platform::display::Sprite>();
    // The field has to be in the display tree for its events to bubble up to the stage.
    platform::Lib::current()->addChild(field);
    std::vector<std::string> log;
    // The name is captured by value because the listener runs long after this call has returned
    // and its parameter is gone. The log outlives the deliveries and is captured by reference.
    auto listen = [&](const rt::Ref<platform::events::EventDispatcher>& d, std::string who) {
        d->addEventListener(
            "keyDown", platform::events::EventListener([&log, who](const rt::Ref<platform::events::Event>& e) {
                auto k = rt::cast<platform::events::KeyboardEvent>(e);
                log.push_back(who + " " + std::to_string(k->keyCode) + "/" + std::to_string(k->charCode) + (k->shiftKey ? " shift" : ""));
            }));
    };
    listen(run.stage, "stage");
    listen(field, "field");
    // Nothing has the focus yet, so the stage itself is the target and the key is logged once.
    run.app->deliverKey(true, 65, 'a', 0);
    run.stage->set_focus(field);
    // No modifier state is passed in. The application takes it from the Shift key going down, so
    // this event and the following one both report Shift as held.
    run.app->deliverKey(true, 16, 0, 1);
    run.app->deliverKey(true, 65, 'A', 0);
    // From the moment the field has the focus, each key is logged twice, by the field first and
    // then by the stage it bubbles to.
    EXPECT_EQ(log,
              (std::vector<std::string>{"stage 65/97", "field 16/0 shift", "stage 16/0 shift", "field 65/65 shift", "stage 65/65 shift"}));
    run.stage->set_focus(nullptr);
    platform::Lib::current()->removeChild(field);
}
