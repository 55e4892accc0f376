#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Dynamic.h"

// Hands a replay's recorded judgements back to the notes of the play that shows it. A note
// finds its entry by strum time, lane and kind (a note head, or a piece of a hold trail), and
// each entry is given out once, in recording order, so notes of one chord, repeated notes and
// a miss recorded at a shared time each get their own entry.
class ReplayPlayback {
public:
    struct Entry {
        // Song position at the hit − strum time, in ms (the full hit window for a miss).
        double offset = 0;
        // "sick", "good", "bad", "shit" or "miss"; empty when the record gave none.
        std::string judgement;
        // Where the entry stands in the record's "songNotes".
        size_t index = 0;
    };

    // Reads the record's "songNotes" and "songJudgements"; entries that are not a list of at
    // least three numbers are left out.
    explicit ReplayPlayback(const rt::Dynamic& record);

    // The first entry not yet given out for that note, or nothing when none is left. A miss
    // does not record which kind of note was missed, so it answers for either kind.
    std::optional<Entry> take(double strumTime, rt::Int lane, bool holdPiece);
    // The same, but the entry may lie up to `window` ms from the strum time: the nearest one
    // not yet given out wins (a recorded time that went through text need not match exactly).
    std::optional<Entry> takeNearest(double strumTime, rt::Int lane, bool holdPiece, double window);
    // Entries not yet given out.
    size_t remaining() const { return remaining_; }

    // A note of the play shown: the player's notes take the entries.
    struct PlayedNote {
        double strumTime;
        rt::Int lane;
        bool holdPiece;
    };
    // Sets aside the recorded misses that no note of the play takes when each note, in the
    // order of `notes` (by strum time, as the playback reaches them), takes its entry as
    // `takeNearest` hands them out: the misses of presses that found no note to hit (a pad's,
    // with ghost tapping off). They are no longer handed to notes; `takeMissDue` gives them out.
    void setAsideNotelessMisses(const std::vector<PlayedNote>& notes, double window);
    // The lane of the next set-aside miss recorded at or before `songPosition` (in the order
    // of the song), or nothing when none is due.
    std::optional<rt::Int> takeMissDue(double songPosition);

private:
    struct Recorded {
        double strumTime;
        rt::Int lane;
        bool holdPiece;
        bool miss;
        Entry entry;
    };
    // Sorted by strum time, then lane, then recording order.
    std::vector<Recorded> entries_;
    std::vector<bool> taken_;
    size_t remaining_ = 0;
    // The set-aside misses, as indices into entries_ (so in the song's order), and the next due.
    std::vector<size_t> notelessMisses_;
    size_t nextMissDue_ = 0;
};
