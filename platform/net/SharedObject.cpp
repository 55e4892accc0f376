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
            case ' ': case '~': case '%': case '&': case '\\': case ';': case ':': case '"': case '\'': case ',': case '<': case '>': case '?': case '#':
                return true;
            default: break;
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
    auto text = SaveFile::read(path_, &error);
    if (text && text->empty()) return;
    if (text) {
        try {
            rt::Dynamic value = rt::Unserializer::run(*text);
            if (value.isRecord()) {
                data = value;
                return;
            }
            error = "the text holds a " + std::string(value.isNull() ? "null" : "non-record") + " value";
        } catch (const rt::Failure& failure) {
            error = failure.message();
        }
    }
    // Keep the unusable file for the player (or a developer) before a flush can replace it.
    std::string aside = SaveFile::keepAside(path_);
    log::trace("cannot read save \"" + path_ + "\": " + error +
               (aside.empty() ? std::string("; it could not be moved aside") : "; kept as \"" + aside + "\""));
}

SharedObjectFlushStatus SharedObject::flush(rt::Int) {
    auto record = data.rec();
    if (data.isNull() || (record && record->size() == 0)) return SharedObjectFlushStatus::FLUSHED;
    std::string text = rt::Serializer::run(data);
    try {
        SaveFile::makeDirectories(parentOf(path_));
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
    SaveFile::remove(path_);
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
