/*
 * Turns a mouse press, drag and release into a change of the window's selection. While the button
 * is held, update keeps a world-space rectangle between the start and end points; on release the
 * state is searched with it and the hits go to handleItemAddition. A cancelled drag ends without a
 * search and leaves the selection as it was. The rectangle is drawn only while a drag is running.
 */
#include "engine/system/debug/interaction/tools/Pointer.h"

#include <algorithm>

#include "engine/FlxG.h"
#include "engine/FlxSpriteUtil.h"
#include "engine/FlxState.h"
#include "engine/embedded/EmbeddedBitmap.h"
#include "engine/system/debug/interaction/Interaction.h"

namespace zazovu::system::debug::interaction::tools {

namespace {
constexpr const char* CROSS = "__ASSET__:bitmap_zazovu_system_debug_interaction_tools_GraphicCursorCross";
constexpr rt::Int CONTROL = 17;
}  // namespace

void Pointer::construct() {
    _selectionStartPoint = rt::make<math::FlxPoint>();
    _selectionEndPoint = rt::make<math::FlxPoint>();
    _selectionArea = rt::make<math::FlxRect>();
    Tool::construct();
}

rt::Ref<Tool> Pointer::init(Interaction* brain) {
    Tool::init(brain);
    _name = "Pointer";
    setButton(CROSS);
    setCursor(embedded::embeddedBitmap(CROSS));
    return self<Tool>();
}

void Pointer::update() {
    if (!isActive()) return;
    // A press and release that both arrived since the last update are handled in this one pass:
    // the selection starts, is measured and stops.
    if (_brain->pointerJustPressed && !_selectionHappening) startSelection();
    if (_selectionHappening) {
        _selectionEndPoint->set(_brain->zazovuPointer->x, _brain->zazovuPointer->y);
        calculateSelectionArea();
    }
    if (_brain->pointerJustReleased) {
        if (_selectionHappening) stopSelection(true);
        // A release that found nothing clears the selection, unless Control is held or the drag
        // was cancelled.
        if (!_itemsInSelectionArea.empty())
            handleItemAddition(_itemsInSelectionArea);
        else if (!_brain->keyPressed(CONTROL) && !_selectionCancelled)
            _brain->clearSelection();
    }
}

void Pointer::startSelection() {
    _selectionHappening = true;
    _selectionCancelled = false;
    _selectionStartPoint->set(_brain->zazovuPointer->x, _brain->zazovuPointer->y);
    // Emptied here so that a cancelled drag cannot add the hits of an earlier one on release.
    _itemsInSelectionArea.clear();
}

// Normalizes the rectangle so that dragging left or up works too. From (100, 50) to (60, 80) the
// width is first -40; it becomes 40 and x moves to 60, while y stays 50 with height 30.
void Pointer::calculateSelectionArea() {
    _selectionArea->x = _selectionStartPoint->x;
    _selectionArea->y = _selectionStartPoint->y;
    _selectionArea->width = _selectionEndPoint->x - _selectionArea->x;
    _selectionArea->height = _selectionEndPoint->y - _selectionArea->y;
    if (_selectionArea->width < 0) {
        _selectionArea->width = -_selectionArea->width;
        _selectionArea->x -= _selectionArea->width;
    }
    if (_selectionArea->height < 0) {
        _selectionArea->height = -_selectionArea->height;
        _selectionArea->y -= _selectionArea->height;
    }
}

void Pointer::stopSelection(bool findItems) {
    if (!_selectionHappening) return;
    _selectionEndPoint->set(_brain->zazovuPointer->x, _brain->zazovuPointer->y);
    calculateSelectionArea();
    // The search must come before the rectangle is zeroed below. A click without movement passes a
    // rectangle of zero size.
    if (findItems) _brain->findItemsWithinState(_itemsInSelectionArea, FlxG::get_state(), _selectionArea);
    _selectionHappening = false;
    _selectionArea->set(0, 0, 0, 0);
}

void Pointer::cancelSelection() {
    if (!_selectionHappening) return;
    // Stays set until the next startSelection, so the release that follows still knows the drag
    // was called off.
    _selectionCancelled = true;
    stopSelection(false);
}

void Pointer::handleItemAddition(const std::vector<rt::Ref<FlxBasic>>& items) {
    bool toggle = _brain->keyPressed(CONTROL);
    if (items.empty()) return;
    if (!toggle) _brain->clearSelection();
    auto& selection = _brain->selectedItems;
    // Loops over a copy, so a change to the passed list meanwhile does not disturb the iteration.
    // Items that are not FlxObject are skipped, as the selection holds only those.
    for (auto& item : std::vector<rt::Ref<FlxBasic>>(items)) {
        auto object = rt::cast<FlxObject>(item);
        if (!object) continue;
        auto& members = selection->members;
        // A selection without a member list counts as not containing the object.
        bool selected = members && std::find(members->begin(), members->end(), object) != members->end();
        if (toggle && selected)
            selection->remove(object);
        else
            selection->add(object);
    }
}

void Pointer::draw() {
    auto graphics = _brain ? _brain->getDebugGraphics() : nullptr;
    if (!graphics) return;
    if (_selectionHappening) {
        graphics->lineStyle(0.9, 0xBB0000);
        // The area is in world coordinates, so the camera scroll is subtracted: world x 500 with
        // scroll 450 is drawn at 50.
        graphics->drawRect(_selectionArea->x - FlxG::camera->scroll->x, _selectionArea->y - FlxG::camera->scroll->y, _selectionArea->width,
                           _selectionArea->height);
    }
    if (FlxG::renderBlit && FlxG::camera && FlxG::camera->buffer) FlxG::camera->buffer->draw(util::FlxSpriteUtil::flashGfxSprite);
}

}  // namespace zazovu::system::debug::interaction::tools

using zazovu::system::debug::interaction::tools::Pointer;

RT_REGISTER(Pointer, "zazovu.system.debug.interaction.tools.Pointer", zazovu::system::debug::interaction::tools::Tool) {
    RT_FIELD(c, _selectionStartPoint);
    RT_FIELD(c, _selectionEndPoint);
    RT_FIELD(c, _selectionHappening);
    RT_FIELD(c, _selectionCancelled);
    RT_FIELD(c, _selectionArea);
    // Each read builds a new array, so changing the returned list does not alter the tool's own
    // hits.
    c.fieldBy("_itemsInSelectionArea", [](Pointer& p) {
        auto list = std::make_shared<rt::Array>();
        for (auto& item : p._itemsInSelectionArea) list->push_back(rt::toDynamic(item));
        return rt::Dynamic(list);
    });
    RT_METHOD(c, startSelection);
    RT_METHOD(c, stopSelection);
    RT_METHOD(c, cancelSelection);
    RT_METHOD(c, calculateSelectionArea);
    RT_METHOD(c, updateConsoleSelection);
}
