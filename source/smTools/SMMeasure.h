#pragma once
// The raw note rows of one measure of a step-file chart.
#include <string>
#include <vector>

#include "runtime/Object.h"
#include "runtime/Reflect.h"
#include "source/smTools/SMNote.h"

namespace smTools {

class SMMeasure : public rt::Object {
    RT_CLASS(SMMeasure)
public:
    std::vector<std::string> _measure;
    std::vector<rt::Ref<SMNote>> notes;

    void construct(std::vector<std::string> measure) { _measure = std::move(measure); }
};

}  // namespace smTools
