#pragma once
// The pop-up pictures of a play (the judgements, "combo", the ten digits) side by side on one
// sheet of their own. A batch of the draw stack is one graphic, and the GL driver's work is paid
// by the batch: pictures of their own made every pop-up a batch, and a dense chart shows a
// hundred and more at once. On the sheet the pop-ups drawn one after another make one batch.
//
// Each picture is ringed by copies of its edge pixels, so a frame over its part of the sheet
// samples, smoothed or not, what the picture alone does (the renderer clamps a texture at its
// edges): the pop-ups look as they did.
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Ref.h"

namespace zazovu::graphics {
class FlxGraphic;
namespace frames {
class FlxImageFrame;
}
}  // namespace zazovu::graphics

class PopUpSheet {
public:
    struct Picture {
        std::string name;
        rt::Ref<zazovu::graphics::FlxGraphic> graphic;
    };
    // The pixels copied around each picture.
    static constexpr int BORDER = 2;

    // Lays the pictures out on a new sheet, a graphic cached under a key of its own and held in
    // use until `release`. False, and no sheet, when a picture has no pixels or they do not fit a
    // sheet `maxSide` pixels a side.
    bool build(const std::vector<Picture>& pictures, int maxSide = 4096);
    // The frames of the picture `name` on the sheet: one frame of the picture's size, as loading
    // the picture alone gives; null without a sheet, when the sheet left the graphics cache, or
    // for a name not on it.
    rt::Ref<zazovu::graphics::frames::FlxImageFrame> framesOf(std::string_view name) const;
    const rt::Ref<zazovu::graphics::FlxGraphic>& graphic() const { return graphic_; }
    // Gives back the sheet's use; it leaves the cache once nothing else uses it.
    void release();

    // Whether the graphics cache holds `graphic` under its key, with its bitmap.
    static bool cached(const rt::Ref<zazovu::graphics::FlxGraphic>& graphic);
    // Gives back one use of a graphic held in use by a play's pop-ups.
    static void releaseUse(const rt::Ref<zazovu::graphics::FlxGraphic>& graphic);

private:
    rt::Ref<zazovu::graphics::FlxGraphic> graphic_;
    std::vector<std::pair<std::string, rt::Ref<zazovu::graphics::frames::FlxImageFrame>>> frames_;
};
