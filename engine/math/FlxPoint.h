#pragma once
#include <string>
#include <typeinfo>

#include "engine/util/FlxPool.h"
#include "engine/util/IFlxPooled.h"
#include "runtime/Reflect.h"

namespace platform::geom {
class Point;
class Matrix;
}  // namespace platform::geom

namespace zazovu::math {

class FlxRect;

// The engine's pooled 2D point and vector: take one with get (or weak, for a temporary
// argument that the first releasing operation puts back), hand it back with put.
// Every change of the point's own coordinates goes through set_x/set_y so that a subclass sees it.
class FlxPoint : public rt::Object, public util::IFlxPooled {
    RT_CLASS(FlxPoint)
public:
    double x = 0;
    double y = 0;
    bool _weak = false;

    // The one point pool; made on first use so that it exists before any caller's static start-up.
    static const rt::Ref<util::FlxPool<FlxPoint>>& get_pool();

    static rt::Ref<FlxPoint> get(double x = 0, double y = 0);
    static rt::Ref<FlxPoint> weak(double x = 0, double y = 0);

    // A point outside the pool.
    void construct(double x = 0, double y = 0);

    void put() override;
    virtual rt::Ref<FlxPoint> set(double x = 0, double y = 0);
    void destroy() override {}
    virtual double set_x(double value);
    virtual double set_y(double value);

    void putWeak();

    // The frame path's writes, handing out no reference: a plain point is written in place,
    // a subclass still gets its own setters (assign runs set; store runs set_x then set_y).
    bool hasPlainSetters() const { return typeid(*this) == typeid(FlxPoint); }
    void assign(double newX, double newY) {
        if (hasPlainSetters())
            x = newX, y = newY;
        else
            set(newX, newY);
    }
    void store(double newX, double newY) {
        if (hasPlainSetters())
            x = newX, y = newY;
        else
            set_x(newX), set_y(newY);
    }
    void storeX(double value) {
        if (hasPlainSetters())
            x = value;
        else
            set_x(value);
    }
    void storeY(double value) {
        if (hasPlainSetters())
            y = value;
        else
            set_y(value);
    }

    rt::Ref<FlxPoint> add(double x = 0, double y = 0);
    rt::Ref<FlxPoint> subtract(double x = 0, double y = 0);
    rt::Ref<FlxPoint> addPoint(const rt::Ref<FlxPoint>& point);
    rt::Ref<FlxPoint> addPointWeak(const rt::Ref<FlxPoint>& point);
    rt::Ref<FlxPoint> subtractPoint(const rt::Ref<FlxPoint>& point);
    rt::Ref<FlxPoint> subtractPointWeak(const rt::Ref<FlxPoint>& point);
    rt::Ref<FlxPoint> scale(double k);
    rt::Ref<FlxPoint> copyFrom(const rt::Ref<FlxPoint>& point);
    rt::Ref<FlxPoint> copyTo(rt::Ref<FlxPoint> point = nullptr);
    rt::Ref<FlxPoint> copyFromFlash(const rt::Ref<platform::geom::Point>& flashPoint);
    rt::Ref<platform::geom::Point> copyToFlash(rt::Ref<platform::geom::Point> flashPoint = nullptr);
    rt::Ref<platform::geom::Point> addToFlash(const rt::Ref<platform::geom::Point>& flashPoint);
    rt::Ref<platform::geom::Point> subtractFromFlash(const rt::Ref<platform::geom::Point>& flashPoint);
    rt::Ref<FlxPoint> floor();
    rt::Ref<FlxPoint> ceil();
    rt::Ref<FlxPoint> round();
    bool inCoords(double rectX, double rectY, double rectWidth, double rectHeight);
    bool inRect(const rt::Ref<FlxRect>& rect);
    double distanceTo(const rt::Ref<FlxPoint>& point);
    // Degrees, 0 pointing straight up the screen, by a rational approximation of atan2.
    double angleBetween(const rt::Ref<FlxPoint>& point);
    bool equals(const rt::Ref<FlxPoint>& point);
    rt::Ref<FlxPoint> rotate(const rt::Ref<FlxPoint>& pivot, double angle);
    rt::Ref<FlxPoint> transform(const rt::Ref<platform::geom::Matrix>& matrix);
    rt::Ref<FlxPoint> toVector();
    std::string toString() override;
};

}  // namespace zazovu::math
