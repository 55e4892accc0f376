#pragma once
// Pixel-exact overlap tests: two sprites' current frames compared where their screen
// rectangles meet, and one world point against a sprite's frame, both against an alpha
// tolerance (a pixel counts when its alpha is at least the tolerance).
// Of the package zazovu.util, but its file sits above engine/util/, which stays below the sprites.
#include "engine/FlxSprite.h"
#include "engine/group/FlxGroup.h"
#include "runtime/Reflect.h"

namespace platform::geom {
class Matrix;
}

namespace zazovu::util {

class FlxCollision : public rt::Object {
    RT_CLASS(FlxCollision)
public:
    // Shared scratch values of the tests, made on first use; their contents mean nothing
    // between calls.
    static inline rt::Ref<math::FlxPoint> pointA;
    static inline rt::Ref<math::FlxPoint> pointB;
    static inline rt::Ref<math::FlxPoint> centerA;
    static inline rt::Ref<math::FlxPoint> centerB;
    static inline rt::Ref<platform::geom::Matrix> matrixA;
    static inline rt::Ref<platform::geom::Matrix> matrixB;
    static inline rt::Ref<platform::geom::Matrix> testMatrix;
    static inline rt::Ref<math::FlxRect> boundsA;
    static inline rt::Ref<math::FlxRect> boundsB;
    static inline rt::Ref<math::FlxRect> intersect;

    // Camera null: FlxG.camera (no camera: no scroll).
    static bool pixelPerfectCheck(const rt::Ref<FlxSprite>& contact, const rt::Ref<FlxSprite>& target, rt::Int alphaTolerance = 1,
                                  rt::Ref<FlxCamera> camera = nullptr);
    // The point is in world coordinates; edges of the target's rectangle count as inside.
    static bool pixelPerfectPointCheck(rt::Int pointX, rt::Int pointY, const rt::Ref<FlxSprite>& target, rt::Int alphaTolerance = 1);
    // Four tile blocks of the given thickness around the camera, in the order left, right,
    // top, bottom; with adjustWorldBounds the world bounds take the walled area.
    static rt::Ref<group::FlxGroup> createCameraWall(const rt::Ref<FlxCamera>& camera, bool placeOutside, rt::Int thickness,
                                                     bool adjustWorldBounds = false);
};

}  // namespace zazovu::util
