#pragma once
#include <functional>
#include <vector>

#include "engine/FlxBasic.h"
#include "engine/util/IFlxDestroyable.h"
#include "runtime/Reflect.h"

namespace zazovu {
class FlxObject;
}

namespace zazovu::system {

// Finds the overlapping pairs between two lists of objects (or within one) over a region of
// the world, for the facade's overlap and collide. This form keeps the objects of the region
// in flat lists and tests each pair once; trees are cached and reused between frames.
class FlxQuadTree : public rt::Object, public util::IFlxDestroyable {
    RT_CLASS(FlxQuadTree)
public:
    using NotifyCallback = std::function<void(rt::Ref<FlxObject>, rt::Ref<FlxObject>)>;
    using ProcessCallback = std::function<bool(rt::Ref<FlxObject>, rt::Ref<FlxObject>)>;

    // The subdivision depth the facade sets before each use; flat lists need none of it.
    static inline rt::Int divisions = 6;
    static inline std::vector<rt::Ref<FlxQuadTree>> _cache;

    rt::Float x = 0;
    rt::Float y = 0;
    rt::Float width = 0;
    rt::Float height = 0;
    std::vector<rt::Ref<FlxObject>> _list1;
    std::vector<rt::Ref<FlxObject>> _list2;
    // No second list: the first is tested against itself.
    bool _useBothLists = false;
    NotifyCallback _notifyCallback;
    ProcessCallback _processingCallback;
    bool _inCache = false;

    static rt::Ref<FlxQuadTree> recycle(rt::Float x, rt::Float y, rt::Float width, rt::Float height, rt::Ref<FlxQuadTree> parent = nullptr);

    void construct(rt::Float x = 0, rt::Float y = 0, rt::Float width = 0, rt::Float height = 0);

    void load(rt::Ref<FlxBasic> objectOrGroup1, rt::Ref<FlxBasic> objectOrGroup2 = nullptr, NotifyCallback notifyCallback = {},
              ProcessCallback processCallback = {});
    // Runs the callbacks for every overlapping pair; true when any pair counted.
    bool execute();
    // Drops the lists and callbacks and hands the tree back to the cache.
    void destroy() override;

private:
    void add(const rt::Ref<FlxBasic>& objectOrGroup, std::vector<rt::Ref<FlxObject>>& list);
    void addObject(const rt::Ref<FlxObject>& object, std::vector<rt::Ref<FlxObject>>& list);
    bool overlapPair(const rt::Ref<FlxObject>& object1, const rt::Ref<FlxObject>& object2);
};

}  // namespace zazovu::system
