#pragma once
// A game controller as the platform reports it: its name, whether it is read, and its controls
// in the standard controller layout: the axes left x, left y, right x, right y, left trigger and
// right trigger (0 to 5), then the buttons A, B, X, Y, back, guide, start, left and right stick
// clicks, left and right shoulders, pad up, down, left and right (6 to 20), and on a Nintendo
// pad the capture button (21). The face buttons go by place: A is the bottom one on every pad.
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/GameInputControl.h"
#include "runtime/List.h"
#include "runtime/Reflect.h"

namespace platform::ui {

class GameInputDevice : public rt::Object {
    RT_CLASS(GameInputDevice)
public:
    static constexpr rt::Int STANDARD_CONTROLS = 21;
    // The standard controls and the capture button.
    static constexpr rt::Int WITH_CAPTURE = 22;

    std::optional<std::string> name;
    // A device is read only while enabled; a disabled one reads 0 on every control.
    bool enabled = false;

    void construct(std::optional<std::string> deviceName, rt::Int controls = STANDARD_CONTROLS);

    rt::Int get_numControls() const { return static_cast<rt::Int>(values_.size()); }
    // The control at that index, or null outside the controls.
    rt::Ref<GameInputControl> getControlAt(rt::Int index);
    // The value of a control, 0 outside the controls or while the device is disabled: what a
    // frame reads, without touching the control objects.
    double controlValue(rt::Int index) const {
        if (!enabled || index < 0 || index >= static_cast<rt::Int>(values_.size())) return 0;
        return values_[static_cast<size_t>(index)];
    }
    // Written by the platform as the controller reports; out-of-range indexes are ignored.
    void setControlValue(rt::Int index, double value);
    // The value whatever `enabled` says.
    double storedValue(rt::Int index) const;

private:
    std::vector<double> values_;
    rt::List<rt::Ref<GameInputControl>> controls_;
};

}  // namespace platform::ui
