/*
 * Runs layout-driven screens inside a game and checks what they do on create, resize, sub-state
 * changes, widget events and destroy. A test builds a state and sets its fields, then hands it to
 * Screen, whose constructor switches to it and runs the frame that creates it. Fields that
 * creation reads must therefore be set before the Screen exists. The recording screens keep the
 * events they receive, and TextAssets swaps the default asset library so that layouts come from
 * strings in memory. Assertions then read the screen's fields directly.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/FlxG.h"
#include "engine/FlxSubState.h"
#include "engine/ui/FlxUI.h"
#include "engine/ui/FlxUICursor.h"
#include "engine/ui/FlxUITooltipManager.h"
#include "engine/ui/IFireTongue.h"
#include "platform/display/PictureBudget.h"
#include "tests/engine_uistate/UIStateSupport.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TraceCapture.h"

using enginegame::GameHarness;
using uistate::RecordingUIState;
using uistate::RecordingUISubState;
using zazovu::FlxG;
using zazovu::ui::FlxUI;
using zazovu::ui::FlxUIState;

namespace {

// Puts its arguments into the answer, so the text alone shows that the tongue was asked and with
// what: flag "play", context "menu" and safe true give "tongue:play/menu/safe".
class FixedTongue : public rt::Object, public zazovu::ui::IFireTongue {
public:
    std::string get(const std::string& flag, const std::string& context, bool safe) override {
        return "tongue:" + flag + "/" + context + (safe ? "/safe" : "/unsafe");
    }
    std::string getFont(const std::string& name) override { return name; }
    rt::Int getFontSize(const std::string&, rt::Int size) override { return size; }
    std::string get_locale() override { return "en-US"; }
};

// A game running the given screen, created at the first frame.
struct Screen {
    GameHarness harness;
    explicit Screen(const rt::Ref<zazovu::FlxState>& state) {
        // One frame runs before the switch is requested and one after it, so the new state has
        // been created by the time the constructor returns. The tests read its layout straight
        // away.
        harness.frame(10);
        FlxG::switchState(state);
        harness.frame(10);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) harness.frame(10);
    }
};

// The layout is chosen when the state is created, so the id has to be in place before the state
// goes to a Screen.
rt::Ref<RecordingUIState> uiState(const std::string& xmlId = "") {
    auto state = rt::make<RecordingUIState>();
    state->_xml_id = xmlId;
    return state;
}

}  // namespace

TEST(UIState, AnEmptyLayoutIdLoadsAnEmptyLayoutAndTellsTheScreenOnce) {
    auto state = uiState();
    Screen screen(state);
    ASSERT_EQ(FlxG::get_state(), state);
    ASSERT_TRUE(state->_ui);
    EXPECT_EQ(state->count("finish_load"), 1);
    // The sender of the first recorded event is the layout itself, which ties the event to this
    // screen's own _ui.
    EXPECT_EQ(state->events.front().sender.as<FlxUI>(), state->_ui);
    EXPECT_TRUE(state->_ui->_asset_index && state->_ui->_asset_index->size() == 0);
    // With no document to load, _postLoaded stays false even though finish_load was sent. A layout
    // read from a document sets it, as the next test shows.
    EXPECT_FALSE(state->_ui->_postLoaded);
    EXPECT_TRUE(state->tooltips);
    screen.frames(3);
    EXPECT_EQ(state->count("finish_load"), 1);
}

TEST(UIState, LayoutDocumentsAreLookedForUnderTheLayoutFolderThenAsABarePath) {
    // A case lists the library's whole content as path and text pairs, then the id asked for and
    // the number of finish_load events expected. The ".xml" ending is added in both lookups:
    // "menu" is found at assets/xml/menu.xml and "data/menu" at data/menu.xml.
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> texts;
        std::string id;
        rt::Int finishLoads;
    };
    const std::string doc = "<data><variable id=\"speed\" value=\"3\"/></data>";
    // A document that is missing or does not parse gives no finish_load at all, unlike the empty
    // id above, which gives one. The unreadable text fails because its oops element is never
    // closed.
    for (const auto& c : {Case{"missing everywhere", {}, "menu", 0}, Case{"under assets/xml", {{"assets/xml/menu.xml", doc}}, "menu", 1},
                          Case{"only as a bare path", {{"data/menu.xml", doc}}, "data/menu", 1},
                          Case{"unreadable text", {{"assets/xml/menu.xml", "<data><oops></data>"}}, "menu", 0}}) {
        // Declared before the Screen, so the library is in place when the layout loads and the
        // previous one returns only after the screen has gone.
        uistate::TextAssets assets;
        for (auto& [path, text] : c.texts) assets.library->texts[path] = text;
        auto state = uiState(c.id);
        Screen screen(state);
        EXPECT_EQ(state->count("finish_load"), c.finishLoads) << c.what;
        if (c.finishLoads) {
            EXPECT_TRUE(state->_ui->_postLoaded) << c.what;
            EXPECT_EQ(state->_ui->getVariable("speed").value_or("none"), "3") << c.what;
        }
    }
}

// The state never enters a game here: getText works on a state that has not been created. With
// neither tongue nor fallback, the flag comes back unchanged.
TEST(UIState, GetTextAsksTheTongueThenTheFallbackThenAnswersTheFlag) {
    auto state = uiState();
    EXPECT_EQ(state->getText("play"), "play");
    std::vector<std::string> asked;
    state->getTextFallback = [&](const std::string& flag, const std::string& context, bool safe) {
        asked.push_back(flag + "|" + context + "|" + (safe ? "true" : "false"));
        return "fallback:" + flag;
    };
    EXPECT_EQ(state->getText("play"), "fallback:play");
    EXPECT_EQ(state->getText("quit", std::nullopt, false), "fallback:quit");
    // An omitted context and an explicit nullopt both reach the fallback as "ui", and safe is true
    // unless given.
    EXPECT_EQ(asked, (std::vector<std::string>{"play|ui|true", "quit|ui|false"}));
    // The fallback is still installed at this point, so the answer shows that a tongue takes
    // precedence over it.
    state->_tongue = rt::make<FixedTongue>();
    EXPECT_EQ(state->getText("play", std::string("menu")), "tongue:play/menu/safe");
}

TEST(UIState, AStaticTongueReplacesTheScreensOwnOnlyWhenSet) {
    auto own = rt::make<FixedTongue>();
    {
        // The inner block ends the first game before the second part starts its own.
        auto state = uiState();
        state->_tongue = own;
        Screen screen(state);
        EXPECT_EQ(state->_tongue, own);
        EXPECT_EQ(FlxUI::__getTongue(), own);
    }
    auto shared = rt::make<FixedTongue>();
    // The static tongue is read while the state is being created, so it is set before the Screen.
    // It is cleared before the assertions, because a value left behind would reach the screens of
    // later tests.
    FlxUIState::static_tongue = shared;
    auto state = uiState();
    state->_tongue = own;
    Screen screen(state);
    FlxUIState::static_tongue = nullptr;
    // Creation overwrote the tongue assigned to the state, and its layout answers with the shared
    // one as well.
    EXPECT_EQ(state->_tongue, shared);
    EXPECT_EQ(state->_ui->get_tongue(), shared);
}

TEST(UIState, AResizeRebuildsTheLayoutOnTheNextUpdateOfAStateAndTheFifthOfASubState) {
    struct Case {
        bool subState;
        int resizes;
        int rebuildAfter;
    };
    // Three resizes in a row expect the same single rebuild, at the same update, as one resize:
    // requests made before the rebuild merge instead of queueing.
    for (auto c : {Case{false, 1, 1}, Case{false, 3, 1}, Case{true, 1, 5}, Case{true, 3, 5}}) {
        auto state = uiState();
        state->reload_ui_on_resize = true;
        Screen screen(state);
        rt::Ref<FlxUI> before;
        // Reads the field afresh on each call, because a rebuild puts a different layout object
        // into _ui.
        std::function<rt::Ref<FlxUI>()> current;
        if (c.subState) {
            auto sub = rt::make<RecordingUISubState>();
            state->openSubState(sub);
            // The sub-state needs this frame to be in place with its layout; resizing it earlier
            // would leave nothing to compare with.
            screen.frames(1);
            ASSERT_EQ(state->subState, sub);
            EXPECT_TRUE(sub->reload_ui_on_resize);  // taken from the parent
            current = [sub] { return sub->_ui; };
            for (int i = 0; i < c.resizes; ++i) sub->onResize(1280, 720);
        } else {
            current = [state] { return state->_ui; };
            for (int i = 0; i < c.resizes; ++i) state->onResize(1280, 720);
        }
        before = current();
        int rebuiltAt = 0, rebuilds = 0;
        // Eight updates run past the latest expected one, so a repeated rebuild would be counted
        // too. For a sub-state the pointer is unchanged through updates 1 to 4 and differs at 5,
        // which gives rebuiltAt 5 and rebuilds 1.
        for (int update = 1; update <= 8; ++update) {
            // Holding a reference keeps the old layout alive, so a new one cannot take its address
            // and pass for the same object.
            auto seen = current();
            screen.frames(1);
            if (current() != seen) {
                ++rebuilds;
                if (!rebuiltAt) rebuiltAt = update;
            }
        }
        EXPECT_EQ(rebuiltAt, c.rebuildAfter) << "sub-state " << c.subState << ", resizes " << c.resizes;
        EXPECT_EQ(rebuilds, 1) << "sub-state " << c.subState << ", resizes " << c.resizes;
        EXPECT_TRUE(before->get_members() == nullptr) << "the old layout is destroyed";
    }
}

TEST(UIState, AResizeWithoutTheFlagChangesNothing) {
    auto state = uiState();
    Screen screen(state);
    auto ui = state->_ui;
    state->onResize(640, 360);
    // Six frames go past the five updates a sub-state waits, so a delayed rebuild would show up
    // here as well.
    screen.frames(6);
    EXPECT_FALSE(state->_reload);
    EXPECT_EQ(state->_ui, ui);
}

TEST(UIState, TheCursorHidesWhileASubStateIsOpenOnlyWhenAsked) {
    for (bool hide : {true, false}) {
        auto state = uiState();
        // The cursor is made during creation, so this flag has to be set first.
        state->_makeCursor = true;
        state->hideCursorOnSubstate = hide;
        Screen screen(state);
        ASSERT_TRUE(state->cursor);
        auto& members = *state->members;
        auto uiAt = std::find(members.begin(), members.end(), state->_ui),
             cursorAt = std::find(members.begin(), members.end(), state->cursor);
        EXPECT_TRUE(cursorAt != members.end() && uiAt < cursorAt) << "the cursor is a member, after the layout";
        // Made visible explicitly, so the checks do not depend on how creation left the cursor.
        state->cursor->set_visible(true);
        state->openSubState(rt::make<zazovu::FlxSubState>());
        // The cursor is hidden inside openSubState itself, before another frame runs.
        // _cursorHidden records that the screen did the hiding, and closing shows the cursor again
        // only in that case.
        EXPECT_EQ(state->cursor->visible, !hide) << hide;
        EXPECT_EQ(state->_cursorHidden, hide);
        screen.frames(1);
        state->closeSubState();
        EXPECT_TRUE(state->cursor->visible) << hide;
        EXPECT_FALSE(state->_cursorHidden);
        // A cursor the game hid itself is not shown again on close.
        state->cursor->set_visible(false);
        state->openSubState(rt::make<zazovu::FlxSubState>());
        state->closeSubState();
        EXPECT_FALSE(state->cursor->visible) << hide;
    }
}

TEST(UIState, VariablesSetBeforeCreateReachTheFirstLayoutOnly) {
    auto state = uiState();
    state->setUIVariable("speed", "fast");
    // Before creation there is no layout to write to, so the variables wait in _ui_vars. Creation
    // hands them over and clears the map; from then on setUIVariable writes to the layout and
    // _ui_vars stays null.
    ASSERT_TRUE(state->_ui_vars);
    Screen screen(state);
    EXPECT_FALSE(state->_ui_vars);
    EXPECT_EQ(state->_ui->getVariable("speed").value_or("none"), "fast");
    state->setUIVariable("mode", "easy");
    EXPECT_FALSE(state->_ui_vars);
    EXPECT_EQ(state->_ui->getVariable("mode").value_or("none"), "easy");
}

TEST(UIState, WidgetEventsReachTheDeepestOpenUIScreenAndNoOther) {
    auto state = uiState();
    Screen screen(state);
    // Drops the finish_load recorded at creation, leaving only what the test sends.
    state->events.clear();
    FlxUI::event("click_button", {}, {}, nullptr);
    EXPECT_EQ(state->count("click_button"), 1);

    // A plain FlxSubState is not a UI screen, yet it still blocks the state beneath it: the event
    // is dropped and the request answers null.
    state->openSubState(rt::make<zazovu::FlxSubState>());
    screen.frames(1);
    FlxUI::event("click_button", {}, {}, nullptr);
    EXPECT_EQ(FlxUI::request("ask", {}, {}, nullptr).isNull(), true);
    EXPECT_EQ(state->count("click_button"), 1) << "dropped while a plain sub-state is open";

    state->closeSubState();
    auto sub = rt::make<RecordingUISubState>();
    state->openSubState(sub);
    screen.frames(1);
    ASSERT_EQ(state->subState, sub);
    // The sub-state received events of its own while loading; without this the size and index
    // checks below would see those.
    sub->events.clear();
    FlxUI::event("click_button", {}, {}, nullptr);
    // Three events were sent in all: the first reached the state, the second was dropped and the
    // third went to the sub-state, so the state's count is still 1.
    EXPECT_EQ(state->count("click_button"), 1);
    ASSERT_EQ(sub->events.size(), 1u);
    EXPECT_EQ(sub->events[0].name, "click_button");
}

TEST(UIState, ForceFocusReachesTheScreensLayout) {
    auto state = uiState();
    Screen screen(state);
    // The widget is never added to the layout; the call only records it as the focus, and passing
    // false with the same widget clears it.
    auto widget = rt::make<zazovu::ui::FlxUIGroup>();
    FlxUI::forceFocus(true, widget);
    EXPECT_EQ(state->_ui->focus, widget);
    FlxUI::forceFocus(false, widget);
    EXPECT_FALSE(state->_ui->focus);
}

TEST(UIState, DestroyDropsTheLayoutAndTheTooltipManager) {
    auto state = uiState();
    Screen screen(state);
    // References are taken before the switch because destroying the state clears its fields. They
    // keep both objects alive, so their own cleanup can be checked afterwards.
    auto ui = state->_ui;
    auto tips = state->tooltips;
    FlxG::switchState(rt::make<zazovu::FlxState>());
    screen.frames(1);
    EXPECT_TRUE(state->destroyed);
    EXPECT_FALSE(state->_ui);
    EXPECT_FALSE(state->tooltips);
    EXPECT_FALSE(ui->_asset_index);
    EXPECT_FALSE(tips->tooltip);
}

TEST(UIState, ALayoutAskingForMorePictureMemoryThanALoadMayTakeIsLeftOutWithItsReason) {
    // Four sprites of 9,000 x 9,000 pixels (1.2 GB), and sizes doubling along a chain of
    // references up to 9,600 x 9,600: each is refused at its first picture past the cap, before
    // it is made. A picture wider than any may be (800 KB) is refused in the same way. The reason
    // names the element that asked. A layout under the cap loads, and a mode of a loaded layout
    // is bounded as well.
    const std::string fourHuge =
        "<data><region name=\"r\" width=\"10\" height=\"10\"/><sprite name=\"a\" width=\"9000\" height=\"9000\"/>"
        "<sprite name=\"b\" width=\"9000\" height=\"9000\"/><sprite name=\"c\" width=\"9000\" height=\"9000\"/>"
        "<sprite name=\"d\" width=\"9000\" height=\"9000\"/></data>";
    // Sizes double from r0 at 300 through 600, 1200, 2400 and 4800 to r5 at 9600. The regions
    // themselves are not refused, since the reason names the sprite: at four bytes a pixel, 9600 x
    // 9600 comes to 351.6 MB.
    std::string chain = "<data><region name=\"r0\" width=\"300\" height=\"300\"/>";
    for (int i = 1; i <= 5; ++i) {
        const std::string at = std::to_string(i), before = std::to_string(i - 1);
        chain += "<region name=\"r" + at + "\" width=\"r" + before + ".width*2\" height=\"r" + before + ".height*2\"/>";
    }
    chain += "<sprite name=\"s\" width=\"r5.width\" height=\"r5.height\"/></data>";
    // At four bytes a pixel this picture is far below the memory cap, so only the limit on a side
    // can refuse it.
    const std::string wide =
        "<data><region name=\"r\" width=\"10\" height=\"10\"/><sprite name=\"Wide\" width=\"20000\" height=\"10\"/></data>";
    // The oversized change sits inside a mode, so loading does not apply it; it takes effect when
    // setMode("big") is called.
    const std::string modest =
        "<data><chrome name=\"s\" width=\"300\" height=\"200\"/>"
        "<mode name=\"big\"><change name=\"s\" width=\"12000\" height=\"12000\"/></mode></data>";
    struct Case {
        const char* what;
        std::string layout;
        bool loads;
        std::string reason;  // why it is refused
    };
    const std::string pastTheCap = " would take the pictures past the 128.0 MB one load may use";
    for (const Case& c : {Case{"four huge sprites", fourHuge, false,
                               "layout element <sprite name=\"a\">: a picture of 9000 x 9000 pixels (309.0 MB)" + pastTheCap},
                          Case{"a chain of doublings", chain, false,
                               "layout element <sprite name=\"s\">: a picture of 9600 x 9600 pixels (351.6 MB)" + pastTheCap},
                          Case{"a picture too wide", wide, false,
                               "layout element <sprite name=\"Wide\">: a picture of 20000 x 10 pixels has a side past the 16384 pixels "
                               "a picture may have"},
                          Case{"a modest layout", modest, true, "layout element <change name=\"s\">: a picture of 12000 x 12000 pixels"}}) {
        uistate::TextAssets assets;
        assets.library->texts["assets/xml/menu.xml"] = c.layout;
        // Starts capturing before the Screen exists, because the refusal is traced while the state
        // is being created.
        testsupport::TraceCapture traces;
        auto state = uiState("menu");
        Screen screen(state);
        ASSERT_EQ(FlxG::get_state(), state) << c.what;
        ASSERT_TRUE(state->_ui) << c.what;
        EXPECT_EQ(state->count("finish_load"), 1) << c.what << ": the screen's container is loaded once, with or without the layout";
        EXPECT_EQ(bool(state->_ui->getAsset("s")), c.loads) << c.what;
        if (!c.loads) {
            // The regions stand before the refused sprite in the document, so finding one would
            // mean that a half-built layout had been kept.
            EXPECT_FALSE(state->_ui->getAsset("r0") || state->_ui->getAsset("r")) << c.what << ": nothing of the refused layout stays";
            const std::string said = "cannot load layout \"menu\": " + c.reason;
            EXPECT_TRUE(traces.contains(said)) << c.what << ": " << said;
            EXPECT_TRUE(traces.contains("; the screen goes on without it")) << c.what;
        } else {
            EXPECT_FALSE(traces.contains("cannot load layout")) << c.what;
            try {
                // During creation a refusal ends as a trace and the screen carries on, but a
                // direct setMode lets the exception reach its caller.
                state->_ui->setMode("big");
                ADD_FAILURE() << c.what << ": the mode's picture was made";
            } catch (const platform::display::PictureBudgetExceeded& refused) {
                // Searching from position 0 for a match at 0 is a prefix test, so whatever follows
                // the pixel size is not compared.
                EXPECT_EQ(refused.message().rfind(c.reason, 0), 0u) << refused.message();
            }
            EXPECT_DOUBLE_EQ(state->_ui->getAsset("s")->get_width(), 300) << c.what << ": the refused change left the sprite as it was";
        }
        screen.frames(3);
        EXPECT_EQ(FlxG::get_state(), state) << c.what << ": the screen goes on";
    }
}
