#include "platform/net/SharedObject.h"

#include <map>
#include <utility>

#include "platform/log/Trace.h"
#include "platform/storage/SaveFile.h"
#include "platform/storage/StorageFolder.h"
#include "runtime/Serializer.h"
#include "runtime/Unserializer.h"

RT_REGISTER_ENUM(platform::net::SharedObjectFlushStatus)

RT_REGISTER(platform::net::SharedObject, "platform.net.SharedObject", rt::Object) {
    RT_FIELD(c, data);
    RT_COMPUTED_GET(c, name);
}

namespace platform::net {

using storage::SaveFile;

namespace {

// Objects handed out, by (name, local path), in the order of their first request.
std::vector<std::pair<std::pair<std::string, std::string>, rt::Ref<SharedObject>>>& handedOut() {
    static std::vector<std::pair<std::pair<std::string, std::string>, rt::Ref<SharedObject>>> objects;
    return objects;
}

bool refusedName(const std::string& name) {
    if (name.empty()) return true;
    for (char c : name) {
        switch (c) {
            case ' ':
            case '~':
            case '%':
            case '&':
            case '\\':
            case ';':
            case ':':
            case '"':
            case '\'':
            case ',':
            case '<':
            case '>':
            case '?':
            case '#':
                return true;
            default:
                break;
        }
    }
    return false;
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
}

// "a/b/c" becomes "#a/#b/c": inner parts are folders whose names start with "#".
std::string fileNameOf(std::string name) {
    replaceAll(name, "//", "/");
    replaceAll(name, "//", "/");
    if (!name.empty() && name.front() == '/') name.erase(0, 1);
    if (!name.empty() && name.back() == '/') name.pop_back();
    auto last = name.rfind('/');
    if (last == std::string::npos) return name;
    std::string out;
    size_t start = 0;
    while (true) {
        auto slash = name.find('/', start);
        if (slash == std::string::npos) break;
        out += "#" + name.substr(start, slash - start) + "/";
        start = slash + 1;
    }
    return out + name.substr(start);
}

// Collapses runs of "/" so that the joined parts never give "//".
std::string tidy(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == '/' && !out.empty() && out.back() == '/') continue;
        out += c;
    }
    return out;
}

std::string parentOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

rt::Dynamic emptyRecord() { return rt::Dynamic(std::make_shared<rt::Record>()); }

}  // namespace

std::string SharedObject::resolvePath(const std::string& name, const std::string& localPath) {
    return tidy(storage::applicationStorageDirectory() + "/" + localPath + "/" + fileNameOf(name) + ".sol");
}

rt::Ref<SharedObject> SharedObject::getLocal(const std::string& name, const std::string& localPath, bool) {
    if (refusedName(name)) throw SharedObjectError("Error #2134: Cannot create SharedObject.");
    auto& objects = handedOut();
    for (auto& [key, object] : objects)
        if (key.first == name && key.second == localPath) return object;
    auto object = rt::make<SharedObject>();
    object->name_ = name;
    object->localPath_ = localPath;
    object->path_ = resolvePath(name, localPath);
    object->data = emptyRecord();
    object->load();
    objects.push_back({{name, localPath}, object});
    return object;
}

void SharedObject::load() {
    if (!SaveFile::exists(path_)) return;
    std::string error;
    // A save longer than the writer's limit could never be written back.
    auto text = SaveFile::read(path_, &error, rt::Serializer::MAX_LENGTH);
    if (text && text->empty()) return;
    if (text) {
        rt::Dynamic value;
        try {
            rt::Unserializer reader(*text);
            value = reader.unserialize();
            if (value.isRecord()) {
                // Data that reads but cannot be written back (a record holding itself, shared
                // values that expand past the written-text limit) would make every later
                // flush fail, so it is refused here like text that does not decode.
                try {
                    rt::Serializer::run(value);
                } catch (const rt::Failure& failure) {
                    throw rt::TextFailure("its record could not be written back: " + failure.message());
                }
                data = value;
                if (reader.pos < reader.length()) {
                    // The record is used; what follows it is kept until the file is replaced.
                    unreadTail_ = reader.length() - reader.pos;
                    original_ = std::move(*text);
                }
                return;
            }
            error = "the text holds a " + std::string(value.isNull() ? "null" : "non-record") + " value";
        } catch (const rt::Failure& failure) {
            error = failure.message();
        }
        // Read values can refer to each other in cycles; emptying them lets them be freed.
        rt::Unserializer::discard(value);
    }
    // Keep the unusable file for the player (or a developer) before a flush can replace it.
    std::string aside = SaveFile::keepAside(path_);
    log::trace("cannot read save \"" + path_ + "\": " + error +
               (aside.empty() ? std::string("; it could not be moved aside") : "; kept as \"" + aside + "\""));
}

// The file held more than its record: its old content is kept before it is replaced or
// deleted, so that the bytes the record did not use are not lost. False when it could not be.
bool SharedObject::keepOriginal(bool deleting) {
    if (original_.empty()) return true;
    std::string aside = deleting ? SaveFile::keepAside(path_) : SaveFile::keepCopyAside(path_, original_);
    std::string what = "save \"" + path_ + "\" has " + std::to_string(unreadTail_) + " bytes after its record";
    if (aside.empty()) {
        log::trace("cannot keep " + what + " aside; the file is left as it is");
        return false;
    }
    log::trace(what + "; kept as \"" + aside + "\"");
    original_.clear();
    unreadTail_ = 0;
    return true;
}

SharedObjectFlushStatus SharedObject::flush(rt::Int) {
    auto record = data.rec();
    if (data.isNull() || (record && record->size() == 0)) return SharedObjectFlushStatus::FLUSHED;
    std::string text = rt::Serializer::run(data);
    try {
        SaveFile::makeDirectories(parentOf(path_));
        // Replacing the file before its old content is kept would lose the bytes after its record.
        if (!keepOriginal(false)) throw SharedObjectError("cannot keep the old content of \"" + path_ + "\" aside");
        SaveFile::writeAtomically(path_, text);
    } catch (const SharedObjectError&) {
        throw;
    } catch (const rt::Failure& failure) {
        log::trace("cannot save \"" + name_ + "\": " + failure.message());
        throw SharedObjectError(failure.message());
    }
    return SharedObjectFlushStatus::FLUSHED;
}

void SharedObject::clear() {
    data = emptyRecord();
    if (keepOriginal(true)) SaveFile::remove(path_);
}

bool SharedObject::flushAll() {
    bool allWritten = true;
    // Index loop: a flush must not be disturbed by an object handed out meanwhile.
    auto& objects = handedOut();
    for (size_t i = 0; i < objects.size(); ++i) {
        auto object = objects[i].second;
        try {
            object->flush();
        } catch (const rt::Failure& failure) {
            allWritten = false;
            log::trace("cannot save \"" + object->name_ + "\" at exit: " + failure.message());
        }
    }
    return allWritten;
}

void SharedObject::forgetAll() { handedOut().clear(); }

}  // namespace platform::net
