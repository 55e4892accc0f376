#pragma once
// The current video of the game: the handler the last background video registered.
#include "runtime/Object.h"
#include "runtime/Reflect.h"
#include "source/video/WebmHandler.h"

class GlobalVideo : public rt::Object {
    RT_CLASS(GlobalVideo)
public:
    static inline rt::Ref<WebmHandler> webm;
    static inline bool isWebm = false;

    static rt::Ref<WebmHandler> get() { return webm; }
    static void setWebm(rt::Ref<WebmHandler> handler) {
        webm = std::move(handler);
        isWebm = true;
    }
};
