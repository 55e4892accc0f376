/*
 * Lets the user rotate and scale one selected sprite by dragging four markers drawn round it.
 * Activating the tool picks the target from the interaction's selection. Each update then turns
 * pointer and target into screen coordinates, places the markers, checks them against the mouse
 * and applies the running drag. A drag stores its start values once and derives each new angle or
 * scale from them, until the pointer is released. Drawing reads the marker positions that the last
 * update left behind, so the marker order (rotate, scale X, scale both, scale Y) is shared by hit
 * testing, dragging and the outline.
 */
#include "engine/system/debug/interaction/tools/Transform.h"

#include <cmath>

#include "engine/FlxG.h"
#include "engine/FlxSpriteUtil.h"
#include "engine/embedded/EmbeddedBitmap.h"
#include "engine/math/FlxAngle.h"
#include "engine/math/FlxMath.h"
#include "engine/system/debug/Tooltip.h"
#include "engine/system/debug/interaction/Interaction.h"
#include "engine/system/frontEnds/DebuggerFrontEnd.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "runtime/Num.h"

namespace zazovu::system::debug::interaction::tools {

namespace {

const char* const transformImage = "__ASSET__:bitmap_zazovu_system_debug_interaction_tools__Transform_GraphicTransformTool";
const char* const CURSOR = "__ASSET__:bitmap_zazovu_system_debug_interaction_tools__Transform_GraphicTransformCursorDefault";
// The names must equal the CURSOR_ constants of the class: init registers the images under these
// names, and setCursorInUse later gets the name from getCursorNameByMarker.
const char* const ACTION_CURSORS[][2] = {
    {"transformRotate", "__ASSET__:bitmap_zazovu_system_debug_interaction_tools__Transform_GraphicTransformCursorRotate"},
    {"transformScaleX", "__ASSET__:bitmap_zazovu_system_debug_interaction_tools__Transform_GraphicTransformCursorScaleX"},
    {"transformScaleY", "__ASSET__:bitmap_zazovu_system_debug_interaction_tools__Transform_GraphicTransformCursorScaleY"},
    {"transformScaleXY", "__ASSET__:bitmap_zazovu_system_debug_interaction_tools__Transform_GraphicTransformCursorScaleXY"},
};
constexpr std::uint32_t LINE_COLOR = 0xFFFF00FF;

rt::Listener<void()> switchListener(Transform& tool) {
    // Held weakly by the engine's signal; destroy takes it off.
    return rt::Listener<void()>::bindWeak(tool.self<Transform>(), &Transform::dropTargetOnSwitch);
}

}  // namespace

// Allocates the points and the rectangle once; later code only overwrites them with set. The
// marker list is still empty here and is filled by init.
void Transform::construct() {
    _mouseCursor = rt::make<math::FlxPoint>();
    _targetArea = rt::make<math::FlxRect>();
    _markers = rt::newList<rt::Ref<math::FlxPoint>>();
    _actionScaleDirection = rt::make<math::FlxPoint>();
    _actionStartPoint = rt::make<math::FlxPoint>();
    _actionTargetStartScale = rt::make<math::FlxPoint>();
    Tool::construct();
}

// Sets up button, cursors, tooltip and markers. A null brain skips only the cursor registration
// here.
rt::Ref<Tool> Transform::init(Interaction* brain) {
    Tool::init(brain);
    _name = "Transform";
    setButton(transformImage);
    setCursor(embedded::embeddedBitmap(CURSOR));
    if (brain)
        for (auto& [name, image] : ACTION_CURSORS) brain->registerCustomCursor(name, embedded::embeddedBitmap(image));
    _tooltip = Tooltip::add(nullptr, "");
    _tooltip->textField->set_wordWrap(false);
    // The rest of the class indexes markers 0 to 3 directly, so all four must exist before the
    // first update or draw.
    for (int i = 0; i < 4; ++i) _markers->push_back(rt::make<math::FlxPoint>());
    // Runs after the tooltip is made, so that it starts hidden.
    stopAction();
    // The flag keeps a repeated init from adding the listener twice, and tells destroy whether
    // there is one to remove.
    if (FlxG::signals && FlxG::signals->preStateSwitch && !listening_) {
        FlxG::signals->preStateSwitch->add(switchListener(*this));
        listening_ = true;
    }
    return self<Tool>();
}

void Transform::destroy() {
    if (listening_ && FlxG::signals && FlxG::signals->preStateSwitch) FlxG::signals->preStateSwitch->remove(switchListener(*this));
    listening_ = false;
    _target = nullptr;
    if (_tooltip) Tooltip::release(_tooltip);
    _tooltip = nullptr;
    Tool::destroy();
}

// Takes the first selected member that has a scroll factor and is on screen. The search ends there
// even if that member is not a sprite, in which case there is no target. With an empty selection
// it returns early and leaves the normal selection drawing on.
void Transform::activate() {
    _target = nullptr;
    if (!_brain || !_brain->selectedItems || !_brain->selectedItems->members || _brain->selectedItems->members->empty()) return;
    for (auto& member : *_brain->selectedItems->members) {
        if (!member || !member->scrollFactor || !member->isOnScreen()) continue;
        _target = rt::cast<FlxSprite>(member);
        break;
    }
    // The tool draws its own outline, so the interaction's selection drawing is turned off until
    // deactivate.
    _brain->shouldDrawItemsSelection = false;
}

void Transform::deactivate() {
    if (_brain) _brain->shouldDrawItemsSelection = true;
}

// The order matters: markers are built from the target area, hit testing needs fresh markers, and
// a drag started by the hit test is already applied in the same update.
void Transform::update() {
    if (!isActive() || !_target) return;
    // World position minus camera scroll gives screen coordinates, the space the markers are in.
    _mouseCursor->set(_brain->zazovuPointer->x - FlxG::camera->scroll->x, _brain->zazovuPointer->y - FlxG::camera->scroll->y);
    updateTargetArea();
    updateMarkersPosition();
    handleInteractionsWithMarkersUI();
    if (_actionHappening) {
        updateAction();
        // Checked after updateAction, so the movement of the frame in which the pointer is
        // released still counts.
        if (_brain->pointerJustReleased) stopAction();
    }
}

void Transform::updateTargetArea() {
    if (_target)
        _targetArea->set(_target->x - FlxG::camera->scroll->x, _target->y - FlxG::camera->scroll->y, _target->width, _target->height);
    else
        _targetArea->set(0, 0, 0, 0);
}

// Puts the markers on the corners of the target area grown by the padding on each side. A 20 by 10
// target at screen (0, 0) gives a 30 by 20 box from (-5, -5) to (25, 15).
void Transform::updateMarkersPosition() {
    double x0 = _targetArea->x - OUTLINE_PADDING, y0 = _targetArea->y - OUTLINE_PADDING;
    double w = _targetArea->width + OUTLINE_PADDING * 2, h = _targetArea->height + OUTLINE_PADDING * 2;
    (*_markers)[MARKER_ROTATE]->set(x0, y0);
    (*_markers)[MARKER_SCALE_X]->set(x0 + w, y0);
    (*_markers)[MARKER_SCALE_XY]->set(x0 + w, y0 + h);
    (*_markers)[MARKER_SCALE_Y]->set(x0, y0 + h);
    if (_target && _target->angle != 0) updateMarkersRotation(w, h);
}

// Turns the markers about the centre of the box. It expects them unrotated, as
// updateMarkersPosition has just set them, because marker 0 serves as the top-left corner.
void Transform::updateMarkersRotation(double width, double height) {
    double r = M_PI / 180 * _target->angle;
    // Read before the loop, which moves marker 0. For the 30 by 20 box from (-5, -5) the centre is
    // (10, 5).
    double cx = (*_markers)[0]->x + width * 0.5, cy = (*_markers)[0]->y + height * 0.5;
    double s = math::FlxMath::fastSin(r), k = math::FlxMath::fastCos(r);
    for (auto& p : *_markers) {
        double dx = p->x - cx, dy = p->y - cy;
        // With y pointing down, a positive angle turns clockwise: at 90 degrees the corner (-5,
        // -5) has dx -15 and dy -10 and lands at about (20, -10).
        p->set(cx + dx * k - dy * s, cy + dx * s + dy * k);
    }
}

// Picks the cursor and starts a drag. During a drag it does nothing, so the cursor stays that of
// the grabbed marker even when the mouse leaves it.
void Transform::handleInteractionsWithMarkersUI() {
    if (_actionHappening) return;
    std::string cursorName;
    for (rt::Int i = 0; i < static_cast<rt::Int>(_markers->size()); ++i) {
        // A distance of exactly 5 still counts as a hit. Where markers lie close together, the
        // last one in reach sets the hover cursor, but a press takes the first.
        if ((*_markers)[i]->distanceTo(_mouseCursor) > MARKER_INTERACTION_DISTANCE) continue;
        cursorName = getCursorNameByMarker(i);
        if (_brain->pointerJustPressed) {
            startAction(i);
            break;
        }
    }
    if (cursorName.empty())
        useDefaultCursor();
    else
        setCursorInUse(cursorName);
}

// Records the state that the drag is measured from. It reads both brain and target unchecked;
// update has made sure of the target before it gets here.
void Transform::startAction(rt::Int marker) {
    if (_actionHappening) return;
    _actionMarker = marker;
    _actionHappening = true;
    // Same conversion as for _mouseCursor in update, so the two can be subtracted.
    _actionStartPoint->set(_brain->zazovuPointer->x - FlxG::camera->scroll->x, _brain->zazovuPointer->y - FlxG::camera->scroll->y);
    // Marker 0 is kept in screen coordinates; the angle is measured in world coordinates, as the
    // rotation's pointer is, so the scroll is added back.
    auto& start = (*_markers)[MARKER_ROTATE];
    _actionTargetStartAngle = math::FlxAngle::angleBetweenPoint(
        _target, math::FlxPoint::weak(start->x + FlxG::camera->scroll->x, start->y + FlxG::camera->scroll->y), true);
    // The numbers are copied because the drag overwrites the target's own scale.
    _actionTargetStartScale->set(_target->scale.x(), _target->scale.y());
}

// Also serves as the reset in init. Marker -1 means that none is held, and updateAction ignores
// it.
void Transform::stopAction() {
    _actionHappening = false;
    _actionMarker = -1;
    if (_tooltip) _tooltip->setVisible(false);
}

void Transform::updateAction() {
    if (!_actionHappening || _actionMarker < 0) return;
    if (_actionMarker == MARKER_ROTATE)
        updateRotateAction();
    else
        updateScaleAction();
}

// The new angle is the direction from the target to the pointer, less the direction stored at the
// start. Both are in world coordinates and in degrees.
void Transform::updateRotateAction() {
    auto pointer = math::FlxPoint::weak(_brain->zazovuPointer->x, _brain->zazovuPointer->y);
    double angle = math::FlxAngle::angleBetweenPoint(_target, pointer, true) - _actionTargetStartAngle;
    _target->set_angle(angle);
    showTooltip("deg: " + formatFloat(angle) + "\nrad: " + formatFloat(M_PI / 180 * angle));
}

// Stores the sign of the movement per axis. No movement counts as 1, which has no effect since the
// distance is then 0.
void Transform::updateScaleActionDirection() {
    _actionScaleDirection->set(_mouseCursor->x - _actionStartPoint->x >= 0 ? 1 : -1, _mouseCursor->y - _actionStartPoint->y >= 0 ? 1 : -1);
}

// Adds one unit of scale per 10 pixels to the start scale, so repeated updates don't accumulate.
// From scale 1, dragging 20 pixels right gives 3, and 5 pixels left gives 0.5.
void Transform::updateScaleAction() {
    updateScaleActionDirection();
    double dx = std::abs(_mouseCursor->x - _actionStartPoint->x) * _actionScaleDirection->x / RESIZE_STEP;
    double dy = std::abs(_mouseCursor->y - _actionStartPoint->y) * _actionScaleDirection->y / RESIZE_STEP;
    if (_actionMarker == MARKER_SCALE_X || _actionMarker == MARKER_SCALE_XY) _target->scale.storeX(_actionTargetStartScale->x + dx);
    if (_actionMarker == MARKER_SCALE_XY || _actionMarker == MARKER_SCALE_Y) _target->scale.storeY(_actionTargetStartScale->y + dy);
    // Comes before the tooltip, which shows the width and height belonging to the new scale.
    _target->updateHitbox();
    // The origin is in unscaled frame pixels: a 32 by 16 frame gets (16, 8) whatever its scale.
    _target->origin.assign(_target->frameWidth * 0.5, _target->frameHeight * 0.5);
    showTooltip("w: " + formatFloat(_target->width) + "\nh: " + formatFloat(_target->height));
}

// Places the text at the target's screen position, so it needs a target; both callers have one.
void Transform::showTooltip(const std::string& text) {
    if (!_tooltip) return;
    if (!_tooltip->visible) _tooltip->setVisible(true);
    _tooltip->x = _target->x - FlxG::camera->scroll->x;
    _tooltip->y = _target->y - FlxG::camera->scroll->y;
    _tooltip->setText(text);
}

// Draws nothing without a target, which is also how a state switch ends the drawing: the listener
// clears the target.
void Transform::draw() {
    auto graphics = _brain ? _brain->getDebugGraphics() : nullptr;
    if (!graphics || !_target || !isActive()) return;
    drawTargetAreaOutline(*graphics);
    drawMarkers(*graphics);
    // In blit mode the shapes reach the screen through the camera's buffer, so the shared drawing
    // sprite is copied into it.
    if (FlxG::renderBlit && FlxG::camera && FlxG::camera->buffer) FlxG::camera->buffer->draw(util::FlxSpriteUtil::flashGfxSprite);
}

void Transform::drawTargetAreaOutline(platform::display::Graphics& graphics) {
    graphics.lineStyle(0.9, LINE_COLOR, 1, false, platform::display::LineScaleMode::NORMAL, platform::display::CapsStyle::SQUARE);
    graphics.moveTo((*_markers)[0]->x, (*_markers)[0]->y);
    // Follows the marker order round the box, which is why the list runs clockwise from the top
    // left.
    for (auto& marker : *_markers) graphics.lineTo(marker->x, marker->y);
    graphics.lineTo((*_markers)[0]->x, (*_markers)[0]->y);
}

void Transform::drawMarkers(platform::display::Graphics& graphics) {
    graphics.lineStyle(0.9, LINE_COLOR, 1, false, platform::display::LineScaleMode::NORMAL, platform::display::CapsStyle::SQUARE);
    graphics.beginFill(LINE_COLOR);
    for (size_t i = 0; i < _markers->size(); ++i) {
        auto& marker = (*_markers)[i];
        if (i == MARKER_ROTATE)
            graphics.drawCircle(marker->x, marker->y, MARKER_SIZE * 0.9);
        else
            graphics.drawRect(marker->x - MARKER_SIZE / 2, marker->y - MARKER_SIZE / 2, MARKER_SIZE, MARKER_SIZE);
    }
    graphics.endFill();
}

// An unknown marker gives an empty name, which handleInteractionsWithMarkersUI treats as no marker
// under the mouse.
std::string Transform::getCursorNameByMarker(rt::Int marker) {
    switch (marker) {
        case MARKER_ROTATE:
            return CURSOR_ROTATE;
        case MARKER_SCALE_X:
            return CURSOR_SCALE_X;
        case MARKER_SCALE_XY:
            return CURSOR_SCALE_XY;
        case MARKER_SCALE_Y:
            return CURSOR_SCALE_Y;
        default:
            return "";
    }
}

// Falls back to 3 decimals without a debugger: 1.5707963 becomes "1.571".
std::string Transform::formatFloat(double value) {
    rt::Int precision = FlxG::debugger ? FlxG::debugger->precision : 3;
    return rt::toDynamic(math::FlxMath::roundDecimal(value, precision)).toString();
}

}  // namespace zazovu::system::debug::interaction::tools

using zazovu::system::debug::interaction::tools::Transform;

// Exposes the drag state and its helper methods by name for reflection. The listening_ flag is not
// listed, so only init and destroy manage it.
RT_REGISTER(Transform, "zazovu.system.debug.interaction.tools.Transform", zazovu::system::debug::interaction::tools::Tool) {
    RT_FIELD(c, _actionTargetStartScale);
    RT_FIELD(c, _actionTargetStartAngle);
    RT_FIELD(c, _actionStartPoint);
    RT_FIELD(c, _actionHappening);
    RT_FIELD(c, _actionMarker);
    RT_FIELD(c, _actionScaleDirection);
    RT_FIELD(c, _tooltip);
    RT_FIELD(c, _markers);
    RT_FIELD(c, _target);
    RT_FIELD(c, _targetArea);
    RT_FIELD(c, _mouseCursor);
    RT_METHOD(c, startAction);
    RT_METHOD(c, stopAction);
    RT_METHOD(c, updateAction);
    RT_METHOD(c, updateRotateAction);
    RT_METHOD(c, updateScaleAction);
    RT_METHOD(c, updateScaleActionDirection);
    RT_METHOD(c, updateTargetArea);
    RT_METHOD(c, updateMarkersPosition);
    RT_METHOD(c, updateMarkersRotation);
    RT_METHOD(c, handleInteractionsWithMarkersUI);
    RT_METHOD(c, showTooltip);
    RT_STATIC_METHOD(c, getCursorNameByMarker);
    RT_STATIC_METHOD(c, formatFloat);
}
