/*
 * Covers an area with repeats of one frame and draws it for each camera that is visible and
 * exists. Loading a frame fixes the tile step, then regenGraphic lays out the grid, and does so
 * again after a scale change or a game resize. When blitting, the grid is painted into one bitmap
 * that drawBlit copies; otherwise only tile positions are kept, and drawTiles turns them into
 * quads. The scratch point _ppoint is shared: a grid cursor while laying out, the grid's start on
 * screen while drawing.
 */
#include "engine/effects/FlxBackdrop.h"

#include <cmath>

#include "engine/FlxCamera.h"
#include "engine/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/frames/FlxImageFrame.h"
#include "engine/graphics/tile/FlxDrawQuadsItem.h"
#include "engine/math/FlxCallbackPoint.h"
#include "engine/math/FlxMatrix.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/system/frontEnds/SignalFrontEnd.h"
#include "engine/util/FlxColorTransformUtil.h"
#include "engine/util/FlxDestroyUtil.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace zazovu::effects {

using util::FlxDestroyUtil;
using ResizeListener = rt::Listener<void(rt::Int, rt::Int)>;

namespace {

// The first tile's start on a repeating axis: in (-step, 0], so one extra tile covers a shift.
double wrapStart(double start, double step, bool repeat) {
    // A step of 0, as before a frame is loaded, would make fmod return NaN.
    if (!repeat || step == 0) return start;
    // fmod keeps the sign of start: with a step of 50, 130 gives 30 and then -20, while -130 gives
    // -30 at once.
    double at = std::fmod(start, step);
    return at > 0 ? at - step : at;
}

}  // namespace

void FlxBackdrop::construct(const rt::Dynamic& graphic, rt::Float scrollX, rt::Float scrollY, bool repeatX, bool repeatY, rt::Int spaceX,
                            rt::Int spaceY) {
    _numTiles = 0;
    useScaleHack = true;
    FlxSprite::construct(0, 0);

    // The callback holds the backdrop weakly: the backdrop owns the point.
    rt::WeakRef<FlxBackdrop> weakSelf = self<FlxBackdrop>();
    auto callback = [weakSelf](rt::Ref<math::FlxPoint> point) {
        if (auto backdrop = weakSelf.lock()) backdrop->scaleCallback(point);
    };
    // The base construct has already made a plain scale point; it is given up for one that reports
    // changes, so that a new scale rebuilds the grid.
    FlxDestroyUtil::put(scale);
    scale = rt::make<math::FlxCallbackPoint>(callback, callback, callback);
    // No tile frame is loaded yet, so a callback from this does nothing.
    scale.assign(1, 1);

    _repeatX = repeatX;
    _repeatY = repeatY;
    _spaceX = spaceX;
    _spaceY = spaceY;
    _ppoint = rt::make<Point>();
    scrollFactor.assign(scrollX, scrollY);

    // Loading lays out the grid at once, so the repeat flags, spacing and _ppoint must be set by
    // now.
    if (!graphic.isNull()) loadGraphic(graphic);

    if (FlxG::signals && FlxG::signals->gameResized) {
        // The signal holds the backdrop weakly, and listening_ records that there is a listener
        // for destroy to remove.
        FlxG::signals->gameResized->add(ResizeListener::bindWeak(self<FlxBackdrop>(), &FlxBackdrop::onGameResize));
        listening_ = true;
    }
}

void FlxBackdrop::destroy() {
    _tileInfo.clear();
    _ppoint = nullptr;
    scale = FlxDestroyUtil::destroy(scale);
    // Gives back the use counted on the tile's graphic.
    setTileFrame(nullptr);
    if (listening_ && FlxG::signals && FlxG::signals->gameResized)
        FlxG::signals->gameResized->remove(ResizeListener::bindWeak(self<FlxBackdrop>(), &FlxBackdrop::onGameResize));
    listening_ = false;
    FlxSprite::destroy();
}

rt::Ref<FlxSprite> FlxBackdrop::loadGraphic(const rt::Dynamic& source, bool, rt::Int, rt::Int, bool, const std::optional<std::string>&) {
    auto tileGraphic = FlxG::bitmap->add(source);
    // A source that yields no graphic leaves the current tile in place.
    if (!tileGraphic) return self<FlxSprite>();
    loadFrame(tileGraphic->get_imageFrame()->get_frame());
    return self<FlxSprite>();
}

rt::Ref<FlxBackdrop> FlxBackdrop::loadFrame(const rt::Ref<FlxFrame>& newFrame) {
    setTileFrame(newFrame);
    if (newFrame) {
        // The step from tile to tile is the untrimmed frame size plus the gap: 64 wide with a gap
        // of 10 gives 74.
        _scrollW = static_cast<rt::Int>(std::trunc(_spaceX + newFrame->sourceSize->x));
        _scrollH = static_cast<rt::Int>(std::trunc(_spaceY + newFrame->sourceSize->y));
    }
    regenGraphic();
    return self<FlxBackdrop>();
}

rt::Ref<FlxBackdrop::FlxFrame> FlxBackdrop::setTileFrame(const rt::Ref<FlxFrame>& newFrame) {
    // One use is counted on the graphic while its frame is the tile. Setting the same frame again
    // must not count a second one.
    if (newFrame != _tileFrame) {
        if (_tileGraphic) _tileGraphic->set_useCount(_tileGraphic->get_useCount() - 1);
        _tileGraphic = newFrame ? newFrame->get_parent() : nullptr;
        if (_tileGraphic) _tileGraphic->set_useCount(_tileGraphic->get_useCount() + 1);
    }
    _tileFrame = newFrame;
    return newFrame;
}

void FlxBackdrop::regenGraphic() {
    if (!_tileFrame || !scale || !_matrix) return;
    // A negative scale mirrors the tile, but the step between tiles has to stay positive.
    double sx = std::abs(scale.x()), sy = std::abs(scale.y());
    auto w = static_cast<rt::Int>(std::trunc(_scrollW * sx));
    auto h = static_cast<rt::Int>(std::trunc(_scrollH * sy));
    // A step of 0 would never move the cursor, and the loops below would not end.
    if (w <= 0 || h <= 0) return;
    // A repeating axis gets one step more than the game's size, as drawing may start almost a step
    // before the edge: with a step of 74 and a width of 640, 714 pixels starting at -73 still
    // reach 641. An axis that does not repeat holds a single tile.
    rt::Int coveredWidth = _repeatX ? w + FlxG::width : w;
    rt::Int coveredHeight = _repeatY ? h + FlxG::height : h;

    if (FlxG::renderBlit) {
        if (!graphic || graphic->width != coveredWidth || graphic->height != coveredHeight)
            makeGraphic(coveredWidth, coveredHeight, 0, true);
    } else {
        _tileInfo.clear();
        _numTiles = 0;
        // No bitmap of the covered size exists on this path, so the sprite's size is set by hand.
        frameWidth = coveredWidth;
        set_width(coveredWidth);
        frameHeight = coveredHeight;
        set_height(coveredHeight);
    }
    _ppoint->setTo(0, 0);

    rt::Ref<BitmapData> pixels, tile;
    if (FlxG::renderBlit) {
        pixels = graphic->bitmap;
        _flashRect2->setTo(0, 0, graphic->width, graphic->height);
        // A bitmap of the right size is reused, so the old tiles have to be wiped first.
        pixels->fillRect(_flashRect2, 0);
        _matrix->identity();
        _matrix->scale(sx, sy);
        tile = _tileFrame->paint();
    }
    // Tiles go row by row while their start lies inside the area: 714 pixels at a step of 74 take
    // 10, the last at 666.
    while (_ppoint->y < coveredHeight) {
        while (_ppoint->x < coveredWidth) {
            if (FlxG::renderBlit) {
                pixels->draw(tile, _matrix);
                _matrix->tx += w;
            } else {
                _tileInfo.push_back(_ppoint->x);
                _tileInfo.push_back(_ppoint->y);
                _numTiles++;
            }
            _ppoint->x += w;
        }
        if (FlxG::renderBlit) {
            // The matrix moves in step with the cursor, so it too returns to the left edge for the
            // next row.
            _matrix->tx = 0;
            _matrix->ty += h;
        }
        _ppoint->x = 0;
        _ppoint->y += h;
    }
    if (FlxG::renderBlit) {
        // The painted tile served only this pass; its pixels are now in the sprite's own bitmap.
        tile->dispose();
        dirty = true;
        calcFrame();
    }
}

void FlxBackdrop::scaleCallback(const rt::Ref<math::FlxPoint>&) {
    if (_tileFrame) regenGraphic();
}

void FlxBackdrop::onGameResize(rt::Int, rt::Int) {
    // The covered size includes the game's size on repeating axes, so it has to be worked out
    // again.
    if (_tileFrame) regenGraphic();
}

void FlxBackdrop::draw() {
    // A destroyed backdrop has given back its scratch objects: a late draw shows nothing.
    if (!_matrix || !_ppoint || !scale) return;
    bool colored = alpha != 1 || color != 0xffffff;
    bool hasColorOffsets = colorTransform && util::FlxColorTransformUtil::hasRGBAOffsets(colorTransform);
    // Borrowed, as the sprite's own draw borrows it: read by index with a fresh length each step.
    const FlxCameraList& cameras = _cameras ? _cameras : FlxCamera::_defaultCameras;
    for (size_t i = 0; cameras && i < cameras->size(); ++i) {
        const rt::Ref<FlxCamera>& camera = (*cameras)[i];
        if (!camera || !camera->visible || !camera->exists) continue;
        double stepX = _scrollW * std::abs(scale.x()), stepY = _scrollH * std::abs(scale.y());
        // With x and offset 0, a scroll of 200 and a factor of 0.5 give -100, which a step of 74
        // wraps to -26. Without repeating it stays -100.
        _ppoint->x = wrapStart(x - offset.x() - camera->scroll->x * scrollFactor.x(), stepX, _repeatX);
        _ppoint->y = wrapStart(y - offset.y() - camera->scroll->y * scrollFactor.y(), stepY, _repeatY);
        if (FlxG::renderBlit) {
            if (!graphic) return;
            drawBlit(camera);
        } else {
            if (!_tileFrame) return;
            drawTiles(camera, colored, hasColorOffsets);
        }
    }
}

void FlxBackdrop::drawBlit(const rt::Ref<FlxCamera>& camera) {
    // Pending pixel changes must reach framePixels before they are copied.
    if (dirty) calcFrame(useFramePixels);
    _flashRect2->setTo(0, 0, graphic->width, graphic->height);
    camera->copyPixels(frame, framePixels, _flashRect2, _ppoint);
}

void FlxBackdrop::drawTiles(const rt::Ref<FlxCamera>& camera, bool colored, bool hasColorOffsets) {
    if (!_tileGraphic) return;
    // All tiles come from one graphic, so a single batch takes them all.
    auto& item = camera->startQuadBatch(_tileGraphic, colored, hasColorOffsets);
    _tileFrame->placeMatrix(*_matrix);
    double growX = 0, growY = 0;
    if (useScaleHack) {
        // Enlarges each tile by one unit divided by the camera's scale, while the spacing stays
        // the same, so neighbours overlap a little. A tile 64 wide at camera scale 2 grows by
        // 1/128, to 64.5.
        growX = 1 / (_tileFrame->sourceSize->x * camera->totalScaleX);
        growY = 1 / (_tileFrame->sourceSize->y * camera->totalScaleY);
    }
    _matrix->scale(scale.x() + growX, scale.y() + growY);
    // The frame's own offset is saved after scaling, because scaling the matrix scales it too.
    // Each tile then starts from it afresh instead of adding to the last position.
    double tx0 = _matrix->tx, ty0 = _matrix->ty;
    for (rt::Int j = 0; j < _numTiles; ++j) {
        // Positions are stored as x, y pairs: tile 3 reads entries 6 and 7. An entry beyond the
        // list counts as 0.
        auto at = static_cast<size_t>(j) * 2;
        double px = at < _tileInfo.size() ? _tileInfo[at] : 0;
        double py = at + 1 < _tileInfo.size() ? _tileInfo[at + 1] : 0;
        _matrix->tx = px + _ppoint->x + tx0;
        _matrix->ty = py + _ppoint->y + ty0;
        item.addQuad(*_tileFrame, *_matrix, colorTransform.get());
    }
}

}  // namespace zazovu::effects

// _tileGraphic and listening_ are not listed here: setTileFrame, construct and destroy keep them
// in step with the use count and the signal.
RT_REGISTER(zazovu::effects::FlxBackdrop, "zazovu.effects.FlxBackdrop", zazovu::FlxSprite) {
    RT_FIELD(c, _ppoint);
    RT_FIELD(c, _scrollW);
    RT_FIELD(c, _scrollH);
    RT_FIELD(c, _repeatX);
    RT_FIELD(c, _repeatY);
    RT_FIELD(c, _spaceX);
    RT_FIELD(c, _spaceY);
    RT_FIELD(c, _tileFrame);
    RT_FIELD(c, _tileInfo);
    RT_FIELD(c, _numTiles);
    RT_FIELD(c, useScaleHack);
    RT_METHOD(c, destroy);
    RT_METHOD(c, draw);
    RT_METHOD(c, loadGraphic);
    RT_METHOD(c, loadFrame);
    RT_METHOD(c, setTileFrame);
    RT_METHOD(c, regenGraphic);
    RT_METHOD(c, scaleCallback);
    RT_METHOD(c, onGameResize);
}
