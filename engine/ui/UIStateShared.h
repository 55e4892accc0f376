#pragma once
// What the UI state and the UI sub-state share while standing on different engine bases: the
// text chain and the layout rebuild a resize asks for.
#include <functional>
#include <optional>
#include <string>

#include "engine/ui/IFireTongue.h"
#include "runtime/Ref.h"

namespace zazovu::ui {

using UITextFallback = std::function<std::string(const std::string& flag, const std::string& context, bool safe)>;

namespace uistate {

// The translator first, then the fallback, then the flag itself; the context is "ui" unless given.
inline std::string text(const rt::Ref<IFireTongue>& tongue, const UITextFallback& fallback, const std::string& flag,
                        const std::optional<std::string>& context, bool safe) {
    std::string ctx = context.value_or("ui");
    if (tongue) return tongue->get(flag, ctx, safe);
    if (fallback) return fallback(flag, ctx, safe);
    return flag;
}

// A resize asks for a new layout `updates` updates later (several resizes in a row: one rebuild).
inline void askForReload(bool& reload, rt::Int& countdown, rt::Int updates) {
    countdown = updates;
    reload = true;
}

// Counts one update down; true on the update the asked-for layout is due.
inline bool reloadDue(bool reload, rt::Int& countdown) {
    if (!reload || countdown <= 0) return false;
    return --countdown == 0;
}

}  // namespace uistate
}  // namespace zazovu::ui
