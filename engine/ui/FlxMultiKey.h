#pragma once
// A keyboard combination on the global key manager: Tab without Shift, Shift+Tab, and so on.
#include "engine/ui/FlxBaseMultiInput.h"

namespace zazovu::ui {

class FlxMultiKey : public FlxBaseMultiInput {
    RT_CLASS(FlxMultiKey)
public:
    void construct(rt::Int input, const rt::List<rt::Int>& combos = nullptr, const rt::List<rt::Int>& forbiddens = nullptr);

    bool checkJustPressed() override;
    bool checkJustReleased() override;
    bool checkPressed() override;
    bool checkCombos(bool value) override;
    bool checkForbiddens(bool value) override;
};

}  // namespace zazovu::ui
