#pragma once
// A view of the game world drawn into the window. Sprites hand it their frame, matrix and
// colour transform; in the tile mode it batches them into a draw stack that it renders into
// its canvas sprite, in the blit mode it paints them into its buffer bitmap at once.
#include <optional>
#include <vector>

#include "engine/FlxBasic.h"
#include "engine/FlxCameraFollowStyle.h"
#include "engine/util/FlxAxes.h"
#include "platform/display/BlendMode.h"

namespace platform::display {
class Bitmap;
class BitmapData;
class DisplayObject;
class Graphics;
class Sprite;
}  // namespace platform::display

namespace platform::geom {
class ColorTransform;
class Point;
class Rectangle;
}  // namespace platform::geom

namespace zazovu {

class FlxObject;
class FlxSprite;

namespace math {
class FlxMatrix;
class FlxPoint;
class FlxRect;
}  // namespace math

namespace graphics {
class FlxGraphic;
namespace frames {
class FlxFrame;
}
namespace tile {
class FlxDrawBaseItem;
class FlxDrawQuadsItem;
class FlxDrawTrianglesItem;
class FlxGraphicsShader;
}  // namespace tile
}  // namespace graphics

class FlxCamera : public FlxBasic {
    RT_CLASS(FlxCamera)
public:
    using BitmapData = platform::display::BitmapData;
    using BlendMode = platform::display::BlendMode;
    using Sprite = platform::display::Sprite;
    using FlxFrame = graphics::frames::FlxFrame;
    using FlxGraphic = graphics::FlxGraphic;
    using FlxGraphicsShader = graphics::tile::FlxGraphicsShader;
    using FlxDrawBaseItem = graphics::tile::FlxDrawBaseItem;
    using FlxDrawQuadsItem = graphics::tile::FlxDrawQuadsItem;
    using FlxDrawTrianglesItem = graphics::tile::FlxDrawTrianglesItem;

    // The cameras that objects without a list of their own draw to; groups swap it while
    // their members draw. Null until the camera front end installs one.
    static inline FlxCameraList _defaultCameras;
    // The zoom a zoom argument of 0 stands for; start-up sets it to the game's zoom.
    static inline rt::Float defaultZoom = 1.0;

    // ---- view, draw stack and rendering (FlxCamera.cpp) ----

    rt::Float x = 0;
    rt::Float y = 0;
    // The view's zoom factors, written only by setScale; the totals include the stage scale.
    rt::Float scaleX = 0;
    rt::Float scaleY = 0;
    rt::Float totalScaleX = 0;
    rt::Float totalScaleY = 0;
    // The world position shown at the view's top-left corner.
    rt::Ref<math::FlxPoint> scroll;
    // Blit mode: the camera's pixels, and a sprite whose pixels they are.
    rt::Ref<BitmapData> buffer;
    rt::Int bgColor = 0;
    rt::Ref<FlxSprite> screen;
    bool useBgAlphaBlending = false;
    // The root of the camera's display objects: flashSprite > _scrollRect > canvas or _flashBitmap.
    rt::Ref<Sprite> flashSprite;
    bool pixelPerfectRender = false;
    rt::Int width = 0;
    rt::Int height = 0;
    rt::Float zoom = 0;
    // The visible area inside the camera rectangle, in camera pixels before zoom: zooming in
    // shrinks it symmetrically about the centre.
    rt::Float viewOffsetX = 0;
    rt::Float viewOffsetY = 0;
    rt::Float viewOffsetWidth = 0;
    rt::Float viewOffsetHeight = 0;
    rt::Float viewWidth = 0;
    rt::Float viewHeight = 0;
    // Blit mode: camera space to buffer, used while the zoom is below the initial zoom.
    rt::Ref<math::FlxMatrix> _blitMatrix;
    bool _useBlitMatrix = false;
    rt::Float alpha = 1;
    rt::Float angle = 0;
    rt::Int color = static_cast<rt::Int>(0xFFFFFFFFu);
    bool antialiasing = false;
    rt::Ref<platform::geom::Rectangle> _flashRect;
    rt::Ref<platform::geom::Point> _flashPoint;
    // Half the camera's size in stage pixels: flashSprite's origin is the view's centre.
    rt::Ref<math::FlxPoint> _flashOffset;
    rt::Float initialZoom = 1;
    rt::Ref<BitmapData> _fill;
    rt::Ref<platform::display::Bitmap> _flashBitmap;
    rt::Ref<Sprite> _scrollRect;
    rt::Ref<math::FlxRect> _bounds;
    // Tile mode: the sprite the batches draw into.
    rt::Ref<Sprite> canvas;
    rt::Ref<math::FlxMatrix> _helperMatrix;
    rt::Ref<platform::geom::Point> _helperPoint;
    // The draw stack: _headOfDrawStack .. _currentDrawItem through `next`; the newest item of
    // each kind heads its kind's chain through `nextTyped`.
    rt::Ref<FlxDrawBaseItem> _currentDrawItem;
    rt::Ref<FlxDrawBaseItem> _headOfDrawStack;
    rt::Ref<FlxDrawQuadsItem> _headTiles;
    rt::Ref<FlxDrawTrianglesItem> _headTriangles;

    // Spare draw items, linked through `nextTyped` and shared by all cameras.
    static inline rt::Ref<FlxDrawQuadsItem> _storageTilesHead;
    static inline rt::Ref<FlxDrawTrianglesItem> _storageTrianglesHead;
    // Quad items made ahead and never used yet, taken once the free list is empty: they are not
    // on the free list, which hands out only items that have drawn.
    static inline std::vector<rt::Ref<FlxDrawQuadsItem>> _quadItemsAhead;
    // Blit-mode scratch objects of drawTriangles, shared by all cameras.
    static inline rt::Ref<Sprite> trianglesSprite;
    static inline rt::Ref<math::FlxPoint> renderPoint;
    static inline rt::Ref<math::FlxRect> renderRect;
    static inline std::vector<double> drawVertices;

    // Sizes below 1 take the game's size; a zoom of 0 takes defaultZoom.
    void construct(rt::Int X = 0, rt::Int Y = 0, rt::Int Width = 0, rt::Int Height = 0, rt::Float Zoom = 0);

    static FlxCameraList get_defaultCameras();
    static FlxCameraList set_defaultCameras(FlxCameraList value);

    // A frame's stack links items both ways (`next` forward, `nextTyped` back to older items
    // of a kind): a camera dropped without destroy unlinks them so they can be freed.
    ~FlxCamera() override;

    void update(rt::Float elapsed) override;
    void destroy() override;
    bool set_visible(bool value) override;

    rt::Float set_x(rt::Float value);
    rt::Float set_y(rt::Float value);
    void setPosition(rt::Float X = 0, rt::Float Y = 0);
    // Non-positive sizes and the current size are ignored; the argument is returned either way.
    rt::Int set_width(rt::Int value);
    rt::Int set_height(rt::Int value);
    void setSize(rt::Int Width = 0, rt::Int Height = 0);
    rt::Float set_zoom(rt::Float value);
    void setScale(rt::Float X = 0, rt::Float Y = 0);
    void onResize();
    void checkResize();
    void updateBlitMatrix();
    void calcOffsetX();
    void calcOffsetY();
    void updateFlashOffset();
    void updateFlashSpritePosition();
    void updateScrollRect();
    void updateInternalSpritePositions();
    // Stores the value clamped to 0..1; the display object gets it unclamped.
    rt::Float set_alpha(rt::Float value);
    rt::Float set_angle(rt::Float value);
    rt::Int set_color(rt::Int value);
    bool set_antialiasing(bool value);

    // Extends the newest quad batch when graphic, colouring, blend, smoothing and shader all
    // match and it is the last item of the stack; otherwise starts a new one.
    // The open quad batch when it already draws this graphic so (the graphic compared by its
    // owner, so that the frame's weak parent need not be locked per quad); null otherwise.
    FlxDrawQuadsItem* continuedQuadBatch(const rt::WeakRef<FlxGraphic>& graphic, bool colored, bool hasColorOffsets,
                                         std::optional<BlendMode> blend, bool smooth, const rt::Ref<FlxGraphicsShader>& shader);
    // Makes quad batches ahead, each with room for `quads` (0: the largest batch yet), until
    // `batches` wait beside the free list, and gives those already waiting that room: a screen's
    // set-up calls it for its busiest frame, which then takes no new one (nor grows one, while its
    // batches stay within that room or the room is fixed).
    static void prepareQuadBatches(size_t batches, size_t quads = 0);
    // While fixed, a batch that has filled its item goes on in another (FlxDrawQuadsItem::roomFixed)
    // instead of growing; off by default, where an item grows to the largest batch met.
    static void fixQuadRoom(bool fixed);
    // Room in every listed camera's canvas for the drawing commands of `batches` batches.
    static void prepareCanvasCommands(size_t batches);
    FlxDrawQuadsItem& startQuadBatch(const rt::Ref<FlxGraphic>& graphic, bool colored, bool hasColorOffsets = false,
                                     std::optional<BlendMode> blend = std::nullopt, bool smooth = false,
                                     const rt::Ref<FlxGraphicsShader>& shader = nullptr);
    FlxDrawTrianglesItem& startTrianglesBatch(const rt::Ref<FlxGraphic>& graphic, bool smoothing = false, bool isColored = false,
                                              std::optional<BlendMode> blend = std::nullopt);
    FlxDrawTrianglesItem& getNewDrawTrianglesItem(const rt::Ref<FlxGraphic>& graphic, bool smoothing = false, bool isColored = false,
                                                  std::optional<BlendMode> blend = std::nullopt);

    // The caller has already placed the frame in camera space (the zoom comes from the canvas).
    void drawPixels(const rt::Ref<FlxFrame>& frame, const rt::Ref<BitmapData>& pixels, const rt::Ref<math::FlxMatrix>& matrix,
                    const rt::Ref<platform::geom::ColorTransform>& transform = nullptr, std::optional<BlendMode> blend = std::nullopt,
                    bool smoothing = false, const rt::Ref<FlxGraphicsShader>& shader = nullptr);
    void copyPixels(const rt::Ref<FlxFrame>& frame, const rt::Ref<BitmapData>& pixels, const rt::Ref<platform::geom::Rectangle>& sourceRect,
                    const rt::Ref<platform::geom::Point>& destPoint, const rt::Ref<platform::geom::ColorTransform>& transform = nullptr,
                    std::optional<BlendMode> blend = std::nullopt, bool smoothing = false,
                    const rt::Ref<FlxGraphicsShader>& shader = nullptr);
    void drawTriangles(const rt::Ref<FlxGraphic>& graphic, const std::vector<double>& vertices, const std::vector<rt::Int>& indices,
                       const std::vector<double>& uvtData, const std::vector<rt::Int>* colors = nullptr,
                       const rt::Ref<math::FlxPoint>& position = nullptr, std::optional<BlendMode> blend = std::nullopt,
                       bool repeat = false, bool smoothing = false);
    // Tile mode: every item of the stack draws itself into the canvas, in stack order.
    void render();
    void clearDrawStack();
    // Tile mode draws nothing for an FxAlpha of 0; Color is passed on as given.
    void fill(rt::Int Color, bool BlendAlpha = true, rt::Float FxAlpha = 1.0,
              const rt::Ref<platform::display::Graphics>& graphics = nullptr);

    rt::Ref<math::FlxRect> transformRect(const rt::Ref<math::FlxRect>& rect);
    rt::Ref<math::FlxPoint> transformPoint(const rt::Ref<math::FlxPoint>& point);
    rt::Ref<math::FlxPoint> transformVector(const rt::Ref<math::FlxPoint>& vector);
    rt::Ref<platform::display::DisplayObject> transformObject(const rt::Ref<platform::display::DisplayObject>& object);
    // Strict at every edge; the point is not released.
    bool containsPoint(const rt::Ref<math::FlxPoint>& point, rt::Float width = 0, rt::Float height = 0);

    // ---- follow, dead zones and scroll bounds (FlxCameraFollow.cpp) ----

    // Null until the first `follow`.
    std::optional<FlxCameraFollowStyle> style;
    rt::Ref<FlxObject> target;
    // Added to the target's position (not to its lead).
    rt::Ref<math::FlxPoint> targetOffset = takePooledPoint();
    // The fraction of the remaining distance covered per update, scaled to 60 updates/s.
    rt::Float followLerp = maxFollowLerp();
    // In camera pixels from the view's top-left; null: the scroll centres on the target.
    rt::Ref<math::FlxRect> deadzone;
    // Null: no bound on that side.
    std::optional<rt::Float> minScrollX;
    std::optional<rt::Float> maxScrollX;
    std::optional<rt::Float> minScrollY;
    std::optional<rt::Float> maxScrollY;
    rt::Ref<math::FlxPoint> followLead = takePooledPoint();
    // The scroll that following aims at; easing moves `scroll` toward it.
    rt::Ref<math::FlxPoint> _scrollTarget = takePooledPoint();
    rt::Ref<math::FlxPoint> _lastTargetPosition;
    rt::Ref<math::FlxPoint> _point = takePooledPoint();

    // A missing style is LOCKON; a missing lerp snaps (the largest lerp).
    void follow(const rt::Ref<FlxObject>& Target, std::optional<FlxCameraFollowStyle> Style = std::nullopt,
                std::optional<rt::Float> Lerp = std::nullopt);
    rt::Float set_followLerp(rt::Float value);
    void updateFollow();
    // Clamps the scroll to the bounds, widened by the part of the camera hidden by zooming in.
    void updateScroll();
    void setScrollBounds(std::optional<rt::Float> MinX, std::optional<rt::Float> MaxX, std::optional<rt::Float> MinY,
                         std::optional<rt::Float> MaxY);
    void setScrollBoundsRect(rt::Float X = 0, rt::Float Y = 0, rt::Float Width = 0, rt::Float Height = 0, bool UpdateWorld = false);
    void focusOn(const rt::Ref<math::FlxPoint>& point);
    void snapToTarget();
    // Copies bounds, target and dead zone; style, lerp, lead, offset and zoom stay.
    rt::Ref<FlxCamera> copyFrom(const rt::Ref<FlxCamera>& Camera);
    // 60 / the update frame rate: the lerp that covers the whole distance in one update.
    static rt::Float maxFollowLerp();
    static rt::Ref<math::FlxPoint> takePooledPoint();

    // ---- flash, fade, shake and filters (FlxCameraEffects.cpp) ----

    using Callback = std::function<void()>;

    rt::Int _fxFlashColor = 0;
    // Never 0 or below once a flash was started.
    rt::Float _fxFlashDuration = 0;
    Callback _fxFlashComplete;
    // Above 0 while a flash runs; it may end below 0.
    rt::Float _fxFlashAlpha = 0;
    rt::Int _fxFadeColor = 0;
    rt::Float _fxFadeDuration = 0;
    // True: the overlay goes from full to nothing.
    bool _fxFadeIn = false;
    Callback _fxFadeComplete;
    // True while no fade runs.
    bool _fxFadeCompleted = true;
    rt::Float _fxFadeAlpha = 0;
    // The largest displacement as a fraction of the camera's size.
    rt::Float _fxShakeIntensity = 0;
    // Seconds of shaking left.
    rt::Float _fxShakeDuration = 0;
    Callback _fxShakeComplete;
    util::FlxAxes _fxShakeAxes = util::FlxAxes::XY;
    // A list of display filters or null, handed to flashSprite at each update.
    rt::Dynamic _filters;
    bool filtersEnabled = true;

    void flash(rt::Int Color = static_cast<rt::Int>(0xFFFFFFFFu), rt::Float Duration = 1, Callback OnComplete = {}, bool Force = false);
    void fade(rt::Int Color = static_cast<rt::Int>(0xFF000000u), rt::Float Duration = 1, bool FadeIn = false, Callback OnComplete = {},
              bool Force = false);
    void shake(rt::Float Intensity = 0.05, rt::Float Duration = 0.5, Callback OnComplete = {}, bool Force = true,
               std::optional<util::FlxAxes> Axes = std::nullopt);
    // Ends every effect at once, without callbacks; a stopped fade counts as finished.
    void stopFX();
    void updateFlash(rt::Float elapsed);
    void updateFade(rt::Float elapsed);
    void completeFade();
    void updateShake(rt::Float elapsed);
    // Draws the flash and fade overlays over what the camera drew this frame.
    void drawFX();
    void setFilters(const rt::Dynamic& filters);

    // Each part's members by name, called from the class's one member table.
    static void describeFollow(rt::ClassBuilder<FlxCamera>& c);
    static void describeEffects(rt::ClassBuilder<FlxCamera>& c);
};

}  // namespace zazovu
