#include "engine/FlxSprite.h"

#include <algorithm>
#include <cmath>

#include "engine/FlxCamera.h"
#include "engine/FlxG.h"
#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/frames/FlxFramesCollection.h"
#include "engine/graphics/frames/FlxImageFrame.h"
#include "engine/graphics/frames/FlxTileFrames.h"
#include "engine/graphics/frames/FrameBlock.h"
#include "engine/math/FlxMatrix.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/util/FlxColorTransformUtil.h"
#include "engine/util/FlxDestroyUtil.h"
#include "engine/util/ReadyStore.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Num.h"

namespace zazovu {

using animation::FlxAnimationController;
using graphics::frames::FlxFrameCollectionType;
using graphics::frames::FlxImageFrame;
using math::FlxPoint;
using math::FlxRect;
using util::FlxColorTransformUtil;
using util::FlxDestroyUtil;

using graphics::frames::FrameBlock;

namespace {
// The room of every part a sprite makes in its block, and of the points and animations its
// kind keeps room for; a part beyond it goes to the heap.
size_t drawPartsBytes() {
    auto room = [](size_t bytes) { return FrameBlock::bytesPerPart(bytes); };
    return room(sizeof(math::FlxMatrix)) + room(sizeof(platform::geom::ColorTransform)) + 2 * room(sizeof(platform::geom::Point)) +
           2 * room(sizeof(platform::geom::Rectangle));
}
size_t partsBytes(FlxSprite::PartsRoom kept) {
    auto room = [](size_t bytes) { return FrameBlock::bytesPerPart(bytes); };
    return size_t(kept.points) * room(sizeof(FlxPoint)) + room(sizeof(FlxAnimationController)) +
           (kept.drawPartsWhenDrawn ? 0 : drawPartsBytes()) + size_t(kept.animations) * room(sizeof(animation::FlxAnimation));
}
// An empty frame for a sprite's own copy, in a block of its own with its points and
// rectangles: they are the copy's own (a put leaves them alone), and copying a frame into it
// allocates nothing.
rt::Ref<graphics::frames::FlxFrame> newFrameCopy() {
    auto* block = graphics::frames::FrameArena::create(FrameBlock::copyTargetBytes());
    auto copy = FrameBlock::makeCopyTarget(block);
    block->release();
    return copy;
}

util::ReadyStore<rt::Ref<graphics::frames::FlxFrame>>& frameCopyStore() {
    static auto& store = *new util::ReadyStore<rt::Ref<graphics::frames::FlxFrame>>;
    return store;
}

rt::Ref<graphics::frames::FlxFrame> takeFrameCopy() { return frameCopyStore().take(newFrameCopy); }

// Whether the store took the copy: only one nobody else holds, while it has room.
bool giveBackFrameCopy(rt::Ref<graphics::frames::FlxFrame>& copy) {
    if (!copy || copy.use_count() != 1) return false;
    return frameCopyStore().giveBack(copy, [](auto& c) { return FrameBlock::emptyCopyTarget(*c); });
}

// One sprite's draw parts, made side by side in a block of their own (a set goes round
// sprites as one piece), set as a sprite's initVars makes them.
struct DrawParts {
    rt::Ref<math::FlxMatrix> matrix;
    rt::Ref<platform::geom::ColorTransform> transform;
    rt::Ref<platform::geom::Point> point, pointZero;
    rt::Ref<platform::geom::Rectangle> rect, rect2;

    static DrawParts made() {
        auto* block = graphics::frames::FrameArena::create(drawPartsBytes());
        DrawParts parts{
            graphics::frames::makeIn<math::FlxMatrix>(block),           graphics::frames::makeIn<platform::geom::ColorTransform>(block),
            graphics::frames::makeIn<platform::geom::Point>(block),     graphics::frames::makeIn<platform::geom::Point>(block, 0, 0),
            graphics::frames::makeIn<platform::geom::Rectangle>(block), graphics::frames::makeIn<platform::geom::Rectangle>(block)};
        block->release();
        return parts;
    }
    // Whether the sprite that had them was their only holder.
    bool unheld() const {
        return matrix.use_count() == 1 && transform.use_count() == 1 && point.use_count() == 1 && pointZero.use_count() == 1 &&
               rect.use_count() == 1 && rect2.use_count() == 1;
    }
    void reset() {
        matrix->identity();
        FlxColorTransformUtil::setMultipliers(transform, 1, 1, 1, 1);
        FlxColorTransformUtil::setOffsets(transform, 0, 0, 0, 0);
        point->setTo(0, 0);
        pointZero->setTo(0, 0);
        rect->setTo(0, 0, 0, 0);
        rect2->setTo(0, 0, 0, 0);
    }
};

util::ReadyStore<DrawParts>& drawPartsStore() {
    static auto& store = *new util::ReadyStore<DrawParts>;
    return store;
}
}  // namespace

void FlxSprite::keepDrawParts(size_t count) {
    drawPartsStore().keep(count, DrawParts::made, [](DrawParts&) {});
}

size_t FlxSprite::drawPartsReady() { return drawPartsStore().count(); }

bool FlxSprite::takeDrawParts() {
    if (!_drawPartsLater) return _matrix != nullptr;
    _drawPartsLater = false;
    _drawPartsTaken = true;
    DrawParts parts = drawPartsStore().take(DrawParts::made);
    _matrix = std::move(parts.matrix);
    _flashPoint = std::move(parts.point);
    _flashPointZero = std::move(parts.pointZero);
    _flashRect = std::move(parts.rect);
    _flashRect->setTo(0, 0, _laterRectWidth, _laterRectHeight);
    _flashRect2 = std::move(parts.rect2);
    _flashRect2->setTo(0, 0, _laterRect2Width, _laterRect2Height);
    // What updateColorTransform has left in an eager sprite's transform: alpha and colour
    // change only through their setters, and only setColorTransform (which takes the parts
    // first) sets offsets.
    colorTransform = std::move(parts.transform);
    if (alpha != 1 || color != 0xFFFFFF)
        FlxColorTransformUtil::setMultipliers(colorTransform, ((color >> 16) & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0,
                                              (color & 0xFF) / 255.0, alpha);
    return true;
}

void FlxSprite::giveBackDrawParts() {
    if (!_drawPartsTaken) return;
    _drawPartsTaken = false;
    DrawParts parts{std::move(_matrix),         std::move(colorTransform), std::move(_flashPoint),
                    std::move(_flashPointZero), std::move(_flashRect),     std::move(_flashRect2)};
    if (!parts.matrix || !parts.transform || !parts.point || !parts.pointZero || !parts.rect || !parts.rect2 || !parts.unheld()) return;
    drawPartsStore().giveBack(parts, [](DrawParts& p) {
        p.reset();
        return true;
    });
}

void FlxSprite::keepFrameCopies(size_t count, size_t nameLength) {
    frameCopyStore().keep(count, newFrameCopy, [nameLength](auto& copy) { copy->reserveName(nameLength); });
}

FlxSprite::~FlxSprite() {
    if (_shownIsCopy) giveBackFrameCopy(_shown);
    giveBackDrawParts();
    if (_parts) _parts->release();
}

graphics::frames::FrameArena* FlxSprite::openPartsBlock(size_t ownBytes, PartsRoom room) {
    // Sprites made one after another lie one block apart: a block of a power of two (2 KB, say)
    // would put the same member of every sprite in the same few cache sets, so the heap chunk
    // (the block and the heap's own word or two) is made an odd number of lines instead.
    constexpr size_t line = 64, heapWords = 16;
    size_t bytes = ownBytes + partsBytes(room);
    size_t lines = (graphics::frames::FrameArena::bytesFor(bytes) + heapWords + line - 1) / line;
    if (lines % 2 == 0) ++lines;
    return graphics::frames::FrameArena::create(bytes + (lines * line - heapWords - graphics::frames::FrameArena::bytesFor(bytes)));
}

void FlxSprite::adoptParts(graphics::frames::FrameArena* block, PartsRoom room) {
    _parts = block;
    _drawPartsLater = room.drawPartsWhenDrawn;
    _animationWhenUsed = room.animationWhenUsed;
    _rectWhenUsed = room.drawPartsWhenDrawn;
}

template <class T, class... Args>
rt::Ref<T> FlxSprite::makePart(Args&&... args) {
    if (!_parts) adoptParts(openPartsBlock(0));
    return graphics::frames::makeIn<T>(_parts, std::forward<Args>(args)...);
}

void FlxSprite::construct(rt::Float x, rt::Float y, const rt::Dynamic& source) {
    useFramePixels = true;
    FlxObject::construct(x, y);
    if (!source.isNull()) loadGraphic(source);
}

void FlxSprite::initVars() {
    FlxObject::initVars();
    // Made in the order a draw reads them, so that they share lines in the sprite's block.
    if (!_drawPartsLater) _matrix = makePart<math::FlxMatrix>();
    offset.defer(0, 0);
    scale.defer(1, 1);
    origin.defer(0, 0);
    if (!_drawPartsLater) colorTransform = makePart<ColorTransform>();
    animation = makePart<FlxAnimationController>(this);
    _halfSize.defer(0, 0);
    // A point someone reaches for is made in the sprite's block, beside its other parts.
    for (PointPart* part :
         {&_point, &last, &scrollFactor, &velocity, &acceleration, &drag, &maxVelocity, &offset, &scale, &origin, &_halfSize})
        part->makeIn(_parts);
    if (!_drawPartsLater) {
        _flashPoint = makePart<Point>();
        _flashRect = makePart<Rectangle>();
        _flashRect2 = makePart<Rectangle>();
        _flashPointZero = makePart<Point>(0, 0);
    }
    set_useFramePixels(FlxG::renderBlit);
}

void FlxSprite::destroy() {
    FlxObject::destroy();
    animation = FlxDestroyUtil::destroy(animation);
    offset = FlxDestroyUtil::put(offset);
    origin = FlxDestroyUtil::put(origin);
    scale = FlxDestroyUtil::put(scale);
    _halfSize = FlxDestroyUtil::put(_halfSize);
    framePixels = FlxDestroyUtil::dispose(framePixels);
    // A destroyed sprite takes no draw parts any more; those it took go back when unheld.
    _drawPartsLater = false;
    giveBackDrawParts();
    _flashPoint = nullptr;
    _flashRect = nullptr;
    _flashRect2 = nullptr;
    _flashPointZero = nullptr;
    _matrix = nullptr;
    colorTransform = nullptr;
    set_blend(std::nullopt);
    set_frames(nullptr);
    set_graphic(nullptr);
    if (_shownIsCopy && !giveBackFrameCopy(_shown)) FlxDestroyUtil::destroy(_shown);
    _shown = nullptr;
    _shownIsCopy = false;
    _frameGraphic = FlxDestroyUtil::destroy(_frameGraphic);
    shader = nullptr;
}

void FlxSprite::update(rt::Float elapsed) {
    // The points the motion step reads are values inside the object, and the animation
    // controller lies in the sprite's own block after it: the processor's own prefetching finds
    // them as the step reads along, so asking for each first only cost time.
    FlxObject::update(elapsed);
    updateAnimation(elapsed);
}

void FlxSprite::updateAnimation(rt::Float elapsed) {
    if (animation) animation->update(elapsed);
}

rt::Ref<FlxSprite> FlxSprite::clone() { return rt::make<FlxSprite>()->loadGraphicFromSprite(self<FlxSprite>()); }

rt::Ref<FlxSprite> FlxSprite::loadGraphicFromSprite(const rt::Ref<FlxSprite>& sprite) {
    if (!sprite) rt::fail("FlxSprite.loadGraphicFromSprite: a required argument is null");
    set_frames(sprite->frames);
    bakedRotationAngle = sprite->bakedRotationAngle;
    if (bakedRotationAngle > 0) {
        set_width(sprite->get_width());
        set_height(sprite->get_height());
        centerOffsets();
    }
    antialiasing = sprite->antialiasing;
    if (animation && sprite->animation) animation->copyFrom(sprite->animation);
    graphicLoaded();
    set_clipRect(sprite->clipRect);
    return self<FlxSprite>();
}

rt::Ref<FlxSprite> FlxSprite::loadGraphic(const rt::Dynamic& source, bool animated, rt::Int frameWidth, rt::Int frameHeight, bool unique,
                                          const std::optional<std::string>& key) {
    auto loaded = FlxG::bitmap->add(source, unique, key);
    if (!loaded) return self<FlxSprite>();
    if (frameWidth == 0) frameWidth = animated ? std::min(loaded->width, loaded->height) : loaded->width;
    if (!animated) {
        set_frames(loaded->get_imageFrame());
        return self<FlxSprite>();
    }
    if (frameHeight == 0) frameHeight = std::min(loaded->height, frameWidth);
    // The graphic's own grid of that size, so sprites of one sheet share one collection.
    auto tileSize = FlxPoint::get(frameWidth, frameHeight);
    auto tiles = graphics::frames::FlxTileFrames::fromGraphic(loaded, tileSize);
    if (tiles && tiles->tileSize != tileSize) tileSize->put();  // an earlier cut was found
    set_frames(tiles);
    return self<FlxSprite>();
}

rt::Ref<FlxSprite> FlxSprite::makeGraphic(rt::Int width, rt::Int height, rt::Int color, bool unique,
                                          const std::optional<std::string>& key) {
    auto made = FlxG::bitmap->create(width, height, color, unique, key);
    set_frames(made->get_imageFrame());
    return self<FlxSprite>();
}

rt::Ref<platform::display::BitmapData> FlxSprite::get_pixels() { return graphic ? graphic->bitmap : nullptr; }

rt::Ref<platform::display::BitmapData> FlxSprite::set_pixels(const rt::Ref<BitmapData>& pixels) {
    auto key = FlxG::bitmap->findKeyForBitmap(pixels);
    rt::Ref<FlxGraphic> found;
    if (key) found = FlxG::bitmap->get(*key);
    if (!found) found = FlxG::bitmap->add(pixels, false, FlxG::bitmap->getUniqueKey(std::string("pixels")));
    set_graphic(found);
    set_frames(found ? found->get_imageFrame() : nullptr);
    return pixels;
}

void FlxSprite::takeFrameSize(const rt::Ref<FlxFrame>& value) {
    // Read as values: showing a frame read from an atlas makes none of its objects.
    frameWidth = rt::num::toInt(value->sourceSize.value(0));
    frameHeight = rt::num::toInt(value->sourceSize.value(1));
    _halfSize.assign(0.5 * frameWidth, 0.5 * frameHeight);
    resetSize();
}

rt::Ref<graphics::frames::FlxFrame> FlxSprite::set_frame(const rt::Ref<FlxFrame>& value) {
    frame = value;
    if (frame) {
        takeFrameSize(frame);
    } else {
        if (!frames || frames->frames.empty() || numFrames < 1) return nullptr;
        // An index beyond the collection shows the first frame, measured by that frame, so the
        // sprite's sizes never belong to a frame it no longer shows.
        frame = frames->getByIndex(0);
        if (!frame) return nullptr;
        takeFrameSize(frame);
    }
    dirty = true;
    if (FlxG::renderTile) _frameGraphic = FlxDestroyUtil::destroy(_frameGraphic);
    // A frame read from an atlas is shown as it is, with no copy to write, unless a clip
    // rectangle cuts it or someone holds the sprite's own copy.
    if (clipRect) {
        makeOwnFrameCopy();
        _shown = frame->clipTo(clipRect, _shown);
    } else if (_shownIsCopy) {
        frame->copyInto(*_shown);
    } else {
        _shown = frame;
    }
    return frame;
}

void FlxSprite::makeOwnFrameCopy() {
    if (_shownIsCopy) return;
    _shown = takeFrameCopy();
    _shownIsCopy = true;
    // It holds the collection's longest name, so that the frames shown next are copied into
    // it without allocating.
    if (frames) _shown->reserveName(frames->longestName());
}

rt::Ref<graphics::frames::FlxFrame> FlxSprite::get__frame() {
    if (_shown && !_shownIsCopy) {
        auto source = std::move(_shown);
        makeOwnFrameCopy();
        source->copyInto(*_shown);
    }
    return _shown;
}

rt::Ref<graphics::frames::FlxFrame> FlxSprite::set__frame(const rt::Ref<FlxFrame>& value) {
    _shown = value;
    _shownIsCopy = value != nullptr;
    return value;
}

rt::Ref<graphics::FlxGraphic> FlxSprite::set_graphic(const rt::Ref<FlxGraphic>& value) {
    auto old = graphic;
    if (value && value != old) value->set_useCount(value->get_useCount() + 1);
    graphic = value;
    if (old && old != value) old->set_useCount(old->get_useCount() - 1);
    return value;
}

rt::Ref<graphics::frames::FlxFramesCollection> FlxSprite::set_frames(const rt::Ref<FlxFramesCollection>& value) {
    if (animation) animation->destroyAnimations();
    if (value) {
        set_graphic(value->get_parent());
        frames = value;
        // A frame copy holds the collection's longest name before any frame is shown.
        if (_shownIsCopy) _shown->reserveName(value->longestName());
        set_frame(value->getByIndex(0));
        numFrames = value->get_numFrames();
        resetHelpers();
        bakedRotationAngle = 0;
        if (animation) animation->set_frameIndex(0);
        graphicLoaded();
    } else {
        frames = nullptr;
        set_frame(nullptr);
        numFrames = 0;
        set_graphic(nullptr);
    }
    return value;
}

rt::Ref<FlxSprite> FlxSprite::setFrames(const rt::Ref<FlxFramesCollection>& newFrames, bool saveAnimations) {
    if (!saveAnimations || !animation) {
        set_frames(newFrames);
        return self<FlxSprite>();
    }
    animation->ownAll();  // the shared ones go with the frames otherwise
    auto animations = std::move(animation->_animations);
    animation->_animations.clear();
    rt::Int index = animation->frameIndex;
    auto current = animation->get_curAnim();
    std::optional<std::string> name = current ? current->name : std::nullopt;
    bool reversed = current && current->reversed;
    rt::Int curFrame = current ? current->curFrame : 0;
    animation->set__curAnim(nullptr);
    set_frames(newFrames);
    set_frame(newFrames ? newFrames->getByIndex(index) : nullptr);
    animation->_animations = std::move(animations);
    if (name) animation->play(name, false, reversed, curFrame);
    return self<FlxSprite>();
}

void FlxSprite::checkEmptyFrame() {
    if (!_shown) loadGraphic(std::string("zazovu/images/logo/default.png"));
}

void FlxSprite::resetFrameSize() {
    if (frame) takeFrameSize(frame);
    _halfSize.assign(frameWidth * 0.5, frameHeight * 0.5);
    resetSize();
}

void FlxSprite::resetSize() {
    if (_flashRect) {
        _flashRect->setTo(0, 0, frameWidth, frameHeight);
    } else if (_drawPartsLater) {
        _laterRectWidth = frameWidth;
        _laterRectHeight = frameHeight;
    }
}

void FlxSprite::resetSizeFromFrame() {
    set_width(frameWidth);
    set_height(frameHeight);
}

void FlxSprite::centerOrigin() { origin.assign(frameWidth * 0.5, frameHeight * 0.5); }

void FlxSprite::resetHelpers() {
    resetFrameSize();
    resetSizeFromFrame();
    if (_drawPartsLater) {
        if (graphic) {
            _laterRect2Width = graphic->width;
            _laterRect2Height = graphic->height;
        }
    } else if (_flashRect2) {  // a destroyed sprite has handed its rectangle back
        _flashRect2->x = 0;
        _flashRect2->y = 0;
        if (graphic) {
            _flashRect2->width = graphic->width;
            _flashRect2->height = graphic->height;
        }
    }
    centerOrigin();
    if (FlxG::renderBlit) {
        dirty = true;
        updateFramePixels();
    }
}

void FlxSprite::updateHitbox() {
    set_width(std::abs(scale.x()) * frameWidth);
    set_height(std::abs(scale.y()) * frameHeight);
    offset.assign(-0.5 * (get_width() - frameWidth), -0.5 * (get_height() - frameHeight));
    centerOrigin();
}

void FlxSprite::setGraphicSize(rt::Int width, rt::Int height) {
    if (width < 1 && height < 1) return;
    scale.assign(static_cast<double>(width) / frameWidth, static_cast<double>(height) / frameHeight);
    if (width < 1)
        scale.assign(scale.y(), scale.y());
    else if (height < 1)
        scale.assign(scale.x(), scale.x());
}

void FlxSprite::centerOffsets(bool adjustPosition) {
    offset.assign((frameWidth - get_width()) * 0.5, (frameHeight - get_height()) * 0.5);
    if (adjustPosition) {
        set_x(x + offset.x());
        set_y(y + offset.y());
    }
}

// A part of the draw reached for by name (or through its accessor) is taken first, as a draw
// would take it, so that it reads what an eagerly made part would hold.
#define SPRITE_DRAW_PART_ACCESSORS(Type, name)                        \
    rt::Ref<Type> FlxSprite::get_##name() {                           \
        takeDrawParts();                                              \
        return name;                                                  \
    }                                                                 \
    rt::Ref<Type> FlxSprite::set_##name(const rt::Ref<Type>& value) { \
        takeDrawParts();                                              \
        return name = value;                                          \
    }
SPRITE_DRAW_PART_ACCESSORS(math::FlxMatrix, _matrix)
SPRITE_DRAW_PART_ACCESSORS(FlxSprite::ColorTransform, colorTransform)
SPRITE_DRAW_PART_ACCESSORS(FlxSprite::Point, _flashPoint)
SPRITE_DRAW_PART_ACCESSORS(FlxSprite::Point, _flashPointZero)
SPRITE_DRAW_PART_ACCESSORS(FlxSprite::Rectangle, _flashRect)
SPRITE_DRAW_PART_ACCESSORS(FlxSprite::Rectangle, _flashRect2)
#undef SPRITE_DRAW_PART_ACCESSORS

rt::Ref<math::FlxPoint> FlxSprite::getGraphicMidpoint(rt::Ref<FlxPoint> point) {
    if (!point) point = FlxPoint::get();
    return point->set(x + frameWidth * 0.5, y + frameHeight * 0.5);
}

}  // namespace zazovu

using zazovu::FlxSprite;

RT_REGISTER(zazovu::FlxSprite, "zazovu.FlxSprite", zazovu::FlxObject) {
    RT_FIELD(c, animation);
    RT_FIELD(c, framePixels);
    RT_PROPERTY_SET(c, useFramePixels);
    RT_PROPERTY_SET(c, antialiasing);
    RT_FIELD(c, dirty);
    RT_COMPUTED(c, pixels);
    RT_PROPERTY_SET(c, frame);
    RT_FIELD(c, frameWidth);
    RT_FIELD(c, frameHeight);
    RT_FIELD(c, numFrames);
    RT_PROPERTY_SET(c, frames);
    RT_PROPERTY_SET(c, graphic);
    RT_FIELD(c, bakedRotationAngle);
    RT_PROPERTY_SET(c, alpha);
    RT_PROPERTY_SET(c, facing);
    RT_PROPERTY_SET(c, flipX);
    RT_PROPERTY_SET(c, flipY);
    RT_FIELD(c, origin);
    RT_FIELD(c, offset);
    RT_FIELD(c, scale);
    RT_PROPERTY_SET(c, blend);
    RT_PROPERTY_SET(c, color);
    RT_COMPUTED(c, colorTransform);
    RT_FIELD(c, useColorTransform);
    RT_PROPERTY_SET(c, clipRect);
    RT_FIELD(c, shader);
    RT_COMPUTED(c, _frame);
    RT_FIELD(c, _frameGraphic);
    RT_FIELD(c, _facingHorizontalMult);
    RT_FIELD(c, _facingVerticalMult);
    RT_COMPUTED(c, _flashPoint);
    RT_COMPUTED(c, _flashRect);
    RT_COMPUTED(c, _flashRect2);
    RT_COMPUTED(c, _flashPointZero);
    RT_COMPUTED(c, _matrix);
    RT_FIELD(c, _halfSize);
    RT_FIELD(c, _sinAngle);
    RT_FIELD(c, _cosAngle);
    RT_FIELD(c, _angleChanged);
    RT_COMPUTED(c, _facingFlip);
    RT_METHOD(c, calcFrame);
    RT_METHOD(c, centerOffsets);
    RT_METHOD(c, centerOrigin);
    RT_METHOD(c, checkEmptyFrame);
    RT_METHOD(c, checkFlipX);
    RT_METHOD(c, checkFlipY);
    RT_METHOD(c, clone);
    RT_METHOD(c, destroy);
    RT_METHOD(c, draw);
    RT_METHOD(c, drawComplex);
    RT_METHOD(c, drawFrame);
    RT_METHOD(c, drawSimple);
    RT_METHOD(c, getGraphicMidpoint);
    RT_METHOD(c, get_pixels);
    RT_METHOD(c, graphicLoaded);
    RT_METHOD(c, initVars);
    RT_METHOD(c, isOnScreen);
    RT_METHOD(c, isSimpleRender);
    RT_METHOD(c, isSimpleRenderBlit);
    RT_METHOD(c, loadGraphic);
    RT_METHOD(c, loadGraphicFromSprite);
    RT_METHOD(c, loadRotatedFrame);
    RT_METHOD(c, loadRotatedGraphic);
    RT_METHOD(c, makeGraphic);
    RT_METHOD(c, pixelsOverlapPoint);
    RT_METHOD(c, replaceColor);
    RT_METHOD(c, resetFrame);
    RT_METHOD(c, resetFrameSize);
    RT_METHOD(c, resetHelpers);
    RT_METHOD(c, resetSize);
    RT_METHOD(c, resetSizeFromFrame);
    RT_METHOD(c, setColorTransform);
    RT_METHOD(c, setFacingFlip);
    RT_METHOD(c, setFrames);
    RT_METHOD(c, setGraphicSize);
    RT_METHOD(c, set_alpha);
    RT_METHOD(c, set_angle);
    RT_METHOD(c, set_antialiasing);
    RT_METHOD(c, set_blend);
    RT_METHOD(c, set_clipRect);
    RT_METHOD(c, set_color);
    RT_METHOD(c, set_facing);
    RT_METHOD(c, set_flipX);
    RT_METHOD(c, set_flipY);
    RT_METHOD(c, set_frame);
    RT_METHOD(c, set_frames);
    RT_METHOD(c, set_graphic);
    RT_METHOD(c, set_pixels);
    RT_METHOD(c, set_useFramePixels);
    RT_METHOD(c, stamp);
    RT_METHOD(c, update);
    RT_METHOD(c, updateAnimation);
    RT_METHOD(c, updateColorTransform);
    RT_METHOD(c, updateFramePixels);
    RT_METHOD(c, updateHitbox);
    RT_METHOD(c, updateTrig);
}
