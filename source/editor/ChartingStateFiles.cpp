// The chart editor's files: the chart saved through the save dialog, the autosave in the save
// data after every placed note, and reopening the editor on the autosave or on a chart file.
// Every failure is said on the screen and leaves the editor as it was.
#include <algorithm>
#include <filesystem>

#include "engine/FlxG.h"
#include "engine/util/FlxSave.h"
#include "platform/events/Event.h"
#include "platform/events/IOErrorEvent.h"
#include "platform/log/Trace.h"
#include "platform/net/FileReference.h"
#include "runtime/Failure.h"
#include "runtime/Json.h"
#include "source/editor/ChartingState.h"
#include "source/session/PlaySession.h"
#include "source/song/Song.h"
#include "source/util/CoolUtil.h"

using platform::events::EventListener;
using zazovu::FlxG;

namespace {

// Works on its own copy, one byte at a time. The lambda takes unsigned char because std::tolower
// is undefined for negative values, which a plain char can give for bytes above 127.
std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

// Both saveLevel and autosaveSong take their text from here, so a saved file and the autosave hold
// the same form of chart.
std::string ChartingState::chartText(const Song& song) { return rt::Json::stringify(rt::Dynamic::record({{"song", song.toDynamic()}})); }

std::optional<std::string> ChartingState::songId(const std::string& name) {
    // The song's own folder rule, and never a name that climbs.
    auto key = Song::safeFolderKey(name);
    // Two dots anywhere are enough to refuse the name, so "a..b" is turned down as well as "../a".
    if (!key || key->find("..") != std::string::npos) return std::nullopt;
    return key;
}

void ChartingState::saveLevel() {
    const std::string text = chartText(*_song);
    if (text.empty()) return;
    // One dialog at a time: a second one would take the first one's answer.
    if (_file && _file->saving()) {
        say("A save dialog is already open");
        return;
    }
    // This must run before _file is replaced, because it takes the listeners off whichever file
    // _file points to at that moment.
    removeSaveListeners();
    _file = rt::make<platform::net::FileReference>();
    auto self = this->self<ChartingState>();
    // Each listener added here has its counterpart in removeSaveListeners; a new one has to be
    // entered in both places.
    _file->addEventListener(platform::events::Event::COMPLETE, EventListener::bindWeak(self, &ChartingState::onSaveComplete));
    _file->addEventListener(platform::events::Event::CANCEL, EventListener::bindWeak(self, &ChartingState::onSaveCancel));
    _file->addEventListener(platform::events::IOErrorEvent::IO_ERROR, EventListener::bindWeak(self, &ChartingState::onSaveError));
    // The offered name is a file name only, whatever the song is called.
    std::string name = std::filesystem::path(lowerCase(_song->song) + ".json").filename().string();
    // A save that fails at once arrives here as an exception. Dropping the listeners and _file
    // leaves the editor ready for the next attempt.
    try {
        _file->save(CoolUtil::trim(text), name);
    } catch (const rt::Failure& failure) {
        removeSaveListeners();
        _file = nullptr;
        say("Could not save the chart: " + failure.value().toString());
    }
}

void ChartingState::removeSaveListeners() {
    if (!_file) return;
    _file->removeEventListener(platform::events::Event::COMPLETE, EventListener::bindRaw(this, &ChartingState::onSaveComplete));
    _file->removeEventListener(platform::events::Event::CANCEL, EventListener::bindRaw(this, &ChartingState::onSaveCancel));
    _file->removeEventListener(platform::events::IOErrorEvent::IO_ERROR, EventListener::bindRaw(this, &ChartingState::onSaveError));
}

void ChartingState::onSaveComplete(const rt::Ref<platform::events::Event>& event) {
    auto file = event ? rt::cast<platform::net::FileReference>(event->target) : nullptr;
    removeSaveListeners();
    // The path is read before _file is cleared, since the message falls back on _file when the
    // event carries no file reference.
    say("Saved the chart to " + (file ? file->path : (_file ? _file->path : std::string())));
    _file = nullptr;
}

void ChartingState::onSaveCancel(const rt::Ref<platform::events::Event>&) {
    removeSaveListeners();
    _file = nullptr;
    say("Save cancelled: nothing was written");
}

void ChartingState::onSaveError(const rt::Ref<platform::events::Event>& event) {
    removeSaveListeners();
    _file = nullptr;
    // An event of another type casts to null, and the message then uses the general wording.
    auto error = rt::cast<platform::events::IOErrorEvent>(event);
    say("Could not save the chart: " + (error ? error->text : std::string("the file could not be written")));
}

void ChartingState::autosaveSong() {
    if (!FlxG::save) return;
    // Data that is not a record is replaced by an empty one, because set needs a record to write
    // into.
    if (!FlxG::save->data.isRecord()) FlxG::save->data = rt::Dynamic::record();
    // The chart is stored as JSON text, not as a nested record; loadAutosave accepts nothing but a
    // string here.
    FlxG::save->data.rec()->set("autosave", rt::Dynamic(chartText(*_song)));
    if (!FlxG::save->flush()) say("Could not write the autosave to the save file");
}

void ChartingState::loadAutosave() {
    // No save object, data that is not a record and a missing entry all end as a value that is not
    // a string, so one test below covers them.
    rt::Dynamic saved = FlxG::save && FlxG::save->data.isRecord() ? FlxG::save->data.field("autosave") : rt::Dynamic();
    if (!saved.isString()) {
        say("There is no autosave to load");
        return;
    }
    std::string why;
    auto chart = Song::parseJSONshit(saved.str(), &why);
    if (!chart) {
        say("The autosave cannot be loaded: " + why);
        return;
    }
    // The play screen's chart is replaced only after parsing succeeded, and before reopen, which
    // takes the chart from there.
    PlaySession::SONG = chart;
    reopen();
}

void ChartingState::loadJson(const std::string& song) {
    const std::string name = lowerCase(song);
    // songId is used purely as a test here. The lower-case name then serves as both folder and
    // file name, so "Bopeebo" is looked up as "bopeebo" in each.
    if (!songId(name)) {
        say("\"" + song + "\" is not a song name the editor can load a chart for");
        return;
    }
    std::string why;
    auto chart = Song::loadFromJson(name, name, &why);
    if (!chart) {
        say(why);
        return;
    }
    PlaySession::SONG = chart;
    reopen();
}

// Despite its name this loads nothing: it writes the notes of all sections to the trace as JSON.
void ChartingState::loadLevel() { platform::log::trace(rt::Json::stringify(rt::Dynamic(getNotes()))); }
