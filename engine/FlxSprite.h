#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/FlxObject.h"
#include "engine/graphics/frames/FrameBlock.h"
#include "platform/display/BlendMode.h"

namespace platform::display {
class BitmapData;
}
namespace platform::geom {
class ColorTransform;
class Point;
class Rectangle;
}  // namespace platform::geom
namespace zazovu::math {
class FlxMatrix;
}
namespace zazovu::animation {
class FlxAnimationController;
}
namespace zazovu::graphics {
class FlxGraphic;
}
namespace zazovu::graphics::frames {
class FlxFrame;
class FlxFramesCollection;
}  // namespace zazovu::graphics::frames

namespace zazovu {

// The room a sprite's block keeps beyond the parts every sprite makes: for the points someone
// reaches for (see PointPart) and for the animation controller's first animations. A part past
// it is made on the heap and works the same.
struct SpritePartsRoom {
    int points = 11;
    int animations = 2;
    // The scratch parts only a draw needs (the matrix, the colour transform, the flash points
    // and rectangles, the object's box) are not made with the sprite but taken at its first
    // draw, or whenever anything else reaches for one, from the sets keepDrawParts keeps ready:
    // for a kind made by the thousand long before most of them are drawn (a chart's notes).
    bool drawPartsWhenDrawn = false;
    // The animation it plays first from a shared set (FlxAnimationController::useShared) is
    // not made at the play but when first used (an update, a look at it), from those
    // FlxAnimationController::keepAnimations keeps ready: for the same kind.
    bool animationWhenUsed = false;
};

// The drawable object: shows one frame of a cached graphic, with named animations over the
// frames of its collection, tinted, flipped, scaled and rotated, on every camera that sees it.
class FlxSprite : public FlxObject {
    RT_CLASS(FlxSprite)
public:
    using BitmapData = platform::display::BitmapData;
    using BlendMode = platform::display::BlendMode;
    using ColorTransform = platform::geom::ColorTransform;
    using Point = platform::geom::Point;
    using Rectangle = platform::geom::Rectangle;
    using FlxGraphic = graphics::FlxGraphic;
    using FlxFrame = graphics::frames::FlxFrame;
    using FlxFramesCollection = graphics::frames::FlxFramesCollection;

    // Laid out for the draw path (the by-name order is the registration's): what every draw
    // reads sits together at the start of the sprite's own members.
    // What a draw shows: `frame` itself, until someone reaches for the sprite's own copy of it
    // (get__frame) or a clip rectangle makes one; from then on that copy, clipped to clipRect,
    // which every new frame is copied into. Read it for drawing only; `_frame` by name, and
    // get__frame, give the copy.
    rt::Ref<FlxFrame> _shown;
    rt::Ref<math::FlxMatrix> _matrix;
    PointPart offset;
    PointPart scale;
    PointPart origin;
    rt::Ref<animation::FlxAnimationController> animation;
    rt::Ref<ColorTransform> colorTransform;
    rt::Ref<rt::Object> shader;
    rt::Float alpha = 1;
    rt::Float bakedRotationAngle = 0;
    rt::Int frameWidth = 0;
    rt::Int frameHeight = 0;
    // Null: normal blending.
    std::optional<BlendMode> blend;
    bool flipX = false;
    bool flipY = false;
    bool dirty = true;
    bool useFramePixels = true;
    bool antialiasing = false;
    bool useColorTransform = false;
    bool _angleChanged = true;
    // Whether _shown is the sprite's own copy.
    bool _shownIsCopy = false;
    PointPart _halfSize;
    rt::Float _sinAngle = 0;
    rt::Float _cosAngle = 1;
    rt::Ref<BitmapData> framePixels;
    rt::Ref<FlxFrame> frame;
    rt::Int numFrames = 0;
    rt::Ref<FlxFramesCollection> frames;
    rt::Ref<FlxGraphic> graphic;
    rt::Int facing = 16;
    rt::Int color = 0xFFFFFF;
    rt::Ref<math::FlxRect> clipRect;
    // Tile mode with useFramePixels: an uncached graphic over framePixels that the frame shown draws from.
    rt::Ref<FlxGraphic> _frameGraphic;
    rt::Int _facingHorizontalMult = 1;
    rt::Int _facingVerticalMult = 1;
    rt::Ref<Point> _flashPoint;
    rt::Ref<Rectangle> _flashRect;
    rt::Ref<Rectangle> _flashRect2;
    rt::Ref<Point> _flashPointZero;
    struct FacingFlip {
        bool x = false;
        bool y = false;
    };
    // The flips set_facing applies per direction, made with the first one set (most sprites set
    // none, and an empty map takes 48 bytes of every sprite); by name a map of {x, y} records.
    std::unique_ptr<std::map<rt::Int, FacingFlip>> _facingFlip;

    ~FlxSprite() override;
    // The room of this kind's blocks; a kind made by the thousand that seldom reaches for its
    // points keeps less with a `partsRoom` of its own (a chart's notes).
    using PartsRoom = SpritePartsRoom;
    static constexpr PartsRoom partsRoom{};
    // make<T> of any sprite class: the object and its count are placed at the start of the block
    // its parts are made in (see makePart), so that a draw reads one run of neighbouring lines
    // from the object on instead of two blocks apart.
    template <class Self>
    static rt::Ref<Self> allocateMade() {
        graphics::frames::FrameArena* block = openPartsBlock(graphics::frames::FrameBlock::bytesPerPart(sizeof(Self)), Self::partsRoom);
        rt::Ref<Self> made = std::allocate_shared<Self>(graphics::frames::FrameArenaAllocator<Self>(block));
        static_cast<FlxSprite&>(*made).adoptParts(block, Self::partsRoom);
        return made;
    }
    void construct(rt::Float x = 0, rt::Float y = 0, const rt::Dynamic& graphic = {});
    // Keeps `count` empty frame copies (with room for names of `nameLength`) for the sprites
    // that make their own copy next, and takes back, up to that many, the copies of sprites
    // destroyed or freed that nobody else holds: a sprite that makes its copy mid-song (a held
    // trail clipped as it is held) then allocates nothing. 0 lets them all go.
    static void keepFrameCopies(size_t count, size_t nameLength = 0);
    // Keeps `count` sets of draw parts ready for the sprites of a kind that takes them when
    // drawn (drawPartsWhenDrawn), and takes back, up to that many, the sets of such sprites
    // destroyed or freed when nobody else holds any of their parts: a note drawn first mid-song
    // then allocates nothing. With none ready a set is made. 0 lets them all go.
    static void keepDrawParts(size_t count);
    // The sets keepDrawParts has ready now.
    static size_t drawPartsReady();

    void initVars() override;
    void destroy() override;
    void update(rt::Float elapsed) override;
    void draw() override;
    void prefetchDraw() const override;
    void prefetchUpdate(bool first) const override;
    bool isOnScreen(const rt::Ref<FlxCamera>& camera = nullptr) override;
    rt::Float set_angle(rt::Float value) override;
    void updateAnimation(rt::Float elapsed);

    virtual rt::Ref<FlxSprite> clone();
    virtual rt::Ref<FlxSprite> loadGraphicFromSprite(const rt::Ref<FlxSprite>& sprite);
    virtual rt::Ref<FlxSprite> loadGraphic(const rt::Dynamic& graphic, bool animated = false, rt::Int frameWidth = 0,
                                           rt::Int frameHeight = 0, bool unique = false,
                                           const std::optional<std::string>& key = std::nullopt);
    // Renders the image (or one square cell of it, with frame >= 0) at `rotations` evenly spaced
    // angles once, into a cached sheet; from then on the angle picks the nearest baked frame.
    virtual rt::Ref<FlxSprite> loadRotatedGraphic(const rt::Dynamic& graphic, rt::Int rotations = 16, rt::Int frame = -1,
                                                  bool antialiasing = false, bool autoBuffer = false,
                                                  const std::optional<std::string>& key = std::nullopt);
    // The same for one frame of a collection (its pixels are cached under the frame's name).
    rt::Ref<FlxSprite> loadRotatedFrame(const rt::Ref<FlxFrame>& frame, rt::Int rotations = 16, bool antialiasing = false,
                                        bool autoBuffer = false);
    virtual rt::Ref<FlxSprite> makeGraphic(rt::Int width, rt::Int height, rt::Int color = static_cast<rt::Int>(0xFFFFFFFFu),
                                           bool unique = false, const std::optional<std::string>& key = std::nullopt);
    virtual void graphicLoaded() {}
    virtual void updateHitbox();
    virtual void resetHelpers();
    virtual void drawComplex(const rt::Ref<FlxCamera>& camera);
    // Draws the brush's frame into this sprite's graphic bitmap at (x, y) of its current frame.
    virtual void stamp(const rt::Ref<FlxSprite>& brush, rt::Int x = 0, rt::Int y = 0);
    virtual void drawFrame(bool force = false);
    virtual std::optional<std::vector<rt::Ref<math::FlxPoint>>> replaceColor(rt::Int color, rt::Int newColor, bool fetchPositions = false);
    virtual void updateColorTransform();
    virtual bool pixelsOverlapPoint(const rt::Ref<math::FlxPoint>& point, rt::Int mask = 0xFF, rt::Ref<FlxCamera> camera = nullptr);
    virtual void calcFrame(bool runOnCpp = false);
    virtual bool isSimpleRender(const rt::Ref<FlxCamera>& camera = nullptr);
    virtual rt::Ref<BitmapData> get_pixels();
    virtual rt::Ref<BitmapData> set_pixels(const rt::Ref<BitmapData>& pixels);
    virtual rt::Ref<FlxFrame> set_frame(const rt::Ref<FlxFrame>& value);
    virtual rt::Int set_facing(rt::Int direction);
    virtual rt::Float set_alpha(rt::Float value);
    virtual rt::Int set_color(rt::Int value);
    virtual std::optional<BlendMode> set_blend(std::optional<BlendMode> value);
    virtual rt::Ref<FlxGraphic> set_graphic(const rt::Ref<FlxGraphic>& value);
    // Rounds the rectangle's own fields in place and keeps it by reference.
    virtual rt::Ref<math::FlxRect> set_clipRect(const rt::Ref<math::FlxRect>& rect);
    virtual rt::Ref<FlxFramesCollection> set_frames(const rt::Ref<FlxFramesCollection>& value);
    virtual bool set_flipX(bool value);
    virtual bool set_flipY(bool value);

    rt::Ref<FlxSprite> setFrames(const rt::Ref<FlxFramesCollection>& frames, bool saveAnimations = true);
    void resetFrame() { set_frame(frame); }
    // The sprite's own copy of the frame it shows, made from it at the first call (null while
    // nothing is shown).
    rt::Ref<FlxFrame> get__frame();
    // Shows `value` as the sprite's own copy: the frames shown next are copied into it.
    rt::Ref<FlxFrame> set__frame(const rt::Ref<FlxFrame>& value);
    void checkEmptyFrame();
    void resetFrameSize();
    void resetSize();
    void resetSizeFromFrame();
    void centerOrigin();
    void setGraphicSize(rt::Int width = 0, rt::Int height = 0);
    void centerOffsets(bool adjustPosition = false);
    rt::Ref<math::FlxPoint> getGraphicMidpoint(rt::Ref<math::FlxPoint> point = nullptr);
    bool set_antialiasing(bool value) { return antialiasing = value; }

    // The draw of a plain sprite in tile mode, without the general draw's calls: an object that
    // draws with its own steps (drawsWithOwnSteps: a plain `FlxSprite`, or an exact class that
    // keeps them), no shader, no flip to apply, no frame pixels to repaint, a screen point with
    // plain setters (turned, scaled and tinted sprites included). Then it culls, places and
    // appends its quad to the camera's batch exactly as `draw` would, runs no code of any other
    // class and answers true; otherwise it changes nothing and answers false.
    bool drawPlain();
    // Whether this object draws with FlxSprite's own isOnScreen, getScreenPosition,
    // isSimpleRender and drawComplex: then draw runs them directly, without a call through
    // the class table each, and places the screen point without handing out a reference.
    // Only an object made as a plain sprite, or as a class that says it keeps them, is sure to
    // keep every one of the sprite's own steps.
    bool drawsWithOwnSteps() const { return typeid(*this) == typeid(FlxSprite) || keepsOwnDrawSteps(); }

    // The block the sprite's parts are made in, which a part of its own (an animation of its
    // controller) may be placed in too while the sprite lives; null before the first part.
    graphics::frames::FrameArena* partsBlock() const { return _parts; }

    bool isSimpleRenderBlit(const rt::Ref<FlxCamera>& camera = nullptr);
    // Blit mode only: framePixels copied into the camera's buffer at _point.
    void drawSimple(const rt::Ref<FlxCamera>& camera);
    bool checkFlipX();
    bool checkFlipY();
    void updateTrig();
    rt::Ref<BitmapData> updateFramePixels();
    bool set_useFramePixels(bool value);
    void setColorTransform(rt::Float redMultiplier = 1.0, rt::Float greenMultiplier = 1.0, rt::Float blueMultiplier = 1.0,
                           rt::Float alphaMultiplier = 1.0, rt::Int redOffset = 0, rt::Int greenOffset = 0, rt::Int blueOffset = 0,
                           rt::Int alphaOffset = 0);
    void setFacingFlip(rt::Int direction, bool flipX, bool flipY);

    rt::Dynamic get__facingFlip();
    rt::Dynamic set__facingFlip(const rt::Dynamic& value);

    // The draw parts by name: a sprite that takes them when drawn takes them here first, so
    // that a script reads what an eager sprite would hold.
    rt::Ref<math::FlxMatrix> get__matrix();
    rt::Ref<math::FlxMatrix> set__matrix(const rt::Ref<math::FlxMatrix>& value);
    rt::Ref<ColorTransform> get_colorTransform();
    rt::Ref<ColorTransform> set_colorTransform(const rt::Ref<ColorTransform>& value);
    rt::Ref<Point> get__flashPoint();
    rt::Ref<Point> set__flashPoint(const rt::Ref<Point>& value);
    rt::Ref<Point> get__flashPointZero();
    rt::Ref<Point> set__flashPointZero(const rt::Ref<Point>& value);
    rt::Ref<Rectangle> get__flashRect();
    rt::Ref<Rectangle> set__flashRect(const rt::Ref<Rectangle>& value);
    rt::Ref<Rectangle> get__flashRect2();
    rt::Ref<Rectangle> set__flashRect2(const rt::Ref<Rectangle>& value);
    // Whether the sprite waits to take its draw parts (see drawPartsWhenDrawn).
    bool drawPartsPending() const { return _drawPartsLater; }
    // Whether the sprite's kind makes its current animation when first used (animationWhenUsed).
    bool makesAnimationWhenUsed() const { return _animationWhenUsed; }

private:
    void takeFrameSize(const rt::Ref<FlxFrame>& frame);
    // The sprite's own parts (its points, matrix, colour transform, animation controller, its
    // first animations) are made side by side
    // in one block, right after the sprite itself when make placed it there, in the order a
    // draw reads them, instead of each in a heap block of its own: an update and a draw then
    // read one run of neighbouring lines. Each part is still a full shared object, so a
    // caller holding one keeps it (and the block) alive; the block goes back once the sprite
    // and every part have died.
    template <class T, class... Args>
    rt::Ref<T> makePart(Args&&... args);
    // A block for the parts, with `room`, and `ownBytes` ahead of them (the object itself, when
    // it is placed there too).
    static graphics::frames::FrameArena* openPartsBlock(size_t ownBytes, PartsRoom room = {});
    // Makes its parts in `block` from now on, as a sprite of a kind with `room`.
    void adoptParts(graphics::frames::FrameArena* block, PartsRoom room = {});
    // Takes the draw parts of a sprite that waits for them, set up as an eager sprite's would
    // be now; whether the sprite has them (false once destroyed).
    bool takeDrawParts();
    bool hasDrawParts() { return _matrix || takeDrawParts(); }
    // Hands the sprite's set back to keepDrawParts' store when nobody else holds a part of it.
    void giveBackDrawParts();
    // A sprite that waits for its draw parts: no set taken yet, not destroyed.
    bool _drawPartsLater = false;
    // Whether the sprite's draw parts are a set from keepDrawParts' store (or one like it).
    bool _drawPartsTaken = false;
    bool _animationWhenUsed = false;
    // While the sprite waits: the sizes resetSize and resetHelpers gave the flash rectangles.
    rt::Int _laterRectWidth = 0, _laterRectHeight = 0, _laterRect2Width = 0, _laterRect2Height = 0;
    graphics::frames::FrameArena* _parts = nullptr;
    // Makes _shown the sprite's own copy (empty, with room for its frames' longest name) when
    // it is not one yet.
    void makeOwnFrameCopy();

protected:
    // For a class that keeps every one of those steps (it overrides none of them, nor anything
    // they call): true for an object made as exactly that class.
    virtual bool keepsOwnDrawSteps() const { return false; }
};

}  // namespace zazovu
