/*
 * Reaches engine classes through runtime names instead of C++ types: it looks a class up, makes
 * objects, and reads, writes or calls members through dynamic values. The results are compared
 * with the typed fields, so a name that is not registered, skips its setter or loses a default
 * argument shows up here.
 */
#include <gtest/gtest.h>

#include "engine/FlxG.h"
#include "engine/FlxObject.h"
#include "engine/math/FlxVelocity.h"
#include "engine/path/FlxPath.h"
#include "engine/system/FlxQuadTree.h"
#include "engine/util/FlxTimer.h"
#include "engine/util/FlxTimerManager.h"
#include "tests/engine_object/TestObjects.h"

using rt::Dynamic;
using zazovu::FlxObject;

namespace {

// The lookup gives null for an unknown name; throwing ends the test with that name in the message
// instead of dereferencing null.
const rt::ClassInfo& classNamed(const char* name) {
    const rt::ClassInfo* info = rt::ClassInfo::byName(name);
    if (!info) throw std::runtime_error(std::string("not registered: ") + name);
    return *info;
}

TEST(ByName, EveryClassIsFoundAndMadeByItsDottedName) {
    for (const char* name :
         {"zazovu.FlxObject", "zazovu.util.FlxTimer", "zazovu.util.FlxTimerManager", "zazovu.system.FlxQuadTree", "zazovu.path.FlxPath"}) {
        auto object = classNamed(name).create();
        ASSERT_NE(object, nullptr) << name;
        EXPECT_EQ(object->classInfo().fullName(), name);
    }
    // Arguments by name arrive in constructor order, so the fourth value, 4, is the height.
    auto made = rt::cast<FlxObject>(classNamed("zazovu.FlxObject").create({1, 2, 3, 4}));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->height, 4);
    EXPECT_TRUE(classNamed("zazovu.FlxBasic").isInstance(made.get()));
}

TEST(ByName, PropertyWritesGoThroughTheSetters) {
    auto o = rt::make<testobjects::Recording>();
    // Drops anything logged while the object was made, so that only the writes below count.
    o->calls.clear();
    o->setFieldByName("x", 5);
    EXPECT_EQ(o->x, 5);
    EXPECT_EQ(o->calls, (std::vector<std::string>{"set_x"}));
    o->setFieldByName("y", 6, false);  // a plain store
    EXPECT_EQ(o->y, 6);
    EXPECT_EQ(o->calls.size(), 1u);

    // solid is computed from allowCollisions, so writing it changes that field, and a plain store
    // that skips the setter has nowhere to go and throws.
    o->setFieldByName("solid", false);
    EXPECT_EQ(o->allowCollisions, FlxObject::NONE);
    EXPECT_EQ(o->getFieldByName("solid"), Dynamic(false));
    EXPECT_THROW(o->setFieldByName("solid", true, false), rt::TextFailure);  // no storage of its own

    auto path = rt::make<zazovu::path::FlxPath>();
    // Going through the setter matters here, as it also makes the path point back at its object.
    o->setFieldByName("path", path);
    EXPECT_EQ(path->get_object(), o);
    o->setFieldByName("pixelPerfectRender", true);
    EXPECT_EQ(o->pixelPerfectRender, std::optional<bool>(true));
    EXPECT_EQ(o->getFieldByName("velocity").as<zazovu::math::FlxPoint>(), o->velocity);
    // Fields are found by string, so the spelling has to be exactly the registered one.
    EXPECT_EQ(o->getFieldByName("collisonXDrag"), Dynamic(true));
    EXPECT_EQ(o->getFieldByName("allowCollisions"), Dynamic(FlxObject::NONE));
}

TEST(ByName, ClassFieldsAndOperationsAreReachableButNotTheDirectionConstants) {
    const auto& info = classNamed("zazovu.FlxObject");
    EXPECT_EQ(info.getStaticByName("SEPARATE_BIAS"), Dynamic(4.0));
    EXPECT_EQ(info.getStaticByName("defaultPixelPerfectPosition"), Dynamic(false));
    EXPECT_NE(info.getStaticByName("_firstSeparateFlxRect").as<zazovu::math::FlxRect>(), nullptr);
    // The direction constants are not registered on the class, and an unknown static answers null
    // rather than throwing.
    EXPECT_TRUE(info.getStaticByName("FLOOR").isNull());

    auto floor = rt::make<FlxObject>(0, 100, 100, 10);
    floor->set_immovable(true);
    // The player falls from y 85 to 90 and is 13 high, so its bottom is at 103, 3 px into the
    // floor at 100. The floor cannot move, so the player takes the whole correction and ends at
    // 87.
    auto player = testobjects::moved(0, 85, 0, 90, 10, 13);
    Dynamic separate = info.getStaticByName("separate");
    ASSERT_TRUE(separate.isFunction());
    EXPECT_EQ(separate({Dynamic(player), Dynamic(floor)}), Dynamic(true));
    EXPECT_EQ(player->y, 87);

    // An absent flag by name keeps the maximum overlap checked.
    auto deep = testobjects::moved(0, 88, 0, 90, 10, 20);
    // The bottom is at 110, an overlap of 10, while a fall of 2 px plus the bias of 4 allows only
    // 6. An overlap beyond that maximum counts as none.
    EXPECT_EQ(info.getStaticByName("computeOverlapY")({Dynamic(deep), Dynamic(floor)}), Dynamic(0));
}

TEST(ByName, MethodsTakeTheirDefaultsWhenArgumentsAreMissing) {
    auto o = rt::make<FlxObject>(0, 0, 40, 20);
    o->getFieldByName("screenCenter")({});
    // The object is 40 wide, so centring puts its left edge 20 px before the middle of the screen.
    EXPECT_EQ(o->x, zazovu::FlxG::width * 0.5 - 20);

    auto manager = rt::make<zazovu::util::FlxTimerManager>();
    auto timer = rt::make<zazovu::util::FlxTimer>(manager);
    timer->getFieldByName("start")({});
    EXPECT_EQ(timer->time, 1.0);
    EXPECT_EQ(timer->loops, 1);
    // Dynamic numbers compare by value, so the whole number 1 equals a time held as a double.
    EXPECT_EQ(timer->getFieldByName("timeLeft"), Dynamic(1));
    timer->getFieldByName("reset")({});
    EXPECT_EQ(timer->time, 1.0);
    manager->destroy();
}

TEST(ByName, TimerFunctionsAndHelpersCrossAsFunctionValues) {
    auto manager = rt::make<zazovu::util::FlxTimerManager>();
    auto timer = rt::make<zazovu::util::FlxTimer>(manager);
    int fired = 0;
    timer->getFieldByName("start")({Dynamic(0.5), Dynamic::function([&](const std::vector<Dynamic>& args) {
                                        EXPECT_EQ(args.at(0).as<zazovu::util::FlxTimer>(), timer);
                                        ++fired;
                                        return Dynamic();
                                    }),
                                    Dynamic(2)});
    // One update of a full second spans both loops of half a second. The timer finishes, but its
    // function runs once for the update, not once per loop.
    manager->getFieldByName("update")({Dynamic(1.0)});
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(timer->finished);
    manager->destroy();

    Dynamic compute = classNamed("zazovu.math.FlxVelocity").getStaticByName("computeVelocity");
    // Without acceleration the drag of 30 slows 100 by 30 × 0.5 = 15, giving 85.
    EXPECT_EQ(compute({Dynamic(100), Dynamic(0), Dynamic(30), Dynamic(0), Dynamic(0.5)}), Dynamic(85));
    const auto& tree = classNamed("zazovu.system.FlxQuadTree");
    tree.setStaticByName("divisions", 3);
    EXPECT_EQ(zazovu::system::FlxQuadTree::divisions, 3);
    // divisions belongs to the class, not to an object, so without this write later tests in the
    // same process would run with 3.
    tree.setStaticByName("divisions", 6);
}

}  // namespace
