/*
 * Builds each report, adds the innermost reading scope of the current thread and hands it to the
 * callback. The scopes form a linked chain through `outer_`, with `currentReading` at its inner
 * end.
 */
#include "modloader/ModlayerReport.h"

namespace modlayer {

namespace {

thread_local const ModlayerReport::Reading* currentReading = nullptr;

}  // namespace

// `outer_` takes the enclosing scope before the body replaces it. With B opened inside A, reports
// name B, and name A again once B ends. Scopes must therefore end in reverse order, on the thread
// that opened them.
ModlayerReport::Reading::Reading(std::string mod, std::string file) : mod_(std::move(mod)), file_(std::move(file)), outer_(currentReading) {
    currentReading = this;
}
ModlayerReport::Reading::~Reading() { currentReading = outer_; }

void ModlayerReport::report(ModlayerErrorType severity, const std::string& code, const std::string& message,
                            const std::optional<std::string>& origin) {
    if (!callback) return;
    // A copy: the callback may install another one.
    auto to = callback;
    auto made = rt::make<ModlayerError>(severity, code, message, origin.value_or("unknown"));
    // Outside any scope the record's mod and file stay empty.
    if (currentReading) {
        made->mod = currentReading->mod_;
        made->file = currentReading->file_;
    }
    to(made);
}

void ModlayerReport::error(const std::string& code, const std::string& message, const std::optional<std::string>& origin) {
    report(ModlayerErrorType::ERROR, code, message, origin);
}
void ModlayerReport::warning(const std::string& code, const std::string& message, const std::optional<std::string>& origin) {
    report(ModlayerErrorType::WARNING, code, message, origin);
}
void ModlayerReport::notice(const std::string& code, const std::string& message, const std::optional<std::string>& origin) {
    report(ModlayerErrorType::NOTICE, code, message, origin);
}

}  // namespace modlayer
