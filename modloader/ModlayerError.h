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

    void construct(ModlayerErrorType severity, const std::string& code, const std::string& message, const std::string& origin);
    std::string toString() override;
};

}  // namespace modlayer

RT_ENUM(modlayer::ModlayerErrorType, "modlayer.ModlayerErrorType", "NOTICE", "WARNING", "ERROR")
