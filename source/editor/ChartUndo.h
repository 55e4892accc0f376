#pragma once
// The chart editor's last edit, kept so that undo puts back exactly what it changed: a note
// added, removed or changed (the note itself and where it sat), one section's settings and
// notes, or the whole chart. Undoing keeps the edit it took back, so undoing again does it
// once more.
#include <cstddef>
#include <optional>

#include "runtime/Ref.h"
#include "source/song/Song.h"

class ChartUndo {
public:
    enum class Kind { None, NoteAdded, NoteRemoved, NoteChanged, Section, Chart };

    // Called after the note was added at `index` of section `section`.
    void noteAdded(size_t section, size_t index, const SongNote& note);
    // Called after the note was taken from `index`.
    void noteRemoved(size_t section, size_t index, const SongNote& note);
    // Called before the note at `index` changes; `before` is what it is now.
    void noteChanged(size_t section, size_t index, const SongNote& before);
    // Called before an edit of one section.
    void sectionChanged(const Song& song, size_t section);
    // Called before an edit of the chart as a whole (its settings or many sections).
    void chartChanged(const Song& song);

    // What an undo touched: one section, or the whole chart.
    struct Undone {
        bool wholeChart = false;
        size_t section = 0;
    };
    // Takes the last edit back; nothing when there was nothing to undo or the chart no longer
    // holds what the edit left (then the record is dropped).
    std::optional<Undone> undo(Song& song);

    Kind kind() const { return kind_; }
    // Where the note of a note edit sits.
    size_t section() const { return section_; }
    size_t index() const { return index_; }
    bool empty() const { return kind_ == Kind::None; }
    void clear();

private:
    Kind kind_ = Kind::None;
    size_t section_ = 0;
    size_t index_ = 0;
    SongNote note_;
    rt::Ref<Section> sectionCopy_;
    rt::Ref<Song> chartCopy_;
};
