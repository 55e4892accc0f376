/*
 * Builds the game's in and out transitions and makes them the defaults for transitionable states.
 * Both come from one helper and differ only in duration and vertical direction. The region is
 * computed from the game size at the time of the call, so that size must be set beforehand.
 */
#include "engine/effects/transition/GameTransitions.h"

#include "engine/FlxG.h"
#include "engine/effects/transition/FlxTransitionableState.h"
#include "engine/effects/transition/GraphicTransTileDiamond.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"

namespace zazovu::effects::transition {

namespace {
// Opaque black as ARGB; the cast is needed because the value exceeds a signed 32-bit integer.
constexpr rt::Int black = static_cast<rt::Int>(0xFF000000u);

rt::Ref<graphics::FlxGraphic> diamond() {
    auto graphic = graphics::FlxGraphic::fromClass(&GraphicTransTileDiamond::staticClass());
    if (graphic) {
        graphic->persist = true;
        graphic->set_destroyOnNoUse(false);
    }
    return graphic;
}

rt::Ref<TransitionData> make(rt::Float duration, rt::Float directionY) {
    auto tiles = rt::Dynamic::record({{"asset", rt::toDynamic(diamond())}, {"width", 32}, {"height", 32}});
    // 1.4 times the game size, from whole numbers: 720 × 1.4 in floating point falls just
    // short of 1008, which would make the wipe sprite a pixel short.
    auto region = rt::make<math::FlxRect>(-200, -200, FlxG::width * 14 / 10.0, FlxG::height * 14 / 10.0);
    return TransitionData::create(std::string("fade"), black, duration, rt::make<math::FlxPoint>(0, directionY), tiles, region);
}
}  // namespace

rt::Ref<TransitionData> GameTransitions::makeTransIn() { return make(1.0, -1); }
rt::Ref<TransitionData> GameTransitions::makeTransOut() { return make(0.7, 1); }

void GameTransitions::install(FlxTransitionableState* screen) {
    FlxTransitionableState::defaultTransIn = makeTransIn();
    FlxTransitionableState::defaultTransOut = makeTransOut();
    // A screen already constructed has taken the earlier defaults, so it is handed the new ones
    // directly. Its create reads transIn, so this must run before create to affect the opening
    // transition.
    if (!screen) return;
    screen->transIn = FlxTransitionableState::defaultTransIn;
    screen->transOut = FlxTransitionableState::defaultTransOut;
}

}  // namespace zazovu::effects::transition
