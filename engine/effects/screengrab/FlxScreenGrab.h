#pragma once
// Captures the whole display-list stage, or a rectangle of it, into a new bitmap, and offers to
// save the capture as a PNG file through the system's save dialog. Everything is static; an
// instance is a plugin that grabs when one of the hot keys is released.
#include <ctime>
#include <functional>
#include <string>

#include "engine/FlxBasic.h"
#include "runtime/List.h"

namespace platform::display {
class Bitmap;
}
namespace platform::geom {
class Rectangle;
}
namespace platform::system {
class FileDialog;
}

namespace zazovu::effects::screengrab {

class FlxScreenGrab : public FlxBasic {
    RT_CLASS(FlxScreenGrab)
public:
    using Bitmap = platform::display::Bitmap;
    using Rectangle = platform::geom::Rectangle;

    // The last capture; replaced by every grab, never disposed here.
    static inline rt::Ref<Bitmap> screenshot;
    static inline rt::List<rt::Int> _hotkeys;
    static inline bool _autoSave = false;
    static inline bool _autoHideMouse = false;
    // Null: the whole stage.
    static inline rt::Ref<Rectangle> _region;

    // The local date and time a default file name is made of (tests fix it); null: now.
    static inline std::function<std::tm()> localTime;
    // Makes the save dialog (tests hand out dialogs that answer for the user); null: a
    // platform dialog.
    static inline std::function<rt::Ref<platform::system::FileDialog>()> makeDialog;

    void construct() { FlxBasic::construct(); }

    void update(rt::Float elapsed) override;
    // Forgets the region and the hot keys; the plugin stays usable.
    void destroy() override;

    static void defineCaptureRegion(rt::Int x, rt::Int y, rt::Int width, rt::Int height);
    static void clearCaptureRegion();
    static void defineHotKeys(rt::List<rt::Int> keys, bool saveToFile = false, bool hideMouse = false);
    static void clearHotKeys();
    // The caller owns the answer; `screenshot` is the same object. With hideMouse the cursor is
    // hidden while the stage is drawn and then left as it was found.
    static rt::Ref<Bitmap> grab(const rt::Ref<Rectangle>& captureRegion = nullptr, bool saveToFile = false, bool hideMouse = false);
    // Asks where to write the capture (a PNG file); without a dialog it goes to the fixed name
    // in the working directory. Does nothing without a capture.
    static void save(const std::optional<std::string>& filename = std::string());
    static std::string fixFilename(const std::string& filename);
};

}  // namespace zazovu::effects::screengrab
