/*
 * Fixes the behaviour of FlxBasic: its ID counter, its state flags, its camera lookup and its
 * access by name. Watched overrides three setters to log each call before passing it on, which
 * lets tests tell a change made through a setter from a direct write. An object's own camera list
 * takes precedence over the static default list in FlxCamera, so tests that depend on the default
 * install one through DefaultCameras. The by-name tests cover the same members through the
 * runtime's reflection.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/FlxBasic.h"
#include "engine/FlxCamera.h"
#include "engine/group/FlxGroup.h"
#include "runtime/Failure.h"
#include "tests/support/Failures.h"

using namespace zazovu;
using rt::make;
using rt::Ref;
using testsupport::failureOf;

namespace coretest {

// A basic object that records its setter calls.
class Watched : public FlxBasic {
    RT_CLASS(Watched)
public:
    // Grows with each setter call; tests clear it just before the step they measure.
    std::vector<std::string> calls;
    bool set_visible(bool value) override {
        calls.push_back(std::string("set_visible:") + (value ? "true" : "false"));
        return FlxBasic::set_visible(value);
    }
    bool set_alive(bool value) override {
        calls.push_back(std::string("set_alive:") + (value ? "true" : "false"));
        return FlxBasic::set_alive(value);
    }
    bool set_exists(bool value) override {
        calls.push_back(std::string("set_exists:") + (value ? "true" : "false"));
        return FlxBasic::set_exists(value);
    }
};

}  // namespace coretest

// The body is empty because Watched adds no by-name members; names such as "visible" are resolved
// by FlxBasic.
RT_REGISTER(coretest::Watched, "coretest.Watched", zazovu::FlxBasic) {}

using coretest::Watched;

namespace {

// Installs a default camera list for one test and puts the previous one back.
struct DefaultCameras {
    // Member initialisers run before the constructor body, so this holds the old list by the time
    // the new one is installed. The destructor restores it even when an ASSERT leaves the test
    // early.
    FlxCameraList saved = FlxCamera::_defaultCameras;
    explicit DefaultCameras(FlxCameraList list) { FlxCamera::_defaultCameras = list; }
    ~DefaultCameras() { FlxCamera::_defaultCameras = saved; }
};

}  // namespace

TEST(FlxBasic, IdsCountUpAcrossClasses) {
    // The counter is shared by the whole process, so the test measures from its present value
    // instead of assuming zero. Each object must take exactly one ID for the offsets below to
    // hold.
    rt::Int start = FlxBasic::idEnumerator;
    auto a = make<FlxBasic>();
    auto camera = make<FlxCamera>();
    auto group = make<group::FlxGroup>();
    auto b = make<Watched>();
    EXPECT_EQ(a->ID, start);
    EXPECT_EQ(camera->ID, start + 1);
    EXPECT_EQ(group->ID, start + 2);
    EXPECT_EQ(b->ID, start + 3);
    EXPECT_EQ(FlxBasic::idEnumerator, start + 4);
    EXPECT_EQ(FlxBasic::staticClass().getStaticByName("idEnumerator"), rt::Dynamic(start + 4));
}

TEST(FlxBasic, FreshObjectFlagsAndText) {
    auto b = make<FlxBasic>();
    EXPECT_TRUE(b->active && b->visible && b->alive && b->exists);
    EXPECT_EQ(b->zazovuType, 0);
    EXPECT_EQ(b->_cameras, nullptr);
    EXPECT_EQ(b->toString(), "(active: true | visible: true | alive: true | exists: true)");
    // kill clears alive and exists together but leaves active alone, so active is switched off
    // separately.
    b->kill();
    b->set_active(false);
    EXPECT_EQ(b->toString(), "(active: false | visible: true | alive: false | exists: false)");
}

TEST(FlxBasic, KillAndReviveGoThroughTheSettersInOrder) {
    auto w = make<Watched>();
    // Switched off first so that the last checks can show that revive doesn't turn it back on.
    w->set_active(false);
    w->calls.clear();
    w->kill();
    EXPECT_EQ(w->calls, (std::vector<std::string>{"set_alive:false", "set_exists:false"}));
    w->calls.clear();
    w->revive();
    EXPECT_EQ(w->calls, (std::vector<std::string>{"set_alive:true", "set_exists:true"}));
    EXPECT_FALSE(w->active);
    EXPECT_TRUE(w->visible);
}

TEST(FlxBasic, DestroyClearsExistsAndTheOwnCameraList) {
    auto defaults = rt::newList<Ref<FlxCamera>>({make<FlxCamera>()});
    DefaultCameras installed(defaults);
    auto w = make<Watched>();
    w->set_cameras(rt::newList<Ref<FlxCamera>>({make<FlxCamera>()}));
    w->calls.clear();
    w->destroy();
    EXPECT_EQ(w->calls, (std::vector<std::string>{"set_exists:false"}));
    // Unlike kill, destroy leaves alive set and clears just exists.
    EXPECT_TRUE(w->alive && w->active && w->visible);
    EXPECT_FALSE(w->exists);
    // With its own list dropped, the object falls back to the default one.
    EXPECT_EQ(w->get_cameras(), defaults);  // the list itself, not a copy
}

TEST(FlxBasic, CameraRules) {
    auto first = make<FlxCamera>(), second = make<FlxCamera>(), other = make<FlxCamera>();
    DefaultCameras installed(rt::newList<Ref<FlxCamera>>({first, second}));

    auto b = make<FlxBasic>();
    EXPECT_EQ(b->get_camera(), first);
    EXPECT_EQ(b->get_cameras(), FlxCamera::_defaultCameras);

    // An empty own list draws nowhere, yet the single camera is still the first default one.
    auto empty = rt::newList<Ref<FlxCamera>>();
    b->set_cameras(empty);
    EXPECT_EQ(b->get_cameras(), empty);
    EXPECT_EQ(b->get_camera(), first);

    // set_camera grows an empty list to one slot.
    b->set_camera(other);
    // The new camera is visible through the test's own handle, because set_camera edits the list
    // it was given instead of replacing it.
    EXPECT_EQ(*empty, (std::vector<Ref<FlxCamera>>{other}));

    // ...replaces the first of two and keeps the second...
    auto two = rt::newList<Ref<FlxCamera>>({first, second});
    b->set_cameras(two);
    EXPECT_EQ(b->set_camera(other), other);
    EXPECT_EQ(*two, (std::vector<Ref<FlxCamera>>{other, second}));

    // ...and makes a list of its own when there is none.
    auto c = make<FlxBasic>();
    c->set_camera(second);
    ASSERT_NE(c->_cameras, nullptr);
    // Writing into the default list instead would change the camera of every object that relies on
    // it.
    EXPECT_NE(c->_cameras, FlxCamera::_defaultCameras);
    EXPECT_EQ(*c->_cameras, (std::vector<Ref<FlxCamera>>{second}));
}

TEST(FlxBasic, NoCameraAnywhereGivesNull) {
    // Covers a null default list and an empty one. get_cameras hands back whichever is installed,
    // while get_camera gives null for both.
    for (auto defaults : {FlxCameraList(), rt::newList<Ref<FlxCamera>>()}) {
        DefaultCameras installed(defaults);
        auto b = make<FlxBasic>();
        EXPECT_EQ(b->get_camera(), nullptr);
        EXPECT_EQ(b->get_cameras(), defaults);
    }
}

TEST(FlxBasic, ListsItsFieldsInDeclarationOrder) {
    std::vector<std::string> names;
    make<FlxBasic>()->listFieldNames(names);
    // camera and cameras are listed although they are computed properties; zazovuType and the
    // stored _cameras come after them.
    EXPECT_EQ(names,
              (std::vector<std::string>{"ID", "active", "visible", "alive", "exists", "camera", "cameras", "zazovuType", "_cameras"}));
}

TEST(FlxBasic, ByNameAccess) {
    auto w = make<Watched>();
    w->calls.clear();
    // The last argument selects property access: true goes through the setter and is logged, false
    // writes the field directly and leaves the log empty.
    w->setFieldByName("visible", false, true);
    EXPECT_EQ(w->calls, (std::vector<std::string>{"set_visible:false"}));
    EXPECT_FALSE(w->visible);
    w->calls.clear();
    w->setFieldByName("visible", 2.5, false);  // a number is true when its integer part is not 0
    EXPECT_TRUE(w->calls.empty());
    EXPECT_TRUE(w->visible);

    // A fraction is cut off, not rounded: 41.9 is stored as 41.
    w->setFieldByName("ID", 41.9);
    EXPECT_EQ(w->ID, 41);
    EXPECT_EQ(w->getFieldByName("zazovuType"), rt::Dynamic(0));

    // Reading an unknown name gives null, but writing one fails.
    EXPECT_TRUE(w->getFieldByName("nothing").isNull());
    EXPECT_EQ(failureOf([&] { w->setFieldByName("nothing", 1); }), "Invalid field:nothing");

    // camera and cameras have no storage of their own.
    auto camera = make<FlxCamera>();
    w->setFieldByName("camera", camera, true);
    EXPECT_EQ(w->get_camera(), camera);
    EXPECT_EQ(w->getFieldByName("camera", true).object(), camera);
    // Without property access there is no field behind the name, so the read gives null and the
    // write below fails as for an unknown name.
    EXPECT_TRUE(w->getFieldByName("camera", false).isNull());
    EXPECT_EQ(failureOf([&] { w->setFieldByName("cameras", nullptr, false); }), "Invalid field:cameras");
    // A value of the wrong class stores null.
    w->setFieldByName("camera", make<FlxBasic>(), true);
    // The list keeps its slot; just the entry in it becomes null.
    EXPECT_EQ((*w->_cameras)[0], nullptr);

    // The method value is bound to its object, so it can be called later with no receiver.
    auto kill = w->getFieldByName("kill");
    kill();
    EXPECT_FALSE(w->alive);
    EXPECT_EQ(w->getFieldByName("toString")().str(), w->toString());
}

TEST(FlxBasic, ClassValues) {
    const rt::ClassInfo* basic = rt::ClassInfo::byName("zazovu.FlxBasic");
    ASSERT_NE(basic, nullptr);
    auto made = rt::cast<FlxBasic>(basic->create());
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->exists);
    const rt::ClassInfo* camera = rt::ClassInfo::byName("zazovu.FlxCamera");
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->isSubclassOf(*basic));
    auto list = rt::newList<Ref<FlxCamera>>({make<FlxCamera>()});
    camera->setStaticByName("defaultCameras", rt::toDynamic(list));
    ASSERT_NE(FlxCamera::_defaultCameras, nullptr);
    // Compares contents, not handles, since the list has passed through a Dynamic on its way in.
    EXPECT_EQ(*FlxCamera::_defaultCameras, *list);
    // The static outlives this test; left set, it would give later tests a default camera they
    // didn't ask for.
    FlxCamera::_defaultCameras = nullptr;
}
