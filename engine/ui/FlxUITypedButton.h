#pragma once
// The toolkit's skinned button: the engine button with an optional toggle (a second set of
// state frames and label), hover flags, per-appearance label visibility and tint, centred
// labels, skins rebuilt at any size, and the four widget events sent to the current screen.
// The label is any sprite; the text-label and sprite-label buttons narrow it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/FlxTypedButton.h"
#include "engine/ui/IFlxUIButton.h"
#include "engine/ui/IFlxUIWidget.h"

namespace platform::display {
class BitmapData;
}
namespace zazovu::input {
class FlxInput;
}

namespace zazovu::ui {

class FlxUITypedButton : public FlxTypedButton<FlxSprite>,
                         public IFlxUIWidget,
                         public IFlxUIButton,
                         public IFlxUIClickable,
                         public IHasParams,
                         public IResizable,
                         public ICursorPointable {
    RT_CLASS(FlxUITypedButton)
public:
    using BitmapRef = rt::Ref<platform::display::BitmapData>;
    using IntList = std::optional<std::vector<rt::Int>>;
    using SliceList = std::optional<std::vector<IntList>>;
    using AssetList = std::optional<std::vector<std::string>>;

    static inline std::string CLICK_EVENT = "click_button";
    static inline std::string OVER_EVENT = "over_button";
    static inline std::string DOWN_EVENT = "down_button";
    static inline std::string OUT_EVENT = "out_button";

    std::optional<std::string> name;
    rt::Float resize_ratio = -1;
    rt::Int resize_ratio_axis = 1;
    rt::Ref<math::FlxPoint> resize_point;
    rt::Int tile = 0;
    bool has_toggle = false;
    bool toggled = false;
    bool broadcastToFlxUI = true;
    rt::Ref<input::FlxInput> inputOver;
    std::optional<rt::Int> up_color, over_color, down_color, up_toggle_color, over_toggle_color, down_toggle_color;
    bool up_visible = true, over_visible = true, down_visible = true;
    bool up_toggle_visible = true, over_toggle_visible = true, down_toggle_visible = true;
    rt::Ref<FlxSprite> toggle_label;
    bool round_labels = true;
    bool skipButtonUpdate = false;
    rt::Ref<rt::Array> params;
    bool autoResizeLabel = false;
    bool _autoCleanup = true;
    std::optional<std::vector<std::string>> _assetsToCleanup;
    bool _no_graphic = false;
    rt::Int _src_w = 0;
    rt::Int _src_h = 0;
    IntList _frame_indeces;
    SliceList _slice9_arrays;
    AssetList _slice9_assets;
    rt::Ref<math::FlxPoint> _centerLabelOffset;

    void construct(rt::Float x = 0, rt::Float y = 0, std::function<void()> onClick = {});

    // ---- appearance, labels and size ------------------------------------------------------
    void resize(double w, double h) override;
    // Rebuilds the skin at w × h (0 or less: 80 × 20) and keeps label and anchor in step.
    void doResize(rt::Float w, rt::Float h, bool redraw = true);
    void autoCenterLabel() override;
    virtual void copyStyle(const rt::Ref<FlxUITypedButton>& other);
    void copyGraphic(const rt::Ref<FlxUITypedButton>& other);
    void setCenterLabelOffset(rt::Float x, rt::Float y);
    rt::Ref<math::FlxPoint> getCenterLabelOffset();
    void setAllLabelOffsets(rt::Float x, rt::Float y);
    // "click_button", "down_button", "out_button" or "over_button" runs that handler in full.
    void forceStateHandler(const std::optional<std::string>& event) override;
    rt::Ref<FlxSprite> fetchAndShowCorrectLabel();

    bool set_toggled(bool value) override;
    rt::Ref<FlxSprite> set_toggle_label(const rt::Ref<FlxSprite>& value) override;
    bool set_skipButtonUpdate(bool value) override { return skipButtonUpdate = value; }
    rt::Ref<rt::Array> get_params() override { return params; }
    rt::Ref<rt::Array> set_params(const rt::Ref<rt::Array>& value) override { return params = value; }
    bool get_mouseIsOver() override;
    bool get_mouseIsOut() override;
    bool get_justMousedOver() override;
    bool get_justMousedOut() override;

    // ---- the engine button's steps --------------------------------------------------------
    void update(rt::Float elapsed) override;
    void draw() override;
    void destroy() override;
    rt::Float set_x(rt::Float value) override;
    rt::Float set_y(rt::Float value) override;
    bool set_visible(bool value) override;
    void graphicLoaded() override;
    void updateStatusAnimation() override;
    void updateButton() override;
    void onUpHandler() override;
    void onDownHandler() override;
    void onOverHandler() override;
    void onOutHandler() override;

    // ---- skins ----------------------------------------------------------------------------
    // Builds the state strip from one image per state, one stacked image, or the default skin,
    // 9-sliced to w × h where slices are given, and loads it. A single asset without both
    // source sizes fails (nothing is loaded).
    void loadGraphicSlice9(AssetList assets = std::nullopt, rt::Int w = 80, rt::Int h = 20, SliceList slices = std::nullopt,
                           rt::Int tile = 0, rt::Float resize_ratio = -1, bool isToggle = false, rt::Int src_w = 0, rt::Int src_h = 0,
                           IntList frame_indeces = std::nullopt) override;
    void loadGraphicsUpOverDown(const rt::Dynamic& asset, bool forToggle = false,
                                const std::optional<std::string>& key = std::nullopt) override;
    void loadGraphicsMultiple(std::vector<std::optional<std::string>> assets,
                              const std::optional<std::string>& key = std::nullopt) override;
    BitmapRef grabButtonFrame(const BitmapRef& allFrames, rt::Int state, bool forToggle = false, rt::Int src_w = 0, rt::Int src_h = 0,
                              const std::optional<std::string>& key = std::nullopt);
    BitmapRef assembleButtonFrames(const BitmapRef& up, const BitmapRef& over, const BitmapRef& down);
    BitmapRef combineToggleBitmaps(const BitmapRef& normal, const BitmapRef& toggled);
    void addToCleanup(const std::string& key);
    void cleanup();
    BitmapRef getBmp(const rt::Dynamic& asset);

    FlxSprite& widgetSprite() override { return *this; }
    std::optional<std::string> get_name() override { return name; }
    std::optional<std::string> set_name(const std::optional<std::string>& value) override { return name = value; }
    bool get_broadcastToFlxUI() override { return broadcastToFlxUI; }

protected:
    // The label shown in the appearance just entered takes its visibility and tint.
    void applyAppearance(bool visibleNormal, bool visibleToggled, const std::optional<rt::Int>& colorNormal,
                         const std::optional<rt::Int>& colorToggled);
    void broadcast(const std::string& event);
    void placeLabel(FlxSprite& target, bool onX);
};

}  // namespace zazovu::ui
