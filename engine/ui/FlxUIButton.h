#pragma once
// The toolkit's push button: the skinned button with a UI text label as wide as the button,
// label colours and borders from a style per state, and icons stamped into every state frame.
#include <optional>
#include <string>

#include "engine/ui/ButtonLabelStyle.h"
#include "engine/ui/FlxUITypedButton.h"

namespace zazovu::ui {

class FlxUIText;

class FlxUIButton : public FlxUITypedButton, public ILabeled {
    RT_CLASS(FlxUIButton)
public:
    BitmapRef _noIconGraphicsBkup;
    rt::Ref<ButtonLabelStyle> up_style, over_style, down_style;
    rt::Ref<ButtonLabelStyle> up_toggle_style, over_toggle_style, down_toggle_style;

    // A null label text makes no label. With loadDefault the default skin is built at once;
    // loadBlank makes the skin a blank one.
    void construct(rt::Float x = 0, rt::Float y = 0, const std::optional<std::string>& labelText = std::nullopt,
                   std::function<void()> onClick = {}, bool loadDefault = true, bool loadBlank = false,
                   rt::Int color = static_cast<rt::Int>(0xFFFFFFFFu));

    // The label when it is a UI text, else null.
    rt::Ref<FlxSprite> getLabel() override;
    void setLabel(const rt::Ref<FlxSprite>& label) override;
    rt::Ref<FlxUIText> getUIText();
    rt::Ref<FlxUIText> setLabelFormat(const std::optional<std::string>& font = std::nullopt, rt::Int size = 8,
                                      rt::Int color = static_cast<rt::Int>(0xFFFFFFFFu),
                                      const std::optional<std::string>& alignment = std::nullopt,
                                      std::optional<text::FlxTextBorderStyle> borderStyle = std::nullopt, rt::Int borderColor = 0,
                                      bool embedded = true);

    void addIcon(const rt::Ref<FlxSprite>& icon, rt::Int x = 0, rt::Int y = 0, bool center = true);
    void removeIcon();
    void changeIcon(const rt::Ref<FlxSprite>& icon);

    void destroy() override;
    rt::Ref<FlxSprite> clone() override;
    void resetHelpers() override;
    void loadDefaultGraphic() override {}
    void onUpHandler() override;
    void onDownHandler() override;
    void onOverHandler() override;
    void onOutHandler() override;
    void copyStyle(const rt::Ref<FlxUITypedButton>& other) override;

private:
    void applyStyle(const rt::Ref<ButtonLabelStyle>& normal, const rt::Ref<ButtonLabelStyle>& whenToggled);
};

}  // namespace zazovu::ui
