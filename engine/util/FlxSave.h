#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/util/FlxSaveStatus.h"
#include "engine/util/IFlxDestroyable.h"
#include "runtime/Reflect.h"

namespace platform::net {
class SharedObject;
}

namespace zazovu::util {

// Persistent named data: a loose record kept in the platform's shared object of a name and
// local path, written on request.
class FlxSave : public rt::Object, public IFlxDestroyable {
    RT_CLASS(FlxSave)
public:
    rt::Dynamic data;
    std::optional<std::string> name;
    std::optional<std::string> path;
    rt::Ref<platform::net::SharedObject> _sharedObject;
    std::function<void(bool)> _onComplete;
    bool _closeRequested = false;
    // The status of the last write (SUCCESS before any).
    FlxSaveStatus lastStatus = FlxSaveStatus::SUCCESS;

    void construct() {}

    // False, and unbound, when the platform refuses the name.
    bool bind(const std::string& name, std::optional<std::string> path = std::nullopt);
    // True when the record reached the disk. A write that fails is traced and answers false
    // with the ERROR status; a record that cannot be turned into text fails with the writer's error.
    bool flush(rt::Int minFileSize = 0, std::function<void(bool)> onComplete = {});
    bool close(rt::Int minFileSize = 0, std::function<void(bool)> onComplete = {});
    bool erase();
    void destroy() override;
    bool checkBinding() const { return _sharedObject != nullptr; }
    bool onDone(FlxSaveStatus result);
};

}  // namespace zazovu::util
