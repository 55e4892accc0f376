/*
 * Answers whether a binding fires, by joining the state of its main input with two lists of other
 * inputs, and tells whether two bindings are the same. The queries ask the virtual check methods,
 * which subclasses override, with the main input first and the lists after it. A null list is
 * skipped, while an empty one is still handed to its check.
 */
#include "engine/ui/FlxBaseMultiInput.h"

#include <algorithm>
#include <typeinfo>

namespace zazovu::ui {

namespace {
// Every entry of `part` occurs in `whole`.
bool contained(const std::vector<rt::Int>& part, const std::vector<rt::Int>& whole) {
    return std::all_of(part.begin(), part.end(), [&](rt::Int v) { return std::find(whole.begin(), whole.end(), v) != whole.end(); });
}

// Order and repeats do not count: [1, 1, 2] matches [2, 1]. Null matches only null, not an empty
// list.
bool sameEntries(const rt::List<rt::Int>& a, const rt::List<rt::Int>& b) {
    if (!a || !b) return !a && !b;
    return contained(*a, *b) && contained(*b, *a);
}
}  // namespace

bool FlxBaseMultiInput::justPressed() {
    return checkJustPressed() && (!combos || checkCombos(true)) && (!forbiddens || checkForbiddens(false));
}

bool FlxBaseMultiInput::pressed() { return checkPressed() && (!combos || checkCombos(true)) && (!forbiddens || checkForbiddens(false)); }

bool FlxBaseMultiInput::justReleased() { return checkJustReleased() && (!forbiddens || checkForbiddens(false)); }

bool FlxBaseMultiInput::passCombosAndForbiddens(bool combosValue, bool forbiddensValue) {
    return (!combos || checkCombos(combosValue)) && (!forbiddens || checkForbiddens(forbiddensValue));
}

// Mutual containment: a one-way test made [Shift] equal [Shift, Control] but not the reverse,
// so whether a binding was refused as a duplicate depended on which came first.
bool FlxBaseMultiInput::equals(const rt::Ref<FlxBaseMultiInput>& other) {
    if (!other) return false;
    const FlxBaseMultiInput& that = *other;
    // typeid compares the real classes, so sameTarget is reached only with a binding of the same
    // class.
    if (typeid(that) != typeid(*this)) return false;
    if (other->input != input) return false;
    if (!sameEntries(combos, other->combos) || !sameEntries(forbiddens, other->forbiddens)) return false;
    return sameTarget(*other);
}

void FlxBaseMultiInput::destroy() {
    // Only the references are dropped; the lists are shared, so their entries stay untouched.
    combos = nullptr;
    forbiddens = nullptr;
}

}  // namespace zazovu::ui

RT_REGISTER(zazovu::ui::FlxBaseMultiInput, "zazovu.ui.FlxBaseMultiInput", rt::Object) {
    RT_FIELD(c, input);
    RT_FIELD(c, combos);
    RT_FIELD(c, forbiddens);
    RT_METHOD(c, justPressed);
    RT_METHOD(c, pressed);
    RT_METHOD(c, justReleased);
    RT_METHOD(c, passCombosAndForbiddens);
    RT_METHOD(c, equals);
    RT_METHOD(c, destroy);
    RT_METHOD(c, checkJustPressed);
    RT_METHOD(c, checkJustReleased);
    RT_METHOD(c, checkPressed);
    RT_METHOD(c, checkCombos);
    RT_METHOD(c, checkForbiddens);
}
