#pragma once
// The root of every engine object that takes part in the frame: an identity number, the
// four flags that steer updating and drawing, a kind tag and an optional own camera list.
#include <cstddef>
#include <string>

#include "engine/util/IFlxDestroyable.h"
#include "runtime/List.h"
#include "runtime/Reflect.h"

namespace zazovu {

class FlxCamera;
using FlxCameraList = rt::List<rt::Ref<FlxCamera>>;

class FlxBasic : public rt::Object, public virtual util::IFlxDestroyable {
    RT_CLASS(FlxBasic)
public:
    // Counts every object made, whatever its class; never reset.
    static inline rt::Int idEnumerator = 0;

    rt::Int ID = 0;
    bool active = true;
    bool visible = true;
    bool alive = true;
    bool exists = true;
    // The kind of object: 0 basic, 1 positioned object, 2 group, 3 tilemap, 4 sprite group.
    rt::Int zazovuType = 0;
    // Null means: draw to the default cameras.
    FlxCameraList _cameras;

    void construct();

    void destroy() override;
    virtual void kill();
    virtual void revive();
    virtual void update(rt::Float elapsed);
    virtual void draw();
    // Asks memory for what this object's draw will read, a few members ahead of its draw, so
    // that a loop over many members overlaps their fetches. Changes nothing; by default it
    // does nothing.
    virtual void prefetchDraw() const {}
    // The same for this object's update, in two steps: `first` asks for the objects the update
    // reads through the object's own references (its points, its animation controller, its
    // own frame copy if it has one), the second, a few members later, for what those lead to
    // (the animation playing, the frame copy's own parts).
    virtual void prefetchUpdate(bool first) const { (void)first; }
    // The bytes of a plain sprite that its draw reads, counted from the object's start: the
    // first ones up to the screen point, and the sprite's own from its frame to its turn (see
    // the layouts of FlxObject and FlxSprite, which FlxSpriteDraw.cpp checks these against). A
    // group asks memory for these lines of a member ahead of its draw, and not for those in
    // between, which no draw reads. Constants, so that the asking is a few plain instructions.
    struct DrawBytes {
        std::size_t firstEnd, ownBegin, ownEnd;
    };
    static constexpr DrawBytes plainDrawBytes{184, 384, 616};
    // Draws the object at once when it is a plain sprite that needs none of the general draw's
    // steps (`FlxSprite::drawPlain`) and answers true; otherwise does nothing and answers false.
    // It runs no code of another class, so a group may call it on a member it does not hold.
    bool drawIfPlain();
    virtual bool set_visible(bool value);
    virtual bool set_active(bool value);
    virtual bool set_exists(bool value);
    virtual bool set_alive(bool value);
    virtual rt::Ref<FlxCamera> set_camera(rt::Ref<FlxCamera> value);
    virtual FlxCameraList set_cameras(FlxCameraList value);

    rt::Ref<FlxCamera> get_camera();
    FlxCameraList get_cameras();

    std::string toString() override;
};

}  // namespace zazovu
