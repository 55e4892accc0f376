// The typed button's skin loaders: state strips built from per-state images, stacked images or
// the default skin, 9-sliced to the button's size and shared through the graphics cache.
#include <cmath>

#include "engine/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/ui/FlxUI9SliceSprite.h"
#include "engine/ui/FlxUIAssets.h"
#include "engine/ui/FlxUISprite.h"
#include "engine/ui/FlxUITypedButton.h"
#include "engine/ui/U.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Failure.h"

namespace zazovu::ui {

using platform::display::BitmapData;
using platform::geom::Point;
using platform::geom::Rectangle;

namespace {

// Joins names as [a,b]. The loaders put this text into cache keys, so changing the format changes
// which stored strips are found.
std::string listText(const std::vector<std::string>& list) {
    std::string text = "[";
    for (size_t i = 0; i < list.size(); ++i) text += (i ? "," : "") + list[i];
    return text + "]";
}

// An absent list reads null and an empty one reads [], so the two give different keys.
std::string listText(const std::optional<std::vector<rt::Int>>& list) {
    if (!list) return "null";
    std::string text = "[";
    for (size_t i = 0; i < list->size(); ++i) text += (i ? "," : "") + std::to_string((*list)[i]);
    return text + "]";
}

// Nests the lists, so a single slice of 6,6,11,11 reads [[6,6,11,11]].
std::string listText(const FlxUITypedButton::SliceList& slices) {
    if (!slices) return "null";
    std::string text = "[";
    for (size_t i = 0; i < slices->size(); ++i) text += (i ? "," : "") + listText((*slices)[i]);
    return text + "]";
}

// Answers false while there is no bitmap cache, which sends the loaders down their building path.
bool hasCached(const std::string& key) { return FlxG::bitmap && FlxG::bitmap->get(key) != nullptr; }

}  // namespace

FlxUITypedButton::BitmapRef FlxUITypedButton::getBmp(const rt::Dynamic& asset) { return U::getBmp(asset); }

// Settles the options, frame order and size, then fills one source bitmap per state, picks states
// by frame index, stacks them into a strip and loads that from the cache under a key describing
// the request. Both cache checks come before any sprite is made, so the early returns leave
// nothing to destroy.
void FlxUITypedButton::loadGraphicSlice9(AssetList assets, rt::Int W, rt::Int H, SliceList slices, rt::Int tileArg, rt::Float ratio,
                                         bool isToggle, rt::Int src_w, rt::Int src_h, IntList frame_indeces) {
    // Zero keeps the source size remembered from an earlier load.
    if (src_w != 0) _src_w = src_w;
    if (src_h != 0) _src_h = src_h;
    resize_ratio = ratio;
    tile = tileArg;
    has_toggle = isToggle;
    // Stored as passed in, before the default skin is filled in below, so a button on the default
    // skin keeps its asset list absent.
    _slice9_assets = assets;
    _slice9_arrays = slices;
    // More than three pictures always make a toggle button. Decided before the frame indices,
    // so that a toggle made so has its six: the assembly below reads entries 3 to 5.
    if (assets && assets->size() > 3) has_toggle = true;

    size_t wanted = has_toggle ? 6 : 3;
    std::vector<rt::Int> indices = frame_indeces ? *frame_indeces : std::vector<rt::Int>{};
    if (!frame_indeces) {
        // A short list is padded with each new entry's position less one: 0,1 becomes 0,1,1 for a
        // plain button. An empty list would start with -1, which the clamp below raises to 0.
        for (size_t i = 0; i < wanted; ++i) indices.push_back(static_cast<rt::Int>(i));
    } else {
        while (indices.size() < wanted) indices.push_back(static_cast<rt::Int>(indices.size()) - 1);
        for (auto& index : indices) index = std::clamp<rt::Int>(index, 0, 5);
    }
    _frame_indeces = indices;

    if (W == 0) W = 80;
    if (H == 0) H = 20;
    // The size must be final here, because both the slicing target and the cache key are built
    // from it.
    auto size = U::applyResize(resize_ratio, resize_ratio_axis, W, H);
    W = U::safeInt(size->x, 1);
    H = U::safeInt(size->y, 1);

    // The default skin is a single stacked picture, so it takes the one-asset branch below. Its
    // source size is read from the picture, with the height divided by the number of states, and
    // any slices passed in are replaced.
    if (!assets) {
        std::string image = has_toggle ? FlxUIAssets::IMG_BUTTON_TOGGLE : FlxUIAssets::IMG_BUTTON;
        assets = std::vector<std::string>{image};
        slices = std::vector<IntList>{std::vector<rt::Int>{6, 6, 11, 11}};
        if (auto bitmap = getBmp(rt::Dynamic(image))) {
            _src_w = bitmap->get_width();
            _src_h = bitmap->get_height() / (has_toggle ? 6 : 3);
        }
    }
    size_t count = has_toggle ? 6 : 3;
    // A slot left null means that state has no picture.
    std::vector<BitmapRef> sources(count);
    // The sources borrow bitmaps from these sprites, so the sprites are held until the strip has
    // been assembled and are destroyed at the very end.
    std::vector<rt::Ref<FlxUISprite>> temporaries;
    auto target = rt::make<Rectangle>(0, 0, W, H);

    // For one asset btn this could read
    // [btn]_slice9=[[6,6,11,11]]_src=80x20_final=100x30_fi=[0,1,2]. Frame indices belong in it
    // because they change the order of frames inside the strip.
    std::string key = listText(*assets) + "_slice9=" + listText(slices) + "_src=" + std::to_string(_src_w) + "x" + std::to_string(_src_h) +
                      "_final=" + std::to_string(W) + "x" + std::to_string(H) + "_fi=" + listText(_frame_indeces);

    auto sliced = [&](const rt::Dynamic& source, const IntList& slice, const std::string& id) {
        auto sprite = rt::make<FlxUI9SliceSprite>(0, 0, source, target, slice, tile, false, id, resize_ratio);
        temporaries.push_back(sprite);
        return sprite->graphic ? sprite->graphic->bitmap : nullptr;
    };

    // An empty list also comes this way: it is padded with empty names and ends as the blank
    // button below.
    if (assets->size() != 1) {
        if (hasCached(key)) {
            loadGraphic(rt::Dynamic(key), true, W, H);
            return;
        }
        std::vector<std::string> list = *assets;
        while (list.size() < count) list.emplace_back();
        // With no up picture the button is made invisible: one transparent bitmap three frames
        // tall stands in the up slot. With the default indices of a plain button it becomes the
        // whole strip, which loading at W × H cuts into three frames.
        if (list[0].empty()) {
            sources[0] = rt::make<BitmapData>(W, 3 * H, true, 0x00000000u);
            // The first slice decides for the whole set. Without it the pictures are used at their
            // own size while W and H stay as settled above, so the two need to agree.
            _no_graphic = true;
        } else if (!slices || slices->empty() || !(*slices)[0] || (*slices)[0]->empty()) {
            for (size_t i = 0; i < list.size() && i < count; ++i)
                if (!list[i].empty()) sources[i] = getBmp(rt::Dynamic(list[i]));
        } else {
            std::vector<IntList> sliceList = *slices;
            while (sliceList.size() < list.size()) sliceList.emplace_back();
            for (size_t i = 0; i < list.size() && i < count; ++i) {
                if (list[i].empty()) continue;
                // The first slice is known to be filled at this point. A later picture without a
                // slice of its own is loaded unsliced.
                if (i == 0 || sliceList[i]) {
                    sources[i] = sliced(rt::Dynamic(list[i]), sliceList[i], "");
                } else {
                    auto plain = rt::make<FlxUISprite>(0, 0, rt::Dynamic(list[i]));
                    temporaries.push_back(plain);
                    sources[i] = plain->graphic ? plain->graphic->bitmap : nullptr;
                }
            }
            // The frame size follows the up picture actually produced, since the strip is stacked
            // in steps of its height.
            if (sources[0]) {
                W = sources[0]->get_width();
                H = sources[0]->get_height();
            }
        }
    } else {
        const std::string& asset = (*assets)[0];
        auto image = getBmp(rt::Dynamic(asset));
        if (_src_w == 0 || _src_h == 0)
            rt::fail(
                "Ambiguous situation! If you only provide one asset, you MUST provide src_w and src_h. Otherwise I can't tell if it's a "
                "stacked set "
                "of frames or a single frame.");
        // The prefix for the cut source frames leaves out final size and frame indices, so the
        // same picture loaded at another size can reuse the frames already cut.
        std::string base =
            listText(*assets) + "_slice9=" + listText(slices) + "_src=" + std::to_string(_src_w) + "x" + std::to_string(_src_h) + "_all";
        key += "_all";
        // With a source height of 20, a picture 60 tall is a stack of states and one 20 tall is a
        // single frame.
        bool multiframe = image && image->get_height() > _src_h;
        if (multiframe) {
            key += "_multiframe";
            base += "_multiframe";
        }
        if (hasCached(key)) {
            loadGraphic(rt::Dynamic(key), true, W, H);
            return;
        }
        // A lone frame fills just the up slot; with default indices the strip then holds one
        // frame.
        if (!multiframe) {
            sources[0] = image;
        } else {
            for (size_t i = 0; i < count; ++i)
                sources[i] = grabButtonFrame(image, static_cast<rt::Int>(i), has_toggle, _src_w, _src_h, base);
            if (slices) {
                // One slice serves all states of a stacked picture; further entries are not read.
                IntList first = slices->empty() ? IntList{} : (*slices)[0];
                for (size_t i = 0; i < count; ++i) {
                    if (!sources[i]) continue;
                    auto sprite = rt::make<FlxUI9SliceSprite>(0, 0, rt::Dynamic(sources[i]), target, first, tile, false,
                                                              asset + ":" + std::to_string(i), resize_ratio, resize_point);
                    temporaries.push_back(sprite);
                    sources[i] = sprite->graphic ? sprite->graphic->bitmap : nullptr;
                }
                if (sources[0]) {
                    W = sources[0]->get_width();
                    H = sources[0]->get_height();
                }
            }
        }
    }

    // Indices may go up to 5 while a plain button has three sources. Those beyond the end give
    // null, which shortens the strip.
    auto S = [&](rt::Int j) -> BitmapRef { return j >= 0 && static_cast<size_t>(j) < sources.size() ? sources[j] : nullptr; };
    auto& F = *_frame_indeces;
    BitmapRef strip;
    if (!has_toggle) {
        strip = assembleButtonFrames(S(F[0]), S(F[1]), S(F[2]));
    } else {
        auto normal = assembleButtonFrames(S(F[0]), S(F[1]), S(F[2]));
        auto toggledStrip = assembleButtonFrames(S(F[3]), S(F[4]), S(F[5]));
        strip = combineToggleBitmaps(normal, toggledStrip);
        if (normal) normal->dispose();
        if (toggledStrip) toggledStrip->dispose();
    }
    if (strip && FlxG::bitmap) {
        // The strip is stored first and then loaded by key, so the next button with the same key
        // finds it and skips the assembly.
        FlxG::bitmap->add(rt::Dynamic(strip), true, key);
        loadGraphic(rt::Dynamic(key), true, W, H);
    }
    for (auto& sprite : temporaries) sprite->destroy();
}

// Cuts a stacked picture, given as a bitmap or a name, into equal state frames and loads them as a
// fresh strip. The slice settings are cleared first, so the button no longer counts as 9-sliced.
void FlxUITypedButton::loadGraphicsUpOverDown(const rt::Dynamic& asset, bool forToggle, const std::optional<std::string>& key) {
    _slice9_assets = std::nullopt;
    _slice9_arrays = std::nullopt;
    resize_ratio = -1;
    // The flag is only raised here: a button that already has a toggle keeps it and its picture is
    // cut into six.
    if (forToggle) has_toggle = true;
    BitmapRef source;
    if (auto bitmap = asset.as<BitmapData>())
        source = bitmap;
    else if (asset.isString())
        source = getBmp(asset);
    if (!source) return;  // nothing to cut the state frames from
    auto up = grabButtonFrame(source, 0, has_toggle, 0, 0, key);
    auto over = grabButtonFrame(source, 1, has_toggle, 0, 0, key);
    auto down = grabButtonFrame(source, 2, has_toggle, 0, 0, key);
    if (!up) return;
    // The up frame sets the frame size: a toggle picture of 80 × 120 gives frames of 80 × 20.
    rt::Int fw = up->get_width(), fh = up->get_height();
    bool keyGiven = key && !key->empty();
    if (!has_toggle) {
        if (keyGiven && hasCached(*key))
            loadGraphic(rt::Dynamic(*key), true, fw, fh, false, key);
        else
            loadGraphic(rt::Dynamic(assembleButtonFrames(up, over, down)), true, fw, fh, false, key);
        return;
    }
    auto normal = assembleButtonFrames(up, over, down);
    auto toggledStrip = assembleButtonFrames(grabButtonFrame(source, 3, true, 0, 0, key), grabButtonFrame(source, 4, true, 0, 0, key),
                                             grabButtonFrame(source, 5, true, 0, 0, key));
    auto strip = combineToggleBitmaps(normal, toggledStrip);
    if (normal) normal->dispose();
    if (toggledStrip) toggledStrip->dispose();
    loadGraphic(rt::Dynamic(strip), true, fw, fh, false, key);
}

// Stacks up to three pictures for a plain button or up to six for a toggle, then hands the stack
// to loadGraphicsUpOverDown to be cut and loaded.
void FlxUITypedButton::loadGraphicsMultiple(std::vector<std::optional<std::string>> assets, const std::optional<std::string>& keyArg) {
    std::string key = keyArg.value_or("");
    _slice9_assets = std::nullopt;
    _slice9_arrays = std::nullopt;
    resize_ratio = -1;
    // A longer list loads nothing, though the slice settings are already cleared.
    if (assets.size() > 6) return;
    auto joined = [&] {
        std::string text;
        for (size_t i = 0; i < assets.size(); ++i) text += (i ? "," : "") + assets[i].value_or("null");
        return text;
    };
    auto bmp = [&](size_t i) { return assets[i] ? getBmp(rt::Dynamic(*assets[i])) : nullptr; };
    if (assets.size() <= 3) {
        assets.resize(3);
        // The order matters: over falls back to up first, so that down can then fall back to over.
        if (!assets[1]) assets[1] = assets[0];
        if (!assets[2]) assets[2] = assets[1];
        // Named after the gaps are filled, so a alone and a,a,a share the key a,a,a.
        if (key.empty()) key = joined();
        if (hasCached(key))
            loadGraphicsUpOverDown(rt::Dynamic(key), false, key);
        else
            loadGraphicsUpOverDown(rt::Dynamic(assembleButtonFrames(bmp(0), bmp(1), bmp(2))), false, key);
        return;
    }
    assets.resize(6);
    // Four names a,b,c,d end as a,b,c,d,d,d.
    if (!assets[4]) assets[4] = assets[3];
    if (!assets[5]) assets[5] = assets[4];
    if (key.empty()) key = joined();
    if (hasCached(key)) {
        loadGraphicsUpOverDown(rt::Dynamic(key), true, key);
        return;
    }
    auto normal = assembleButtonFrames(bmp(0), bmp(1), bmp(2));
    auto toggledStrip = assembleButtonFrames(bmp(3), bmp(4), bmp(5));
    loadGraphicsUpOverDown(rt::Dynamic(combineToggleBitmaps(normal, toggledStrip)), true, key);
    if (normal) normal->dispose();
    if (toggledStrip) toggledStrip->dispose();
}

// Copies one state's row out of a stacked picture. Given a key, it returns the cached bitmap
// itself, which other buttons may share, so callers must not dispose of or draw on the result.
FlxUITypedButton::BitmapRef FlxUITypedButton::grabButtonFrame(const BitmapRef& allFrames, rt::Int state, bool forToggle, rt::Int src_w,
                                                              rt::Int src_h, const std::optional<std::string>& key) {
    if (!allFrames) return nullptr;
    // Zero sizes are worked out from the picture: a height of 120 gives rows of 20 for a toggle
    // and 40 otherwise.
    if (src_h == 0) src_h = allFrames->get_height() / (forToggle ? 6 : 3);
    if (src_w == 0) src_w = allFrames->get_width();
    rt::Int y = src_h * state;
    // A toggle picture with four rows has none for states 4 and 5. At a row height of 20 and a
    // picture height of 80, state 4 moves from 80 to 60 and state 5 from 100 to 40, so they reuse
    // rows 3 and 2.
    if (src_h > 0 && y >= allFrames->get_height() && allFrames->get_height() / src_h == 4) {
        if (state == 4)
            y = 3 * src_h;
        else if (state == 5)
            y = 2 * src_h;
    }
    // The key plus the cut area, as in btn{x:0y:20w:80h:20} for the second row.
    std::string frameKey =
        key.value_or("") + "{x:0y:" + std::to_string(y) + "w:" + std::to_string(src_w) + "h:" + std::to_string(src_h) + "}";
    if (key && FlxG::bitmap)
        if (auto cached = FlxG::bitmap->get(frameKey); cached && cached->bitmap) return cached->bitmap;
    auto frame = rt::make<BitmapData>(std::max<rt::Int>(0, src_w), std::max<rt::Int>(0, src_h));
    frame->copyPixels(allFrames, rt::make<Rectangle>(0, y, src_w, src_h), rt::make<Point>(0, 0));
    if (key && FlxG::bitmap) {
        FlxG::bitmap->add(rt::Dynamic(frame), true, frameKey);
        // Recorded so that cleanup can take the frame out of the shared cache again.
        addToCleanup(frameKey);
    }
    return frame;
}

// Stacks the states downwards in steps of the up height: 20 gives offsets 0, 20 and 40. The
// pictures should match in size, as the strip is only as wide as up. A down picture without an
// over picture is left out.
FlxUITypedButton::BitmapRef FlxUITypedButton::assembleButtonFrames(const BitmapRef& up, const BitmapRef& over, const BitmapRef& down) {
    if (!up) return nullptr;
    rt::Int frames = !over ? 1 : (!down ? 2 : 3);
    rt::Int h = up->get_height();
    auto strip = rt::make<BitmapData>(up->get_width(), h * frames);
    strip->copyPixels(up, up->get_rect(), rt::make<Point>(0, 0));
    if (frames >= 2) strip->copyPixels(over, over->get_rect(), rt::make<Point>(0, h));
    if (frames == 3) strip->copyPixels(down, down->get_rect(), rt::make<Point>(0, 2 * h));
    return strip;
}

// Puts the toggled frames straight below the normal ones. With no normal half the toggled strip
// itself is returned, not a copy.
FlxUITypedButton::BitmapRef FlxUITypedButton::combineToggleBitmaps(const BitmapRef& normal, const BitmapRef& toggledStrip) {
    if (!normal) return toggledStrip;
    rt::Int extra = toggledStrip ? toggledStrip->get_height() : 0;
    auto strip = rt::make<BitmapData>(normal->get_width(), normal->get_height() + extra);
    strip->copyPixels(normal, normal->get_rect(), rt::make<Point>(0, 0));
    if (toggledStrip) strip->copyPixels(toggledStrip, toggledStrip->get_rect(), rt::make<Point>(0, normal->get_height()));
    return strip;
}

void FlxUITypedButton::addToCleanup(const std::string& key) {
    if (!_assetsToCleanup) _assetsToCleanup.emplace();
    // A key is listed once however often its frame is cut.
    for (auto& k : *_assetsToCleanup)
        if (k == key) return;
    _assetsToCleanup->push_back(key);
}

// Removes the listed frames from the shared cache and forgets the list, so a second call does
// nothing. The loaders here list only cut frames, so finished strips stay cached.
void FlxUITypedButton::cleanup() {
    if (!_assetsToCleanup) return;
    if (FlxG::bitmap)
        for (auto& key : *_assetsToCleanup) FlxG::bitmap->removeByKey(key);
    _assetsToCleanup = std::nullopt;
}

}  // namespace zazovu::ui
