// One frame of four connected pads: the manager steps every pad from its device (the controls
// change every frame: buttons pressed and let go, sticks swept through their directions), then
// every named input of every button list of every pad is read, with the stick, trigger,
// motion and pointer values. After the table it prints the frame's thread-CPU time (the wall
// time beside it) over the 8.33 ms of a 120 Hz frame and the heap allocations per frame after
// warm-up.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "RatioReporter.h"
#include "engine/input/gamepad/FlxGamepadManager.h"
#include "engine/input/gamepad/lists/FlxGamepadAnalogList.h"
#include "engine/input/gamepad/lists/FlxGamepadButtonList.h"
#include "engine/input/gamepad/lists/FlxGamepadMotionValueList.h"
#include "engine/input/gamepad/lists/FlxGamepadPointerValueList.h"
#include "platform/ui/GameInput.h"
#include "tests/support/CountingAllocator.h"

using namespace zazovu::input::gamepad;
using namespace zazovu::input::gamepad::lists;
using testsupport::allocations;

namespace {

long measuredFrames = 0, measuredAllocations = 0;

struct Pads {
    rt::Ref<FlxGamepadManager> manager;
    std::vector<rt::Ref<platform::ui::GameInputDevice>> devices;
    long frame = 0;

    Pads() {
        platform::ui::GameInput::reset();
        manager = rt::make<FlxGamepadManager>();
        for (const char* name : {"Xbox 360 Controller", "Wireless Controller", "Pro Controller", "Nintendo RVL-CNT-01-TR"}) {
            auto device = rt::make<platform::ui::GameInputDevice>(name, 22);
            platform::ui::GameInput::addDevice(device);
            devices.push_back(device);
        }
    }

    // The controls of the next frame: each button held for a few frames in turn, the sticks
    // going round, the triggers rising and falling.
    void moveControls() {
        ++frame;
        for (size_t d = 0; d < devices.size(); ++d) {
            auto& device = *devices[d];
            double t = static_cast<double>(frame + static_cast<long>(d) * 7) * 0.05;
            device.setControlValue(0, std::cos(t));
            device.setControlValue(1, std::sin(t));
            device.setControlValue(2, std::sin(t * 1.3));
            device.setControlValue(3, std::cos(t * 0.7));
            device.setControlValue(4, 0.5 + 0.5 * std::sin(t * 2));
            device.setControlValue(5, 0.5 + 0.5 * std::cos(t * 2));
            for (rt::Int button = 6; button < device.get_numControls(); ++button)
                device.setControlValue(button, ((frame / 3 + button + static_cast<long>(d)) % 5) == 0 ? 1 : 0);
        }
    }

    static int readButtons(const FlxGamepadButtonList& list) {
        int on = list.get_ANY() + list.get_ALL() + list.get_NONE();
#define ZAZOVU_READ_BUTTON(name, value) on += list.get_##name();
        ZAZOVU_GAMEPAD_INPUTS(ZAZOVU_READ_BUTTON)
#undef ZAZOVU_READ_BUTTON
        return on;
    }
    static double readValues(const FlxGamepad& pad) {
        auto& value = *pad.analog->value;
        double sum = value.get_LEFT_STICK_X() + value.get_LEFT_STICK_Y() + value.get_RIGHT_STICK_X() + value.get_RIGHT_STICK_Y() +
                     value.get_LEFT_TRIGGER() + value.get_RIGHT_TRIGGER() + value.get_POINTER_X() + value.get_POINTER_Y();
        for (auto* states : {pad.analog->justMoved.get(), pad.analog->justReleased.get()})
            sum += states->get_LEFT_STICK() + states->get_LEFT_STICK_X() + states->get_LEFT_STICK_Y() + states->get_RIGHT_STICK() +
                   states->get_RIGHT_STICK_X() + states->get_RIGHT_STICK_Y();
        sum += pad.motion->get_isSupported() + pad.motion->get_TILT_PITCH() + pad.motion->get_TILT_ROLL();
        sum += pad.pointer->get_isSupported() + pad.pointer->get_X() + pad.pointer->get_Y();
        return sum;
    }

    // One frame: the devices change, the manager steps the pads, the game reads them all.
    double run() {
        moveControls();
        manager->update();
        double seen = 0;
        for (auto& pad : *manager->_gamepads) {
            if (!pad) continue;
            for (auto* list : {pad->pressed.get(), pad->released.get(), pad->justPressed.get(), pad->justReleased.get()})
                seen += readButtons(*list);
            seen += readValues(*pad);
        }
        return seen;
    }
};

void BM_FourPadFrame(benchmark::State& state) {
    static Pads pads;
    for (int i = 0; i < 600; ++i) pads.run();  // warm: every raw id has its button
    for (auto _ : state) {
        long before = allocations.load();
        testsupport::counting = true;
        double seen = pads.run();
        testsupport::counting = false;
        measuredAllocations += allocations.load() - before;
        ++measuredFrames;
        benchmark::DoNotOptimize(seen);
    }
}
BENCHMARK(BM_FourPadFrame);

}  // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!runInterleaved(argc, argv, reporter)) return 1;
    std::printf("\n");
    if (!reporter.printFrame("four pads polled, every list read", "BM_FourPadFrame", 0.005, 1e-6)) return reporter.exitStatus();
    std::printf("allocations per frame after warm-up: %.3f in %ld frames\n",
                measuredFrames ? double(measuredAllocations) / measuredFrames : 0.0, measuredFrames);
    return reporter.exitStatus();
}
