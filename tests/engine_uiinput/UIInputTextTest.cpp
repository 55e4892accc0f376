/*
 * Checks the named events that an input field sends to the screen when it is edited, and in which
 * cases it sends none. The game object collects the events as text, and reading them empties the
 * log. A plain callback set on the field runs as well, ahead of the events and independently of
 * the broadcast flag.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/FlxUIInputText.h"
#include "tests/engine_uiinput/InputSupport.h"

using uiinputtest::InputGame;
using zazovu::ui::FlxInputText;
using zazovu::ui::FlxUIInputText;
namespace key = uiinputtest;

namespace {
// The focus is set from code, so the field takes keys without being added to the screen or
// clicked.
rt::Ref<FlxUIInputText> focusedField(const std::string& text) {
    auto field = rt::make<FlxUIInputText>(100, 100, 150, text);
    field->set_hasFocus(true);
    return field;
}
}  // namespace

TEST(FlxUIInputText, EditsReachTheScreenAsNamedEvents) {
    InputGame g;
    struct Case {
        const char* name;
        std::function<void(InputGame&)> act;
        std::string heard;
    };
    // An edit sends two events, a specific one and then the general change; enter changes no text
    // and so sends no change event.
    const std::vector<Case> cases = {
        {"enter: only the enter event", [](InputGame& g) { g.key(key::ENTER); }, "enter_input_text:abc"},
        {"backspace", [](InputGame& g) { g.key(key::BACKSPACE); }, "delete_input_text:ab change_input_text:ab"},
        {"delete", [](InputGame& g) { g.key(key::HOME), g.key(key::DELETE); }, "delete_input_text:bc change_input_text:bc"},
        {"a typed character", [](InputGame& g) { g.type("d"); }, "input_input_text:abcd change_input_text:abcd"},
        {"caret moves send nothing", [](InputGame& g) { g.key(key::LEFT), g.key(key::HOME), g.key(key::END); }, ""},
    };
    for (const auto& c : cases) {
        auto field = focusedField("abc");
        c.act(g);
        EXPECT_EQ(g.take(), c.heard) << c.name;
        // Otherwise this field would take the keys of the next case too and add its own events to
        // the log.
        field->destroy();
    }
}

TEST(FlxUIInputText, RefusedTextAndCodeChangesSendNothing) {
    InputGame g;
    auto field = focusedField("12");
    // Each step is refused for a different reason: x by the filter, 3 by the limit of 2 that "12"
    // already fills. The last text, 99, is accepted, but it comes from code.
    field->set_filterMode(FlxInputText::ONLY_NUMERIC);
    g.type("x");
    field->set_maxLength(2);
    g.type("3");
    field->set_text("99");
    EXPECT_EQ(g.take(), "");
}

TEST(FlxUIInputText, TheCallbackRunsFirstAndAloneWhenBroadcastIsOff) {
    InputGame g;
    auto field = focusedField("a");
    std::vector<std::string> order;
    // The log is read inside the callback. The empty part after "heard:" proves that no event had
    // gone out by then; the pair read afterwards came later.
    field->callback = [&](const std::string&, const std::string& action) { order.push_back(action + " heard:" + g.take()); };
    g.type("b");
    EXPECT_EQ(order, (std::vector<std::string>{"input heard:"})) << "the callback runs before the events";
    EXPECT_EQ(g.take(), "input_input_text:ab change_input_text:ab");
    // With the broadcast off the callback still runs, which the second entry in the list shows.
    field->broadcastToFlxUI = false;
    g.type("c");
    EXPECT_EQ(order.size(), 2u);
    EXPECT_EQ(g.take(), "");
}

TEST(FlxUIInputText, EventsCarryTheParamsWithTheCurrentText) {
    InputGame g;
    auto field = focusedField("a");
    auto list = std::make_shared<rt::Array>();
    list->push_back(rt::Dynamic(std::string("tag")));
    field->set_params(list);
    g.type("b");
    auto screen = g.screen();
    // One typed character sends the input event and the change event, each with params. The
    // field's record follows the caller's "tag" and already holds the new text.
    ASSERT_EQ(screen->heardParams.size(), 2u);
    auto params = screen->heardParams[0];
    ASSERT_TRUE(params);
    ASSERT_EQ(params->size(), 2u);
    EXPECT_EQ((*params)[0].str(), "tag");
    EXPECT_EQ((*params)[1].rec()->get("value").str(), "ab");
}

TEST(FlxUIInputText, ResizeSetsTheBoxAndRepaintsTheBackground) {
    InputGame g;
    auto field = rt::make<FlxUIInputText>(0, 0, 150, std::string("x"));
    // The background has to be made anew in the new width; otherwise it would still be 150 pixels
    // wide behind a field of 60.
    field->resize(60, 30);
    EXPECT_DOUBLE_EQ(field->width, 60);
    ASSERT_TRUE(field->backgroundSprite);
    EXPECT_EQ(field->backgroundSprite->frameWidth, static_cast<rt::Int>(field->get_width()));
}
