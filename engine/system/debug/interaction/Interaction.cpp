/*
 * Runs the debugger's tool window, through which a person points at, selects and changes game
 * objects. Stage events arrive between updates and only record pointer and key state; update then
 * lets the tools read that state, advances the turn counter and clears the one-update flags. After
 * the game has drawn, postDraw lets the tools draw and outlines the selected items. At most one
 * tool is active, and setActiveTool keeps its button, the cursor and the game's mouse in step with
 * it. The find functions collect sprites under an area for selection, and destroy undoes the
 * listeners that construct added.
 */
#include "engine/system/debug/interaction/Interaction.h"

#include <cmath>

#include "engine/FlxG.h"
#include "engine/FlxSprite.h"
#include "engine/FlxSpriteUtil.h"
#include "engine/FlxState.h"
#include "engine/FlxSubState.h"
#include "engine/embedded/EmbeddedBitmap.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/system/debug/FlxDebugger.h"
#include "engine/system/debug/interaction/tools/Eraser.h"
#include "engine/system/debug/interaction/tools/Mover.h"
#include "engine/system/debug/interaction/tools/Pointer.h"
#include "engine/system/debug/interaction/tools/Transform.h"
#include "engine/system/frontEnds/DebuggerFrontEnd.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "engine/system/scaleModes/BaseScaleMode.h"
#include "engine/util/FlxDestroyUtil.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/events/MouseEvent.h"

namespace zazovu::system::debug::interaction {

using platform::events::Event;
using platform::events::EventListener;
using platform::events::KeyboardEvent;
using platform::events::MouseEvent;
using tools::Tool;

namespace {

constexpr const char* ICON = "__ASSET__:bitmap_zazovu_system_debug_GraphicInteractive";

// The stage, the container and the engine's signals outlive the window: they hold it weakly,
// and destroy takes every listener off.
template <class M>
EventListener eventListener(Interaction& window, M method) {
    // Removal builds a listener afresh from the same window and method, so each add in construct
    // needs a remove in destroy that names the same event and method.
    return EventListener::bindWeak(window.self<Interaction>(), method);
}
template <class M>
rt::Listener<void()> signalListener(Interaction& window, M method) {
    return rt::Listener<void()>::bindWeak(window.self<Interaction>(), method);
}

}  // namespace

// The order matters: addTool appends to _tools without a check, and registerCustomCursor ignores
// an icon while _customCursor is missing, so both must exist before the first tool is added.
void Interaction::construct(const rt::Ref<platform::display::Sprite>& container) {
    _zazovuPointer = rt::make<input::FlxPointer>();
    _debuggerInteraction = false;
    _keysUp.clear();
    _keysDown.clear();
    _turn = 2;
    _tools = rt::newList<rt::Ref<Tool>>();
    pointerJustPressed = pointerJustReleased = pointerPressed = false;
    shouldDrawItemsSelection = true;
    zazovuPointer = rt::make<math::FlxPoint>(0, 0);
    selectedItems = rt::make<group::FlxTypedGroup<FlxObject>>();
    Window::construct("Tools", embedded::embeddedBitmap(ICON), 40, 25, false);
    reposition(2, 100);
    _container = container;
    _customCursor = rt::make<platform::display::Sprite>();
    _customCursor->mouseEnabled = false;
    if (_container) _container->addChild(_customCursor);

    // The order of these calls is the order in which tools are updated and drawn, and it also
    // decides where their buttons go.
    addTool(rt::make<tools::Pointer>());
    addTool(rt::make<tools::Mover>());
    addTool(rt::make<tools::Eraser>());
    addTool(rt::make<tools::Transform>());

    if (FlxG::signals && FlxG::signals->postDraw) FlxG::signals->postDraw->add(signalListener(*this, &Interaction::postDraw));
    if (FlxG::debugger && FlxG::debugger->visibilityChanged)
        FlxG::debugger->visibilityChanged->add(signalListener(*this, &Interaction::handleDebuggerVisibilityChanged));

    if (auto stage = FlxG::get_stage()) {
        // Remembered so that destroy takes the listeners off this very stage, whatever
        // FlxG::get_stage gives by then.
        stage_ = stage;
        stage->addEventListener(MouseEvent::MOUSE_MOVE, eventListener(*this, &Interaction::updateMouse));
        stage->addEventListener(MouseEvent::MOUSE_DOWN, eventListener(*this, &Interaction::handleMouseClick));
        stage->addEventListener(MouseEvent::MOUSE_UP, eventListener(*this, &Interaction::handleMouseClick));
        stage->addEventListener(KeyboardEvent::KEY_DOWN, eventListener(*this, &Interaction::handleKeyEvent));
        stage->addEventListener(KeyboardEvent::KEY_UP, eventListener(*this, &Interaction::handleKeyEvent));
    }
    if (_container) {
        _container->addEventListener(MouseEvent::MOUSE_OVER, eventListener(*this, &Interaction::handleMouseInDebugger));
        _container->addEventListener(MouseEvent::MOUSE_OUT, eventListener(*this, &Interaction::handleMouseInDebugger));
    }
}

void Interaction::addTool(const rt::Ref<Tool>& tool) {
    if (!tool) return;
    // init runs before the button is looked at, so a button the tool makes there is laid out
    // below. A tool without a button is still kept and updated; it just takes no place in the
    // window.
    tool->init(this);
    _tools->push_back(tool);
    if (!tool->button) return;
    // The tool is already in the list, so n counts it and is at least 1, which keeps rows from
    // being zero in the division below.
    rt::Int n = countToolsWithUIButton();
    rt::Int rows = static_cast<rt::Int>(std::ceil(n * 0.5));
    // Whole-number division gives column 1 for an odd n and column 2 for an even one. The third
    // button has rows = 2 and 3 / 2 = 1, so it sits at x = 10, y = 40; the fourth has 4 / 2 = 2
    // and sits at x = 35, y = 40.
    tool->button->x = (n / rows) * 25 - 15;
    tool->button->y = rows * 20;
    addChild(tool->button);
    // One button gives 35 by 35, two give 60 by 35, and three give 60 by 60: the width stops
    // growing at two columns.
    resize(std::min<rt::Int>(n, 2) * 25 + 10, rows * 25 + 10);
}

rt::Ref<Tool> Interaction::getTool(const rt::ClassInfo& toolClass) const {
    if (_tools)
        for (auto& tool : *_tools)
            if (tool && toolClass.isInstance(tool.get())) return tool;
    return nullptr;
}

// Choosing the tool that is already active turns it off, so a button can call this for both. Null
// leaves no tool active.
void Interaction::setActiveTool(const rt::Ref<Tool>& value) {
    if (activeTool) {
        activeTool->deactivate();
        // The flag runs opposite to what one might expect: buttons of inactive tools are toggled
        // true, and the active tool's button is toggled false.
        if (activeTool->button) activeTool->button->set_toggled(true);
    }
    if (value == activeTool) {
        activeTool = nullptr;
        setSystemCursorVisibility(true);
    } else {
        activeTool = value;
        if (activeTool) {
            // The cursor layer is shown before the tool is activated, and the right cursor is
            // picked after, so a cursorInUse that the tool sets in activate is already taken into
            // account.
            setToolsCursorVisibility(true);
            if (activeTool->button) activeTool->button->set_toggled(false);
            activeTool->activate();
            updateCustomCursors();
        } else {
            setSystemCursorVisibility(true);
        }
    }
    // Comes last so that isInUse is asked once activeTool has its new value.
    if (FlxG::mouse) FlxG::mouse->enabled = !isInUse();
}

void Interaction::clearSelection() {
    if (selectedItems) selectedItems->clear();
}

bool Interaction::isActive() const { return FlxG::debugger && FlxG::debugger->visible && visible; }

bool Interaction::keyPressed(rt::Int key) const {
    auto found = _keysDown.find(key);
    return found != _keysDown.end() && found->second;
}

// True from the press until the next active update moves the turn on. A key that went down in turn
// 5 counts while _turn is 5 and no longer at 6, even if it is still held; a key released within
// the same turn still counts.
bool Interaction::keyJustPressed(rt::Int key) const {
    auto found = keysDownTurn_.find(key);
    return found != keysDownTurn_.end() && found->second == _turn;
}

rt::Int Interaction::countToolsWithUIButton() const {
    rt::Int count = 0;
    if (_tools)
        for (auto& tool : *_tools)
            if (tool && tool->button) ++count;
    return count;
}

// The cursor starts hidden and is shown by updateCustomCursors when its name matches, so the name
// must equal the tool's getName or a value the tool puts in cursorInUse.
void Interaction::registerCustomCursor(const std::string& name, const rt::Ref<platform::display::BitmapData>& icon) {
    if (!icon || !_customCursor) return;
    auto sprite = rt::make<platform::display::Sprite>();
    sprite->visible = false;
    sprite->name = name;
    sprite->addChild(rt::make<platform::display::Bitmap>(icon));
    _customCursor->addChild(sprite);
}

void Interaction::updateCustomCursors() {
    // Over the debugger's own windows the system cursor is used even while a tool is active, so
    // that they can be clicked as usual.
    if (!activeTool || _debuggerInteraction || !activeTool->cursor) {
        if (FlxG::mouse) FlxG::mouse->set_useSystemCursor(true);
        return;
    }
    const std::string& wanted = activeTool->cursorInUse.empty() ? activeTool->getName() : activeTool->cursorInUse;
    // Sets every child, not just the wanted one, so the cursor shown before is hidden in the same
    // pass. If no name matches, none is shown.
    if (_customCursor)
        for (auto& child : _customCursor->children()) child->visible = child->name == wanted;
    if (FlxG::mouse && FlxG::mouse->visible) FlxG::mouse->set_visible(false);
}

void Interaction::setSystemCursorVisibility(bool value) {
    if (FlxG::mouse) FlxG::mouse->set_useSystemCursor(value);
    if (_customCursor) _customCursor->visible = !value;
}

// The system cursor goes off for either value. Passing false also hides each cursor, so showing
// the layer again displays nothing until updateCustomCursors picks one.
void Interaction::setToolsCursorVisibility(bool value) {
    if (FlxG::mouse) FlxG::mouse->set_useSystemCursor(false);
    if (!_customCursor) return;
    _customCursor->visible = value;
    if (!value)
        for (auto& child : _customCursor->children()) child->visible = false;
}

// Pairs with restoreSystemCursor: the game's cursor settings are kept when the debugger opens,
// because the tools overwrite them.
void Interaction::saveSystemCursorInfo() {
    if (!FlxG::mouse) return;
    _wasMouseVisible = FlxG::mouse->visible;
    _wasUsingSystemCursor = FlxG::mouse->useSystemCursor;
}

void Interaction::restoreSystemCursor() {
    if (FlxG::mouse) {
        FlxG::mouse->set_useSystemCursor(_wasUsingSystemCursor);
        FlxG::mouse->set_visible(_wasMouseVisible);
    }
    if (_customCursor) _customCursor->visible = false;
}

// The drawing surface is shared and wiped on each call, so what was drawn must be copied to a
// camera buffer before anyone asks for it again. Without blit rendering there is no surface and
// callers get null.
rt::Ref<platform::display::Graphics> Interaction::getDebugGraphics() const {
    if (!FlxG::renderBlit) return nullptr;
    util::FlxSpriteUtil::initCanvas();
    util::FlxSpriteUtil::flashGfx->clear();
    return util::FlxSpriteUtil::flashGfx;
}

bool Interaction::overlaps(FlxBasic& member, const math::FlxRect& area) {
    auto* sprite = dynamic_cast<FlxSprite*>(&member);
    if (!sprite) return false;
    // The rectangle is given back by putWeak, so it must not be read after that; the result is
    // worked out first.
    auto box = sprite->getHitbox();
    // Edges that only touch do not count.
    bool hit =
        box->x < area.x + area.width && area.x < box->x + box->width && box->y < area.y + area.height && area.y < box->y + box->height;
    box->putWeak();
    return hit;
}

// Adds to items without clearing them, going from the last member to the first, so members that
// draw later come earlier in the result. A group is searched but never added itself, and a hidden
// or non-existing group hides all it holds.
void Interaction::findWithin(std::vector<rt::Ref<FlxBasic>>& items, group::FlxTypedGroupBase& group, const math::FlxRect& area) {
    for (rt::Int i = group.memberCount() - 1; i >= 0; --i) {
        auto member = group.memberAt(i);
        if (!member || !member->visible || !member->exists) continue;
        if (auto inner = group::FlxTypedGroupBase::resolveGroup(member))
            findWithin(items, *inner, area);
        else if (overlaps(*member, area))
            items.push_back(member);
    }
}

// The same walk as findWithin, for a plain member list. The index is tested before it is lowered,
// so an empty list ends at once and the unsigned counter never goes below zero inside the loop.
void Interaction::findItemsWithinArea(std::vector<rt::Ref<FlxBasic>>& items, const rt::List<rt::Ref<FlxBasic>>& members,
                                      const rt::Ref<math::FlxRect>& area) {
    if (!members || !area) return;
    for (size_t i = members->size(); i-- > 0;) {
        auto& member = (*members)[i];
        if (!member || !member->visible || !member->exists) continue;
        if (auto inner = group::FlxTypedGroupBase::resolveGroup(member))
            findWithin(items, *inner, *area);
        else if (overlaps(*member, *area))
            items.push_back(member);
    }
}

void Interaction::findItemsWithinState(std::vector<rt::Ref<FlxBasic>>& items, const rt::Ref<FlxState>& state,
                                       const rt::Ref<math::FlxRect>& area) {
    if (!state) return;
    findItemsWithinArea(items, state->members, area);
    // Substates are followed to any depth, and their items come after those of the state that
    // holds them.
    if (state->subState) findItemsWithinState(items, state->subState, area);
}

void Interaction::drawItemsSelection() {
    auto graphics = getDebugGraphics();
    if (!graphics || !selectedItems || !selectedItems->members) return;
    for (auto& member : *selectedItems->members) {
        if (!member || !member->scrollFactor || !member->isOnScreen()) continue;
        graphics->lineStyle(0.9, 0xFF0000);
        // Taking off the camera's scroll turns a world position into one on the camera's buffer:
        // an item at x = 300 with a scroll of 100 is outlined at 200.
        graphics->drawRect(member->x - FlxG::camera->scroll->x, member->y - FlxG::camera->scroll->y, member->width, member->height);
    }
    if (FlxG::renderBlit && FlxG::camera && FlxG::camera->buffer) FlxG::camera->buffer->draw(util::FlxSpriteUtil::flashGfxSprite);
}

void Interaction::postDraw() {
    if (!isActive() || !_tools) return;
    for (auto& tool : *_tools)
        if (tool) tool->draw();
    if (shouldDrawItemsSelection) drawItemsSelection();
}

// Starts with the object itself and climbs through its parents; null gives false.
bool Interaction::belongsToDebugger(const platform::display::DisplayObject* object) {
    for (; object; object = object->parent())
        if (dynamic_cast<const FlxDebugger*>(object)) return true;
    return false;
}

void Interaction::updateMouse(const rt::Ref<Event>& event) {
    auto mouse = rt::cast<MouseEvent>(event);
    if (!mouse) return;
    rt::Ref<math::FlxPoint> scale = FlxG::scaleMode ? FlxG::scaleMode->scale : nullptr;
    // A missing or zero scale counts as 1, which keeps the divisions below from dividing by zero.
    double scaleX = scale && scale->x != 0 ? scale->x : 1, scaleY = scale && scale->y != 0 ? scale->y : 1;
    double offsetX = 0, offsetY = 0;
    if (activeTool && activeTool->cursor) {
        // Half the cursor's size, in game pixels: a cursor 20 wide at a scale of 2 gives 5.
        offsetX = activeTool->cursor->get_width() / scaleX * 0.5;
        offsetY = activeTool->cursor->get_height() / scaleY * 0.5;
    }
    if (_customCursor) {
        _customCursor->x = mouse->stageX + offsetX;
        _customCursor->y = mouse->stageY + offsetY;
    }
    // Stage pixels become game pixels, with the fraction cut off: 201 at a scale of 2 gives 100.
    // Both coordinates must be set before updatePositions, which works out the pointer's x and y
    // used for zazovuPointer.
    _zazovuPointer->_globalScreenX = static_cast<rt::Int>(mouse->stageX / scaleX);
    _zazovuPointer->_globalScreenY = static_cast<rt::Int>(mouse->stageY / scaleY);
    if (FlxG::camera) _zazovuPointer->updatePositions();
    zazovuPointer->set(_zazovuPointer->x + offsetX, _zazovuPointer->y + offsetY);
}

void Interaction::handleMouseClick(const rt::Ref<Event>& event) {
    if (!event) return;
    // Only presses are filtered. A release over the debugger still gets through, so a drag that
    // began in the game ends there instead of leaving pointerPressed set.
    if (event->type == MouseEvent::MOUSE_DOWN) {
        auto target = rt::cast<platform::display::DisplayObject>(event->target);
        if (target && (dynamic_cast<FlxDebugger*>(target.get()) || belongsToDebugger(target->parent()))) return;
    }
    // These two last until the end of the next active update; pointerPressed stays set from press
    // to release.
    pointerJustPressed = event->type == MouseEvent::MOUSE_DOWN;
    pointerJustReleased = event->type == MouseEvent::MOUSE_UP;
    if (pointerJustPressed)
        pointerPressed = true;
    else if (pointerJustReleased)
        pointerPressed = false;
}

void Interaction::handleMouseInDebugger(const rt::Ref<Event>& event) {
    if (!isActive() || !event) return;
    if (event->type == MouseEvent::MOUSE_OVER)
        _debuggerInteraction = true;
    else if (event->type == MouseEvent::MOUSE_OUT)
        _debuggerInteraction = false;
    // Keeps the event from travelling on to the container's parents.
    event->stopPropagation();
}

void Interaction::handleKeyEvent(const rt::Ref<Event>& event) {
    auto key = rt::cast<KeyboardEvent>(event);
    if (!key) return;
    if (key->type == KeyboardEvent::KEY_DOWN) {
        // The press counts once, on its way down; the key's repeats while held do not.
        if (!keyPressed(key->keyCode)) keysDownTurn_[key->keyCode] = _turn;
        // Must follow the test above, which reads this same entry. Set first, it would make each
        // new press look like a repeat, and keyJustPressed would miss it.
        _keysDown[key->keyCode] = true;
    } else if (key->type == KeyboardEvent::KEY_UP) {
        _keysDown[key->keyCode] = false;
        _keysUp[key->keyCode] = _turn;
    }
}

void Interaction::handleDebuggerVisibilityChanged() {
    if (FlxG::debugger && FlxG::debugger->visible)
        saveSystemCursorInfo();
    else
        restoreSystemCursor();
}

void Interaction::update() {
    if (!isActive()) return;
    updateCustomCursors();
    // The size is read again on each pass and the tool is held by its own reference, so a tool may
    // add another during its update without upsetting the loop.
    if (_tools)
        for (size_t i = 0; i < _tools->size(); ++i)
            if (auto tool = (*_tools)[i]) tool->update();
    // Only after the tools have run: moving the turn on ends keyJustPressed for the presses so
    // far, and clearing the flags ends the pointer's. Done earlier, the tools would miss both.
    ++_turn;
    pointerJustPressed = false;
    pointerJustReleased = false;
}

void Interaction::toggleVisible() {
    Window::toggleVisible();
    if (!visible) {
        // Dropping the tool switches to the system cursor, so the saved settings must be restored
        // afterwards or they would be overwritten.
        setActiveTool(nullptr);
        restoreSystemCursor();
    }
}

void Interaction::destroy() {
    if (FlxG::signals && FlxG::signals->postDraw) FlxG::signals->postDraw->remove(signalListener(*this, &Interaction::postDraw));
    // Updated by the engine when the debugger front end opened it.
    if (FlxG::signals && FlxG::signals->postUpdate) FlxG::signals->postUpdate->remove(signalListener(*this, &Interaction::update));
    if (FlxG::debugger && FlxG::debugger->visibilityChanged)
        FlxG::debugger->visibilityChanged->remove(signalListener(*this, &Interaction::handleDebuggerVisibilityChanged));
    // The stage is held weakly; if it is already gone, there are no listeners left to take off.
    if (auto stage = stage_.lock()) {
        stage->removeEventListener(MouseEvent::MOUSE_MOVE, eventListener(*this, &Interaction::updateMouse));
        stage->removeEventListener(MouseEvent::MOUSE_DOWN, eventListener(*this, &Interaction::handleMouseClick));
        stage->removeEventListener(MouseEvent::MOUSE_UP, eventListener(*this, &Interaction::handleMouseClick));
        stage->removeEventListener(KeyboardEvent::KEY_DOWN, eventListener(*this, &Interaction::handleKeyEvent));
        stage->removeEventListener(KeyboardEvent::KEY_UP, eventListener(*this, &Interaction::handleKeyEvent));
    }
    if (_container) {
        _container->removeEventListener(MouseEvent::MOUSE_OVER, eventListener(*this, &Interaction::handleMouseInDebugger));
        _container->removeEventListener(MouseEvent::MOUSE_OUT, eventListener(*this, &Interaction::handleMouseInDebugger));
        // The container usually holds this window among its children: let go of it so the two
        // do not keep each other alive.
        _container = nullptr;
    }
    if (_customCursor) {
        // The cursor was added to the container rather than to this window, so it has to be
        // removed from its parent here.
        if (auto* holder = _customCursor->parent()) holder->removeChild(_customCursor);
        _customCursor = nullptr;
    }
    if (_tools) {
        // The tools go while the selection and the pointer still exist, since they hold this
        // window from init. With _tools null, postDraw, getTool and countToolsWithUIButton find
        // nothing to do.
        for (auto& tool : *_tools)
            if (tool) tool->destroy();
        _tools = nullptr;
    }
    selectedItems = util::FlxDestroyUtil::destroy(selectedItems);
    // updateMouse writes to zazovuPointer without a check, so its listener has to be off before
    // this point.
    zazovuPointer = util::FlxDestroyUtil::destroy(zazovuPointer);
    _keysDown.clear();
    _keysUp.clear();
    keysDownTurn_.clear();
    // The window's own listeners (the stage's pointer and button) go too.
    Window::destroy();
}

}  // namespace zazovu::system::debug::interaction

using zazovu::system::debug::interaction::Interaction;

RT_REGISTER(Interaction, "zazovu.system.debug.interaction.Interaction", zazovu::system::debug::Window) {
    RT_FIELD(c, activeTool);
    RT_FIELD(c, selectedItems);
    RT_FIELD(c, zazovuPointer);
    RT_FIELD(c, pointerJustPressed);
    RT_FIELD(c, pointerJustReleased);
    RT_FIELD(c, pointerPressed);
    RT_FIELD(c, shouldDrawItemsSelection);
    RT_FIELD(c, _container);
    RT_FIELD(c, _customCursor);
    RT_FIELD(c, _tools);
    RT_FIELD(c, _turn);
    // Builds a new map from the window's own table, so a change made to the result does not reach
    // the window.
    c.fieldBy("_keysDown", [](Interaction& w) {
        auto map = std::make_shared<rt::IntMap>();
        for (auto& [key, down] : w._keysDown) map->set(key, rt::Dynamic(down));
        return rt::Dynamic(map);
    });
    c.fieldBy("_keysUp", [](Interaction& w) {
        auto map = std::make_shared<rt::IntMap>();
        for (auto& [key, turn] : w._keysUp) map->set(key, rt::Dynamic(turn));
        return rt::Dynamic(map);
    });
    RT_FIELD(c, _wasMouseVisible);
    RT_FIELD(c, _wasUsingSystemCursor);
    RT_FIELD(c, _debuggerInteraction);
    RT_FIELD(c, _zazovuPointer);
    RT_METHOD(c, addTool);
    // Written by hand because getTool takes class information rather than a dynamic value. No
    // argument, or one that is not a class, gives null, the same as when no tool matches.
    c.method("getTool", [](Interaction& w, const std::vector<rt::Dynamic>& a) {
        auto* cls = a.empty() ? nullptr : a[0].classValue();
        return cls ? rt::toDynamic(w.getTool(*cls)) : rt::Dynamic();
    });
    RT_METHOD(c, setActiveTool);
    RT_METHOD(c, clearSelection);
    RT_METHOD(c, isActive);
    RT_METHOD(c, isInUse);
    RT_METHOD(c, keyPressed);
    RT_METHOD(c, keyJustPressed);
    RT_METHOD(c, countToolsWithUIButton);
    RT_METHOD(c, registerCustomCursor);
    RT_METHOD(c, updateCustomCursors);
    RT_METHOD(c, setSystemCursorVisibility);
    RT_METHOD(c, setToolsCursorVisibility);
    RT_METHOD(c, saveSystemCursorInfo);
    RT_METHOD(c, restoreSystemCursor);
    RT_METHOD(c, getDebugGraphics);
    RT_METHOD(c, drawItemsSelection);
    RT_METHOD(c, postDraw);
    RT_METHOD(c, updateMouse);
    RT_METHOD(c, handleMouseClick);
    RT_METHOD(c, handleMouseInDebugger);
    RT_METHOD(c, handleKeyEvent);
    RT_METHOD(c, handleDebuggerVisibilityChanged);
}
