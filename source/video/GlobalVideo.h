#pragma once
// The current video of the game: the WebM handler once one was set, else the stream handler.
// Callers reach the handler's members by name, so either kind serves them.
#include "platform/display/DisplayObject.h"
#include "runtime/Dynamic.h"
#include "runtime/Object.h"
#include "runtime/Reflect.h"
#include "source/video/VideoHandler.h"
#include "source/video/WebmHandler.h"

class GlobalVideo : public rt::Object {
    RT_CLASS(GlobalVideo)
public:
    static inline rt::Ref<VideoHandler> video;
    static inline rt::Ref<WebmHandler> webm;
    // True once setWebm has run; never cleared.
    static inline bool isWebm = false;
    static inline bool isAndroid = false;
    // The faded and the full alpha of the handlers' `alpha` and `unalpha`.
    static inline rt::Float daAlpha1 = 0.2;
    static inline rt::Float daAlpha2 = 1;

    // `webm` when isWebm, else `video`; null when neither was set.
    static rt::Ref<rt::Object> get();
    static void setWebm(const rt::Ref<WebmHandler>& handler);
    static rt::Ref<WebmHandler> getWebm() { return webm; }
    static void setVid(const rt::Ref<VideoHandler>& handler) { video = handler; }
    static rt::Ref<VideoHandler> getVid() { return video; }

    // A member of the current handler by name: a call of its method (nothing without a handler
    // or such a method), and a read of its field or property (null likewise).
    static rt::Dynamic callCurrent(const std::string& method, const std::vector<rt::Dynamic>& args = {});
    static rt::Dynamic readCurrent(const std::string& member);

    // What the handlers do with the display object of their picture (nothing without one):
    // show or hide it, fade it to daAlpha1 or back to daAlpha2, fit it to the stage by calc.
    static void showPicture(platform::display::DisplayObject* picture, bool shown);
    static void fadePicture(platform::display::DisplayObject* picture, bool faded);
    static void fitPicture(platform::display::DisplayObject* picture);

    // One value of the rectangle of the game's 1280 × 720 proportion, centred in the stage:
    // 0 x, 1 y, 2 width, 3 height; null for any other index.
    static rt::Dynamic calc(rt::Int ind);
    // The same for a stage of the given size.
    static rt::Dynamic calcFor(rt::Int ind, rt::Int stageWidth, rt::Int stageHeight);
};
