/*
 * Sorts a replay's playable notes by time and lane and gives each out at most once, marking it in
 * `taken_` and counting `remaining_` down. `take` wants the exact time, and `takeNearest` falls
 * back to the closest entry within a window. `setAsideNotelessMisses` tries that handing-out on
 * the whole list of notes and reserves the misses left over, which `takeMissDue` then releases as
 * the song position reaches them.
 */
#include "source/song/ReplayPlayback.h"

#include <algorithm>
#include <cmath>

#include "source/song/ReplayNote.h"

ReplayPlayback::ReplayPlayback(const rt::Dynamic& record) {
    rt::Ref<rt::Array> notes = record.field("songNotes").arr();
    rt::Ref<rt::Array> judgements = record.field("songJudgements").arr();
    if (!notes) return;
    for (size_t i = 0; i < notes->size(); ++i) {
        const ReplayNote note = ReplayNote::fromDynamic((*notes)[i]);
        if (!note.playable) continue;
        Recorded r;
        r.strumTime = note.strumTime;
        r.lane = note.lane;
        r.holdPiece = note.holdPiece();
        r.entry.offset = note.offset;
        r.entry.judgement = judgements && i < judgements->size() && (*judgements)[i].isString() ? (*judgements)[i].str() : std::string();
        r.miss = r.entry.judgement == "miss";
        // The position in the stored list, which differs from the one in `entries_` once notes
        // were skipped or sorted.
        r.entry.index = i;
        entries_.push_back(std::move(r));
    }
    // The binary searches below depend on this order, and the stable sort keeps equal time and
    // lane in recording order. `playable` has already ruled out NaN times, which would break the
    // comparison.
    std::stable_sort(entries_.begin(), entries_.end(), [](const Recorded& a, const Recorded& b) {
        return a.strumTime != b.strumTime ? a.strumTime < b.strumTime : a.lane < b.lane;
    });
    taken_.assign(entries_.size(), false);
    remaining_ = entries_.size();
}

std::optional<ReplayPlayback::Entry> ReplayPlayback::take(double strumTime, rt::Int lane, bool holdPiece) {
    auto first = std::lower_bound(entries_.begin(), entries_.end(), std::pair(strumTime, lane),
                                  [](const Recorded& r, const std::pair<double, rt::Int>& key) {
                                      return r.strumTime != key.first ? r.strumTime < key.first : r.lane < key.second;
                                  });
    for (auto it = first; it != entries_.end() && it->strumTime == strumTime && it->lane == lane; ++it) {
        size_t at = size_t(it - entries_.begin());
        // An entry of the other kind is passed over unless it is a miss.
        if (taken_[at] || (it->holdPiece != holdPiece && !it->miss)) continue;
        taken_[at] = true;
        --remaining_;
        return it->entry;
    }
    return std::nullopt;
}

std::optional<ReplayPlayback::Entry> ReplayPlayback::takeNearest(double strumTime, rt::Int lane, bool holdPiece, double window) {
    if (auto exact = take(strumTime, lane, holdPiece)) return exact;
    auto first = std::lower_bound(entries_.begin(), entries_.end(), strumTime - window,
                                  [](const Recorded& r, double time) { return r.strumTime < time; });
    size_t best = entries_.size();
    double bestDistance = window;
    for (auto it = first; it != entries_.end() && it->strumTime <= strumTime + window; ++it) {
        size_t at = size_t(it - entries_.begin());
        if (taken_[at] || it->lane != lane || (it->holdPiece != holdPiece && !it->miss)) continue;
        double distance = std::fabs(it->strumTime - strumTime);
        // The first candidate may lie exactly at the window's edge; a later one must be strictly
        // nearer. For a note at 100 with entries at 95 and 105, 95 wins.
        if (distance <= bestDistance && (best == entries_.size() || distance < bestDistance)) {
            best = at;
            bestDistance = distance;
        }
    }
    if (best == entries_.size()) return std::nullopt;
    taken_[best] = true;
    --remaining_;
    return entries_[best].entry;
}

void ReplayPlayback::setAsideNotelessMisses(const std::vector<PlayedNote>& notes, double window) {
    // The notes take their entries once on a trial run; what they leave of the misses is set aside.
    const std::vector<bool> before = taken_;
    const size_t remainingBefore = remaining_;
    for (const PlayedNote& note : notes) takeNearest(note.strumTime, note.lane, note.holdPiece, window);
    std::vector<bool> leftByNotes(entries_.size());
    for (size_t at = 0; at < entries_.size(); ++at) leftByNotes[at] = !taken_[at];
    // Undoes the trial so the notes can take their entries during the play; the leftovers had to
    // be noted first, since this wipes their marks.
    taken_ = before;
    remaining_ = remainingBefore;
    for (size_t at = 0; at < entries_.size(); ++at) {
        if (!leftByNotes[at] || !entries_[at].miss) continue;
        notelessMisses_.push_back(at);
        taken_[at] = true;
        --remaining_;
    }
}

// Gives one miss per call, so a caller that wants all that are due repeats it until nothing comes
// back.
std::optional<rt::Int> ReplayPlayback::takeMissDue(double songPosition) {
    if (nextMissDue_ >= notelessMisses_.size()) return std::nullopt;
    const Recorded& miss = entries_[notelessMisses_[nextMissDue_]];
    if (miss.strumTime > songPosition) return std::nullopt;
    ++nextMissDue_;
    return miss.lane;
}
