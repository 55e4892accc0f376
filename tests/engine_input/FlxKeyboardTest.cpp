/*
 * Drives a keyboard inside a running game by sending key events to the stage, stepping frames and
 * reading the keys back through lists, queries and recordings. An event changes a key between
 * frames, and the next step's input update ages it, turning just pressed into pressed and just
 * released into released. That makes the order of event, step and read part of what is tested.
 * Cases that leave keys held or flags changed get a game of their own, and the playback tests use
 * separate keyboards that the game never updates.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "KeyboardGame.h"
#include "engine/FlxState.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/system/frontEnds/InputFrontEnd.h"
#include "platform/ui/KeyTable.h"

using engineinput::KeyboardGame;
using zazovu::FlxG;
using zazovu::input::FlxInput;
using zazovu::input::FlxKeyManager;
using zazovu::input::keyboard::FlxKey;
using zazovu::input::keyboard::FlxKeyboard;
using zazovu::input::keyboard::FlxKeyList;
using zazovu::system::replay::CodeValuePair;

namespace {

// Plays a line on the stage: 'd' key down A, 'r' key up A, 'f' a frame, after which A's
// state is written as one letter (see KeyboardGame::letter).
std::string play(KeyboardGame& g, const std::string& line) {
    std::string seen;
    for (char c : line) {
        if (c == 'd') g.down(FlxKey::A);
        if (c == 'r') g.up(FlxKey::A);
        if (c != 'f') continue;
        // The letter is read after the step, so it shows the key as that frame's input update left
        // it.
        g.step();
        seen += g.letter(FlxKey::A);
    }
    return seen;
}

// Ordered by state code: -1, 0, 1, 2. The pointers are borrowed from the keyboard, so they are
// good only as long as it keeps its lists.
std::vector<FlxKeyList*> listsOf(FlxKeyboard& k) { return {k.justReleased.get(), k.released.get(), k.pressed.get(), k.justPressed.get()}; }

TEST(FlxKeyboard, StageEventsShowEachJustStateForExactlyOneFrame) {
    struct Case {
        const char* line;
        const char* seen;
    };
    // Unlike a bare FlxInput, which shows a tap within one frame only as just released, the
    // keyboard path holds the release back until the press has been seen. So "drfff" reads J, then
    // U, then R. A second press before the frame cancels the waiting release, and "drdff" reads J,
    // P.
    for (auto c : {Case{"dfffrff", "JPPUR"},  // press, hold, release
                   Case{"dfdfdfrf", "JPPU"},  // auto-repeat keeps the key held
                   Case{"drfff", "JUR"},      // a tap inside one frame shows its press, then its release
                   Case{"ddff", "JP"},        // a repeat before the press was shown keeps it a fresh press
                   Case{"drdff", "JP"},       // a tap and a new press inside one frame: held
                   Case{"dffrdff", "JPJP"},   // released and pressed again inside one frame
                   Case{"rff", "RR"}}) {      // a release of a key that was never down
        // A new game for each line, because lines such as "ddff" end with A still held.
        KeyboardGame g;
        EXPECT_EQ(play(g, c.line), c.seen) << c.line;
    }
}

TEST(FlxKeyboard, CorrectsOnlyTheExactPairsOfItsTable) {
    struct Case {
        rt::Int charCode, keyCode;
        rt::Int pressed;  // -1: no key
    };
    // The character and key code are matched as a pair, so one key code can mean several keys: 65
    // is A with character 97, END with 0 and NUMPADONE with 49. A pair can also resolve to no key
    // at all, as 0 with 69 does.
    for (auto c : {Case{0, 80, FlxKey::F1}, Case{0, 90, FlxKey::F11}, Case{123, 222, FlxKey::LBRACKET}, Case{0, 69, -1},
                   Case{97, 65, FlxKey::A}, Case{0, 65, FlxKey::END}, Case{49, 65, FlxKey::NUMPADONE}, Case{47, 79, FlxKey::SLASH},
                   Case{0, 266, FlxKey::DELETE}, Case{0, 108, -1}, Case{'1', 49, FlxKey::ONE}}) {
        KeyboardGame g;
        g.down(c.keyCode, c.charCode);
        g.step();
        std::string pair = std::to_string(c.charCode) + "_" + std::to_string(c.keyCode);
        EXPECT_EQ(g.keys()->firstJustPressed(), c.pressed) << pair;
        // Also proves that nothing besides the expected key went down, and that a dropped pair
        // pressed nothing.
        EXPECT_EQ(g.keys()->getIsDown()->size(), c.pressed < 0 ? 0u : 1u) << pair;
        // The release is resolved from its own pair, so it must carry the same character as the
        // press. Pressing with 0 and 65 holds END; releasing with 97 and 65 would let go of A and
        // leave END down.
        g.up(c.keyCode, c.charCode);
        g.step();
        EXPECT_EQ(g.keys()->firstJustReleased(), c.pressed) << pair;
    }
}

// Our platform delivers final key codes with the characters they type, so every named key
// reaches the keyboard's own input unchanged, shifted or not.
TEST(FlxKeyboard, EveryKeyThePlatformDeliversResolvesToItsOwnCode) {
    KeyboardGame g;
    int named = 0;
    for (auto& key : platform::ui::KeyTable::all()) {
        if (key.name.empty()) continue;
        ++named;
        EXPECT_EQ(FlxKey::fromString(key.name), key.keyCode) << key.name;
        // Shift changes the character, while Control is only a flag on the event and leaves the
        // character in place. That keeps Control with a letter away from the pairs that have
        // character 0.
        for (bool shift : {false, true})
            for (bool ctrl : {false, true}) {
                auto event = rt::make<platform::events::KeyboardEvent>("keyDown", true, false,
                                                                       platform::ui::KeyTable::charCodeFor(key, shift, false), key.keyCode,
                                                                       key.location, ctrl, false, shift);
                // The event goes straight to the resolver and not through the stage, so no key
                // changes state and one game serves the whole loop.
                EXPECT_EQ(g.keys()->resolveKeyCode(event), key.keyCode) << key.name << (shift ? " shifted" : "");
            }
        ASSERT_TRUE(g.keys()->getKey(key.keyCode)) << key.name << " has no input";
    }
    // One fewer than the 94 names of FlxKey, because ANY has a name there but no key or input of
    // its own.
    EXPECT_EQ(named, 93);
    EXPECT_EQ(g.keys()->_keyListArray->size(), 93u);
}

TEST(FlxKeyboard, EveryListAnswersPerKeyAsCheckAndCheckStatusDo) {
    KeyboardGame g;
    auto k = g.keys();
    auto compare = [&](const char* when) {
        for (auto* list : listsOf(*k)) {
            for (auto& [name, code] : FlxKey::names()) {
                bool byCheck = list->check(code);
                // A list is a view of one status: asking it about a code must give the same answer
                // as asking the keyboard for that code and status.
                EXPECT_EQ(byCheck, k->checkStatus(code, list->status)) << when << " " << name << " status " << list->status;
                if (code == FlxKey::ANY) continue;
                // The second argument decides whether property getters run. The keys of a list
                // exist only as getters, so the read with true gives the state and the plain read
                // below gives null.
                EXPECT_EQ(list->getFieldByName(name, true), rt::Dynamic(byCheck)) << when << " " << name;
                EXPECT_TRUE(list->getFieldByName(name, false).isNull()) << "a plain read finds " << name;
            }
            EXPECT_EQ(list->check(FlxKey::ANY), list->get_ANY()) << when << " status " << list->status;
            EXPECT_EQ(list->check(FlxKey::NONE), list->get_NONE()) << when << " status " << list->status;
            // These codes have no input, so even the released list answers false for them.
            for (rt::Int unnamed : {0, 108, 111}) EXPECT_FALSE(list->check(unnamed)) << when << " " << unnamed;
        }
    };
    compare("at start");
    EXPECT_TRUE(k->released->get_A() && k->released->get_PRINTSCREEN() && k->released->get_NUMPADZERO());
    EXPECT_TRUE(k->released->get_ANY());
    EXPECT_TRUE(k->pressed->get_NONE());
    EXPECT_FALSE(k->justReleased->get_ANY());

    g.down(FlxKey::SPACE);
    g.step();
    compare("with space held");
    EXPECT_TRUE(k->justPressed->get_SPACE());
    EXPECT_TRUE(k->pressed->get_ANY());
    EXPECT_FALSE(k->pressed->get_NONE());
    // NONE is the opposite of ANY within one list, not across lists. With SPACE held, both pressed
    // and released have some matching key, so ANY is true and NONE is false in both.
    EXPECT_FALSE(k->released->get_NONE());
    EXPECT_TRUE(k->released->get_ANY());
    EXPECT_TRUE(k->checkStatus(FlxKey::ANY, 2));
    EXPECT_FALSE(k->checkStatus(FlxKey::NONE, 1));
    // 5 is not a state code, so no key matches it and ANY has nothing to find.
    EXPECT_FALSE(k->checkStatus(FlxKey::ANY, 5));
    EXPECT_FALSE(k->checkStatus(FlxKey::SPACE, 5));
}

TEST(FlxKeyboard, KeyListsListTheirKeysThenTheBaseMembersByName) {
    KeyboardGame g;
    std::vector<std::string> fields;
    g.keys()->justPressed->listFieldNames(fields);
    // 93 keys, then ANY, NONE, status and keyManager. The positions checked below fix the order,
    // so adding or moving a key shifts them.
    ASSERT_EQ(fields.size(), 97u);
    EXPECT_EQ(fields.front(), "A");
    EXPECT_EQ(fields[79], "NUMPADONE");
    EXPECT_EQ(fields[88], "NUMPADZERO");
    EXPECT_EQ(fields[92], "NUMPADMULTIPLY");
    EXPECT_EQ((std::vector<std::string>(fields.begin() + 93, fields.end())),
              (std::vector<std::string>{"ANY", "NONE", "status", "keyManager"}));
    auto list = g.keys()->justPressed;
    EXPECT_EQ(list->getFieldByName("status"), rt::Dynamic(2));
    EXPECT_EQ(list->getFieldByName("keyManager").object(), g.keys());
    g.down(FlxKey::ENTER);
    g.step();
    // Reached from the facade by name, as scripts do.
    auto keys = FlxG::staticClass().getStaticByName("keys").object();
    ASSERT_TRUE(keys);
    auto justPressed = keys->getFieldByName("justPressed").object();
    ASSERT_TRUE(justPressed);
    EXPECT_EQ(justPressed->getFieldByName("ENTER", true), rt::Dynamic(true));
    auto getter = justPressed->getFieldByName("get_ENTER").fn();
    ASSERT_TRUE(getter);
    EXPECT_EQ(getter->call({}), rt::Dynamic(true));
}

TEST(FlxKeyboard, ADisabledKeyboardChangesNothingButStillStopsItsListedKeys) {
    struct Case {
        const char* what;
        rt::List<rt::Int> preventDefaultKeys;
        rt::Int keyCode;
        bool stopped;
    };
    for (auto c :
         {Case{"a listed key", rt::newList<rt::Int>({FlxKey::A}), FlxKey::A, true},
          Case{"another key", rt::newList<rt::Int>({FlxKey::A}), FlxKey::B, false},
          Case{"a listed code without an input", rt::newList<rt::Int>({108}), 108, false}, Case{"no list", nullptr, FlxKey::A, false}}) {
        for (bool enabled : {true, false}) {
            KeyboardGame g;
            int later = 0;
            // Added after the keyboard's own listener on the same stage, so it stays at 0 only if
            // the keyboard stops immediate propagation, not just propagation to other objects.
            g.stage->addEventListener("keyDown",
                                      platform::events::EventListener([&later](const rt::Ref<platform::events::Event>&) { ++later; }));
            g.keys()->enabled = enabled;
            g.keys()->preventDefaultKeys = c.preventDefaultKeys;
            auto event = g.down(c.keyCode);
            g.step();
            EXPECT_EQ(event->propagationStopped(), c.stopped) << c.what;
            EXPECT_EQ(event->immediatePropagationStopped(), c.stopped) << c.what;
            // Listing a key stops the event from travelling on but leaves its default action
            // uncancelled.
            EXPECT_FALSE(event->isDefaultPrevented()) << c.what;
            EXPECT_EQ(later, c.stopped ? 0 : 1) << c.what << " reached the next listener";
            // 108 has no input, so it never reads pressed, even though listing it is enough to
            // stop its event.
            EXPECT_EQ(g.keys()->pressed->check(c.keyCode), enabled && c.keyCode != 108) << c.what << (enabled ? "" : " while disabled");
        }
    }
}

// These resets release the keys, so A shows U for one frame before R. Calling reset on the
// FlxInput itself would skip the U.
TEST(FlxKeyboard, ResetsReleaseAHeldKeySoItReadsJustReleasedNextFrame) {
    using Action = std::function<void(KeyboardGame&)>;
    struct Case {
        const char* what;
        Action action;
        const char* seen;  // A, held before the action, over the next three frames
    };
    auto focusLostAndRegained = [](KeyboardGame& g) {
        g.stage->setFocused(false);
        // If this step did update the inputs, the just-released frame would pass unseen and A
        // would read RRR after the return, not URR.
        g.step();  // no update while the window is away
        g.stage->setFocused(true);
    };
    const Case cases[] = {
        {"focus lost and regained", focusLostAndRegained, "URR"},
        {"a state switch", [](KeyboardGame&) { FlxG::switchState(rt::make<zazovu::FlxState>()); }, "URR"},
        {"a switch that keeps states",
         [](KeyboardGame&) {
             FlxG::inputs->resetOnStateSwitch = false;
             FlxG::switchState(rt::make<zazovu::FlxState>());
         },
         "PPP"},
        {"a game reset while states are kept",
         [](KeyboardGame&) {
             // The flag covers state switches only. A game reset releases the held keys even when
             // it is off.
             FlxG::inputs->resetOnStateSwitch = false;
             FlxG::resetGame();
         },
         "URR"},
        {"focus lost without auto-pause",
         [&](KeyboardGame& g) {
             // With auto-pause off, losing focus neither stops the updates nor releases keys, so A
             // stays P throughout. The last block below relies on a new game having auto-pause on
             // again.
             FlxG::autoPause = false;
             focusLostAndRegained(g);
         },
         "PPP"},
        {"the keyboard's own reset", [](KeyboardGame& g) { g.keys()->reset(); }, "URR"},
    };
    for (auto& c : cases) {
        KeyboardGame g;
        EXPECT_EQ(play(g, "dff"), "JP") << c.what;
        c.action(g);
        EXPECT_EQ(play(g, "fff"), c.seen) << c.what;
    }
    // A repeat of the key still held brings it back.
    KeyboardGame g;
    // A is held as J, P; the focus loss releases it, giving U, R; the repeated key down then
    // counts as a fresh press, giving J, P.
    play(g, "dff");
    focusLostAndRegained(g);
    EXPECT_EQ(play(g, "ffdff"), "URJP");
}

TEST(FlxKeyboard, AnswersQueriesOverKeyArraysAndTheFirstKeys) {
    KeyboardGame g;
    auto k = g.keys();
    g.down(FlxKey::SPACE);
    // Two steps age SPACE to plain pressed before A goes down, so the queries below have one key
    // in state 1 and one in state 2.
    g.step();
    g.step();
    auto event = g.down(FlxKey::A);
    g.step();
    // A comes before SPACE among the inputs, whichever was pressed first.
    EXPECT_EQ(k->firstPressed(), FlxKey::A);
    EXPECT_EQ(k->firstJustPressed(), FlxKey::A);
    EXPECT_EQ(k->firstJustReleased(), -1);
    std::vector<rt::Int> down;
    auto isDown = k->getIsDown();
    for (auto& input : *isDown) down.push_back(input->ID);
    EXPECT_EQ(down, (std::vector<rt::Int>{FlxKey::A, FlxKey::SPACE}));
    struct Case {
        std::vector<rt::Int> keys;
        rt::Int state;
        bool expected;
    };
    // One matching key is enough: LEFT is up, but A makes the pair true for state 2. NONE is true
    // only when no key has the state, so it holds for -1 and fails for 2. An unknown state, codes
    // without an input and an empty array all give false.
    for (auto c : {Case{{FlxKey::SPACE}, 1, true}, Case{{FlxKey::SPACE}, 2, false}, Case{{FlxKey::LEFT, FlxKey::A}, 2, true},
                   Case{{FlxKey::LEFT, FlxKey::ANY}, 2, true}, Case{{FlxKey::NONE}, 2, false}, Case{{FlxKey::NONE}, -1, true},
                   Case{{FlxKey::ANY}, 5, false}, Case{{FlxKey::NONE}, 5, false}, Case{{0, 108, 111}, 0, false}, Case{{}, 1, false}}) {
        std::string keys;
        for (auto key : c.keys) keys += std::to_string(key) + " ";
        EXPECT_EQ(k->checkKeyArrayState(c.keys, c.state), c.expected) << keys << "state " << c.state;
    }
    EXPECT_TRUE(k->anyPressed({FlxKey::SPACE}));
    EXPECT_FALSE(k->anyJustPressed({FlxKey::SPACE}));
    EXPECT_FALSE(k->anyJustReleased({FlxKey::ANY}));
    EXPECT_FALSE(k->anyPressed(rt::List<rt::Int>()));
    // This asks whether the event's key is in the array, not what state a key has. ANY matches
    // whichever key the event carries, while NONE does not match.
    EXPECT_TRUE(k->inKeyArray({FlxKey::ANY}, event));
    EXPECT_TRUE(k->inKeyArray({FlxKey::B, FlxKey::A}, event));
    EXPECT_FALSE(k->inKeyArray({FlxKey::NONE}, event));
    EXPECT_FALSE(k->inKeyArray(rt::List<rt::Int>(), event));
    // By name the arrays are loose: null elements are skipped and a null array answers false.
    auto byName = [&](const char* method, std::vector<rt::Dynamic> args) { return k->getFieldByName(method).fn()->call(args); };
    EXPECT_EQ(byName("anyJustPressed", {rt::Dynamic::array({rt::Dynamic(), FlxKey::A})}), rt::Dynamic(true));
    EXPECT_EQ(byName("anyPressed", {rt::Dynamic()}), rt::Dynamic(false));
    EXPECT_EQ(byName("inKeyArray", {rt::Dynamic::array({rt::Dynamic(), FlxKey::A}), rt::Dynamic(event)}), rt::Dynamic(true));
    EXPECT_EQ(byName("checkKeyArrayState", {rt::Dynamic::array({FlxKey::SPACE}), 1}), rt::Dynamic(true));
    // Direct control ignores the enabled flag.
    k->enabled = false;
    k->updateKeyStates(FlxKey::B, true);
    k->updateKeyStates(108, true);
    // Read without a step: the press counts from the moment it is written. The call for 108 was
    // ignored because it has no input.
    EXPECT_TRUE(k->getKey(FlxKey::B)->get_justPressed());
    EXPECT_FALSE(k->getKey(108));
}

TEST(FlxKeyboard, RecordsTheKeysThatAreDownAndPlaysThemBack) {
    KeyboardGame g;
    auto k = g.keys();
    EXPECT_FALSE(k->record()) << "no key down gives no record, not an empty one";
    g.down(FlxKey::A);
    g.step();
    g.step();
    g.down(FlxKey::SPACE);
    g.step();
    auto data = k->record();
    ASSERT_TRUE(data);
    ASSERT_EQ(data->size(), 2u);
    // Records follow the order of the inputs, not the order of pressing, and the value is the
    // state code: A has aged to 1 while SPACE is still at 2.
    EXPECT_EQ(((*data)[0]->code), FlxKey::A);
    EXPECT_EQ(((*data)[0]->value), 1);
    EXPECT_EQ(((*data)[1]->code), FlxKey::SPACE);
    EXPECT_EQ(((*data)[1]->value), 2);

    // Playback writes only `current`, at once, and skips codes without an input.
    auto other = rt::make<FlxKeyboard>();
    other->playback(rt::newList<rt::Ref<CodeValuePair>>({rt::make<CodeValuePair>(FlxKey::Z, 2), rt::make<CodeValuePair>(108, 1)}));
    EXPECT_TRUE(other->justPressed->get_Z());
    EXPECT_EQ(other->getKey(FlxKey::Z)->last, 0);
    EXPECT_EQ(other->getIsDown()->size(), 1u);
    // A null record leaves the keys as they were, so Z is still down afterwards.
    other->playback(nullptr);
    EXPECT_EQ(other->getIsDown()->size(), 1u);
}

TEST(FlxKeyboard, ARecordedKeySequencePlaysBackFrameByFrame) {
    KeyboardGame g;
    auto k = g.keys();
    // Frames: A down; held; SPACE down; A up; SPACE repeats; SPACE up; nothing.
    std::vector<std::function<void()>> script = {
        [&] { g.down(FlxKey::A); },   [] {}, [&] { g.down(FlxKey::SPACE); }, [&] { g.up(FlxKey::A); }, [&] { g.down(FlxKey::SPACE); },
        [&] { g.up(FlxKey::SPACE); }, [] {}};
    const rt::Int watched[] = {FlxKey::A, FlxKey::SPACE, FlxKey::LEFT};
    auto states = [&](FlxKeyboard& keys) {
        std::string s;
        // The just-pressed test comes first because a just-pressed key also counts as pressed and
        // would otherwise be written P.
        for (auto code : watched) s += keys.justPressed->check(code) ? 'J' : keys.pressed->check(code) ? 'P' : '-';
        return s;
    };
    std::vector<rt::List<rt::Ref<CodeValuePair>>> records;
    std::vector<std::string> live;
    for (auto& action : script) {
        action();
        g.step();
        // Null for the last two frames, where no key is down.
        records.push_back(k->record());
        live.push_back(states(*k));
    }
    EXPECT_EQ(live, (std::vector<std::string>{"J--", "P--", "PJ-", "-P-", "-P-", "---", "---"}));
    // A replay keyboard starts every frame from nothing down and takes that frame's record.
    auto replay = rt::make<FlxKeyboard>();
    std::vector<std::string> replayed;
    for (auto& data : records) {
        // Playback sets only the keys in the record and never lifts the others. Without this reset
        // A would still read P in the fourth frame, whose record holds SPACE alone, and the null
        // records at the end would leave SPACE down.
        for (auto& input : *replay->_keyListArray) input->reset();
        replay->playback(data);
        replayed.push_back(states(*replay));
    }
    EXPECT_EQ(replayed, live);
}

TEST(FlxKeyboard, AManagerWithoutInputsOrAfterDestroyAnswersAndIgnoresSafely) {
    KeyboardGame g;
    auto bare = rt::make<FlxKeyManager>(
        [](rt::Int status, const rt::Ref<FlxKeyManager>& manager) { return rt::make<FlxKeyList>(status, manager); });
    // With no inputs at all, no status has a match, so ANY is false and NONE is true even in the
    // released list.
    for (auto& list : {bare->justReleased, bare->released, bare->pressed, bare->justPressed}) {
        EXPECT_FALSE(list->get_ANY()) << list->status;
        EXPECT_TRUE(list->get_NONE()) << list->status;
    }
    auto k = g.keys();
    k->destroy();
    // An event after destroy must be harmless: lookups give null or false, the first key is -1 and
    // there is no record.
    g.down(FlxKey::A);
    g.step();
    EXPECT_FALSE(k->getKey(FlxKey::A));
    EXPECT_FALSE(k->pressed->get_A());
    EXPECT_EQ(k->firstPressed(), -1);
    EXPECT_FALSE(k->record());
}

TEST(CodeValuePair, MissingArgumentsCountAsZeroAndFieldsCrossByName) {
    auto& cls = CodeValuePair::staticClass();
    // Only the code is passed; the missing second argument becomes 0.
    auto pair = rt::cast<CodeValuePair>(cls.create({65}));
    ASSERT_TRUE(pair);
    EXPECT_EQ(pair->code, 65);
    EXPECT_EQ(pair->value, 0);
    pair->setFieldByName("value", -1);
    EXPECT_EQ(pair->getFieldByName("value"), rt::Dynamic(-1));
    auto empty = rt::cast<CodeValuePair>(cls.create());
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->code, 0);
}

}  // namespace
