// What the by-name members do when scripts and layouts reach them: the values they read, the
// loose arrays and records they fill in place, and the errors of missing arguments.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/FlxG.h"
#include "engine/FlxObject.h"
#include "engine/FlxSprite.h"
#include "engine/animation/FlxAnimation.h"
#include "engine/animation/FlxAnimationController.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/frames/FlxFramesCollection.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/system/frontEnds/InputFrontEnd.h"
#include "platform/display/BitmapData.h"
#include "runtime/Reflect.h"
#include "tests/support/CallByName.h"
#include "tests/support/EngineState.h"
#include "tests/support/Failures.h"

using rt::Dynamic;
using testsupport::callByName;
using testsupport::failureOf;
using zazovu::FlxG;
using zazovu::FlxSprite;
using zazovu::math::FlxPoint;

namespace {

// Returns a reference, so callers can chain create() or getStaticByName() without a null test. A
// name the registry does not know throws here with that name in the message, and the test fails on
// it instead of dereferencing null.
const rt::ClassInfo& classNamed(const char* name) {
    const rt::ClassInfo* info = rt::ClassInfo::byName(name);
    if (!info) throw std::runtime_error(std::string("not registered: ") + name);
    return *info;
}

// Calls the class-level function `name` of the class with loose arguments.
Dynamic callStatic(const char* cls, const char* name, std::vector<Dynamic> args = {}) {
    // A static looked up by name can also be plain data, as FlxPoint's pool and FlxDirectionFlags'
    // ANY are below, so the value has to hold a function before it is called. Leaving out args
    // calls the function with an empty list, which is how the tests below reach defaults and
    // missing-argument errors.
    Dynamic f = classNamed(cls).getStaticByName(name);
    if (!f.fn()) throw std::runtime_error(std::string("not a function: ") + cls + "." + name);
    return f.fn()->call(args);
}

// Every test gets an empty graphics cache and a 1280 × 720 game size of its own.
class ByNameMembers : public testsupport::BootedEngineTest {
protected:
    // An opaque square of the given side, with its top left corner at (x, y). Its midpoint is
    // therefore x + size / 2, y + size / 2, which the distance and steering tests rely on.
    static rt::Ref<FlxSprite> solid(double x, double y, rt::Int size) {
        auto sprite = rt::make<FlxSprite>(x, y);
        sprite->makeGraphic(size, size, static_cast<rt::Int>(0xFFFFFFFFu), true);
        return sprite;
    }
};

TEST_F(ByNameMembers, ThePointPoolAnswersByName) {
    Dynamic pool = classNamed("zazovu.math.FlxPoint").getStaticByName("pool");
    ASSERT_TRUE(pool.object()) << "FlxPoint.pool";
    EXPECT_EQ(pool.object()->classInfo().fullName(), "zazovu.util.FlxPool");
    // Taken before counting: a pool that earlier tests left points in hands one of them out.
    auto point = FlxPoint::get(1, 2);
    // The pool is shared, so lengths are compared with this count and not with fixed numbers. If
    // it holds 2 here, put() makes it 3 and the get by name brings it back to 2.
    int before = pool.object()->getFieldByName("length").asInt();
    point->put();
    EXPECT_EQ(pool.object()->getFieldByName("length").asInt(), before + 1);
    Dynamic taken = callByName(pool.object(), "get");
    EXPECT_TRUE(taken.as<FlxPoint>());
    EXPECT_EQ(pool.object()->getFieldByName("length").asInt(), before);
}

// The vector functions are class-level and take the point they work on as their first argument;
// there is no separate vector object to wrap it in.
TEST_F(ByNameMembers, VectorsAreTheirPoints) {
    const char* V = "zazovu.math.FlxVector";
    auto p = rt::make<FlxPoint>(3, 4);
    EXPECT_EQ(callStatic(V, "get_length", {p}).asFloat(), 5);
    // The right-hand normal of (x, y) is (-y, x), so for (3, 4) its x is -4. rightNormal gives the
    // same number further down.
    EXPECT_EQ(callStatic(V, "get_rx", {p}).asFloat(), -4);
    // Comparing the references proves identity, not just equal coordinates: a scaled copy would
    // fail here. p stays at (6, 8) from now on.
    EXPECT_EQ(callStatic(V, "scale", {p, 2}).as<FlxPoint>(), p);  // the same point, changed
    EXPECT_EQ(p->x, 6);
    EXPECT_EQ(p->y, 8);

    // Absent coefficients take their defaults: a mirror bounce, then one with friction 0.
    auto v = rt::make<FlxPoint>(1, 0);
    // The dot product of (1, 0) and the normal (-1, 0) is -1. Taking away twice that times the
    // normal gives (1, 0) + 2 * (-1, 0) = (-1, 0).
    callStatic(V, "bounce", {v, rt::make<FlxPoint>(-1, 0)});
    EXPECT_EQ(v->x, -1);
    auto w = rt::make<FlxPoint>(2, -3);
    // The part of (2, -3) along the normal is (0, -3) and turns round to (0, 3). The part along
    // the surface, (2, 0), is multiplied by the friction, so a default of 0 wipes it out, where a
    // default of 1 would leave x at 2.
    callStatic(V, "bounceWithFriction", {w, rt::make<FlxPoint>(0, -1)});
    EXPECT_EQ(w->x, 0);
    EXPECT_EQ(w->y, 3);

    // A destination may be absent; a vector read from may not.
    Dynamic normal = callStatic(V, "rightNormal", {rt::make<FlxPoint>(3, 4)});
    ASSERT_TRUE(normal.as<FlxPoint>());
    EXPECT_EQ(normal.as<FlxPoint>()->x, -4);
    EXPECT_EQ(failureOf([&] { callStatic(V, "dotProduct", {p, Dynamic()}); }), "FlxVector.dotProduct: a required argument is null");
    // An argument missing from the list is reported with the same error as one passed as null.
    EXPECT_EQ(failureOf([&] { callStatic(V, "get_length", {}); }), "FlxVector.get_length: a required argument is null");

    // Creating a FlxVector by name yields a FlxPoint, so the object works wherever a point is
    // expected.
    auto made = classNamed(V).create({7, 8});
    ASSERT_TRUE(rt::cast<FlxPoint>(made));
    EXPECT_EQ(rt::cast<FlxPoint>(made)->y, 8);
}

TEST_F(ByNameMembers, RangesAreMadeAndComparedByName) {
    auto range = classNamed("zazovu.util.FlxRange").create({3});
    ASSERT_TRUE(range);
    // With one argument the range ends where it starts: 3 to 3, and active.
    EXPECT_EQ(range->getFieldByName("end").asInt(), 3);
    EXPECT_EQ(range->getFieldByName("active"), Dynamic(true));
    callByName(range, "set", {1, 4});
    // A second object with the same numbers, so that equals has to compare values; comparing
    // references would answer false.
    auto other = classNamed("zazovu.util.FlxRange").create({1, 4});
    EXPECT_EQ(callByName(range, "equals", {other}), Dynamic(true));
    EXPECT_EQ(range->toString(), "(start: 1 | end: 4)");
    EXPECT_EQ(failureOf([&] { callByName(range, "equals", {Dynamic()}); }), "FlxRange.equals: a required argument is null");
}

TEST_F(ByNameMembers, TextHelpersWorkOnTheCallersValues) {
    Dynamic names = Dynamic::array({"banana", "Apple", "cherry"});
    Dynamic sorted = callStatic("zazovu.util.FlxStringUtil", "sortAlphabetically", {names});
    // The two handles must share one array. A sorted copy would have the right order and still
    // fail here, and the caller's own list would be left unsorted.
    EXPECT_EQ(sorted.arr(), names.arr());  // sorted in place
    EXPECT_EQ(names.arr()->at(0), Dynamic("Apple"));
    EXPECT_EQ(names.arr()->at(2), Dynamic("cherry"));

    // The number is a code point, not a byte: it has to be encoded as a whole character and joined
    // to the text. The buffer itself is a plain string, which is why a new one equals "".
    EXPECT_EQ(callStatic("zazovu.util.UnicodeBuffer", "addChar", {"ab", 0x263A}), Dynamic("ab\u263A"));
    EXPECT_EQ(callStatic("zazovu.util.UnicodeBuffer", "_new", {}), Dynamic(""));
}

TEST_F(ByNameMembers, DirectionsAreIntegersByName) {
    const char* F = "zazovu.util.FlxDirectionFlags";
    EXPECT_EQ(classNamed(F).getStaticByName("ANY"), Dynamic(0x1111));
    // 0x0101 has the left bit 0x0001 and the up bit 0x0100 set, and the names come out lowest bit
    // first.
    EXPECT_EQ(callStatic(F, "toString", {0x0101}), Dynamic("L | U"));
    // with joins the bits: 16 is 0x0010 and 1 is 0x0001, together 0x0011, or 17.
    EXPECT_EQ(callStatic(F, "with", {16, 1}), Dynamic(17));
    // has asks for all the bits of its second argument. 0x0011 holds two of the four in 0x1111, so
    // sharing some of them is not enough.
    EXPECT_EQ(callStatic(F, "has", {0x0011, 0x1111}), Dynamic(false));
    // 17 is two directions at once. The single-direction type has no name for that and answers
    // null, where the flags type would join two names.
    EXPECT_TRUE(callStatic("zazovu.util.FlxDirection", "toString", {17}).isNull());
}

TEST_F(ByNameMembers, ColoursAreIntegersWithTheirDefaultsByName) {
    const char* C = "zazovu.util.FlxColor";
    const rt::Int orange = static_cast<rt::Int>(0xFFFFA500u);
    EXPECT_EQ(callStatic(C, "toHexString", {orange}), Dynamic("0xFFFFA500"));  // alpha and prefix by default
    EXPECT_EQ(callStatic(C, "toHexString", {orange, false, false}), Dynamic("FFA500"));
    // The bytes of 0xFFFFA500 are alpha FF, red FF, green A5 and blue 00.
    EXPECT_EQ(callStatic(C, "get_green", {orange}), Dynamic(0xA5));
    // The leading 0 is the colour being changed; red, green and blue are 1, 2 and 3. An absent
    // alpha read as 0 would give 0x00010203, an invisible colour.
    EXPECT_EQ(callStatic(C, "setRGB", {0, 1, 2, 3}), Dynamic(static_cast<rt::Int>(0xFF010203u)));  // alpha 255 when absent
    EXPECT_EQ(callStatic(C, "to24Bit", {orange}), Dynamic(0xFFA500));
    Dynamic triad = callStatic(C, "getTriadicHarmony", {orange});
    // The three colours come back as a record with named fields, and the colour passed in is the
    // first of them.
    ASSERT_TRUE(triad.rec());
    EXPECT_EQ(triad.rec()->get("color1"), Dynamic(orange));
}

// A call by name that stops early gets the defaults the members declare, as a direct call does;
// so does one that ends in nulls. A null before a given argument is a value.
TEST_F(ByNameMembers, ArgumentsLeftOutTakeTheDeclaredDefaults) {
    struct Case {
        const char* cls;
        const char* function;
        std::vector<Dynamic> args;
        Dynamic expected;
    };
    const char* S = "zazovu.util.FlxStringUtil";
    // In {1000, null} the null ends the list and counts as left out, so the decimals stay. In
    // {1000, null, false} it stands before a given argument and reads as false: no decimals, and
    // the last false swaps the separators, giving "1.000". 1536 bytes are 1.5 kB, which rounds to
    // 2 with no decimals. 3725.5 seconds are 62 minutes (3720) and 5 seconds, with the fraction
    // dropped.
    const Case cases[] = {
        {S, "formatMoney", {1000}, "1,000.00"},
        {S, "formatMoney", {1000, Dynamic()}, "1,000.00"},
        {S, "formatMoney", {1000, Dynamic(), false}, "1.000"},
        {S, "formatMoney", {1234.5, true, false}, "1.234,50"},
        {S, "formatBytes", {1536}, "1.5kB"},
        {S, "formatBytes", {1536, 0}, "2kB"},
        {S, "htmlFormat", {"Hi"}, "<font size='12' color='#FFFFFF'>Hi</font>"},
        {S, "htmlFormat", {"Hi", 12, "FF0000", true, true}, "<i><b><font size='12' color='#FF0000'>Hi</font></b></i>"},
        {S, "formatTime", {3725.5}, "62:05"},
        {S, "sameClassName", {rt::make<FlxSprite>(), rt::make<zazovu::FlxObject>()}, false},
        {"zazovu.util.FlxColor", "toHexString", {static_cast<rt::Int>(0xFFFFA500u)}, "0xFFFFA500"},
    };
    for (auto& c : cases) {
        // Several cases call the same function, so the failure message spells out the arguments
        // too, printed as an array.
        std::string call = std::string(c.cls) + "." + c.function + Dynamic(std::make_shared<rt::Array>(c.args)).toString();
        EXPECT_EQ(callStatic(c.cls, c.function, c.args), c.expected) << call;
    }
}

TEST_F(ByNameMembers, SpritesAndBitmapsMadeByNameTakeTheDeclaredDefaults) {
    auto sprite = rt::make<FlxSprite>();
    callByName(sprite, "makeGraphic", {2, 2});
    EXPECT_EQ(sprite->get_pixels()->getPixel32(1, 1), 0xFFFFFFFFu);  // white, not transparent black

    Dynamic pooled = callStatic("zazovu.util.FlxBitmapDataPool", "get", {4, 4});
    ASSERT_TRUE(pooled.as<platform::display::BitmapData>());
    // The flag was not passed. Read as false instead of its default, it would give an opaque
    // bitmap.
    EXPECT_TRUE(pooled.as<platform::display::BitmapData>()->get_transparent());

    auto brush = rt::make<platform::display::BitmapData>(4, 4, true, 0xFFFFFFFFu);
    Dynamic rotations = callStatic("zazovu.util.FlxBitmapDataUtil", "generateRotations", {brush});
    ASSERT_TRUE(rotations.as<platform::display::BitmapData>());
    EXPECT_EQ(rotations.as<platform::display::BitmapData>()->get_width(), 16);  // 16 rotations: 4 × 4 cells of 4 pixels
    EXPECT_EQ(rotations.as<platform::display::BitmapData>()->get_height(), 16);

    auto rotated = rt::make<FlxSprite>();
    callByName(rotated, "loadRotatedGraphic", {brush});
    // The number of rotations is left out here as well, and gives one frame for each of the 16.
    EXPECT_EQ(rotated->numFrames, 16);

    // setFrames keeps the animations unless told not to.
    auto animated = rt::make<FlxSprite>();
    // Builds a new bitmap and a new two-frame atlas on each call, so setFrames is handed a
    // collection the sprite does not already have. Frames a and b are 2 × 2 cells side by side in
    // a 4 × 2 bitmap.
    auto atlas = [] {
        return zazovu::graphics::frames::FlxAtlasFrames::fromSpriteSheetPacker(rt::make<platform::display::BitmapData>(4, 2, true, 0),
                                                                               "a = 0 0 2 2\nb = 2 0 2 2\n");
    };
    animated->set_frames(atlas());
    animated->animation->add("idle", {0, 1});
    // An absent second argument must read as true. Taken as false it would drop "idle", which is
    // what the explicit false does in the next call.
    callByName(animated, "setFrames", {atlas()});
    EXPECT_TRUE(animated->animation->getByName("idle"));
    callByName(animated, "setFrames", {atlas(), false});
    EXPECT_FALSE(animated->animation->getByName("idle"));
}

// Two sprites that overlap only where both are fully transparent: the declared tolerance of 1
// finds no solid pixel; a tolerance of 0 counts every pixel.
TEST_F(ByNameMembers, PixelPerfectChecksByNameUseTheDeclaredTolerance) {
    auto clearSprite = [](double x) {
        auto sprite = rt::make<FlxSprite>(x, 0);
        sprite->makeGraphic(10, 10, 0, true);
        return sprite;
    };
    // Each is 10 wide, so they share the columns from x = 5 to 10. The boxes do overlap, and the
    // answer then rests on the pixels alone.
    auto a = clearSprite(0), b = clearSprite(5);
    const char* C = "zazovu.util.FlxCollision";
    EXPECT_EQ(callStatic(C, "pixelPerfectCheck", {a, b}), Dynamic(false));
    EXPECT_EQ(callStatic(C, "pixelPerfectCheck", {a, b, 0}), Dynamic(true));
    // The point (2, 2) lies inside a's box, so here too the false comes from the clear pixel and
    // not from a miss.
    EXPECT_EQ(callStatic(C, "pixelPerfectPointCheck", {2, 2, a}), Dynamic(false));
    EXPECT_EQ(callStatic(C, "pixelPerfectPointCheck", {2, 2, a, 0}), Dynamic(true));
}

TEST_F(ByNameMembers, DestroyHelpersEmptyTheCallersArray) {
    const char* D = "zazovu.util.FlxDestroyUtil";
    auto a = rt::make<zazovu::FlxBasic>();
    auto b = rt::make<zazovu::FlxBasic>();
    // The null sits between the two objects on purpose: the helper has to step over it and still
    // reach b.
    Dynamic objects = Dynamic::array({a, Dynamic(), b});
    EXPECT_TRUE(callStatic(D, "destroyArray", {objects}).isNull());
    EXPECT_TRUE(objects.arr()->empty());
    EXPECT_FALSE(a->exists);
    EXPECT_FALSE(b->exists);
    // A null array is accepted and answered with null, not with a missing-argument error.
    EXPECT_EQ(callStatic(D, "destroyArray", {Dynamic()}), Dynamic());

    Dynamic points = Dynamic::array({FlxPoint::get(), FlxPoint::get()});
    // Held before the call, because putArray empties the array and the point could not be reached
    // through it afterwards.
    auto first = points.arr()->at(0).as<FlxPoint>();
    callStatic(D, "putArray", {points});
    EXPECT_TRUE(points.arr()->empty());
    EXPECT_TRUE(first->_inPool);

    auto bitmap = rt::make<platform::display::BitmapData>(100, 50, true, 0);
    // A bitmap of the asked size comes back untouched. One differing side is enough to dispose of
    // it, as the height of 51 against 50 shows next, and null then comes back in its place.
    EXPECT_EQ(callStatic(D, "disposeIfNotEqual", {bitmap, 100, 50}).as<platform::display::BitmapData>(), bitmap);
    EXPECT_TRUE(callStatic(D, "disposeIfNotEqual", {bitmap, 100, 51}).isNull());
    EXPECT_TRUE(bitmap->disposed());
}

TEST_F(ByNameMembers, DistanceAndSteeringHelpersTakeSprites) {
    auto a = solid(0, 0, 10);
    auto b = solid(30, 40, 10);
    // Measured between midpoints: (5, 5) and (35, 45) are 30 and 40 apart, which makes 50.
    EXPECT_EQ(callStatic("zazovu.math.FlxMath", "distanceBetween", {a, b}).asInt(), 50);
    EXPECT_EQ(callStatic("zazovu.math.FlxMath", "isDistanceWithin", {a, b, 50, true}), Dynamic(true));
    // The distance is exactly the limit. The fourth argument lets equality count; left out it is
    // false, and 50 is not less than 50.
    EXPECT_EQ(callStatic("zazovu.math.FlxMath", "isDistanceWithin", {a, b, 50}), Dynamic(false));
    EXPECT_EQ(callStatic("zazovu.math.FlxAngle", "angleBetween", {a, solid(10, 0, 10), true}).asFloat(), 0);
    // A null sprite gives angle 0 here, unlike distanceBetween below, which reports the missing
    // argument.
    EXPECT_EQ(callStatic("zazovu.math.FlxAngle", "angleBetweenMouse", {Dynamic()}).asFloat(), 0);

    // An absent speed is 60, not 0.
    callStatic("zazovu.math.FlxVelocity", "moveTowardsPoint", {a, rt::make<FlxPoint>(105, 5)});
    // a's midpoint is (5, 5) and the target (105, 5), straight to the right, so the whole speed
    // shows in x.
    EXPECT_NEAR(a->velocity->x, 60, 1e-9);

    EXPECT_EQ(failureOf([&] {
                  callStatic("zazovu.math.FlxMath", "distanceBetween", {a, Dynamic()});
              }),
              "FlxMath.distanceBetween: a required argument is null");
    EXPECT_EQ(failureOf([&] { callStatic("zazovu.math.FlxVelocity", "moveTowardsMouse", {}); }),
              "FlxVelocity.moveTowardsMouse: a required argument is null");
}

TEST_F(ByNameMembers, ShapeStylesAreRecordsCompletedInPlace) {
    auto sprite = solid(0, 0, 20);
    // Only the colour is given. The drawing call writes the missing fields into this same record,
    // so the caller sees them afterwards, and the empty draw record is completed the same way.
    Dynamic line = Dynamic::record({{"color", static_cast<rt::Int>(0xFF000000u)}});
    Dynamic draw = Dynamic::record();
    callStatic("zazovu.util.FlxSpriteUtil", "drawRoundRect", {sprite, 2, 2, 10, 10, 4, 4, Dynamic(), line, draw});
    EXPECT_EQ(line.rec()->get("thickness"), Dynamic(1));
    EXPECT_EQ(line.rec()->get("miterLimit"), Dynamic(3));
    EXPECT_EQ(draw.rec()->get("smoothing"), Dynamic(false));
    // (7, 7) is the centre of the rectangle, which runs from 2 to 12 on both axes, clear of the
    // black outline and the rounded corners.
    EXPECT_EQ(sprite->get_pixels()->getPixel32(7, 7), 0xFFFFFFFFu);  // filled white by default

    // Without a record to complete, a new one is made and returned. Its colour is white, where the
    // record above kept the black it was given.
    Dynamic completed = callStatic("zazovu.util.FlxSpriteUtil", "getDefaultLineStyle", {});
    EXPECT_EQ(completed.rec()->get("thickness"), Dynamic(1));
    EXPECT_EQ(completed.rec()->get("color"), Dynamic(static_cast<rt::Int>(0xFFFFFFFFu)));
    // The array itself is present and its one vertex is null: the elements are checked too, and
    // reported with the same error.
    EXPECT_EQ(failureOf([&] {
                  callStatic("zazovu.util.FlxSpriteUtil", "drawPolygon", {sprite, Dynamic::array({Dynamic()})});
              }),
              "FlxSpriteUtil.drawPolygon: a required argument is null");
}

TEST_F(ByNameMembers, OverlapAndCollideReachTheWorld) {
    auto a = rt::make<zazovu::FlxObject>(0, 0, 10, 10);
    auto b = rt::make<zazovu::FlxObject>(5, 0, 10, 10);
    // The bounds run from -10 to 90 on both axes and so hold both boxes with room to spare.
    FlxG::worldBounds->set(-10, -10, 100, 100);
    int notified = 0;
    Dynamic notify = Dynamic::function([&](const std::vector<Dynamic>&) {
        ++notified;
        return Dynamic();
    });
    EXPECT_EQ(callStatic("zazovu.FlxG", "overlap", {a, b, notify}), Dynamic(true));
    EXPECT_EQ(notified, 2);  // once per tree node the two share: both straddle the same midline
    // With b fixed, the whole correction falls on a: the boxes share 5 pixels, and a has to give
    // way to the left for the edge check below to hold.
    b->immovable = true;
    // Separation goes by the movement since the last position: from -5 to 0 is 5 to the right, as
    // deep as the overlap.
    a->last->set(-5, 0);  // a moved right into b
    EXPECT_EQ(callStatic("zazovu.FlxG", "collide", {a, b}), Dynamic(true));
    EXPECT_LE(a->x + a->width, b->x + 1e-9);  // separated
    EXPECT_EQ(callStatic("zazovu.FlxG", "addPostProcess", {"pass"}), Dynamic("pass"));
}

TEST_F(ByNameMembers, FrameAndCollectionLinksAreWritable) {
    auto bitmap = rt::make<platform::display::BitmapData>(8, 8, true, 0);
    auto graphic = zazovu::graphics::FlxGraphic::fromBitmapData(bitmap, false, std::string("links"));
    auto other =
        zazovu::graphics::FlxGraphic::fromBitmapData(rt::make<platform::display::BitmapData>(4, 4, true, 0), false, std::string("other"));
    // Both the collection and the frame start on the first graphic, so finding the other one later
    // proves that the write by name took effect.
    auto collection = rt::make<zazovu::graphics::frames::FlxFramesCollection>(graphic);
    auto frame = rt::make<zazovu::graphics::frames::FlxFrame>(graphic);
    frame->name = "a";

    // The record mixes a frame with a number. Entries that are not frames are left out, so "junk"
    // does not reach the typed map and its size is 1.
    collection->setFieldByName("framesHash", Dynamic::record({{"a", frame}, {"junk", 3}}), false);
    EXPECT_EQ(collection->getByName("a"), frame);
    EXPECT_EQ(collection->framesHash.size(), 1u);
    collection->setFieldByName("parent", other, false);
    EXPECT_EQ(collection->get_parent(), other);
    collection->setFieldByName("type", "ATLAS");
    EXPECT_EQ(collection->getFieldByName("type").toString(), "ATLAS");
    frame->setFieldByName("parent", other);
    EXPECT_EQ(frame->get_parent(), other);

    // getFramesCollections hands out the graphic's own list, so the push is visible through both
    // by-name reads below. To scripts the kinds are strings: the map has "TILES" as a key, and the
    // method takes it as an argument.
    graphic->getFramesCollections(zazovu::graphics::frames::FlxFrameCollectionType::TILES).push_back(collection);
    Dynamic byKind = graphic->getFieldByName("frameCollections");
    ASSERT_TRUE(byKind.stringMap());
    EXPECT_EQ(byKind.stringMap()->get("TILES").arr()->at(0).object(), collection);
    EXPECT_EQ(callByName(graphic, "getFramesCollections", {"TILES"}).arr()->size(), 1u);
}

TEST_F(ByNameMembers, TheCacheIsReachableByName) {
    auto& cache = *FlxG::bitmap;
    auto graphic = rt::make<zazovu::graphics::FlxGraphic>(std::string("first"), rt::make<platform::display::BitmapData>(2, 2, true, 0));
    // Making a graphic directly does not enter it in the cache, even with a key. addGraphic does
    // that, files it under its own key and answers the same object.
    EXPECT_EQ(cache.get("first"), nullptr);
    EXPECT_EQ(callByName(FlxG::bitmap, "addGraphic", {graphic}).object(), graphic);
    EXPECT_EQ(cache.get("first"), graphic);
    Dynamic entries = FlxG::bitmap->getFieldByName("_cache");
    ASSERT_TRUE(entries.stringMap());
    EXPECT_EQ(entries.stringMap()->get("first").object(), graphic);
    // Adding null answers null and raises no error.
    EXPECT_TRUE(callByName(FlxG::bitmap, "addGraphic", {Dynamic()}).isNull());
}

TEST_F(ByNameMembers, AnimationHelpersFillTheCallersList) {
    auto sprite = rt::make<FlxSprite>();
    // The frames are numbered in the order of the text: run0 is 0, run1 is 1 and jump is 2. The
    // expected indices below are these numbers.
    sprite->set_frames(zazovu::graphics::frames::FlxAtlasFrames::fromSpriteSheetPacker(
        rt::make<platform::display::BitmapData>(6, 2, true, 0), "run0 = 0 0 2 2\nrun1 = 2 0 2 2\njump = 4 0 2 2\n"));
    auto controller = sprite->animation;
    Dynamic indices = Dynamic::array({7});  // appended to, not replaced
    // Each number is put between the prefix and the postfix to form a frame name, and names
    // without a frame are skipped. 1, 5 and 0 thus add 1 and 0 after the 7, in the order asked for
    // and not sorted.
    callByName(controller, "byIndicesHelper", {indices, "run", Dynamic::array({1, 5, 0}), ""});
    EXPECT_EQ(indices.arr()->size(), 3u);
    EXPECT_EQ(indices.arr()->at(1), Dynamic(1));  // "run1"; "run5" is not there
    EXPECT_EQ(indices.arr()->at(2), Dynamic(0));
    Dynamic named = Dynamic::array();
    // "jump" is frame 2; "fall" matches no frame and is passed over without an error or a
    // placeholder.
    callByName(controller, "byNamesHelper", {named, Dynamic::array({"jump", "fall"})});
    EXPECT_EQ(named.arr()->size(), 1u);
    EXPECT_EQ(named.arr()->at(0), Dynamic(2));
    Dynamic frames = Dynamic::array();
    callByName(controller, "findByPrefix", {frames, "run"});
    EXPECT_EQ(frames.arr()->size(), 2u);
    controller->add("idle", {0});
    // The map read by name holds the very animation that getByName returns, not a copy of it.
    EXPECT_EQ(controller->getFieldByName("_animations").stringMap()->get("idle").object(), controller->getByName("idle"));
    EXPECT_EQ(controller->getFieldByName("_sprite").object(), sprite);
    auto idle = controller->getByName("idle");
    ASSERT_TRUE(idle);
    EXPECT_EQ(idle->getFieldByName("parent").object(), controller);
    auto copy = callByName(idle, "clone", {controller}).as<zazovu::animation::FlxAnimation>();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name, idle->name);

    std::vector<std::string> fields;
    controller->listFieldNames(fields);
    // The comparison is exact, order included, so adding, removing or moving a field of the
    // controller means changing this list as well.
    EXPECT_EQ(fields, (std::vector<std::string>{"curAnim", "frameIndex", "frameName", "name", "paused", "finished", "frames", "_sprite",
                                                "_curAnim", "_animations", "_prerotated"}));
}

TEST_F(ByNameMembers, InputManagersAreListedByName) {
    // A manager list of its own, so that it starts empty whatever the engine has registered.
    auto inputs = rt::make<zazovu::system::frontEnds::InputFrontEnd>();
    Dynamic list = inputs->getFieldByName("list");
    ASSERT_TRUE(list.arr());
    EXPECT_TRUE(list.arr()->empty());
    // add answers whatever it was given, but a value that is not an input manager is not stored:
    // the list is still empty afterwards.
    EXPECT_EQ(callByName(inputs, "add", {"not a manager"}), Dynamic("not a manager"));
    EXPECT_TRUE(inputs->list->empty());
}

}  // namespace
