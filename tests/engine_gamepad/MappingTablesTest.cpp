// Every model's mapping, row by row: the raw id a logical input is read from, the logical id
// the raw id reads back as, and the label the model prints on the input; the stick directions
// of each model's sticks; and that nothing outside a model's table is mapped or labelled.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/mappings/LogitechMapping.h"
#include "engine/input/gamepad/mappings/MFiMapping.h"
#include "engine/input/gamepad/mappings/MayflashWiiRemoteMapping.h"
#include "engine/input/gamepad/mappings/OUYAMapping.h"
#include "engine/input/gamepad/mappings/PS4Mapping.h"
#include "engine/input/gamepad/mappings/PSVitaMapping.h"
#include "engine/input/gamepad/mappings/SwitchJoyconLeftMapping.h"
#include "engine/input/gamepad/mappings/SwitchJoyconRightMapping.h"
#include "engine/input/gamepad/mappings/SwitchProMapping.h"
#include "engine/input/gamepad/mappings/WiiRemoteMapping.h"
#include "engine/input/gamepad/mappings/XInputMapping.h"

using namespace zazovu::input::gamepad;
using namespace zazovu::input::gamepad::mappings;
using ID = FlxGamepadInputID;
using Attachment = FlxGamepadAttachment;

namespace {

// In a row this means the model has no raw id for the input. getRawID must then answer -1, and the
// read-back check is left out because there is no raw id to look up.
constexpr rt::Int NO_RAW = -1;
// The logical id a row's raw id reads back as, when it is not the row's own.
constexpr rt::Int SAME = -100;

// One expected line of a model's table. The default of back is -100, which lies outside the
// logical ids -2 to 41, so it can't be confused with ID::NONE (-1), a value that rows do use to
// say that the raw id reads back as nothing.
struct Row {
    rt::Int id;
    rt::Int raw;
    const char* label;  // null: no label
    rt::Int back = SAME;
};

// The axes come first, then the raw ids of the four directions. Their order up, down, left, right
// must stay in step with the id and label arrays of the direction test, which pairs them by
// position, and with the positional initialisers in the table.
struct Stick {
    rt::Int x, y, up, down, left, right;
};

// Everything the three tests below expect of one mapping. The name is more than a message prefix:
// the direction test searches it for "(nunchuk)" and "(no attachment)" to choose its expectations,
// so those endings must be kept when an entry is renamed.
struct Model {
    const char* name;
    // A factory instead of a finished mapping, so each test builds its own and no state carries
    // over between them through the mapping object.
    std::function<rt::Ref<FlxGamepadMapping>()> make;
    std::vector<Row> rows;
    // An empty optional is an expectation too: the directions of that side must be unmapped and
    // unlabelled.
    std::optional<Stick> left, right;
};

// Yields a factory for a mapping constructed without an attachment. Nothing is built until the
// factory is called.
template <class M>
std::function<rt::Ref<FlxGamepadMapping>()> plain() {
    return [] { return rt::make<M>(); };
}
// Yields a factory that passes the attachment to the constructor. It is captured by value because
// the factory runs long after this call, and its parameter, are gone.
template <class M>
std::function<rt::Ref<FlxGamepadMapping>()> with(Attachment attachment) {
    return [attachment] { return rt::make<M>(attachment); };
}

// The d-pad and stick clicks of most models, under the base labels.
std::vector<Row> dpad(rt::Int up, rt::Int down, rt::Int left, rt::Int right) {
    // The rows leave back at its default, so each raw id must read back as its own direction. That
    // holds for the bare remote's cross pad too: raw 22 has to come back as DPAD_UP, not as a
    // stick direction.
    return {{ID::DPAD_UP, up, "up"}, {ID::DPAD_DOWN, down, "down"}, {ID::DPAD_LEFT, left, "left"}, {ID::DPAD_RIGHT, right, "right"}};
}
// Joins a model's own rows with the shared d-pad rows. The first list is taken by value, so it can
// be extended and returned without touching the caller's. A bare braced list can't be an operand
// of +, which is why the entries that use it spell out std::vector<Row>.
std::vector<Row> operator+(std::vector<Row> a, const std::vector<Row>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The table is built once, on the first call, and shared by the tests. Raw ids have meaning only
// within one model: 22 is the left stick's up on the PS4, its down on XInput and d-pad up on the
// bare Wii remote. A row such as {ID::TILT_PITCH, 2, nullptr, ID::NONE} says that pitch is read
// from raw 2, has no label, and that raw 2 reads back as no input. A row with NO_RAW and a label,
// such as the Vita's triggers, says that the input is labelled although it can't be read.
const std::vector<Model>& models() {
    static const std::vector<Model> all = {
        {"PS4Mapping", plain<PS4Mapping>(),
         std::vector<Row>{{ID::A, 6, "x"},
                          {ID::B, 7, "circle"},
                          {ID::X, 8, "square"},
                          {ID::Y, 9, "triangle"},
                          {ID::LEFT_SHOULDER, 15, "l1"},
                          {ID::RIGHT_SHOULDER, 16, "r1"},
                          {ID::BACK, 10, "share"},
                          {ID::START, 12, "options"},
                          {ID::LEFT_STICK_CLICK, 13, "ls-click"},
                          {ID::RIGHT_STICK_CLICK, 14, "rs-click"},
                          {ID::GUIDE, 11, "ps"},
                          // The triggers read back as the triggers, so that a press of either can be bound.
                          {ID::LEFT_TRIGGER, 4, "l2"},
                          {ID::RIGHT_TRIGGER, 5, "r2"}} +
             dpad(17, 18, 19, 20),
         Stick{0, 1, 22, 23, 24, 25}, Stick{2, 3, 26, 27, 28, 29}},
        {"PSVitaMapping", plain<PSVitaMapping>(),
         std::vector<Row>{{ID::A, 6, "x"},
                          {ID::B, 7, "circle"},
                          {ID::X, 8, "square"},
                          {ID::Y, 9, "triangle"},
                          {ID::LEFT_SHOULDER, 15, "l1"},
                          {ID::RIGHT_SHOULDER, 16, "r1"},
                          {ID::BACK, 10, "select"},
                          {ID::START, 12, "start"},
                          {ID::LEFT_TRIGGER, NO_RAW, "l2"},
                          {ID::RIGHT_TRIGGER, NO_RAW, "r2"}} +
             dpad(17, 18, 19, 20),
         Stick{0, 1, 21, 22, 23, 24}, Stick{2, 3, 25, 26, 27, 28}},
        {"XInputMapping", plain<XInputMapping>(),
         std::vector<Row>{{ID::A, 6, "a"},
                          {ID::B, 7, "b"},
                          {ID::X, 8, "x"},
                          {ID::Y, 9, "y"},
                          {ID::LEFT_SHOULDER, 15, "lb"},
                          {ID::RIGHT_SHOULDER, 16, "rb"},
                          {ID::BACK, 10, "back"},
                          {ID::START, 12, "start"},
                          {ID::LEFT_STICK_CLICK, 13, "ls-click"},
                          {ID::RIGHT_STICK_CLICK, 14, "rs-click"},
                          // The model does not report its guide button: nothing reads back as it.
                          {ID::GUIDE, NO_RAW, nullptr},
                          {ID::LEFT_TRIGGER, 4, "lt"},
                          {ID::RIGHT_TRIGGER, 5, "rt"}} +
             dpad(17, 18, 19, 20),
         Stick{0, 1, 21, 22, 23, 24}, Stick{2, 3, 25, 26, 27, 28}},
        {"LogitechMapping", plain<LogitechMapping>(),
         std::vector<Row>{{ID::A, 1, "2"},
                          {ID::B, 2, "3"},
                          {ID::X, 0, "1"},
                          {ID::Y, 3, "4"},
                          {ID::LEFT_SHOULDER, 4, "5"},
                          {ID::RIGHT_SHOULDER, 5, "6"},
                          {ID::BACK, 8, "9"},
                          {ID::START, 9, "10"},
                          {ID::LEFT_STICK_CLICK, 10, "ls-click"},
                          {ID::RIGHT_STICK_CLICK, 11, "rs-click"},
                          {ID::GUIDE, -5, "logitech"},
                          {ID::LEFT_TRIGGER, 6, "7"},
                          {ID::RIGHT_TRIGGER, 7, "8"}} +
             dpad(16, 17, 18, 19),
         Stick{0, 1, 24, 25, 26, 27}, Stick{2, 3, 28, 29, 30, 31}},
        {"OUYAMapping", plain<OUYAMapping>(),
         std::vector<Row>{{ID::A, 6, "o"},
                          {ID::B, 7, "a"},
                          {ID::X, 8, "u"},
                          {ID::Y, 9, "y"},
                          {ID::LEFT_SHOULDER, 15, "lb"},
                          {ID::RIGHT_SHOULDER, 16, "rb"},
                          {ID::LEFT_STICK_CLICK, 13, "ls-click"},
                          {ID::RIGHT_STICK_CLICK, 14, "rs-click"},
                          {ID::GUIDE, 16777234, "home"},
                          {ID::LEFT_TRIGGER, 4, "lt"},
                          {ID::RIGHT_TRIGGER, 5, "rt"}} +
             dpad(17, 18, 19, 20),
         Stick{0, 1, 23, 24, 25, 26}, Stick{2, 3, 27, 28, 29, 30}},
        {"MFiMapping", plain<MFiMapping>(),
         std::vector<Row>{{ID::A, 6, "a"},
                          {ID::B, 7, "b"},
                          {ID::X, 8, "x"},
                          {ID::Y, 9, "y"},
                          {ID::LEFT_SHOULDER, 15, "lb"},
                          {ID::RIGHT_SHOULDER, 16, "rb"},
                          {ID::BACK, 10, "back"},
                          {ID::START, 12, "start"},
                          {ID::LEFT_STICK_CLICK, 13, "ls-click"},
                          {ID::RIGHT_STICK_CLICK, 14, "rs-click"},
                          {ID::GUIDE, 11, "guide"},
                          {ID::LEFT_TRIGGER, 4, "lt"},
                          {ID::RIGHT_TRIGGER, 5, "rt"}} +
             dpad(17, 18, 19, 20),
         Stick{0, 1, 21, 22, 23, 24}, Stick{2, 3, 25, 26, 27, 28}},
        {"SwitchProMapping", plain<SwitchProMapping>(),
         std::vector<Row>{{ID::A, 6, "b"},
                          {ID::B, 7, "a"},
                          {ID::X, 8, "y"},
                          {ID::Y, 9, "x"},
                          {ID::LEFT_SHOULDER, 15, "l"},
                          {ID::RIGHT_SHOULDER, 16, "r"},
                          {ID::BACK, 10, "minus"},
                          {ID::START, 12, "plus"},
                          {ID::LEFT_STICK_CLICK, 13, "ls-click"},
                          {ID::RIGHT_STICK_CLICK, 14, "rs-click"},
                          {ID::GUIDE, 11, "home"},
                          {ID::LEFT_TRIGGER, 4, "zl"},
                          {ID::RIGHT_TRIGGER, 5, "zr"},
                          {ID::EXTRA_0, 21, "capture"}} +
             dpad(17, 18, 19, 20),
         Stick{0, 1, 22, 23, 24, 25}, Stick{2, 3, 26, 27, 28, 29}},
        {"SwitchJoyconLeftMapping",
         plain<SwitchJoyconLeftMapping>(),
         {{ID::A, 6, "down"},
          {ID::B, 7, "right"},
          {ID::X, 8, "left"},
          {ID::Y, 9, "up"},
          {ID::LEFT_SHOULDER, 15, "sl"},
          {ID::RIGHT_SHOULDER, 16, "sr"},
          {ID::START, 12, "minus"},
          {ID::LEFT_STICK_CLICK, 13, "ls-click"},
          {ID::LEFT_TRIGGER, 4, "zl"},
          {ID::EXTRA_0, 10, "l"}},
         Stick{0, 1, 22, 23, 24, 25},
         std::nullopt},
        {"SwitchJoyconRightMapping",
         plain<SwitchJoyconRightMapping>(),
         {{ID::A, 6, "a"},
          {ID::B, 7, "x"},
          {ID::X, 8, "b"},
          {ID::Y, 9, "y"},
          {ID::LEFT_SHOULDER, 15, "sl"},
          {ID::RIGHT_SHOULDER, 16, "sr"},
          {ID::START, 12, "plus"},
          {ID::LEFT_STICK_CLICK, 13, "ls-click"},
          {ID::GUIDE, 11, "home"},
          {ID::RIGHT_TRIGGER, 5, "zr"},
          {ID::EXTRA_0, 10, "r"}},
         Stick{0, 1, 22, 23, 24, 25},
         std::nullopt},
        // The remote alone: its cross pad arrives on axes 0/1 and presses 22 to 25, which read
        // back as the d-pad, not as stick directions.
        {"WiiRemoteMapping (no attachment)", with<WiiRemoteMapping>(Attachment::NONE),
         std::vector<Row>{{ID::A, 11, "a"},
                          {ID::B, 12, "b"},
                          {ID::X, 9, "1"},
                          {ID::Y, 10, "2"},
                          {ID::BACK, 14, "minus"},
                          {ID::START, 13, "plus"},
                          {ID::GUIDE, 15, "home"},
                          {ID::TILT_PITCH, 2, nullptr, ID::NONE},
                          {ID::TILT_ROLL, 3, nullptr, ID::NONE}} +
             dpad(22, 23, 24, 25),
         std::nullopt, std::nullopt},
        {"WiiRemoteMapping (nunchuk)", with<WiiRemoteMapping>(Attachment::WII_NUNCHUCK),
         std::vector<Row>{{ID::A, 9, "a"},
                          {ID::B, 10, "b"},
                          {ID::X, 13, "1"},
                          {ID::Y, 14, "2"},
                          {ID::LEFT_SHOULDER, 11, "c"},
                          {ID::BACK, 16, "minus"},
                          {ID::START, 15, "plus"},
                          {ID::GUIDE, 17, "home"},
                          {ID::LEFT_TRIGGER, 12, "z"},
                          {ID::TILT_PITCH, 3, nullptr, ID::NONE},
                          {ID::TILT_ROLL, 2, nullptr, ID::NONE}} +
             dpad(5, 6, 7, 8),
         // The nunchuk's directions are pressed but read back as nothing.
         Stick{0, 1, 28, 29, 30, 31}, std::nullopt},
        {"WiiRemoteMapping (classic controller)", with<WiiRemoteMapping>(Attachment::WII_CLASSIC_CONTROLLER),
         std::vector<Row>{{ID::A, 10, "b"},
                          {ID::B, 9, "a"},
                          {ID::X, 11, "y"},
                          {ID::Y, 12, "x"},
                          {ID::LEFT_SHOULDER, 15, "zl"},
                          {ID::RIGHT_SHOULDER, 16, "zr"},
                          {ID::BACK, 18, "minus"},
                          {ID::START, 17, "plus"},
                          {ID::GUIDE, 19, "home"},
                          {ID::LEFT_TRIGGER, 13, "l"},
                          {ID::RIGHT_TRIGGER, 14, "r"},
                          {ID::EXTRA_0, 20, "1"},
                          {ID::EXTRA_1, 21, "2"}} +
             dpad(5, 6, 7, 8),
         Stick{0, 1, 28, 29, 30, 31}, Stick{2, 3, 32, 33, 34, 35}},
        {"MayflashWiiRemoteMapping (no attachment)", with<MayflashWiiRemoteMapping>(Attachment::NONE),
         std::vector<Row>{{ID::A, 10, "a"},
                          {ID::B, 11, "b"},
                          {ID::X, 8, "1"},
                          {ID::Y, 9, "2"},
                          {ID::BACK, 12, "minus"},
                          {ID::START, 13, "plus"},
                          {ID::GUIDE, 19, "home"}} +
             dpad(22, 23, 24, 25),
         std::nullopt, std::nullopt},
        {"MayflashWiiRemoteMapping (nunchuk)", with<MayflashWiiRemoteMapping>(Attachment::WII_NUNCHUCK),
         std::vector<Row>{{ID::A, 10, "a"},
                          {ID::B, 11, "b"},
                          {ID::X, 8, "1"},
                          {ID::Y, 9, "2"},
                          {ID::LEFT_SHOULDER, 15, "c"},
                          {ID::BACK, 12, "minus"},
                          {ID::START, 13, "plus"},
                          {ID::GUIDE, 19, "home"},
                          {ID::LEFT_TRIGGER, 14, "z"},
                          {ID::POINTER_X, 2, nullptr, ID::NONE},
                          {ID::POINTER_Y, 3, nullptr, ID::NONE}} +
             dpad(4, 5, 6, 7),
         Stick{0, 1, 26, 27, 28, 29}, std::nullopt},
        {"MayflashWiiRemoteMapping (classic controller)", with<MayflashWiiRemoteMapping>(Attachment::WII_CLASSIC_CONTROLLER),
         std::vector<Row>{{ID::A, 10, "b"},
                          {ID::B, 11, "a"},
                          {ID::X, 8, "y"},
                          {ID::Y, 9, "x"},
                          {ID::LEFT_SHOULDER, 14, "zl"},
                          {ID::RIGHT_SHOULDER, 15, "zr"},
                          {ID::BACK, 16, "minus"},
                          {ID::START, 17, "plus"},
                          {ID::GUIDE, 19, "home"},
                          {ID::LEFT_TRIGGER, 12, "l"},
                          {ID::RIGHT_TRIGGER, 13, "r"},
                          // The adapter does not report the classic controller's 1 and 2.
                          {ID::EXTRA_0, NO_RAW, "1"},
                          {ID::EXTRA_1, NO_RAW, "2"}} +
             dpad(4, 5, 6, 7),
         Stick{0, 1, 26, 27, 28, 29}, Stick{2, 3, 30, 31, 32, 33}},
    };
    // The reference stays valid for the rest of the run because the vector is static, so the tests
    // can loop over it without copying.
    return all;
}

// Makes a present and a missing label comparable as plain text that also reads well in a failure
// message. The quotes keep them apart: a label spelled null would become "null" with quotes, a
// missing one has none.
std::string labelText(const std::optional<std::string>& label) { return label ? "\"" + *label + "\"" : "null"; }

}  // namespace

// Checks the table row by row in three steps: logical to raw, label, and raw back to logical. For
// the PS4's A button, getRawID gives 6, the label is "x", and getID(6) must give A again.
TEST(GamepadMappings, EachModelReadsEachInputFromItsRawIdAndLabelsIt) {
    for (const Model& model : models()) {
        auto mapping = model.make();
        for (const Row& row : model.rows) {
            // toString gives nullopt for an id without a name, so value_or supplies a placeholder
            // and the message can still be built.
            std::string where = std::string(model.name) + " " + FlxGamepadInputID::toString(row.id).value_or("?");
            EXPECT_EQ(mapping->getRawID(row.id), row.raw) << where;
            // Both sides get the same form, quoted text or a bare null, so a row with a null label
            // demands that the mapping has no label at all.
            EXPECT_EQ(labelText(mapping->getInputLabel(row.id)), row.label ? "\"" + std::string(row.label) + "\"" : "null") << where;
            // Only -1 is skipped. Logitech's guide button has raw id -5, which is negative but
            // real, so it goes on to the read-back check.
            if (row.raw == NO_RAW) continue;
            // Resolves the default: most rows expect their own id, while the tilt and pointer rows
            // name ID::NONE because their raw number is an axis that is not reported as an input.
            rt::Int back = row.back == SAME ? row.id : row.back;
            EXPECT_EQ(mapping->getID(row.raw), back) << where << ": raw " << row.raw << " reads back";
        }
    }
}

// Handles the directions apart from the rows, since they follow one pattern on every model: four
// raw ids per stick under fixed labels. For XInput's right stick, direction 2 is left: raw 27,
// label "rs-left", and raw 27 reads back as RIGHT_STICK_DIGITAL_LEFT.
TEST(GamepadMappings, StickDirectionsAreTheModelsOwnRawIdsBothWays) {
    // Listed as up, down, left, right. The index d below runs through these ids, the labels and
    // the table's raw ids together, so a change of order in one needs the same change in the
    // others.
    const rt::Int leftIds[] = {ID::LEFT_STICK_DIGITAL_UP, ID::LEFT_STICK_DIGITAL_DOWN, ID::LEFT_STICK_DIGITAL_LEFT,
                               ID::LEFT_STICK_DIGITAL_RIGHT};
    const rt::Int rightIds[] = {ID::RIGHT_STICK_DIGITAL_UP, ID::RIGHT_STICK_DIGITAL_DOWN, ID::RIGHT_STICK_DIGITAL_LEFT,
                                ID::RIGHT_STICK_DIGITAL_RIGHT};
    const char* const leftLabels[] = {"ls-up", "ls-down", "ls-left", "ls-right"};
    const char* const rightLabels[] = {"rs-up", "rs-down", "rs-left", "rs-right"};
    for (const Model& model : models()) {
        auto mapping = model.make();
        // The nunchuk's stick presses its directions without reading back as them.
        bool readsBack = std::string(model.name).find("(nunchuk)") == std::string::npos;
        // Side 0 is the left stick and side 1 the right, so one body checks both.
        for (int side = 0; side < 2; ++side) {
            const std::optional<Stick>& stick = side == 0 ? model.left : model.right;
            const rt::Int* ids = side == 0 ? leftIds : rightIds;
            const char* const* labels = side == 0 ? leftLabels : rightLabels;
            for (int d = 0; d < 4; ++d) {
                // The name is dereferenced without a check, which relies on each of these eight
                // ids having one.
                std::string where = std::string(model.name) + " " + *FlxGamepadInputID::toString(ids[d]);
                // Without a stick the mapping must deny the direction in both ways, raw id and
                // label. A Joy-Con, for example, has just a left stick, so the four right
                // directions take this path.
                if (!stick) {
                    EXPECT_EQ(mapping->getRawID(ids[d]), -1) << where;
                    EXPECT_EQ(mapping->getInputLabel(ids[d]), std::nullopt) << where;
                    continue;
                }
                rt::Int raw = (&stick->up)[d];
                EXPECT_EQ(mapping->getRawID(ids[d]), raw) << where;
                EXPECT_EQ(mapping->getInputLabel(ids[d]), std::optional<std::string>(labels[d])) << where;
                // On the nunchuk, raw 28 is still what LEFT_STICK_DIGITAL_UP is read from on the
                // Wii remote mapping, but looking up 28 must give NONE.
                EXPECT_EQ(mapping->getID(raw), readsBack ? ids[d] : ID::NONE) << where;
            }
            // Asks for the stick's descriptor by logical stick id, to compare its axes with the
            // table's x and y.
            auto descriptor = mapping->getAnalogStick(side == 0 ? ID::LEFT_ANALOG_STICK : ID::RIGHT_ANALOG_STICK);
            // Without an attachment the table lists no left stick, yet the Wii remote mapping does
            // hold a left descriptor, the one for its cross pad. Demanding its absence would fail
            // there, so the left side of these models is left unchecked; their right side still
            // has to be empty.
            bool isRemoteDpad = side == 0 && !stick && std::string(model.name).find("(no attachment)") != std::string::npos;
            if (stick) {
                // ASSERT and not EXPECT, because the next lines dereference the descriptor. A
                // missing one ends the test here instead of crashing the run.
                ASSERT_TRUE(descriptor) << model.name;
                EXPECT_EQ(descriptor->x, stick->x) << model.name;
                EXPECT_EQ(descriptor->y, stick->y) << model.name;
            } else if (!isRemoteDpad) {
                EXPECT_FALSE(descriptor) << model.name << " has no such stick";
            }
        }
    }
}

// The counterpart of the row test: it catches an input that a mapping answers for although the
// table doesn't list it. The Vita has no GUIDE row, so its GUIDE must give -1 and no label; the
// left Joy-Con has no d-pad rows, so the same goes for its DPAD_UP.
TEST(GamepadMappings, NothingOutsideAModelsTableIsMappedOrLabelled) {
    for (const Model& model : models()) {
        auto mapping = model.make();
        std::set<rt::Int> listed;
        // Rows with NO_RAW count as listed too. That is needed for inputs such as the Vita's
        // triggers, which have a label and would fail the label check below.
        for (const Row& row : model.rows) listed.insert(row.id);
        // Runs from ANY (-2) to 41, the last stick direction, so ANY and NONE themselves must also
        // be unmapped and unlabelled. An id added above 41 would need a higher limit to be
        // covered.
        for (rt::Int id = ID::ANY; id <= 41; ++id) {
            // Stick directions are passed over even on models without that stick, because the
            // direction test already checks them in both cases. The comparison relies on the
            // direction ids lying in one unbroken range.
            if (listed.count(id) || (id >= ID::LEFT_STICK_DIGITAL_UP && id <= ID::RIGHT_STICK_DIGITAL_LEFT)) continue;
            std::string where = std::string(model.name) + " id " + std::to_string(id);
            EXPECT_EQ(mapping->getRawID(id), -1) << where;
            EXPECT_EQ(mapping->getInputLabel(id), std::nullopt) << where;
        }
        // Raw -1 is "no input" on every model, whatever the model numbers -1.
        EXPECT_EQ(mapping->getID(-1), ID::NONE) << model.name;
    }
}
