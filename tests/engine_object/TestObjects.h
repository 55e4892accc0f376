#pragma once
// Objects for the positioned-object tests: a sprite-like object (rotation origin, facing)
// for the velocity helpers, and an object that records its setter calls.
#include <string>
#include <vector>

#include "engine/FlxObject.h"
#include "engine/math/FlxPoint.h"

namespace testobjects {

class SpriteLike : public zazovu::FlxObject {
public:
    rt::Ref<zazovu::math::FlxPoint> origin = zazovu::math::FlxPoint::get();
    rt::Int facing = zazovu::FlxObject::RIGHT;
};

class Recording : public zazovu::FlxObject {
public:
    std::vector<std::string> calls;
    rt::Float set_x(rt::Float value) override {
        calls.push_back("set_x");
        return FlxObject::set_x(value);
    }
    rt::Float set_y(rt::Float value) override {
        calls.push_back("set_y");
        return FlxObject::set_y(value);
    }
    void initVars() override {
        calls.push_back("initVars");
        FlxObject::initVars();
    }
};

// An object that last frame stood at (lastX, lastY) and is now at (x, y).
inline rt::Ref<zazovu::FlxObject> moved(double lastX, double lastY, double x, double y, double w, double h) {
    auto o = rt::make<zazovu::FlxObject>(x, y, w, h);
    o->last->set(lastX, lastY);
    return o;
}

}  // namespace testobjects
