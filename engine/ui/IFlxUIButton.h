#pragma once
// The toolkit button's contract: its toggle, hover state (the state of the button's
// mouse-over input: just pressed = just moused over, and so on), label centring, skin loaders
// and forced state changes, as the tooltip manager and composite widgets reach them.
#include <optional>
#include <string>
#include <vector>

#include "engine/util/IFlxDestroyable.h"
#include "runtime/Dynamic.h"

namespace zazovu {
class FlxSprite;
}

namespace zazovu::ui {

class IFlxUIButton : public virtual util::IFlxDestroyable {
public:
    virtual bool set_toggled(bool value) = 0;
    virtual rt::Ref<FlxSprite> set_toggle_label(const rt::Ref<FlxSprite>& value) = 0;
    virtual bool get_justMousedOver() = 0;
    virtual bool get_mouseIsOver() = 0;
    virtual bool get_mouseIsOut() = 0;
    virtual bool get_justMousedOut() = 0;
    virtual void autoCenterLabel() = 0;
    virtual void loadGraphicSlice9(std::optional<std::vector<std::string>> assets = std::nullopt, rt::Int w = 80, rt::Int h = 20,
                                   std::optional<std::vector<std::optional<std::vector<rt::Int>>>> slices = std::nullopt, rt::Int tile = 0,
                                   rt::Float resize_ratio = -1, bool isToggle = false, rt::Int src_w = 0, rt::Int src_h = 0,
                                   std::optional<std::vector<rt::Int>> frame_indeces = std::nullopt) = 0;
    virtual void loadGraphicsMultiple(std::vector<std::optional<std::string>> assets,
                                      const std::optional<std::string>& key = std::nullopt) = 0;
    virtual void loadGraphicsUpOverDown(const rt::Dynamic& asset, bool forToggle = false,
                                        const std::optional<std::string>& key = std::nullopt) = 0;
    virtual void forceStateHandler(const std::optional<std::string>& event) = 0;
};

}  // namespace zazovu::ui
