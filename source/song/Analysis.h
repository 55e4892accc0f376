#pragma once
#include <string>
#include <vector>

#include "runtime/List.h"
#include "runtime/Reflect.h"
#include "source/song/Ana.h"

// One key press as the play screen records it, before it is an Ana: the same values, with the
// hit note's [strum time, lane, sustain length] as plain numbers.
struct PressRecord {
    double hitTime = 0;
    double nearestTime = 0, nearestSustain = 0;
    rt::Int nearestLane = 0;
    bool hasNearest = false;
    bool hit = false;
    rt::Int key = 0;
    std::string hitJudge = "miss";
};

// The key presses of one play, in the order they happened.
class Analysis : public rt::Object {
    RT_CLASS(Analysis)
public:
    // Every press so far, as Ana records; by name "anaArray" (read as a list of its own).
    const rt::List<rt::Ref<Ana>>& presses();
    // Presses go on into `list` from now on (null starts an empty one).
    void replacePresses(rt::List<rt::Ref<Ana>> list);
    // How many there are, without making their Ana records.
    size_t pressCount() const { return anaArray_->size() + later_.size(); }

    // Room for `more` presses, so that recording them makes nothing.
    void reserve(size_t more);
    // Appends a press. A play's presses are kept as plain records (some 70 bytes, against some
    // 340 for an Ana and its note list, made ahead so a press makes nothing during the song:
    // 10 MB at a chart of 50,000 notes) and made into Ana records when the list is read.
    void record(const PressRecord& press);

private:
    rt::List<rt::Ref<Ana>> anaArray_ = rt::newList<rt::Ref<Ana>>();
    std::vector<PressRecord> later_;
};
