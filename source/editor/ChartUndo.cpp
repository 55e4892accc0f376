/*
 * Remembers one edit and turns it back on request. Each recording method replaces the previous
 * record, and undo applies the opposite change, then stores what is needed to reverse that in
 * turn, so repeated calls switch between two states. Note edits are kept as a place and a value,
 * while section and chart edits are kept as deep copies.
 */
#include "source/editor/ChartUndo.h"

#include "source/editor/ChartEdits.h"

void ChartUndo::clear() {
    kind_ = Kind::None;
    sectionCopy_ = nullptr;
    chartCopy_ = nullptr;
}

void ChartUndo::noteAdded(size_t section, size_t index, const SongNote& note) {
    clear();
    kind_ = Kind::NoteAdded;
    section_ = section;
    index_ = index;
    note_ = note;
}

void ChartUndo::noteRemoved(size_t section, size_t index, const SongNote& note) {
    // noteAdded stores the place and the note but also sets the kind, so the kind has to be
    // corrected after the call.
    noteAdded(section, index, note);
    kind_ = Kind::NoteRemoved;
}

void ChartUndo::noteChanged(size_t section, size_t index, const SongNote& before) {
    noteAdded(section, index, before);
    kind_ = Kind::NoteChanged;
}

void ChartUndo::sectionChanged(const Song& song, size_t section) {
    // The old record goes even when the section turns out to be missing, which leaves nothing to
    // undo.
    clear();
    if (section >= song.notes.size() || !song.notes[section]) return;
    kind_ = Kind::Section;
    section_ = section;
    sectionCopy_ = chartedit::copyOf(*song.notes[section]);
}

void ChartUndo::chartChanged(const Song& song) {
    clear();
    kind_ = Kind::Chart;
    section_ = 0;
    chartCopy_ = chartedit::copyOf(song);
}

std::optional<ChartUndo::Undone> ChartUndo::undo(Song& song) {
    const size_t section = section_;
    Section* target = section < song.notes.size() ? song.notes[section].get() : nullptr;
    switch (kind_) {
        case Kind::None:
            return std::nullopt;
        case Kind::NoteAdded: {
            // The note is looked for where it was put, then anywhere in its section.
            if (!target) break;
            auto& notes = target->sectionNotes;
            size_t at = index_;
            // The index may be out of date if the list changed since. The search has no early
            // exit, so among equal notes the last one is taken.
            if (at >= notes.size() || !(notes[at] == note_)) {
                at = notes.size();
                for (size_t i = 0; i < notes.size(); ++i)
                    if (notes[i] == note_) at = i;
            }
            if (at >= notes.size()) break;
            notes.erase(notes.begin() + static_cast<std::ptrdiff_t>(at));
            // note_ is handed over by reference and ends up assigned to itself; this works because
            // clear() does not touch note_.
            noteRemoved(section, at, note_);
            return Undone{false, section};
        }
        case Kind::NoteRemoved: {
            if (!target) break;
            auto& notes = target->sectionNotes;
            // If the list has become shorter than the stored index, the note goes at the end.
            size_t at = std::min(index_, notes.size());
            notes.insert(notes.begin() + static_cast<std::ptrdiff_t>(at), note_);
            noteAdded(section, at, note_);
            return Undone{false, section};
        }
        case Kind::NoteChanged: {
            if (!target || index_ >= target->sectionNotes.size()) break;
            // The swap leaves the replaced value in note_, so the same record serves the next undo
            // without a change of kind.
            std::swap(target->sectionNotes[index_], note_);
            return Undone{false, section};
        }
        case Kind::Section: {
            if (!target) break;
            // The present state must be copied before assign overwrites it. Assigning into the
            // target keeps the Section object that others may hold.
            auto now = chartedit::copyOf(*target);
            chartedit::assign(*target, *sectionCopy_);
            sectionCopy_ = now;
            return Undone{false, section};
        }
        case Kind::Chart: {
            auto now = chartedit::copyOf(song);
            chartedit::assign(song, *chartCopy_);
            chartCopy_ = now;
            return Undone{true, 0};
        }
    }
    // Reached by each case that found its target gone; the stale record is dropped so that it
    // cannot be applied later.
    clear();
    return std::nullopt;
}
