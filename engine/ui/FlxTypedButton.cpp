/*
 * Turns mouse and touch state into button statuses and events once a frame. A visible button's
 * update runs the overlap checks, which pass each input through checkInput and updateStatus to the
 * handlers; these set the status, drive the button's own input and fire the events. The release is
 * judged after the overlap checks, and the status animation is chosen last. The stage's mouse-up
 * listener is a second way into onUpHandler, and both ways share status and currentInput so that
 * one click fires onUp once. A sprite label is placed and faded from lists indexed by status.
 */
#include "engine/ui/FlxTypedButton.h"

#include <cmath>

#include "engine/FlxCamera.h"
#include "engine/FlxG.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/atlas/FlxAtlas.h"
#include "engine/graphics/atlas/FlxNode.h"
#include "engine/graphics/frames/FlxImageFrame.h"
#include "engine/graphics/frames/FlxTileFrames.h"
#include "engine/input/FlxInput.h"
#include "engine/input/FlxPointer.h"
#include "engine/input/mouse/FlxMouse.h"
#include "engine/input/mouse/FlxMouseButton.h"
#include "engine/input/touch/FlxTouch.h"
#include "engine/input/touch/FlxTouchManager.h"
#include "engine/math/FlxPoint.h"
#include "engine/text/FlxText.h"
#include "engine/ui/FlxButtonEvent.h"
#include "engine/util/FlxDestroyUtil.h"
#include "platform/Lib.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"
#include "runtime/ListenerConvert.h"

namespace zazovu::ui {

using input::IFlxInput;
using math::FlxPoint;
using platform::events::EventListener;

namespace {

constexpr const char* DEFAULT_GRAPHIC = "zazovu/images/ui/button.png";

// Status can be set to any number and the lists can be replaced, so each lookup by status goes
// through this test. The sign is checked before the cast, because a negative index would become a
// huge unsigned one.
bool inRange(rt::Int index, size_t size) { return index >= 0 && static_cast<size_t>(index) < size; }

}  // namespace

template <class T>
void FlxTypedButton<T>::construct(rt::Float x, rt::Float y, std::function<void()> onClick) {
    // Minus one matches none of the statuses, so the first visible update plays an animation even
    // for NORMAL, which is 0.
    lastStatus = -1;
    maxInputMovement = std::numeric_limits<rt::Float>::infinity();
    mouseButtons = rt::newList<rt::Int>({input::mouse::FlxMouseButton::LEFT});
    allowSwiping = true;
    // These three lists are parallel and are read by status: entry 0 is for normal, 1 for
    // highlight, 2 for pressed. A new status needs an entry in each, or the lookup for it is
    // skipped.
    statusAnimations = rt::newList<std::string>({"normal", "highlight", "pressed"});
    labelAlphas = rt::newList<rt::Float>({0.8, 1.0, 0.5});
    labelOffsets = rt::newList<rt::Ref<FlxPoint>>({FlxPoint::get(), FlxPoint::get(), FlxPoint::get(0, 1)});
    FlxSprite::construct(x, y);
    // A virtual call, so a derived button can bring its own graphic during construction.
    loadDefaultGraphic();
    onUp = rt::make<FlxButtonEvent>(std::move(onClick));
    onDown = rt::make<FlxButtonEvent>();
    onOver = rt::make<FlxButtonEvent>();
    onOut = rt::make<FlxButtonEvent>();
    set_status(NORMAL);
    // With a zero scroll factor the button keeps its place on the screen while the camera scrolls.
    // A label set later shares this same point.
    scrollFactor.assign(0, 0);
    auto root = platform::Lib::current();
    if (auto stage = root ? root->get_stage() : nullptr) {
        _upStage = stage;
        // Weak: destroy stops the listening; a button dropped without destroy is not kept.
        stage->addEventListener(platform::events::MouseEvent::MOUSE_UP,
                                EventListener::bindWeak(this->template self<FlxTypedButton>(), &FlxTypedButton::onUpEventListener));
    }
    input = rt::make<input::FlxInput>(0);
}

template <class T>
void FlxTypedButton<T>::update(rt::Float elapsed) {
    FlxSprite::update(elapsed);
    if (visible) {
        // A hidden button tests no input and plays no animation; its status stays as it was until
        // it is shown again.
        updateButton();
        // The animation follows the status found at the end of the frame's checks. A status set
        // from outside is picked up here too, while a change that is undone before this line plays
        // nothing.
        if (status != lastStatus) {
            updateStatusAnimation();
            lastStatus = status;
        }
    }
    // Comes after the handlers, which press and release this input, and runs for a hidden button
    // as well so that its state keeps advancing.
    if (input) input->update();
}

// A press over the button leaves it PRESSED with currentInput set. If that input is released over
// the button, onUp fires; if it is released or dragged elsewhere, overlap is false and onOut fires
// instead. Touches are asked only when no mouse button was found over the button.
template <class T>
void FlxTypedButton<T>::updateButton() {
    bool overlap = checkMouseOverlap();
    if (!overlap) overlap = checkTouchOverlap();
    if (currentInput && currentInput->get_justReleased() && overlap) onUpHandler();
    // Read after the release above: a release that fired onUp leaves the button normal.
    if (status != NORMAL && (!overlap || (currentInput && currentInput->get_justReleased()))) onOutHandler();
}

// The pointer is the same for each listed mouse button, but each button is tested with its own
// press state and press position. The break leaves the camera loop only, so a hit by one button
// does not hide a press by the next.
template <class T>
bool FlxTypedButton<T>::checkMouseOverlap() {
    bool overlap = false;
    auto cameras = get_cameras();
    auto mouse = FlxG::mouse;
    if (!cameras || !mouse) return false;
    for (size_t b = 0; mouseButtons && b < mouseButtons->size(); b++) {
        auto button = input::mouse::FlxMouseButton::getByID((*mouseButtons)[b]);
        // An id in the list that names no mouse button is passed over.
        if (!button) continue;
        for (size_t i = 0; i < cameras->size(); i++)
            if (checkInput(mouse, button, button->justPressedPosition, (*cameras)[i])) {
                overlap = true;
                break;
            }
    }
    return overlap;
}

// Works as the mouse check does, except that a touch is both the pointer and the press input.
// Later touches are still tested after a hit, so a second finger's press is noticed.
template <class T>
bool FlxTypedButton<T>::checkTouchOverlap() {
    bool overlap = false;
    auto cameras = get_cameras();
    auto touches = FlxG::touches ? FlxG::touches->list : nullptr;
    if (!cameras || !touches) return false;
    for (size_t t = 0; t < touches->size(); t++) {
        auto touch = (*touches)[t];
        for (size_t i = 0; i < cameras->size(); i++)
            if (checkInput(touch, touch, touch->justPressedPosition, (*cameras)[i])) {
                overlap = true;
                break;
            }
    }
    return overlap;
}

template <class T>
bool FlxTypedButton<T>::checkInput(const rt::Ref<input::FlxPointer>& pointer, const std::shared_ptr<IFlxInput>& pressInput,
                                   const rt::Ref<FlxPoint>& justPressedPosition, const rt::Ref<FlxCamera>& camera) {
    // An infinite limit skips the distance test altogether, as does a missing press position.
    if (maxInputMovement != std::numeric_limits<rt::Float>::infinity() && justPressedPosition) {
        auto position = pointer->getScreenPosition(nullptr, FlxPoint::weak());
        // Only the press the button is following can be cancelled. With a limit of 10 and a press
        // at (100, 50), a pointer at (106, 58) is exactly 10 away and still counts, while (107,
        // 58) is about 10.6 away and is dropped. With currentInput cleared, updateButton no longer
        // takes that input's release for its own.
        if (justPressedPosition->distanceTo(position) > maxInputMovement && pressInput == currentInput) {
            currentInput = nullptr;
            return false;
        }
    }
    // The position goes into the sprite's scratch point, which the next call overwrites, so it is
    // used at once.
    pointer->getWorldPosition(camera, _point);
    if (overlapsPoint(_point, true, camera)) {
        updateStatus(pressInput);
        return true;
    }
    return false;
}

// A fresh press counts in any status and is the only thing that makes an input current. Otherwise
// only a NORMAL button reacts, so resting the mouse on it fires onOver once and not every frame.
// An input that slides on while held presses the button when allowSwiping is set, but does not
// become currentInput.
template <class T>
void FlxTypedButton<T>::updateStatus(const std::shared_ptr<IFlxInput>& pressInput) {
    if (pressInput->get_justPressed()) {
        currentInput = pressInput;
        onDownHandler();
    } else if (status == NORMAL) {
        if (allowSwiping && pressInput->get_pressed())
            onDownHandler();
        else
            onOverHandler();
    }
}

// Each handler changes the button first and fires its event last: the callback may switch the
// state and destroy the button. The event is held for the call for the same reason.
template <class T>
void FlxTypedButton<T>::onUpHandler() {
    set_status(NORMAL);
    if (input) input->release();
    // Together with the NORMAL status this keeps a click from firing twice: if the stage listener
    // came first, the next update finds no current input to release.
    currentInput = nullptr;
    if (auto event = onUp) event->fire();
}

// Runs for each fresh press, so a second mouse button or finger fires onDown again on a button
// that is already pressed.
template <class T>
void FlxTypedButton<T>::onDownHandler() {
    set_status(PRESSED);
    if (input) input->press();
    if (auto event = onDown) event->fire();
}

template <class T>
void FlxTypedButton<T>::onOverHandler() {
    // Highlighting needs an enabled mouse. Without one the button stays NORMAL and onOver does not
    // fire.
    if (FlxG::mouse && FlxG::mouse->enabled) {
        set_status(HIGHLIGHT);
        if (auto event = onOver) event->fire();
    } else {
        set_status(NORMAL);
    }
}

// Leaves currentInput alone, so a press that is dragged off and back can still end in onUp.
template <class T>
void FlxTypedButton<T>::onOutHandler() {
    set_status(NORMAL);
    if (input) input->release();
    if (auto event = onOut) event->fire();
}

// Looks at the status and not at currentInput, so it also completes a press that began by sliding
// on. It acts when the stage event arrives instead of waiting for the next update.
template <class T>
void FlxTypedButton<T>::onUpEventListener(const rt::Ref<platform::events::Event>&) {
    if (visible && exists && active && status == PRESSED) onUpHandler();
}

template <class T>
void FlxTypedButton<T>::draw() {
    // The button is drawn first so that the label lies on top. The label takes over the button's
    // cameras at each draw, which makes cameras set on the label itself of no use here.
    FlxSprite::draw();
    if (_spriteLabel && _spriteLabel->visible) {
        _spriteLabel->set_cameras(get_cameras());
        _spriteLabel->draw();
    }
}

template <class T>
void FlxTypedButton<T>::destroy() {
    // T may be a plain object, so whether the label can be destroyed is found out at run time.
    if (auto destroyable = dynamic_cast<util::IFlxDestroyable*>(label.get())) destroyable->destroy();
    set_label(nullptr);
    _spriteLabel = nullptr;
    for (auto* event : {&onUp, &onDown, &onOver, &onOut}) {
        if (*event) (*event)->destroy();
        *event = nullptr;
    }
    // The points go back to the pool, so the list must not be read afterwards; the null that
    // follows makes updateLabelPosition return early.
    util::FlxDestroyUtil::putArray(labelOffsets);
    labelOffsets = nullptr;
    labelAlphas = nullptr;
    currentInput = nullptr;
    input = nullptr;
    // The stage is held weakly and may be gone already. The listener to remove is named by the
    // same button and method that construct registered.
    if (auto stage = _upStage.lock())
        stage->removeEventListener(platform::events::MouseEvent::MOUSE_UP,
                                   EventListener::bindWeak(this->template self<FlxTypedButton>(), &FlxTypedButton::onUpEventListener));
    _upStage.reset();
    FlxSprite::destroy();
}

// The base setter runs first because the label is placed from the stored x, and that stored value
// is what the caller gets back.
template <class T>
rt::Float FlxTypedButton<T>::set_x(rt::Float value) {
    FlxSprite::set_x(value);
    updateLabelPosition();
    return x;
}

template <class T>
rt::Float FlxTypedButton<T>::set_y(rt::Float value) {
    FlxSprite::set_y(value);
    updateLabelPosition();
    return y;
}

// The label is faded from the stored alpha, so the base setter has to run before it.
template <class T>
rt::Float FlxTypedButton<T>::set_alpha(rt::Float value) {
    FlxSprite::set_alpha(value);
    updateLabelAlpha();
    return alpha;
}

template <class T>
void FlxTypedButton<T>::loadDefaultGraphic() {
    loadGraphic(rt::Dynamic(std::string(DEFAULT_GRAPHIC)), true, 80, 20);
}

// Names the three animations after the default entries of statusAnimations; if the names in one
// place change, the others must follow.
template <class T>
void FlxTypedButton<T>::graphicLoaded() {
    setupAnimation("normal", NORMAL);
    setupAnimation("highlight", HIGHLIGHT);
    setupAnimation("pressed", PRESSED);
}

// A graphic of fewer frames shows its last frame for the statuses it lacks.
template <class T>
void FlxTypedButton<T>::setupAnimation(const std::string& animationName, rt::Int frameIndex) {
    // With two frames, pressed asks for frame 2 and gets min(2, 1) = 1; with a single frame all
    // three statuses show frame 0.
    frameIndex = std::min(frameIndex, numFrames - 1);
    if (animation) animation->add(animationName, {frameIndex});
}

template <class T>
void FlxTypedButton<T>::updateStatusAnimation() {
    std::optional<std::string> name;
    if (statusAnimations && inRange(status, statusAnimations->size())) name = (*statusAnimations)[status];
    if (animation) animation->play(name);
}

// Moves the button's graphic and then the label's onto the atlas. False can mean that the button
// has already been switched and only the label failed, so it does not promise that nothing
// changed. Having no label counts as success.
template <class T>
bool FlxTypedButton<T>::stampOnAtlas(const rt::Ref<graphics::atlas::FlxAtlas>& atlas) {
    if (!atlas || !graphic) return false;
    auto node = atlas->addNode(rt::Dynamic(graphic->bitmap), graphic->key);
    if (!node) return false;
    if (auto tiles = rt::cast<graphics::frames::FlxTileFrames>(frames)) {
        auto tileSize = FlxPoint::get(tiles->tileSize->x, tiles->tileSize->y);
        set_frames(node->getTileFrames(tileSize));
        tileSize->put();  // the tile set keeps copies of its own
    }
    if (!_spriteLabel) return true;
    auto labelGraphic = _spriteLabel->graphic;
    if (!labelGraphic) return false;
    auto labelNode = atlas->addNode(rt::Dynamic(labelGraphic->bitmap), labelGraphic->key);
    if (!labelNode) return false;
    _spriteLabel->set_frames(labelNode->getImageFrame());
    return true;
}

// Called when x, y or the label is set, using the status of that moment. With
// pixelPerfectPosition, y = 20.6 and an offset of 1, the label goes to 20 + 1 = 21, so it keeps
// whole pixels with the button.
template <class T>
void FlxTypedButton<T>::updateLabelPosition() {
    if (!_spriteLabel || !labelOffsets || !inRange(status, labelOffsets->size())) return;
    auto& labelOffset = (*labelOffsets)[status];
    _spriteLabel->set_x((pixelPerfectPosition ? std::floor(x) : x) + labelOffset->x);
    _spriteLabel->set_y((pixelPerfectPosition ? std::floor(y) : y) + labelOffset->y);
}

// The two alphas multiply: a button at 0.5 with a pressed entry of 0.5 shows its label at 0.25.
template <class T>
void FlxTypedButton<T>::updateLabelAlpha() {
    if (_spriteLabel && labelAlphas && inRange(status, labelAlphas->size())) _spriteLabel->set_alpha(alpha * (*labelAlphas)[status]);
}

template <class T>
rt::Ref<T> FlxTypedButton<T>::set_label(const rt::Ref<T>& value) {
    if (auto object = rt::cast<FlxObject>(value)) {
        // Label and button scroll alike: the label shares the button's scroll factor.
        if (object->scrollFactor) object->scrollFactor->put();
        object->scrollFactor = scrollFactor;
    }
    // The former label is let go without being destroyed, so whoever replaces a label must dispose
    // of the old one.
    label = value;
    _spriteLabel = rt::cast<FlxSprite>(value);
    updateLabelPosition();
    return value;
}

// Takes any value without a range check and fades the label at once; the animation waits for
// update.
template <class T>
rt::Int FlxTypedButton<T>::set_status(rt::Int value) {
    status = value;
    updateLabelAlpha();
    return status;
}

// After destroy there is no input, and all four of these getters answer false, get_released
// included.
template <class T>
bool FlxTypedButton<T>::get_justReleased() const {
    return input && input->get_justReleased();
}
template <class T>
bool FlxTypedButton<T>::get_released() const {
    return input && input->get_released();
}
template <class T>
bool FlxTypedButton<T>::get_pressed() const {
    return input && input->get_pressed();
}
template <class T>
bool FlxTypedButton<T>::get_justPressed() const {
    return input && input->get_justPressed();
}

namespace {
// Gives null for a value that is no object or whose object is not an input; both callers below
// test for that.
std::shared_ptr<input::IFlxInput> inputOf(const rt::Dynamic& value) { return std::dynamic_pointer_cast<input::IFlxInput>(value.object()); }
}  // namespace

template <class T>
void FlxTypedButton<T>::describe(rt::ClassBuilder<FlxTypedButton>& c) {
    using B = FlxTypedButton;
    // A label type that cannot be converted from a dynamic value would not compile here, so the
    // label is registered only for types that can.
    if constexpr (rt::ByNameConvertible<rt::Ref<T>>) RT_PROPERTY_SET(c, label);
    RT_FIELD(c, labelOffsets);
    RT_FIELD(c, labelAlphas);
    RT_FIELD(c, statusAnimations);
    RT_FIELD(c, allowSwiping);
    RT_FIELD(c, mouseButtons);
    RT_FIELD(c, maxInputMovement);
    RT_PROPERTY_SET(c, status);
    RT_FIELD(c, onUp);
    RT_FIELD(c, onDown);
    RT_FIELD(c, onOver);
    RT_FIELD(c, onOut);
    RT_FIELD(c, _spriteLabel);
    RT_FIELD(c, input);
    // The input is held through its interface, so it is cast to an object before it can be handed
    // out by name.
    c.fieldBy("currentInput", [](B& b) { return rt::toDynamic(std::dynamic_pointer_cast<rt::Object>(b.currentInput)); });
    RT_FIELD(c, lastStatus);
    RT_COMPUTED_GET(c, justReleased);
    RT_COMPUTED_GET(c, released);
    RT_COMPUTED_GET(c, pressed);
    RT_COMPUTED_GET(c, justPressed);
    RT_METHOD(c, loadDefaultGraphic);
    RT_METHOD(c, updateStatusAnimation);
    RT_METHOD(c, updateButton);
    RT_METHOD(c, onUpHandler);
    RT_METHOD(c, onDownHandler);
    RT_METHOD(c, onOverHandler);
    RT_METHOD(c, onOutHandler);
    RT_METHOD(c, stampOnAtlas);
    RT_METHOD(c, setupAnimation);
    RT_METHOD(c, checkMouseOverlap);
    RT_METHOD(c, checkTouchOverlap);
    // The input arguments are mouse buttons or touches, reached by name as objects. A call by
    // name without a pointer or an input (or with something else) tests nothing and changes nothing.
    c.method("checkInput", [](B& b, const std::vector<rt::Dynamic>& args) {
        // Missing arguments become null values instead of reading past the end of the list.
        auto at = [&](size_t i) { return i < args.size() ? args[i] : rt::Dynamic(); };
        auto pointer = rt::fromDynamic<rt::Ref<input::FlxPointer>>(at(0));
        auto pressInput = inputOf(at(1));
        if (!pointer || !pressInput) return rt::Dynamic(false);
        return rt::Dynamic(
            b.checkInput(pointer, pressInput, rt::fromDynamic<rt::Ref<math::FlxPoint>>(at(2)), rt::fromDynamic<rt::Ref<FlxCamera>>(at(3))));
    });
    c.method("updateStatus", [](B& b, const std::vector<rt::Dynamic>& args) {
        if (auto pressInput = inputOf(args.empty() ? rt::Dynamic() : args[0])) b.updateStatus(pressInput);
        return rt::Dynamic();
    });
    RT_METHOD(c, updateLabelPosition);
    RT_METHOD(c, updateLabelAlpha);
    RT_METHOD(c, onUpEventListener);
    if constexpr (rt::ByNameConvertible<rt::Ref<T>>) RT_METHOD(c, set_label);
    RT_METHOD(c, set_status);
}

// The method bodies are in this source file, so a label type not instantiated here fails at link
// time.
template class FlxTypedButton<FlxSprite>;
template class FlxTypedButton<text::FlxText>;
template class FlxTypedButton<rt::Object>;

namespace {
// The open form stands for the class by name, as the group of basic objects does for groups.
const rt::ClassRegistrar typedButtonClass(&FlxTypedButton<rt::Object>::staticClass);
}  // namespace

}  // namespace zazovu::ui
