#pragma once
#include <functional>
#include <vector>

#include "engine/util/IFlxDestroyable.h"
#include "engine/util/IFlxPool.h"
#include "runtime/Num.h"
#include "runtime/Object.h"
#include "runtime/Ref.h"
#include "runtime/TemplateClass.h"

namespace zazovu::util {

// Recycles short-lived value objects of one type: items come back last in, first out, and
// an empty pool makes a new item instead of failing. Slots at _count and beyond may still
// hold items that were handed out; put() tells those stale slots from available ones.
template <class T>
class FlxPool : public rt::Object, public IFlxPool {
    RT_TEMPLATE_CLASS(FlxPool, rt::Object, "zazovu.util.FlxPool")
public:
    std::vector<rt::Ref<T>> _pool;
    std::function<rt::Ref<T>()> _class;
    rt::Int _count = 0;

    // The item type is given by the template argument; maker replaces rt::make<T>() if given.
    void construct(std::function<rt::Ref<T>()> maker = {}) {
        _class = maker ? std::move(maker) : [] { return rt::make<T>(); };
        _count = 0;
        _pool.clear();
    }

    rt::Int get_length() const { return _count; }

    rt::Ref<T> get() {
        if (_count == 0) return makeItem();
        return _pool[static_cast<size_t>(--_count)];
    }

    void put(const rt::Ref<T>& obj) {
        if (!obj) return;
        for (size_t i = 0; i < _pool.size(); ++i) {
            if (_pool[i] == obj) {
                if (static_cast<rt::Int>(i) < _count) return;
                break;
            }
        }
        putUnsafe(obj);
    }

    // No duplicate search: callers guard against a second hand-back with the item's _inPool flag.
    void putUnsafe(const rt::Ref<T>& obj) {
        if (!obj) return;
        obj->destroy();
        store(obj);
    }

    // Room for `more` items beyond those in the pool now, so handing that many back does not
    // grow it.
    void reserve(size_t more) { _pool.reserve(static_cast<size_t>(_count) + more); }

    void preAllocate(rt::Int numObjects) override {
        for (rt::Int i = 0; i < numObjects; ++i) store(makeItem());
    }

    std::vector<rt::Ref<rt::Object>> clear() override {
        std::vector<rt::Ref<rt::Object>> old(_pool.begin(), _pool.end());
        clearItems();
        return old;
    }
    // The typed form of clear().
    std::vector<rt::Ref<T>> clearItems() {
        _count = 0;
        std::vector<rt::Ref<T>> old;
        old.swap(_pool);
        return old;
    }

    static void describe(rt::ClassBuilder<FlxPool>& c) {
        c.factory(nullptr);  // a pool belongs to its item class
        if constexpr (rt::ByNameConvertible<rt::Ref<T>>) {
            RT_FIELD(c, _pool);
            RT_FIELD(c, _class);
        }
        RT_FIELD(c, _count);
        RT_COMPUTED_GET(c, length);
        if constexpr (rt::ByNameConvertible<rt::Ref<T>>) {
            RT_METHOD(c, get);
            RT_METHOD(c, put);
            RT_METHOD(c, putUnsafe);
        }
        RT_METHOD(c, preAllocate);
        RT_METHOD(c, clear);
        RT_METHOD(c, get_length);
    }

private:
    rt::Ref<T> makeItem() { return _class ? _class() : rt::make<T>(); }
    void store(const rt::Ref<T>& obj) {
        auto index = static_cast<size_t>(_count);
        if (index < _pool.size())
            _pool[index] = obj;
        else
            _pool.push_back(obj);
        ++_count;
    }
};

}  // namespace zazovu::util
