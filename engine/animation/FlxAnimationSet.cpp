/*
 * Sorts definitions by name once, in the constructor, so that a lookup can be a binary search. The
 * frame collection is only weakly held, so a set never keeps it alive.
 */
#include "engine/animation/FlxAnimationSet.h"

#include <algorithm>

#include "engine/graphics/frames/FlxFramesCollection.h"

namespace zazovu::animation {

FlxAnimationSet::FlxAnimationSet(const rt::Ref<graphics::frames::FlxFramesCollection>& frames,
                                 std::vector<FlxAnimationDefinition> definitions)
    : frames_(frames), definitions_(std::move(definitions)) {
    // The sort must be stable: same-named entries stay in the order given, which the reverse pass
    // below needs.
    std::stable_sort(definitions_.begin(), definitions_.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    // One definition a name, the last given winning, as adding a name twice replaces it.
    auto last = std::unique(definitions_.rbegin(), definitions_.rend(), [](const auto& a, const auto& b) { return a.name == b.name; });
    // The survivors sit at the back: a1, a2, b leaves a2, b at places 1 and 2, and base() points
    // at a2.
    definitions_.erase(definitions_.begin(), last.base());
}

const FlxAnimationDefinition* FlxAnimationSet::find(std::string_view name) const {
    auto found =
        std::lower_bound(definitions_.begin(), definitions_.end(), name, [](const auto& d, std::string_view n) { return d.name < n; });
    return found != definitions_.end() && found->name == name ? &*found : nullptr;
}

bool FlxAnimationSet::isFor(const rt::Ref<graphics::frames::FlxFramesCollection>& frames) const {
    return frames && !frames_.expired() && frames_.lock() == frames;
}

}  // namespace zazovu::animation
