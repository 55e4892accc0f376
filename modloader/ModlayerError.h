#pragma once
// One report of the mod loader: how grave, a short code ("missing_mod"), a message and the
// operation that reported ("init", "scan", or "unknown").
#include <string>

#include "runtime/Reflect.h"

namespace modlayer {

enum class ModlayerErrorType { NOTICE, WARNING, ERROR };

class ModlayerError : public rt::Object {
    RT_CLASS(ModlayerError)
public:
    ModlayerErrorType severity = ModlayerErrorType::NOTICE;
    std::string code;
    std::string message;
    std::string origin;
    // The mod folder and the file of it the loader was reading when it reported, when it was
    // reading one (empty otherwise); not part of the record by name.
    std::string mod;
    std::string file;

    void construct(ModlayerErrorType severity, const std::string& code, const std::string& message, const std::string& origin);
    std::string toString() override;
    // The report as one line of the game's trace, naming the mod and the file it concerns.
    std::string describe() const;
};

}  // namespace modlayer

RT_ENUM(modlayer::ModlayerErrorType, "modlayer.ModlayerErrorType", "NOTICE", "WARNING", "ERROR")
