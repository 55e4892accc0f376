#pragma once
#include <string>

#include "engine/FlxSprite.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/system/debug/TooltipOverlay.h"
#include "engine/system/debug/interaction/tools/Tool.h"
#include "platform/display/Graphics.h"
#include "runtime/List.h"

namespace zazovu::system::debug::interaction::tools {

// Scales and rotates one selected sprite by four markers round it: the top-left one turns it,
// the top-right one scales it across, the bottom-right one both ways and the bottom-left one
// down; a tooltip shows the new angle or size while the mouse drags.
class Transform : public Tool {
    RT_CLASS(Transform)
public:
    static constexpr double OUTLINE_PADDING = 5;
    static constexpr double MARKER_SIZE = 3;
    static constexpr double MARKER_INTERACTION_DISTANCE = 5;
    // Mouse pixels per unit of scale.
    static constexpr double RESIZE_STEP = 10;
    static inline const std::string CURSOR_ROTATE = "transformRotate";
    static inline const std::string CURSOR_SCALE_X = "transformScaleX";
    static inline const std::string CURSOR_SCALE_Y = "transformScaleY";
    static inline const std::string CURSOR_SCALE_XY = "transformScaleXY";
    static constexpr rt::Int MARKER_ROTATE = 0;
    static constexpr rt::Int MARKER_SCALE_X = 1;
    static constexpr rt::Int MARKER_SCALE_XY = 2;
    static constexpr rt::Int MARKER_SCALE_Y = 3;

    rt::Ref<math::FlxPoint> _actionTargetStartScale;
    // Degrees from the target's origin to marker 0 when the action started, in world space.
    double _actionTargetStartAngle = 0;
    // The mouse in screen coordinates when the action started.
    rt::Ref<math::FlxPoint> _actionStartPoint;
    bool _actionHappening = false;
    rt::Int _actionMarker = -1;
    rt::Ref<math::FlxPoint> _actionScaleDirection;
    rt::Ref<TooltipOverlay> _tooltip;
    // Marker positions in screen coordinates (world minus the camera's scroll).
    rt::List<rt::Ref<math::FlxPoint>> _markers;
    rt::Ref<FlxSprite> _target;
    rt::Ref<math::FlxRect> _targetArea;
    rt::Ref<math::FlxPoint> _mouseCursor;

    void construct();

    rt::Ref<Tool> init(Interaction* brain) override;
    void update() override;
    void draw() override;
    void activate() override;
    void deactivate() override;
    void destroy() override;

    void startAction(rt::Int marker);
    void stopAction();
    void updateAction();
    void updateRotateAction();
    void updateScaleAction();
    void updateScaleActionDirection();
    void updateTargetArea();
    void updateMarkersPosition();
    void updateMarkersRotation(double width, double height);
    void handleInteractionsWithMarkersUI();
    void showTooltip(const std::string& text);
    void drawTargetAreaOutline(platform::display::Graphics& graphics);
    void drawMarkers(platform::display::Graphics& graphics);

    static std::string getCursorNameByMarker(rt::Int marker);
    // Rounded to the debugger's precision.
    static std::string formatFloat(double value);

    // The state-switch listener: a new state drops the target.
    void dropTargetOnSwitch() { _target = nullptr; }

private:
    bool listening_ = false;
};

}  // namespace zazovu::system::debug::interaction::tools
