#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Reflect.h"

namespace zazovu::graphics::frames {
class FlxFramesCollection;
}

namespace zazovu::animation {

// What one named animation is, apart from how far a sprite has played it.
struct FlxAnimationDefinition {
    std::string name;
    std::vector<rt::Int> frames;
    rt::Float frameRate = 0;
    bool looped = true;
    bool flipX = false;
    bool flipY = false;
};

// The animations of a sheet, made once and taken by every controller of a sprite that shows the
// sheet the same way (a chart's notes): such a controller makes its own animation of a name only
// when that name is first asked for, so the many sprites of one kind keep only what they play.
// Never changed once made: a controller edits the animation it made, never the definition.
class FlxAnimationSet {
public:
    FlxAnimationSet(const rt::Ref<graphics::frames::FlxFramesCollection>& frames, std::vector<FlxAnimationDefinition> definitions);

    // The definition of that name; null when the set has none.
    const FlxAnimationDefinition* find(std::string_view name) const;
    // Whether the frame indices are those of this collection (one freed since never is).
    bool isFor(const rt::Ref<graphics::frames::FlxFramesCollection>& frames) const;
    // In name order.
    const std::vector<FlxAnimationDefinition>& definitions() const { return definitions_; }

private:
    std::weak_ptr<graphics::frames::FlxFramesCollection> frames_;
    std::vector<FlxAnimationDefinition> definitions_;
};

}  // namespace zazovu::animation
