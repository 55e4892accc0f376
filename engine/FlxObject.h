#pragma once
#include <optional>
#include <string>

#include "engine/FlxBasic.h"
#include "engine/graphics/frames/FramePart.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/util/FlxAxes.h"
#include "engine/util/FlxDirectionFlags.h"

namespace zazovu {

namespace path {
class FlxPath;
}

// An engine object with a place in the world: a hit box, an angle, motion integrated once
// per frame, collision permissions and contacts, mass and bounce for separation, an
// optional path and health. It draws nothing itself.
class FlxObject : public FlxBasic {
    RT_CLASS(FlxObject)
public:
    using Flags = util::FlxDirectionFlags;
    // An object's own point, kept as two plain values in the object until someone reaches for
    // the point itself (see FramePart): the frame path reads and writes the values in place.
    using PointPart = graphics::frames::FramePart<math::FlxPoint>;

    static constexpr rt::Int LEFT = Flags::LEFT;
    static constexpr rt::Int RIGHT = Flags::RIGHT;
    static constexpr rt::Int UP = Flags::UP;
    static constexpr rt::Int DOWN = Flags::DOWN;
    static constexpr rt::Int NONE = Flags::NONE;
    static constexpr rt::Int CEILING = Flags::CEILING;
    static constexpr rt::Int FLOOR = Flags::FLOOR;
    static constexpr rt::Int WALL = Flags::WALL;
    static constexpr rt::Int ANY = Flags::ANY;

    static inline bool defaultPixelPerfectPosition = false;
    static inline rt::Float SEPARATE_BIAS = 4.0;
    // Scratch rectangles of the overlap computation, shared by every object; made on first
    // use (read them through the getters).
    static inline rt::Ref<math::FlxRect> _firstSeparateFlxRect;
    static inline rt::Ref<math::FlxRect> _secondSeparateFlxRect;
    static const rt::Ref<math::FlxRect>& get__firstSeparateFlxRect();
    static const rt::Ref<math::FlxRect>& get__secondSeparateFlxRect();

    // The members are laid out for the frame path, not in their by-name order (that is the
    // registration's): what every update and draw reads comes first, so it shares a few cache
    // lines with the start of the object. The box, its start of frame and the collision
    // permissions come first of all, next to the base's `exists`: an overlap query reads just
    // these of every object it tests, many times over, in no order the heap would favour.
    rt::Float x = 0;
    rt::Float y = 0;
    rt::Float width = 0;
    rt::Float height = 0;
    PointPart last;
    Flags allowCollisions = Flags::ANY;
    rt::Float angle = 0;
    // Null: the camera decides.
    std::optional<bool> pixelPerfectRender;
    bool pixelPerfectPosition = true;
    bool moves = true;
    bool immovable = false;
    PointPart scrollFactor;
    PointPart _point;
    // _point, to work in: a destroyed object has handed it back, and a late call takes another.
    const PointPart& scratchPoint() {
        if (!_point) _point.defer(0, 0);
        return _point;
    }
    PointPart velocity;
    PointPart acceleration;
    PointPart drag;
    PointPart maxVelocity;
    rt::Float mass = 1;
    rt::Float elasticity = 0;
    rt::Float angularVelocity = 0;
    rt::Float angularAcceleration = 0;
    rt::Float angularDrag = 0;
    rt::Float maxAngular = 10000;
    rt::Float health = 1;
    Flags touching = Flags::NONE;
    Flags wasTouching = Flags::NONE;
    // Spelled so: the carry of an object resting on a moving one.
    bool collisonXDrag = true;
    // Set before construct by a kind that takes its box only when it is first used (see
    // SpritePartsRoom::drawPartsWhenDrawn): _rect stays null until then.
    bool _rectWhenUsed = false;
    // Not owned: destroy leaves it alone.
    rt::Ref<path::FlxPath> path;
    rt::Ref<math::FlxRect> _rect;

    void construct(rt::Float x = 0, rt::Float y = 0, rt::Float width = 0, rt::Float height = 0);
    // _rect by name, taken first for an object that waits for it.
    rt::Ref<math::FlxRect> get__rect();
    rt::Ref<math::FlxRect> set__rect(const rt::Ref<math::FlxRect>& value);

    void destroy() override;
    void update(rt::Float elapsed) override;
    std::string toString() override;

    virtual void initVars();
    virtual bool overlaps(rt::Ref<FlxBasic> objectOrGroup, bool inScreenSpace = false, rt::Ref<FlxCamera> camera = nullptr);
    virtual bool overlapsAt(rt::Float x, rt::Float y, rt::Ref<FlxBasic> objectOrGroup, bool inScreenSpace = false,
                            rt::Ref<FlxCamera> camera = nullptr);
    virtual bool overlapsPoint(rt::Ref<math::FlxPoint> point, bool inScreenSpace = false, rt::Ref<FlxCamera> camera = nullptr);
    virtual rt::Ref<math::FlxPoint> getScreenPosition(const rt::Ref<math::FlxPoint>& point = nullptr,
                                                      const rt::Ref<FlxCamera>& camera = nullptr);
    virtual void reset(rt::Float x, rt::Float y);
    virtual bool isOnScreen(const rt::Ref<FlxCamera>& camera = nullptr);
    virtual void setPosition(rt::Float x = 0, rt::Float y = 0);
    virtual void setSize(rt::Float width, rt::Float height);
    virtual rt::Float set_x(rt::Float value);
    virtual rt::Float set_y(rt::Float value);
    virtual rt::Float set_width(rt::Float value);
    virtual rt::Float set_height(rt::Float value);
    virtual rt::Float get_width();
    virtual rt::Float get_height();
    virtual bool set_solid(bool value);
    virtual rt::Float set_angle(rt::Float value);
    virtual bool set_moves(bool value);
    virtual bool set_immovable(bool value);
    virtual bool set_pixelPerfectRender(bool value);

    void initMotionVars();
    // getScreenPosition's work on a given point; a null camera means the main one.
    void placeOnScreen(math::FlxPoint& point, const FlxCamera* camera);
    void placeOnScreen(PointPart& point, const FlxCamera* camera);
    template <class P>
    void placeOn(P& point, const FlxCamera* camera);
    void updateMotion(rt::Float elapsed);
    rt::Ref<math::FlxPoint> getPosition(rt::Ref<math::FlxPoint> point = nullptr);
    rt::Ref<math::FlxPoint> getMidpoint(rt::Ref<math::FlxPoint> point = nullptr);
    rt::Ref<math::FlxRect> getHitbox(rt::Ref<math::FlxRect> rect = nullptr);
    // The camera must be given; the answer is the object's own scratch rectangle.
    rt::Ref<math::FlxRect> getBoundingBox(rt::Ref<FlxCamera> camera);
    bool inWorldBounds();
    bool isPixelPerfectRender(rt::Ref<FlxCamera> camera = nullptr);
    bool isTouching(rt::Int direction);
    bool justTouched(rt::Int direction);
    void hurt(rt::Float damage);
    rt::Ref<FlxObject> screenCenter(util::FlxAxes axes = util::FlxAxes::XY);
    bool get_solid();
    rt::Int set_allowCollisions(rt::Int value);
    rt::Ref<path::FlxPath> set_path(rt::Ref<path::FlxPath> value);

    // The member tests of a group call these; X and Y matter only to the second.
    bool overlapsCallback(rt::Ref<FlxBasic> objectOrGroup, rt::Float x, rt::Float y, bool inScreenSpace, rt::Ref<FlxCamera> camera);
    bool overlapsAtCallback(rt::Ref<FlxBasic> objectOrGroup, rt::Float x, rt::Float y, bool inScreenSpace, rt::Ref<FlxCamera> camera);

    // Collision response between two objects, one axis at a time, x first.
    static bool separate(rt::Ref<FlxObject> object1, rt::Ref<FlxObject> object2);
    static bool separateX(rt::Ref<FlxObject> object1, rt::Ref<FlxObject> object2);
    static bool separateY(rt::Ref<FlxObject> object1, rt::Ref<FlxObject> object2);
    // Positive when object1 ran into object2 from the left (x) or from above (y).
    static rt::Float computeOverlapX(rt::Ref<FlxObject> object1, rt::Ref<FlxObject> object2, bool checkMaxOverlap = true);
    static rt::Float computeOverlapY(rt::Ref<FlxObject> object1, rt::Ref<FlxObject> object2, bool checkMaxOverlap = true);
    // Contact flags only, at any depth: nothing moves.
    static bool updateTouchingFlags(rt::Ref<FlxObject> object1, rt::Ref<FlxObject> object2);
    static bool updateTouchingFlagsX(rt::Ref<FlxObject> object1, rt::Ref<FlxObject> object2);
    static bool updateTouchingFlagsY(rt::Ref<FlxObject> object1, rt::Ref<FlxObject> object2);
};

}  // namespace zazovu
