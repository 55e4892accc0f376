#include "source/video/GlobalVideo.h"

RT_REGISTER(GlobalVideo, "GlobalVideo", rt::Object) {
    RT_STATIC(c, webm);
    RT_STATIC(c, isWebm);
    RT_STATIC_METHOD(c, get);
    RT_STATIC_METHOD(c, setWebm);
}
