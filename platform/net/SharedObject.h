#pragma once
// A named record kept on disk in the per-user storage folder, one object per name and local
// path, written as serialization text to "<storage>/<localPath>/<name>.sol".
#include <string>
#include <vector>

#include "platform/net/SharedObjectError.h"
#include "platform/net/SharedObjectFlushStatus.h"
#include "runtime/Reflect.h"

namespace platform::net {

class SharedObject : public rt::Object {
    RT_CLASS(SharedObject)
public:
    // The record the game reads and writes by name.
    rt::Dynamic data;

    // The object for (name, localPath), read from its file on the first request. A refused
    // name fails with SharedObjectError "Error #2134: Cannot create SharedObject.". A file
    // that cannot be read or decoded, or whose record could not be written back, is renamed
    // aside (".corrupt") and traced, and the object starts with an empty record. A file with
    // bytes after its record gives the record; its old content is kept aside (".corrupt")
    // before the first write replaces it or `clear` deletes it.
    static rt::Ref<SharedObject> getLocal(const std::string& name, const std::string& localPath = "", bool secure = false);

    // Writes the record. An empty record writes nothing and answers FLUSHED. A record that
    // cannot be turned into text fails with the writer's error; a write that cannot reach
    // the disk (or whose old content must be kept aside first and cannot be) is traced and
    // fails with SharedObjectError, and the old file stays as it was.
    SharedObjectFlushStatus flush(rt::Int minDiskSpace = 0);
    // Empties the record and deletes the file (a failure to delete is ignored; a file with
    // bytes after its record is renamed aside instead, and left in place if it cannot be).
    void clear();

    // Writes every object handed out; the application calls it when it exits. Failures are
    // traced and the remaining objects are still written; answers whether all succeeded.
    static bool flushAll();
    // The file of a name and local path in the current storage folder.
    static std::string resolvePath(const std::string& name, const std::string& localPath = "");
    // Forgets every object handed out (tests and a change of storage folder).
    static void forgetAll();

    const std::string& filePath() const { return path_; }
    std::string get_name() const { return name_; }

private:
    void load();
    bool keepOriginal(bool deleting);

    std::string name_;
    std::string localPath_;
    std::string path_;
    // The file's text while it holds bytes its record did not use, and how many.
    std::string original_;
    size_t unreadTail_ = 0;
};

}  // namespace platform::net
