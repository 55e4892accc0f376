#include "source/TitleState.h"

#include "engine/FlxG.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFieldAutoSize.h"
#include "platform/text/TextFormat.h"

void TitleState::create() {
    zazovu::FlxState::create();
    nameText = rt::make<platform::text::TextField>();
    nameText->set_defaultTextFormat(rt::make<platform::text::TextFormat>(std::nullopt, 48.0, 0xFFFFFF));
    nameText->set_autoSize(platform::text::TextFieldAutoSize::LEFT);
    nameText->set_text(GAME_NAME);
    nameText->x = (zazovu::FlxG::width - nameText->get_width()) / 2;
    nameText->y = (zazovu::FlxG::height - nameText->get_height()) / 2;
    zazovu::FlxG::addChildBelowMouse(nameText);
}

void TitleState::destroy() {
    if (nameText && zazovu::FlxG::game) zazovu::FlxG::removeChild(nameText);
    nameText = nullptr;
    zazovu::FlxState::destroy();
}

RT_REGISTER(TitleState, "TitleState", zazovu::FlxState) {
    c.field("nameText", &TitleState::nameText);
}
