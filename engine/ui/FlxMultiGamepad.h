#pragma once
// A gamepad-button combination on one pad, by logical input id (ANY and NONE honoured for
// the main input). Without a pad every check answers false.
#include "engine/ui/FlxBaseMultiInput.h"

namespace zazovu::input::gamepad {
class FlxGamepad;
}

namespace zazovu::ui {

class FlxMultiGamepad : public FlxBaseMultiInput {
    RT_CLASS(FlxMultiGamepad)
public:
    rt::Ref<input::gamepad::FlxGamepad> gamepad;

    void construct(const rt::Ref<input::gamepad::FlxGamepad>& gamepad, rt::Int input, const rt::List<rt::Int>& combos = nullptr,
                   const rt::List<rt::Int>& forbiddens = nullptr);

    bool checkJustPressed() override;
    bool checkJustReleased() override;
    bool checkPressed() override;
    bool checkCombos(bool value) override;
    bool checkForbiddens(bool value) override;
    void destroy() override;

protected:
    bool buttonHas(rt::Int state);
    bool listPressed(const rt::List<rt::Int>& list);
};

}  // namespace zazovu::ui
