#pragma once
#include "runtime/Reflect.h"

namespace zazovu::system::replay {

// The recorded state of one key: its code and its input state code.
class CodeValuePair : public rt::Object {
    RT_CLASS(CodeValuePair)
public:
    rt::Int code = 0;
    rt::Int value = 0;

    void construct(rt::Int code = 0, rt::Int value = 0) {
        this->code = code;
        this->value = value;
    }
};

}  // namespace zazovu::system::replay
