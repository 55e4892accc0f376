#pragma once
// A localisation provider: texts by flag and context, and the font and size to use for a font.
// The engine ships none; a game that localises assigns one to FlxUIState::static_tongue.
#include <string>

#include "engine/ui/InterfaceConvert.h"

#include "runtime/Num.h"

namespace zazovu::ui {

class IFireTongue {
public:
    virtual ~IFireTongue() = default;
    virtual std::string get(const std::string& flag, const std::string& context, bool safe) = 0;
    virtual std::string getFont(const std::string& name) = 0;
    virtual rt::Int getFontSize(const std::string& name, rt::Int size) = 0;
    virtual std::string get_locale() = 0;
};

}  // namespace zazovu::ui

ZAZOVU_UI_INTERFACE_CONVERT(zazovu::ui::IFireTongue)
