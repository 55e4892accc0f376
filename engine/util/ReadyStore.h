#pragma once
#include <cstddef>
#include <iterator>
#include <mutex>
#include <vector>

namespace zazovu::util {

// Objects made ahead for the sprites that take one next, and taken back from sprites destroyed
// or freed, up to the room asked for (FlxSprite::keepFrameCopies and keepDrawParts,
// FlxAnimationController::keepAnimations). Left standing at exit, so that a sprite freed late
// can still hand its object back; sprites may be made and freed on a loader thread.
template <class T>
struct ReadyStore {
    std::mutex lock;
    std::vector<T> ready;
    size_t room = 0;

    // Keeps `count` ready, made by `make`; `prepare` runs on each one kept.
    template <class Make, class Prepare>
    void keep(size_t count, Make make, Prepare prepare) {
        std::vector<T> dropped;  // let go of after the lock
        std::lock_guard guard(lock);
        room = count;
        if (ready.size() > count) {
            dropped.assign(std::make_move_iterator(ready.begin() + std::ptrdiff_t(count)), std::make_move_iterator(ready.end()));
            ready.resize(count);
        }
        if (count == 0) ready.shrink_to_fit();
        ready.reserve(count);
        for (auto& item : ready) prepare(item);
        while (ready.size() < count) {
            ready.push_back(make());
            prepare(ready.back());
        }
    }
    // One ready object, or a new one from `make` when none is left.
    template <class Make>
    T take(Make make) {
        {
            std::lock_guard guard(lock);
            if (!ready.empty()) {
                T item = std::move(ready.back());
                ready.pop_back();
                return item;
            }
        }
        return make();
    }
    // Takes the object back while there is room and `reset` makes it ready (false: left alone).
    template <class Reset>
    bool giveBack(T& item, Reset reset) {
        std::lock_guard guard(lock);
        if (ready.size() >= room || !reset(item)) return false;
        ready.push_back(std::move(item));
        return true;
    }
    size_t count() {
        std::lock_guard guard(lock);
        return ready.size();
    }
};

}  // namespace zazovu::util
