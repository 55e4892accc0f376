#pragma once
#include <string>

#include "engine/system/debug/TooltipOverlay.h"
#include "runtime/List.h"

namespace zazovu::system::debug {

// The debugger's tooltips: one overlay per registered element, added to one container.
class Tooltip : public rt::Object {
    RT_CLASS(Tooltip)
public:
    static inline rt::List<rt::Ref<TooltipOverlay>> _tooltips = rt::newList<rt::Ref<TooltipOverlay>>();
    static inline rt::Ref<platform::display::Sprite> _container;

    static void init(const rt::Ref<platform::display::Sprite>& container) { _container = container; }
    // A new hidden overlay for the element, in the container (none yet: in no container).
    static rt::Ref<TooltipOverlay> add(const rt::Ref<platform::display::Sprite>& element, const std::string& text);
    // Takes the first overlay of the element out of the container and destroys it; false when
    // the element has none.
    static bool remove(const rt::Ref<platform::display::Sprite>& element);
    // Takes this overlay out of the list and the container and destroys it; false when it is
    // not in the list.
    static bool release(const rt::Ref<TooltipOverlay>& overlay);
};

}  // namespace zazovu::system::debug
