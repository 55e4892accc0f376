#pragma once
#include "runtime/List.h"
#include "runtime/Reflect.h"
#include "source/song/Ana.h"

// The key presses of one play, in the order they happened.
class Analysis : public rt::Object {
    RT_CLASS(Analysis)
public:
    rt::List<rt::Ref<Ana>> anaArray = rt::newList<rt::Ref<Ana>>();
};
