/*
 * Hands calls to whichever video handler is current and works out where a picture belongs on the
 * stage. callCurrent and readCurrent both resolve their target through get, so the switch made in
 * setWebm decides who answers them. The picture helpers accept a null display object and do
 * nothing with it. fitPicture takes its four numbers from calc, which passes the stage size on to
 * calcFor.
 */
#include "source/video/GlobalVideo.h"

#include "engine/FlxG.h"
#include "platform/Lib.h"
#include "platform/display/Stage.h"
#include "source/app/GameDimensions.h"

rt::Ref<rt::Object> GlobalVideo::get() {
    if (isWebm) return webm;
    return video;
}

// The flag goes up whatever the handler is, and from then on get no longer looks at video.
void GlobalVideo::setWebm(const rt::Ref<WebmHandler>& handler) {
    webm = handler;
    isWebm = true;
}

rt::Dynamic GlobalVideo::callCurrent(const std::string& method, const std::vector<rt::Dynamic>& args) {
    auto handler = get();
    if (!handler) return {};
    auto* found = handler->classInfo().findMethod(method);
    return found ? found->invoke(handler.get(), args) : rt::Dynamic();
}

rt::Dynamic GlobalVideo::readCurrent(const std::string& member) {
    auto handler = get();
    return handler ? handler->getFieldByName(member) : rt::Dynamic();
}

void GlobalVideo::showPicture(platform::display::DisplayObject* picture, bool shown) {
    if (picture) picture->visible = shown;
}

void GlobalVideo::fadePicture(platform::display::DisplayObject* picture, bool faded) {
    if (picture) picture->alpha = faded ? daAlpha1 : daAlpha2;
}

void GlobalVideo::fitPicture(platform::display::DisplayObject* picture) {
    if (!picture) return;
    picture->x = calc(0).asFloat();
    picture->y = calc(1).asFloat();
    picture->set_width(calc(2).asFloat());
    picture->set_height(calc(3).asFloat());
}

// Without a stage the game's own width and height stand in, so indices 0 to 3 give a number either
// way.
rt::Dynamic GlobalVideo::calc(rt::Int ind) {
    auto root = platform::Lib::current();
    auto stage = root ? root->get_stage() : nullptr;
    if (!stage) return calcFor(ind, zazovu::FlxG::width, zazovu::FlxG::height);
    return calcFor(ind, stage->get_stageWidth(), stage->get_stageHeight());
}

// Fits the picture inside the stage by whichever side is the tighter. For a 1280 by 1024 stage
// fitHeight is 720 and w is 1820, too wide, so x becomes 0 and w 1280; the result is 0, 152, 1280,
// 720.
rt::Dynamic GlobalVideo::calcFor(rt::Int ind, rt::Int stageWidth, rt::Int stageHeight) {
    const double width = GameDimensions::width, height = GameDimensions::height;
    double fitWidth = width / height * stageHeight, fitHeight = height / width * stageWidth;
    double x = (stageWidth - fitWidth) * 0.5, y = (stageHeight - fitHeight) * 0.5;
    // Only the sizes are truncated; x and y come from the untruncated ones and may hold a
    // fraction.
    double w = std::trunc(fitWidth), h = std::trunc(fitHeight);
    if (h > stageHeight) {
        y = 0;
        h = stageHeight;
    }
    if (w > stageWidth) {
        x = 0;
        w = stageWidth;
    }
    switch (ind) {
        case 0:
            return rt::Dynamic::strictFloat(x);
        case 1:
            return rt::Dynamic::strictFloat(y);
        case 2:
            return rt::Dynamic(rt::Int(w));
        case 3:
            return rt::Dynamic(rt::Int(h));
        default:
            return {};
    }
}

RT_REGISTER(GlobalVideo, "GlobalVideo", rt::Object) {
    RT_STATIC(c, video);
    RT_STATIC(c, webm);
    RT_STATIC(c, isWebm);
    RT_STATIC(c, isAndroid);
    RT_STATIC(c, daAlpha1);
    RT_STATIC(c, daAlpha2);
    RT_STATIC_METHOD(c, get);
    RT_STATIC_METHOD(c, setWebm);
    RT_STATIC_METHOD(c, getWebm);
    RT_STATIC_METHOD(c, setVid);
    RT_STATIC_METHOD(c, getVid);
    RT_STATIC_METHOD(c, calc);
}
