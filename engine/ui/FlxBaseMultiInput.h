#pragma once
// One input combined with others of the same device: the main input must fire, at least one
// of `combos` (when given) must be held and none of `forbiddens` (when given). The focus
// cursor keeps its navigation and click bindings as lists of these.
#include "engine/util/IFlxDestroyable.h"
#include "runtime/List.h"

namespace zazovu::ui {

class FlxBaseMultiInput : public rt::Object, public virtual util::IFlxDestroyable {
    RT_CLASS(FlxBaseMultiInput)
public:
    rt::Int input = 0;
    // Null: no requirement. The lists are shared with whoever gave them.
    rt::List<rt::Int> combos;
    rt::List<rt::Int> forbiddens;

    void construct() {}

    bool justPressed();
    bool pressed();
    // The combos are not asked: the combination ends as soon as its main input is released.
    bool justReleased();
    bool passCombosAndForbiddens(bool combosValue = true, bool forbiddensValue = false);
    // Same class and main input, and each list holds the other's entries (order and repeats
    // ignored); stick bindings also compare stick, axis and direction.
    bool equals(const rt::Ref<FlxBaseMultiInput>& other);
    void destroy() override;

    virtual bool checkJustPressed() { return false; }
    virtual bool checkJustReleased() { return false; }
    virtual bool checkPressed() { return false; }
    virtual bool checkCombos(bool /*value*/) { return false; }
    virtual bool checkForbiddens(bool /*value*/) { return false; }

protected:
    // Whether both bindings stand for the same thing beyond class, input and lists.
    virtual bool sameTarget(const FlxBaseMultiInput& /*other*/) const { return true; }
};

}  // namespace zazovu::ui
