/*
 * Builds and prints the loader's report record and registers it for use by name. `toString` gives
 * the compact form with the origin, while `describe` leaves the origin out and names the mod and
 * file when they are set.
 */
#include "modloader/ModlayerError.h"

RT_REGISTER_ENUM(modlayer::ModlayerErrorType)

RT_REGISTER(modlayer::ModlayerError, "modlayer.ModlayerError", rt::Object) {
    RT_FIELD(c, severity);
    RT_FIELD(c, code);
    RT_FIELD(c, message);
    RT_FIELD(c, origin);
    c.factory([](const std::vector<rt::Dynamic>& a) -> rt::Ref<rt::Object> {
        // A by-name call may pass fewer than four arguments; each absent one is converted from a
        // null value instead of being read past the end.
        auto arg = [&](size_t i) { return i < a.size() ? a[i] : rt::Dynamic(); };
        return rt::make<modlayer::ModlayerError>(rt::fromDynamic<modlayer::ModlayerErrorType>(arg(0)), rt::fromDynamic<std::string>(arg(1)),
                                                 rt::fromDynamic<std::string>(arg(2)), rt::fromDynamic<std::string>(arg(3)));
    });
}

namespace modlayer {

void ModlayerError::construct(ModlayerErrorType severity_, const std::string& code_, const std::string& message_,
                              const std::string& origin_) {
    severity = severity_;
    code = code_;
    message = message_;
    origin = origin_;
}

// For example "ERROR missing_mod (init): " followed by the message.
std::string ModlayerError::toString() { return rt::enumName(severity) + " " + code + " (" + origin + "): " + message; }

std::string ModlayerError::describe() const {
    std::string line = "mod " + std::string(severity == ModlayerErrorType::ERROR     ? "error"
                                            : severity == ModlayerErrorType::WARNING ? "warning"
                                                                                     : "notice");
    // Mod and file are added independently: a warning with mod "mods/a" and no file starts `mod
    // warning in "mods/a": `.
    if (!mod.empty()) line += " in \"" + mod + "\"";
    if (!file.empty()) line += ", file \"" + file + "\"";
    return line + ": " + code + ": " + message;
}

}  // namespace modlayer
