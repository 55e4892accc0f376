/*
 * Ties a save to a platform shared object and reports how each write went. bind() has to succeed
 * before flush() or erase() do anything; both answer false while unbound. flush() and close()
 * share one path: the write yields a status, and onDone() passes it to the callback and, for a
 * close, drops the binding.
 */
#include "engine/util/FlxSave.h"

#include "platform/log/Trace.h"
#include "platform/net/SharedObject.h"
#include "platform/net/SharedObjectError.h"

namespace zazovu::util {

bool FlxSave::bind(const std::string& newName, std::optional<std::string> newPath) {
    // Drops the earlier binding first, so its data, callback and close request can't leak into the
    // new one.
    destroy();
    name = newName;
    path = std::move(newPath);
    try {
        _sharedObject = platform::net::SharedObject::getLocal(newName, path.value_or(""));
    } catch (const platform::net::SharedObjectError&) {
        // name and path were set before the attempt, so they are cleared again here.
        destroy();
        return false;
    }
    data = _sharedObject->data;
    return true;
}

// The size argument is ignored. While unbound, neither lastStatus nor the callback is touched.
bool FlxSave::flush(rt::Int, std::function<void(bool)> onComplete) {
    if (!checkBinding()) return false;
    _onComplete = std::move(onComplete);
    FlxSaveStatus result;
    try {
        auto answer = _sharedObject->flush();
        result = answer == platform::net::SharedObjectFlushStatus::FLUSHED ? FlxSaveStatus::SUCCESS : FlxSaveStatus::PENDING;
    } catch (const platform::net::SharedObjectError& error) {
        // A write that did not reach the disk is a failure, not a write still to come.
        platform::log::trace("cannot write save \"" + name.value_or("") + "\" (" + _sharedObject->filePath() + "): " + error.what());
        result = FlxSaveStatus::ERROR;
    }
    // Stored before onDone(), so the callback can already read it.
    lastStatus = result;
    return onDone(result);
}

bool FlxSave::close(rt::Int minFileSize, std::function<void(bool)> onComplete) {
    _closeRequested = true;
    return flush(minFileSize, std::move(onComplete));
}

bool FlxSave::erase() {
    if (!checkBinding()) return false;
    _sharedObject->clear();
    // Taken again after the clear, so data matches the emptied record.
    data = _sharedObject->data;
    return true;
}

void FlxSave::destroy() {
    _sharedObject = nullptr;
    name.reset();
    path.reset();
    data = nullptr;
    _onComplete = nullptr;
    _closeRequested = false;
}

// Only SUCCESS counts as true; PENDING and ERROR both give false. The callback runs before
// destroy(), so it still finds the save bound.
bool FlxSave::onDone(FlxSaveStatus result) {
    if (_onComplete) _onComplete(result == FlxSaveStatus::SUCCESS);
    if (_closeRequested) {
        destroy();
        _closeRequested = false;
    }
    return result == FlxSaveStatus::SUCCESS;
}

}  // namespace zazovu::util

using zazovu::util::FlxSave;

RT_REGISTER_ENUM(zazovu::util::FlxSaveStatus)

RT_REGISTER(zazovu::util::FlxSave, "zazovu.util.FlxSave", rt::Object) {
    RT_FIELD(c, data);
    RT_FIELD(c, name);
    RT_FIELD(c, path);
    RT_FIELD(c, _sharedObject);
    RT_FIELD(c, _onComplete);
    RT_FIELD(c, _closeRequested);
    RT_FIELD(c, lastStatus);
    RT_METHOD(c, bind);
    RT_METHOD(c, flush);
    RT_METHOD(c, close);
    RT_METHOD(c, erase);
    RT_METHOD(c, destroy);
    RT_METHOD(c, checkBinding);
    RT_METHOD(c, onDone);
}
