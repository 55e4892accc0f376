#pragma once
// Where every part of the mod loader sends its problems: one callback (the one the last
// `Modlayer::init` or `scan` installed), each report naming the mod folder and the file being
// read on the reporting thread. It includes nothing of the loader above the report record, so
// the formats, the file system and the backends report without reaching the loader's front.
#include <functional>
#include <optional>
#include <string>

#include "modloader/ModlayerError.h"

namespace modlayer {

class ModlayerReport {
public:
    using Callback = std::function<void(const rt::Ref<ModlayerError>&)>;

    // Reports go nowhere while it is empty.
    static inline Callback callback;

    // The mod folder and file the loader reads on this thread while one lives: the reports made
    // meanwhile name them (ModlayerError::mod, file). Scopes nest; the innermost counts.
    class Reading {
    public:
        Reading(std::string mod, std::string file);
        ~Reading();
        Reading(const Reading&) = delete;
        Reading& operator=(const Reading&) = delete;

    private:
        friend class ModlayerReport;
        std::string mod_, file_;
        const Reading* outer_;
    };

    static void error(const std::string& code, const std::string& message, const std::optional<std::string>& origin = std::nullopt);
    static void warning(const std::string& code, const std::string& message, const std::optional<std::string>& origin = std::nullopt);
    static void notice(const std::string& code, const std::string& message, const std::optional<std::string>& origin = std::nullopt);
    static void report(ModlayerErrorType severity, const std::string& code, const std::string& message,
                       const std::optional<std::string>& origin = std::nullopt);
};

}  // namespace modlayer
