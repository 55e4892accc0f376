// The modchart functions of the notes on their way to the strum line, addressed by their index
// in the play screen's note group at the moment of the call. A function that changes a note
// marks it first, so the play screen stops placing it from its receptor. An index outside the
// group is a script error.
#include <cmath>

#include "engine/FlxSprite.h"
#include "runtime/Failure.h"
#include "source/play/Note.h"
#include "source/play/PlayState.h"
#include "source/script/ModchartState.h"
#include "source/script/ScriptAccess.h"
#include "source/script/ScriptArguments.h"

namespace {

// Reads and changes the notes of the play screen's note group for a modchart script. noteAt turns
// an index into a borrowed note or null, and requireNote turns that null into a script failure.
// Plain reads are instances of two templates that take the function and member names as
// parameters; functions that need more are lambdas. Those that change a note find it, mark it and
// then write, so a bad index fails before anything is touched. An index is good only for the
// current call, since the group may change between calls.
rt::Object* noteAt(const char* function, rt::Int index) {
    PlayState& play = runningPlayScreen(function);
    // The negative test must come before the casts: -1 as a size_t would be a huge number. The
    // index has to lie below both the group's length and the size of its slot vector; with a
    // length of 5, index 4 may pass and 5 gives null.
    if (!play.notes || index < 0 || index >= play.notes->length || std::size_t(index) >= play.notes->members->size()) return nullptr;
    // A slot within the bounds can still be empty, which gives null as well.
    return (*play.notes->members)[std::size_t(index)].get();
}

// Relies on rt::fail not returning, since the pointer is dereferenced right after. An empty slot
// and an index out of range give the same message.
rt::Object& requireNote(const char* function, rt::Int index) {
    rt::Object* note = noteAt(function, index);
    if (!note) rt::fail(std::string(function) + ": there is no rendered note " + std::to_string(index));
    return *note;
}

// The member of the note at the index (argument 0), read by name.
template <const char* Function, const char* Member>
rt::Dynamic readNote(ModchartState&, const ScriptArguments& a) {
    // Each pair of template arguments has its own static, so the accessor is built once for each
    // registered reader.
    static MemberByName member(Member);
    return member.read(requireNote(Function, a.integer(0)));
}

// The member of the note before the one at the index.
template <const char* Function, const char* Member>
rt::Dynamic readPreviousNote(ModchartState&, const ScriptArguments& a) {
    static MemberByName previous("prevNote"), member(Member);
    // The previous note is reached by the note's own link and not by index - 1, so it need not be
    // in the group at all.
    rt::Dynamic before = previous.read(requireNote(Function, a.integer(0)));
    auto note = before.object();
    // A note with no predecessor answers null; only a bad index is a failure.
    return note ? member.read(*note) : rt::Dynamic();
}

// Call it after the note is found and before its members are written. Nothing here sets the flag
// back to false.
void markChanged(rt::Object& note) {
    static MemberByName modifiedByLua("modifiedByLua");
    modifiedByLua.write(note, rt::Dynamic(true));
}

// A string literal cannot be a template argument, but a named constexpr array can, hence these
// constants. The names up to kWidthOf are script function names used in failure messages; the rest
// are member names.
#define NAME(variable, text) constexpr char variable[] = text
NAME(kGetX, "getRenderedNoteX");
NAME(kGetY, "getRenderedNoteY");
NAME(kGetType, "getRenderedNoteType");
NAME(kIsSustain, "isSustain");
NAME(kIsParentSustain, "isParentSustain");
NAME(kParentX, "getRenderedNoteParentX");
NAME(kParentY, "getRenderedNoteParentY");
NAME(kHit, "getRenderedNoteHit");
NAME(kStrumtime, "getRenderedNoteStrumtime");
NAME(kWidthOf, "getRenderedNoteWidth");
NAME(kNoteX, "x");
NAME(kNoteY, "y");
NAME(kNoteData, "noteData");
NAME(kIsSustainNote, "isSustainNote");
NAME(kMustPress, "mustPress");
NAME(kStrumTime, "strumTime");
NAME(kNoteWidth, "width");
#undef NAME

}  // namespace

void registerNoteFunctions(ModchartState& host) {
    addScriptFunction(host, "getRenderedNotes", [](ModchartState&, const ScriptArguments&) {
        PlayState& play = runningPlayScreen("getRenderedNotes");
        // The length counts slots, empty ones included, so an index below this number can still
        // fail in requireNote.
        return rt::Dynamic(play.notes ? play.notes->length : 0);
    });
    addScriptFunction(host, "getRenderedNoteX", &readNote<kGetX, kNoteX>);
    addScriptFunction(host, "getRenderedNoteY", &readNote<kGetY, kNoteY>);
    // Answers noteData with its sign, whereas getRenderedNoteCalcX drops the sign to get a lane.
    addScriptFunction(host, "getRenderedNoteType", &readNote<kGetType, kNoteData>);
    addScriptFunction(host, "isSustain", &readNote<kIsSustain, kIsSustainNote>);
    addScriptFunction(host, "isParentSustain", &readPreviousNote<kIsParentSustain, kIsSustainNote>);
    addScriptFunction(host, "getRenderedNoteParentX", &readPreviousNote<kParentX, kNoteX>);
    addScriptFunction(host, "getRenderedNoteParentY", &readPreviousNote<kParentY, kNoteY>);
    // Answers the mustPress member, the same flag that picks the receptor group in
    // getRenderedNoteCalcX.
    addScriptFunction(host, "getRenderedNoteHit", &readNote<kHit, kMustPress>);
    addScriptFunction(host, "getRenderedNoteCalcX", [](ModchartState&, const ScriptArguments& a) {
        static MemberByName noteData("noteData"), mustPress("mustPress"), x("x");
        rt::Object& note = requireNote("getRenderedNoteCalcX", a.integer(0));
        // The sign is dropped to index the receptors: a noteData of -2 and one of 2 both give lane
        // 2.
        rt::Int lane = std::abs(noteData.read(note).asInt());
        // Lane 2 is the third slot of whichever group is chosen: playerStrums for a mustPress
        // note, otherwise strumLineNotes counted from its start.
        auto& strums = mustPress.read(note).asBool() ? PlayState::playerStrums : PlayState::strumLineNotes;
        // The order matters: the slot is read only once the group exists and the lane is within
        // both bounds.
        if (!strums || lane >= strums->length || std::size_t(lane) >= strums->members->size() || !(*strums->members)[std::size_t(lane)])
            rt::fail("getRenderedNoteCalcX: there is no receptor for lane " + std::to_string(lane));
        // This is the receptor's x at this moment, not the note's own, so it follows a receptor
        // that has been moved.
        return x.read(*(*strums->members)[std::size_t(lane)]);
    });
    addScriptFunction(host, "anyNotes", [](ModchartState&, const ScriptArguments&) {
        PlayState& play = runningPlayScreen("anyNotes");
        // Looks at the slot vector and not at the length that getRenderedNotes answers; an empty
        // slot counts as an entry.
        return rt::Dynamic(play.notes && !play.notes->members->empty());
    });
    addScriptFunction(host, "getRenderedNoteStrumtime", &readNote<kStrumtime, kStrumTime>);
    addScriptFunction(host, "getRenderedNoteScaleX", [](ModchartState&, const ScriptArguments& a) {
        static MemberByName scale("scale"), x("x");
        // The scale is an object of its own, so its x takes a second read by name; if there is no
        // such object the answer is null.
        rt::Dynamic point = scale.read(requireNote("getRenderedNoteScaleX", a.integer(0)));
        auto held = point.object();
        return held ? x.read(*held) : rt::Dynamic();
    });
    addScriptFunction(host, "setRenderedNotePos", [](ModchartState&, const ScriptArguments& a) {
        static MemberByName x("x"), y("y");
        // The setters take the note's index last, after the values, while the readers take it
        // first: here x, y, index.
        rt::Int index = a.integer(2);
        // Uses noteAt and not requireNote in order to fail with its own wording.
        rt::Object* note = noteAt("setRenderedNotePos", index);
        if (!note) rt::fail("error! you cannot set a rendered notes position when it doesnt exist! ID: " + std::to_string(index));
        markChanged(*note);
        x.write(*note, rt::Dynamic::strictFloat(a.number(0)));
        y.write(*note, rt::Dynamic::strictFloat(a.number(1)));
        return rt::Dynamic();
    });
    addScriptFunction(host, "setRenderedNoteAlpha", [](ModchartState&, const ScriptArguments& a) {
        static MemberByName alpha("alpha");
        rt::Object& note = requireNote("setRenderedNoteAlpha", a.integer(1));
        markChanged(note);
        alpha.write(note, rt::Dynamic::strictFloat(a.number(0)));
        return rt::Dynamic();
    });
    // Registered twice under one name, as the list has it: first by a factor of the note's
    // width, then (replacing it, so scripts reach this one) by a size in pixels.
    addScriptFunction(host, "setRenderedNoteScale", [](ModchartState&, const ScriptArguments& a) {
        static MemberByName width("width"), setGraphicSize("setGraphicSize");
        rt::Object& note = requireNote("setRenderedNoteScale", a.integer(1));
        markChanged(note);
        setGraphicSize.call(note, {rt::Dynamic(rt::num::toInt(width.read(note).asFloat() * a.number(0)))}, "setRenderedNoteScale",
                            "the note");
        return rt::Dynamic();
    });
    addScriptFunction(host, "setRenderedNoteScale", [](ModchartState&, const ScriptArguments& a) {
        static MemberByName setGraphicSize("setGraphicSize");
        rt::Object& note = requireNote("setRenderedNoteScale", a.integer(2));
        markChanged(note);
        // The size goes through the note's setGraphicSize method, not a member write. Arguments
        // (80, 40, 3) ask for 80 by 40 pixels on note 3.
        setGraphicSize.call(note, {rt::Dynamic(a.integer(0)), rt::Dynamic(a.integer(1))}, "setRenderedNoteScale", "the note");
        return rt::Dynamic();
    });
    addScriptFunction(host, "getRenderedNoteWidth", &readNote<kWidthOf, kNoteWidth>);
    // The angle comes first and the index second, so (45, 3) writes 45 to note 3.
    addScriptFunction(host, "setRenderedNoteAngle", [](ModchartState&, const ScriptArguments& a) {
        static MemberByName angle("angle");
        rt::Object& note = requireNote("setRenderedNoteAngle", a.integer(1));
        markChanged(note);
        angle.write(note, rt::Dynamic::strictFloat(a.number(0)));
        return rt::Dynamic();
    });
}
