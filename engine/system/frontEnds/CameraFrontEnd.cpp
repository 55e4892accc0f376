/*
 * Keeps the cameras in one list and walks it for updating, drawing and effects. Adding a camera
 * puts its sprite on the game's display list and numbers it; removing undoes both and may destroy
 * it. The default draw targets are a second list, shared with the camera class and meant to hold
 * only listed cameras. A frame calls lock, then render, then unlock, with the state's drawing
 * after lock has cleared the cameras. Blit mode draws into camera buffers, while tile mode records
 * on canvases and needs the render step.
 */
#include "engine/system/frontEnds/CameraFrontEnd.h"

#include <algorithm>

#include "engine/FlxG.h"
#include "engine/FlxGame.h"
#include "engine/FlxSprite.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"

namespace zazovu::system::frontEnds {

// The camera class grows with the camera subsystem; these reach what it offers today.
namespace {
rt::Ref<FlxCamera> newCamera(rt::Int width, rt::Int height) { return rt::make<FlxCamera>(0.0, 0.0, width, height, 0.0); }
// Puts the camera's sprite directly beneath the input container. With the container at index 2,
// the sprite goes in at 2 and pushes the container to 3, so later cameras cover earlier ones but
// stay under it. When the container is not a child of the game, the sprite goes on top.
void showCamera(FlxCamera& camera, FlxGame& game) {
    rt::Int index = game.getChildIndex(game._inputContainer);
    if (index < 0) index = game.get_numChildren();
    game.addChildAt(camera.flashSprite, index);
}
void hideCamera(FlxCamera& camera, FlxGame& game) {
    if (camera.flashSprite && game.contains(camera.flashSprite)) game.removeChild(camera.flashSprite);
}
}  // namespace

void CameraFrontEnd::construct() {
    list = rt::newList<rt::Ref<FlxCamera>>();
    defaults = rt::newList<rt::Ref<FlxCamera>>();
    cameraAdded = rt::make<CameraSignal>();
    cameraRemoved = rt::make<CameraSignal>();
    cameraResized = rt::make<CameraSignal>();
    FlxCamera::set_defaultCameras(defaults);
}

// A null camera comes straight back. The ID is the list's length before the push, so with two
// cameras listed the new one gets 2. The signal goes out last, when listeners can already find the
// camera in the list.
rt::Ref<FlxCamera> CameraFrontEnd::add(rt::Ref<FlxCamera> camera, bool defaultDrawTarget) {
    if (!camera) return camera;
    if (FlxG::game) showCamera(*camera, *FlxG::game);
    camera->ID = static_cast<rt::Int>(list->size());
    list->push_back(camera);
    if (defaultDrawTarget) defaults->push_back(camera);
    cameraAdded->dispatch(camera);
    return camera;
}

// The camera is taken by value because reset passes the list's own front element, and a reference
// to that would not survive the erase. A null or unlisted camera changes nothing and sends no
// signal.
void CameraFrontEnd::remove(rt::Ref<FlxCamera> camera, bool destroy) {
    auto at = std::find(list->begin(), list->end(), camera);
    if (!camera || at == list->end()) return;
    if (FlxG::game) hideCamera(*camera, *FlxG::game);
    list->erase(at);
    std::erase(*defaults, camera);
    // The blit mode keeps the old numbers.
    if (FlxG::renderTile)
        for (size_t i = 0; i < list->size(); ++i)
            if ((*list)[i]) (*list)[i]->ID = static_cast<rt::Int>(i);
    // The destroy comes before the signal, so by default the listeners receive a camera that is
    // already destroyed.
    if (destroy) camera->destroy();
    cameraRemoved->dispatch(camera);
}

void CameraFrontEnd::reset(rt::Ref<FlxCamera> camera) {
    // From the front, as each removal renumbers the cameras behind it in tile mode.
    while (!list->empty()) {
        if (!list->front())
            list->erase(list->begin());  // remove would skip it and loop for ever
        else
            remove(list->front(), true);
    }
    if (!camera) camera = newCamera(FlxG::width, FlxG::height);
    // Listeners of cameraAdded run inside add, before this assignment, and so still find the
    // previous camera in FlxG::camera.
    FlxG::camera = add(camera);
    camera->ID = 0;
    FlxCamera::set_defaultCameras(defaults);
}

void CameraFrontEnd::resize() {
    for (size_t i = 0; i < list->size(); ++i)
        if (auto camera = (*list)[i]) camera->onResize();
}

void CameraFrontEnd::update(rt::Float elapsed) {
    // The length is read on each pass, so a camera added during an update is updated in the same
    // frame. The local reference keeps a camera alive if its own update removes it.
    for (size_t i = 0; i < list->size(); ++i) {
        auto camera = (*list)[i];
        if (camera && camera->exists && camera->active) camera->update(elapsed);
    }
}

// Cameras outside the list are ignored, and the look-up in the defaults stops a repeated call from
// entering a camera twice.
void CameraFrontEnd::setDefaultDrawTarget(const rt::Ref<FlxCamera>& camera, bool value) {
    if (!camera || std::find(list->begin(), list->end(), camera) == list->end()) return;
    auto at = std::find(defaults->begin(), defaults->end(), camera);
    if (value && at == defaults->end())
        defaults->push_back(camera);
    else if (!value && at != defaults->end())
        defaults->erase(at);
}

template <class F>
void forDrawableCameras(const FlxCameraList& list, F&& work) {
    for (size_t i = 0; i < list->size(); ++i) {
        auto camera = (*list)[i];
        if (camera && camera->exists && camera->visible) work(*camera);
    }
}

void CameraFrontEnd::lock() {
    forDrawableCameras(list, [this](FlxCamera& camera) {
        if (FlxG::renderBlit) {
            camera.checkResize();
            if (useBufferLocking && camera.buffer) camera.buffer->lock();
        } else {
            // The canvas first: its recorded quads refer to the items' arrays, which the
            // draw stack's reset empties.
            if (camera.canvas) camera.canvas->get_graphics()->clear();
            camera.clearDrawStack();
        }
        if (FlxG::renderBlit) {
            camera.fill(camera.bgColor, camera.useBgAlphaBlending);
            if (camera.screen) camera.screen->dirty = true;
        } else {
            // Tile mode hands over colour and opacity separately: 0x80FF0000 becomes 0xFF0000 with
            // 128 / 255, about 0.5. Blit mode passes the colour whole, alpha included.
            auto color = static_cast<std::uint32_t>(camera.bgColor);
            camera.fill(static_cast<rt::Int>(color & 0x00FFFFFFu), camera.useBgAlphaBlending, ((color >> 24) & 0xFF) / 255.0);
        }
    });
}

void CameraFrontEnd::render() {
    if (!FlxG::renderTile) return;
    forDrawableCameras(list, [](FlxCamera& camera) { camera.render(); });
}

// The effects are drawn before the buffer is unlocked. useBufferLocking must not change between
// lock and unlock, or the two calls on a buffer no longer pair up.
void CameraFrontEnd::unlock() {
    forDrawableCameras(list, [this](FlxCamera& camera) {
        camera.drawFX();
        if (FlxG::renderBlit) {
            if (useBufferLocking && camera.buffer) camera.buffer->unlock();
            if (camera.screen) camera.screen->dirty = true;
        }
    });
}

// Hidden and inactive cameras get the effect too, unlike in the drawing walks; only null entries
// are skipped.
void CameraFrontEnd::flash(rt::Int Color, rt::Float Duration, std::function<void()> OnComplete, bool Force) {
    for (size_t i = 0; i < list->size(); ++i)
        if (auto camera = (*list)[i]) camera->flash(Color, Duration, OnComplete, Force);
}

void CameraFrontEnd::fade(rt::Int Color, rt::Float Duration, bool FadeIn, std::function<void()> OnComplete, bool Force) {
    for (size_t i = 0; i < list->size(); ++i)
        if (auto camera = (*list)[i]) camera->fade(Color, Duration, FadeIn, OnComplete, Force);
}

void CameraFrontEnd::shake(rt::Float Intensity, rt::Float Duration, std::function<void()> OnComplete, bool Force,
                           std::optional<util::FlxAxes> Axes) {
    for (size_t i = 0; i < list->size(); ++i)
        if (auto camera = (*list)[i]) camera->shake(Intensity, Duration, OnComplete, Force, Axes);
}

// Reads the main camera's colour, not the stored _bgColor, and gives opaque black while there is
// no main camera.
rt::Int CameraFrontEnd::get_bgColor() {
    if (!FlxG::camera) return rt::Int(0xFF000000);
    return static_cast<rt::Int>(FlxG::camera->bgColor);
}

// Recolours the cameras listed now; one added later keeps the colour it came with.
rt::Int CameraFrontEnd::set_bgColor(rt::Int color) {
    _bgColor = color;
    for (size_t i = 0; i < list->size(); ++i)
        if (auto camera = (*list)[i]) camera->bgColor = color;
    return color;
}

}  // namespace zazovu::system::frontEnds

using zazovu::system::frontEnds::CameraFrontEnd;

RT_REGISTER(zazovu::system::frontEnds::CameraFrontEnd, "zazovu.system.frontEnds.CameraFrontEnd", rt::Object) {
    RT_FIELD(c, list);
    RT_FIELD(c, defaults);
    RT_FIELD(c, useBufferLocking);
    RT_FIELD(c, cameraAdded);
    RT_FIELD(c, cameraRemoved);
    RT_FIELD(c, cameraResized);
    RT_COMPUTED(c, bgColor);
    RT_METHOD(c, add);
    RT_METHOD(c, remove);
    RT_METHOD(c, reset);
    RT_METHOD(c, resize);
    RT_METHOD(c, setDefaultDrawTarget);
    RT_METHOD(c, update);
    RT_METHOD(c, lock);
    RT_METHOD(c, render);
    RT_METHOD(c, unlock);
    RT_METHOD(c, flash);
    RT_METHOD(c, fade);
    RT_METHOD(c, shake);
    RT_METHOD(c, get_bgColor);
    RT_METHOD(c, set_bgColor);
}
