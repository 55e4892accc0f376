#pragma once
// The contract of every widget: a sprite with a name that containers index it by, and a switch
// for raising events. The widget itself is an FlxSprite; `widgetSprite` reaches it.
#include <optional>
#include <string>

#include "runtime/Dynamic.h"

namespace zazovu {
class FlxSprite;
}

namespace zazovu::ui {

class IFlxUIWidget {
public:
    virtual ~IFlxUIWidget() = default;
    virtual FlxSprite& widgetSprite() = 0;
    virtual std::optional<std::string> get_name() = 0;
    virtual std::optional<std::string> set_name(const std::optional<std::string>& value) = 0;
    virtual bool get_broadcastToFlxUI() = 0;
};

// A widget that handles pointer clicks; while skipButtonUpdate is true it ignores them.
class IFlxUIClickable {
public:
    virtual ~IFlxUIClickable() = default;
    virtual bool set_skipButtonUpdate(bool value) = 0;
};

// A widget that can take a new size.
class IResizable {
public:
    virtual ~IResizable() = default;
    virtual void resize(double width, double height) = 0;
};

// A widget whose events carry a parameter list.
class IHasParams {
public:
    virtual ~IHasParams() = default;
    virtual rt::Ref<rt::Array> get_params() = 0;
    virtual rt::Ref<rt::Array> set_params(const rt::Ref<rt::Array>& value) = 0;
};

// A widget with a label sprite that can be read and replaced.
class ILabeled {
public:
    virtual ~ILabeled() = default;
    virtual rt::Ref<FlxSprite> getLabel() = 0;
    virtual void setLabel(const rt::Ref<FlxSprite>& label) = 0;
};

// Marks widgets that the focus cursor may point at.
class ICursorPointable {
public:
    virtual ~ICursorPointable() = default;
};

}  // namespace zazovu::ui
