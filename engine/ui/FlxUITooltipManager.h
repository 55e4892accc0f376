/*
 * Declares the entry, which joins a target with the button that senses its hover, and the manager,
 * which holds the entries and the one panel they share. Entries come in through add, and update
 * must then run every frame to count hover time and to show or hide the panel. The link between
 * the two is current, an index into list, or -1 when no tooltip is up.
 */
#pragma once
// Decides, frame by frame, which tooltip of a screen is showing: one entry per widget, driven
// by the hover state of the entry's button, and one panel laid out for the current entry.
#include <optional>
#include <vector>

#include "engine/FlxBasic.h"
#include "engine/math/FlxPoint.h"
#include "engine/ui/TooltipStyle.h"
#include "engine/util/IFlxDestroyable.h"

namespace zazovu {
class FlxSprite;
class FlxState;
}  // namespace zazovu

namespace zazovu::ui {

class Anchor;
class FlxUIState;
class FlxUISubState;
class FlxUITooltip;
class IFlxUIButton;

class FlxUITooltipEntry : public rt::Object, public virtual util::IFlxDestroyable {
    RT_CLASS(FlxUITooltipEntry)
public:
    // Empty when the target is itself a button; btn is then the target.
    rt::Ref<rt::Object> obj;
    rt::Ref<rt::Object> btn;  // an IFlxUIButton sprite
    // Hover time so far, in the unit of the elapsed value given to update.
    rt::Float count = 0;
    // May be empty; show then works with blank texts and the defaults.
    rt::Ref<TooltipData> data;
    bool enabled = true;
    bool sticky = false;

    void construct(const rt::Ref<rt::Object>& btn, const rt::Ref<TooltipData>& data, const rt::Ref<rt::Object>& obj);
    IFlxUIButton* button() const;
    void destroy() override;
};

class FlxUITooltipManager : public rt::Object, public virtual util::IFlxDestroyable {
    RT_CLASS(FlxUITooltipManager)
public:
    bool autoFlipAnchor = true;
    rt::Ref<Anchor> defaultAnchor;
    // Read for "anchor" and "object"; with both present the panel is placed against that object
    // instead of the button.
    rt::Ref<rt::Record> fixedPosition;
    rt::Ref<TooltipStyle> defaultStyle;
    bool showOnClick = false;
    // Hover time an entry needs when its data does not set a shorter one.
    rt::Float delay = 0.1;
    bool showTooltipArrow = false;
    FlxCameraList cameras;
    bool _init = false;
    std::vector<rt::Ref<FlxUITooltipEntry>> list;
    rt::Ref<FlxUITooltip> tooltip;
    rt::Int current = -1;
    // Where the button was at the last show, from which the next one works out how far to move the
    // panel.
    rt::Ref<math::FlxPoint> lastPosition;
    // The owner; exactly one is set. Weak: the owner holds the manager.
    rt::WeakRef<FlxUIState> state;
    rt::WeakRef<FlxUISubState> subState;

    void construct(const rt::Ref<FlxUIState>& state, const rt::Ref<FlxUISubState>& subState);

    void init();
    void add(const rt::Ref<rt::Object>& thing, const rt::Ref<TooltipData>& data);
    void remove(const rt::Ref<rt::Object>& thing);
    void clear();
    void destroy() override;
    void update(rt::Float elapsed);
    void show(rt::Int index);
    void hide(rt::Int index);
    void hideCurrent();
    bool isVisible();
    void showTooltipFor(const rt::Ref<rt::Object>& thing, bool show = true);
    void stickyTooltipFor(const rt::Ref<rt::Object>& thing, bool sticky = true);
    bool enableTooltipFor(const rt::Ref<rt::Object>& thing, bool enabled = true);
    rt::Int findThing(const rt::Ref<rt::Object>& thing);
    rt::Int findBtn(const rt::Ref<rt::Object>& btn);
    rt::Int findObj(const rt::Ref<rt::Object>& obj);
    bool doesCurrentTooltipBelongTo(const rt::Ref<rt::Object>& thing, bool recursive = true);
    bool checkAutoFlip(const rt::Ref<FlxUITooltip>& panel, rt::Ref<Anchor> anchor);
    FlxCameraList set_cameras(const FlxCameraList& value);
    rt::Ref<rt::Record> set_fixedPosition(const rt::Ref<rt::Record>& value);
    bool set_showTooltipArrow(bool value);

private:
    // Null once the owner has been destroyed.
    rt::Ref<FlxState> owner();
};

}  // namespace zazovu::ui
