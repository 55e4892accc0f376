// The shared vocabulary of the pads: logical input names, stick descriptions, the enums, the
// mapping base's answers and its order of construction, and the Wii remote's attachments.
#include <gtest/gtest.h>

#include "engine/input/gamepad/FlxGamepad.h"
#include "engine/input/gamepad/FlxGamepadAnalogStick.h"
#include "engine/input/gamepad/FlxGamepadInputID.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "engine/input/gamepad/id/PS4ID.h"
#include "engine/input/gamepad/id/WiiRemoteID.h"
#include "engine/input/gamepad/mappings/FlxGamepadMapping.h"
#include "engine/input/gamepad/mappings/MayflashWiiRemoteMapping.h"
#include "engine/input/gamepad/mappings/PSVitaMapping.h"
#include "engine/input/gamepad/mappings/WiiRemoteMapping.h"
#include "engine/input/gamepad/mappings/XInputMapping.h"

using namespace zazovu::input::gamepad;
using namespace zazovu::input::gamepad::mappings;
using ID = FlxGamepadInputID;
using Attachment = FlxGamepadAttachment;

// Lookup by name ignores case, and a name it doesn't know gives -1, the same answer as "NONE". The
// other direction is not symmetric: toString(-1) is nullopt, so a caller can't tell NONE from a
// gap in the numbering by its text.
TEST(GamepadInputIDs, NamesReadInAnyCaseAndUnknownNamesAreNone) {
    struct Case {
        const char* name;
        rt::Int id;
    };
    for (auto c : {Case{"dpad_up", 11}, Case{"DPAD_UP", 11}, Case{"any", -2}, Case{"NONE", -1}, Case{"", -1}, Case{"foo", -1},
                   Case{"Tilt_Pitch", 26}, Case{"right_stick_digital_left", 41}})
        EXPECT_EQ(FlxGamepadInputID::fromString(c.name), c.id) << c.name;
    for (rt::Int id : {-1, 22, 25, 100}) EXPECT_EQ(FlxGamepadInputID::toString(id), std::nullopt) << id;
    EXPECT_EQ(FlxGamepadInputID::toString(-2), std::optional<std::string>("ANY"));
    int named = 0;
    // The range -2 to 41 holds 44 ids. Ids without a name are skipped here, which is why the count
    // below matters: without it, a name that disappeared would go unnoticed. 39 are named, leaving
    // five gaps, among them -1, 22 and 25.
    for (rt::Int id = -2; id <= 41; ++id)
        if (auto name = FlxGamepadInputID::toString(id)) {
            ++named;
            EXPECT_EQ(FlxGamepadInputID::fromString(*name), id) << *name;
        }
    EXPECT_EQ(named, 39) << "ANY and the 38 inputs";
}

// The optional third argument is a record that is laid over the defaults key by key: raw
// directions -1, threshold 0.5, mode BOTH.
TEST(GamepadAnalogStick, SettingsReplaceOnlyTheDefaultsTheyGive) {
    auto plain = rt::make<FlxGamepadAnalogStick>(0, 1);
    EXPECT_EQ(plain->rawUp, -1);
    EXPECT_EQ(plain->rawDown, -1);
    EXPECT_EQ(plain->rawLeft, -1);
    EXPECT_EQ(plain->rawRight, -1);
    EXPECT_EQ(plain->digitalThreshold, 0.5);
    EXPECT_EQ(plain->mode, FlxAnalogToDigitalMode::BOTH);
    // The empty Dynamic stands for a null value under a key that is present. It has to count as
    // "not given", so rawUp stays -1 while the threshold beside it becomes 0.25.
    auto thresholdOnly = rt::make<FlxGamepadAnalogStick>(2, 3, rt::Dynamic::record({{"threshold", 0.25}, {"up", rt::Dynamic()}}));
    EXPECT_EQ(thresholdOnly->digitalThreshold, 0.25);
    EXPECT_EQ(thresholdOnly->rawUp, -1) << "a null value keeps the default";
    EXPECT_EQ(thresholdOnly->mode, FlxAnalogToDigitalMode::BOTH);
    // The mode is given by its name as a string and must arrive as the enum value.
    auto full = rt::make<FlxGamepadAnalogStick>(
        0, 1, rt::Dynamic::record({{"up", 22}, {"down", 23}, {"left", 24}, {"right", 25}, {"mode", std::string("ONLY_ANALOG")}}));
    EXPECT_EQ(full->rawUp, 22);
    EXPECT_EQ(full->rawRight, 25);
    EXPECT_EQ(full->mode, FlxAnalogToDigitalMode::ONLY_ANALOG);
    EXPECT_EQ(plain->toString(),
              "(x: 0 | y: 1 | rawUp: -1 | rawDown: -1 | rawLeft: -1 | rawRight: -1 | digitalThreshold: 0.5 | mode: BOTH)");
}

// These positions are pinned as integers, so inserting or moving a member ahead of one of them
// shows up here.
TEST(GamepadEnums, MembersKeepTheirOrder) {
    EXPECT_EQ(static_cast<int>(FlxGamepadModel::XINPUT), 4);
    EXPECT_EQ(static_cast<int>(FlxGamepadModel::UNKNOWN), 11);
    EXPECT_EQ(static_cast<int>(Attachment::NONE), 2);
    EXPECT_EQ(static_cast<int>(FlxAnalogToDigitalMode::ONLY_ANALOG), 2);
    EXPECT_EQ(static_cast<int>(FlxGamepadDeadZoneMode::CIRCULAR), 1);
    EXPECT_EQ(toString(Manufacturer::Unknown), "Manufacturer.Unknown");
}

namespace {
// Records the order in which the base construction reaches a model's operations.
struct OrderProbe : FlxGamepadMapping {
    // C++ does not dispatch a virtual call made inside a base constructor to the derived override,
    // so entries land here only if the operations run once the whole probe exists.
    std::vector<std::string> calls;
    void initValues() override { calls.push_back("initValues"); }
    // The suffix is added only when leftStick is already set at the moment of the call. The test
    // expects the entry without it.
    FlxGamepadAttachment set_attachment(FlxGamepadAttachment value) override {
        calls.push_back(std::string("set_attachment ") + rt::enumName(value) + (leftStick ? " with sticks" : ""));
        return FlxGamepadMapping::set_attachment(value);
    }
};
}  // namespace

TEST(GamepadMappingBase, APlainMappingMapsNothingAndAnAttachmentArrivesBeforeTheValues) {
    auto plain = rt::make<FlxGamepadMapping>();
    EXPECT_EQ(plain->attachment, Attachment::NONE);
    // The same number is used both as a logical id and as a raw id, so both directions are probed
    // with one list.
    for (rt::Int id : {ID::A, ID::GUIDE, ID::LEFT_ANALOG_STICK, ID::TILT_PITCH}) {
        EXPECT_EQ(plain->getRawID(id), -1) << id;
        EXPECT_EQ(plain->getID(id), ID::NONE) << id;
        EXPECT_EQ(plain->getInputLabel(id), std::nullopt) << id;
    }
    EXPECT_FALSE(plain->isAxisFlipped(1));
    EXPECT_FALSE(plain->isAxisForMotion(2));
    EXPECT_FALSE(plain->getAnalogStick(21));
    EXPECT_FALSE(plain->getAnalogStick(ID::ANY));

    // With no attachment argument the setter is not called at all, and initValues is the only
    // step.
    auto without = rt::make<OrderProbe>();
    EXPECT_EQ(without->calls, std::vector<std::string>{"initValues"});
    // Given an attachment, the setter must run first, so that initValues can already choose its
    // values by it.
    auto with = rt::make<OrderProbe>(Attachment::WII_NUNCHUCK);
    EXPECT_EQ(with->calls, (std::vector<std::string>{"set_attachment WII_NUNCHUCK", "initValues"}));
    EXPECT_EQ(with->attachment, Attachment::WII_NUNCHUCK);
}

TEST(GamepadMappings, OnlyThePSVitaTurnsItsYAxesAndPadsOfAModelShareTheirSticks) {
    auto vita = rt::make<PSVitaMapping>();
    auto xinput = rt::make<XInputMapping>();
    // Axes 1 and 3 are the y axes of the Vita's two sticks; the x axes and the two axes past the
    // sticks stay unflipped.
    for (rt::Int axis = 0; axis < 6; ++axis) {
        EXPECT_EQ(vita->isAxisFlipped(axis), axis == 1 || axis == 3) << axis;
        EXPECT_FALSE(xinput->isAxisFlipped(axis)) << axis;
    }
    auto first = rt::make<FlxGamepad>(0, nullptr, FlxGamepadModel::PS4);
    auto second = rt::make<FlxGamepad>(1, nullptr, FlxGamepadModel::PS4);
    // The stick descriptor is one object shared by both pads and by PS4ID, so the change made
    // through the first pad outlives this test unless it is put back. EXPECT_EQ does not end the
    // test on failure, so the restoring line still runs.
    double saved = id::PS4ID::LEFT_ANALOG_STICK->digitalThreshold;
    first->mapping->leftStick->digitalThreshold = 0.8;
    EXPECT_EQ(second->mapping->leftStick->digitalThreshold, 0.8);
    id::PS4ID::LEFT_ANALOG_STICK->digitalThreshold = saved;
}

TEST(WiiRemoteMappings, TheAttachmentChoosesTheTableTheSticksAndTheTilt) {
    auto remote = rt::make<WiiRemoteMapping>();
    EXPECT_FALSE(remote->leftStick) << "no sticks until an attachment is set";
    EXPECT_FALSE(remote->rightStick);
    struct Case {
        Attachment attachment;
        // The logical id that raw 9 reads back as, which differs under each attachment.
        rt::Int raw9;
        rt::Int pitchRaw, rollRaw;
        bool tiltAxes;
    };
    // Pitch and roll trade axes between the bare remote (2 and 3) and the nunchuk (3 and 2). The
    // classic controller has no tilt, hence -1 for both.
    for (auto c : {Case{Attachment::NONE, ID::X, 2, 3, true}, Case{Attachment::WII_NUNCHUCK, ID::A, 3, 2, true},
                   Case{Attachment::WII_CLASSIC_CONTROLLER, ID::B, -1, -1, false}}) {
        // One mapping goes through all three attachments, so each call must replace what the
        // previous one set up.
        remote->set_attachment(c.attachment);
        std::string where = rt::enumName(c.attachment);
        EXPECT_EQ(remote->getID(9), c.raw9) << where;
        EXPECT_EQ(remote->getRawID(ID::TILT_PITCH), c.pitchRaw) << where;
        EXPECT_EQ(remote->getRawID(ID::TILT_ROLL), c.rollRaw) << where;
        EXPECT_EQ(remote->isAxisForMotion(2), c.tiltAxes) << where;
        EXPECT_FALSE(remote->isAxisForMotion(4)) << where;
        EXPECT_EQ(remote->getInputLabel(ID::BACK), std::optional<std::string>("minus")) << where;
    }
    // These two checks rely on the loop having ended with the classic controller, the case that
    // has both sticks.
    EXPECT_EQ(remote->leftStick, id::WiiRemoteID::LEFT_ANALOG_STICK);
    EXPECT_EQ(remote->rightStick, id::WiiRemoteID::RIGHT_ANALOG_STICK);
    // Going back to NONE must drop the right stick again. The left one becomes the cross pad's
    // descriptor, unlike a new mapping on which no attachment was set, which has none.
    remote->set_attachment(Attachment::NONE);
    EXPECT_EQ(remote->leftStick, id::WiiRemoteID::REMOTE_DPAD);
    EXPECT_FALSE(remote->rightStick);
    EXPECT_EQ(remote->getID(22), ID::DPAD_UP);
    EXPECT_TRUE(remote->supportsMotion);

    // The adapter shares the bare remote's raw 22 for d-pad up but offers a pointer in place of
    // motion, so axis 2 is not a motion axis here.
    auto adapter = rt::make<MayflashWiiRemoteMapping>(Attachment::NONE);
    EXPECT_EQ(adapter->getID(22), ID::DPAD_UP);
    EXPECT_TRUE(adapter->supportsPointer);
    EXPECT_FALSE(adapter->supportsMotion);
    EXPECT_FALSE(adapter->isAxisForMotion(2));
}
