#pragma once
// One note of a chart as a sprite: a head to hit or one piece of a held note's trail. Picks its
// skin from the chart's note style and its type, lays hold pieces out behind their head, and
// keeps its timing flags up to date against the song clock every frame.
#include <limits>
#include <string>

#include "engine/FlxSprite.h"

class Note : public zazovu::FlxSprite {
    RT_CLASS(Note)
public:
    // Laid out by size, so that a chart's thousands of notes carry no padding between them.
    double strumTime = 0;
    double sustainLength = 0;
    double noteScore = 1;
    rt::Int noteData = 0;
    rt::Int noteType = 0;
    bool mustPress = false;
    bool canBeHit = false;
    bool tooLate = false;
    bool wasGoodHit = false;
    bool modifiedByLua = false;
    bool isSustainNote = false;
    bool ruler = false;
    // In replay playback: the note drew the miss it was recorded with and stays in play until
    // it goes too late; it takes no other recorded entry.
    bool replayMissDrawn = false;
    std::string rating = "shit";
    // The x the note loop last gave a script-placed trail piece, with its centring offset; NaN
    // until then. An x still equal to it has not been moved by the script since.
    double loopPlacedX = std::numeric_limits<double>::quiet_NaN();

    // A chart makes thousands of notes and the play screen reaches for one of their points only
    // (the screen point, which a note's draw hands out; it reads and writes the others' values):
    // a note's block keeps room for that one point. A note plays one animation of its sheet's
    // set (a trail piece steps through scroll, end and piece), and nothing needs it before the
    // note is first updated: it is made then, with its place in the controller's list, and
    // not in the block (the block keeps no room for one). Its draw parts are taken when it is
    // first drawn. The play screen keeps animations and sets of draw parts ready for the notes
    // in play at once.
    static constexpr PartsRoom partsRoom{.points = 1, .animations = 0, .drawPartsWhenDrawn = true, .animationWhenUsed = true};

    static inline double swagWidth = 160 * 0.7;
    // Notes move this many pixels per millisecond of the song at a speed of 1.
    static constexpr double SCROLL_PIXELS_PER_MS = 0.45;
    // The speed notes scroll at: the play's setting, or the chart's when the setting is 1,
    // to 2 decimals.
    static double scrollSpeed();
    static constexpr rt::Int PURP_NOTE = 0;
    static constexpr rt::Int BLUE_NOTE = 1;
    static constexpr rt::Int GREEN_NOTE = 2;
    static constexpr rt::Int RED_NOTE = 3;

    void construct(double strumTime, rt::Int noteData, const rt::Ref<Note>& prevNote = nullptr, bool sustainNote = false,
                   rt::Int noteType = 0);
    void update(rt::Float elapsed) override;
    void destroy() override;

    // The note created just before this one; the note itself for the first.
    Note& previous() { return prevNote_ ? *prevNote_ : *this; }
    rt::Ref<Note> get_prevNote() { return prevNote_ ? prevNote_ : self<Note>(); }
    void set_prevNote(const rt::Ref<Note>& note) { prevNote_ = note.get() == this ? nullptr : note; }

private:
    // Null for "this note": a note holding itself would never be freed.
    rt::Ref<Note> prevNote_;
};
