/*
 * Draws the stage into a fresh bitmap and writes that bitmap out as a PNG. A grab starts from a
 * direct call, or from update when a hot key is released; it leaves its result in the static
 * screenshot and, if asked, goes on to save, which reads that static. Save encodes first and
 * leaves the writing to a dialog listener, with a direct write when the dialog fails. Region, hot
 * keys and flags are static, so destroying one instance clears them for the others too.
 */
#include "engine/effects/screengrab/FlxScreenGrab.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <memory>

#include "engine/FlxG.h"
#include "engine/input/FlxInputState.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/input/mouse/FlxMouse.h"
#include "platform/Lib.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"
#include "platform/system/FileDialog.h"
#include "platform/system/System.h"

namespace zazovu::effects::screengrab {

using platform::display::BitmapData;

namespace {

// Replaces an existing file. The stream is closed before the last test because buffered bytes may
// be written only then, and an error in the destructor would go unreported.
void writeBytes(const std::string& path, const rt::Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (out) out.close();
    if (!out) rt::fail("cannot write screen grab \"" + path + "\": " + std::strerror(errno));
}

std::tm now() {
    std::time_t seconds = std::time(nullptr);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

}  // namespace

void FlxScreenGrab::defineCaptureRegion(rt::Int x, rt::Int y, rt::Int width, rt::Int height) {
    _region = rt::make<Rectangle>(x, y, width, height);
}

void FlxScreenGrab::clearCaptureRegion() { _region = nullptr; }

void FlxScreenGrab::defineHotKeys(rt::List<rt::Int> keys, bool saveToFile, bool hideMouse) {
    _hotkeys = std::move(keys);
    _autoSave = saveToFile;
    _autoHideMouse = hideMouse;
}

void FlxScreenGrab::clearHotKeys() {
    _hotkeys = rt::newList<rt::Int>();
    _autoSave = false;
    _autoHideMouse = false;
}

// A region passed in wins over the defined one, and that one over the whole stage.
rt::Ref<platform::display::Bitmap> FlxScreenGrab::grab(const rt::Ref<Rectangle>& captureRegion, bool saveToFile, bool hideMouse) {
    auto stage = platform::Lib::current()->get_stage();
    rt::Ref<Rectangle> bounds;
    if (captureRegion)
        bounds = captureRegion->clone();
    else if (_region)
        bounds = _region->clone();
    else
        bounds = rt::make<Rectangle>(0, 0, stage ? stage->get_stageWidth() : 0, stage ? stage->get_stageHeight() : 0);

    // Fractions are cut off: a region 99.8 wide gives 99 columns.
    auto pixels = rt::make<BitmapData>(rt::num::toInt(std::floor(bounds->width)), rt::num::toInt(std::floor(bounds->height)), true, 0);
    auto capture = rt::make<Bitmap>(pixels);
    // Moves the region's corner to the bitmap's origin: with a region at (100, 50), stage point
    // (130, 70) lands on (30, 20).
    auto matrix = rt::make<platform::geom::Matrix>(1, 0, 0, 1, -bounds->x, -bounds->y);

    // The cursor is put back as it was found: a hidden one stays hidden.
    auto mouse = FlxG::mouse;
    bool wasVisible = mouse && mouse->visible;
    if (hideMouse && mouse) mouse->set_visible(false);
    if (stage) pixels->draw(stage, matrix);
    if (hideMouse && mouse) mouse->set_visible(wasVisible);

    // Set before save, which takes its pixels from this static and not from an argument.
    screenshot = capture;
    if (saveToFile) save(std::nullopt);
    return capture;
}

// Encodes at the time of the call, so a later grab does not change what a dialog still open will
// write.
void FlxScreenGrab::save(const std::optional<std::string>& name) {
    auto pixels = screenshot ? screenshot->get_bitmapData() : nullptr;
    if (!pixels) return;
    std::string filename = fixFilename(name.value_or(std::string()));
    auto encoded = pixels->encode(pixels->get_rect());
    if (!encoded) encoded = std::make_shared<rt::Bytes>();

    // Empty: the dialog is open or was cancelled; null: the listener wrote the file; else the
    // name to write to once the dialog has failed.
    auto chosen = std::make_shared<std::optional<std::string>>(std::string());
    // A dialog that answers at once calls the listener inside browse: a failed write is held
    // here and raised after it, so it is not taken for a dialog that could not be shown.
    auto writeFailure = std::make_shared<std::exception_ptr>();
    auto dialog = makeDialog ? makeDialog() : rt::make<platform::system::FileDialog>();
    // The listener may run after save has returned, so it shares ownership of the bytes and the
    // two result cells instead of referring to locals.
    dialog->onSelect.add([chosen, encoded, writeFailure](const std::string& path) {
        *chosen = fixFilename(path);
        try {
            writeBytes(**chosen, *encoded);
        } catch (...) {
            *writeFailure = std::current_exception();
        }
        *chosen = std::nullopt;
    });
    try {
        dialog->browse(platform::system::FileDialogType::SAVE, "*.png", platform::system::System::documentsDirectory());
    } catch (const rt::TextFailure&) {
        // The user did pick a file and writing it failed: that error is passed on, and the default
        // name is not tried.
        if (*writeFailure) std::rethrow_exception(*writeFailure);
        *chosen = filename;
    }
    // The same error when browse returned normally after calling the listener.
    if (*writeFailure) std::rethrow_exception(*writeFailure);
    if (*chosen && !(*chosen)->empty()) writeBytes(fixFilename(**chosen), *encoded);
}

// An empty name is made from the clock. The tm fields count years from 1900 and months from 0, so
// year 124 and month 2 print as 2024 and 03.
std::string FlxScreenGrab::fixFilename(const std::string& filename) {
    if (filename.empty()) {
        std::tm local = localTime ? localTime() : now();
        char text[64];
        std::snprintf(text, sizeof text, "grab-%04d-%02d-%02d %02d-%02d-%02d.png", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                      local.tm_hour, local.tm_min, local.tm_sec);
        return text;
    }
    // The length is tested first because the subtraction is unsigned and would wrap for a name
    // like "ab". Case matters: "shot" becomes "shot.png", and "shot.PNG" becomes "shot.PNG.png".
    if (filename.size() >= 4 && filename.compare(filename.size() - 4, 4, ".png") == 0) return filename;
    return filename + ".png";
}

void FlxScreenGrab::update(rt::Float) {
    // The key list is null until hot keys are first defined or cleared.
    if (!FlxG::keys || !_hotkeys) return;
    // The null region lets grab choose the defined region or the whole stage.
    if (FlxG::keys->checkKeyArrayState(_hotkeys, input::FlxInputState::JUST_RELEASED)) grab(nullptr, _autoSave, _autoHideMouse);
}

void FlxScreenGrab::destroy() {
    clearCaptureRegion();
    clearHotKeys();
}

}  // namespace zazovu::effects::screengrab

using zazovu::effects::screengrab::FlxScreenGrab;

RT_REGISTER(zazovu::effects::screengrab::FlxScreenGrab, "zazovu.effects.screengrab.FlxScreenGrab", zazovu::FlxBasic) {
    RT_STATIC(c, screenshot);
    RT_STATIC(c, _hotkeys);
    RT_STATIC(c, _autoSave);
    RT_STATIC(c, _autoHideMouse);
    RT_STATIC(c, _region);
    RT_METHOD(c, update);
    RT_METHOD(c, destroy);
    RT_STATIC_METHOD(c, defineCaptureRegion);
    RT_STATIC_METHOD(c, clearCaptureRegion);
    RT_STATIC_METHOD(c, defineHotKeys);
    RT_STATIC_METHOD(c, clearHotKeys);
    RT_STATIC_METHOD(c, grab);
    RT_STATIC_METHOD(c, save);
    RT_STATIC_METHOD(c, fixFilename);
}
