#pragma once
// The HUD placement editor: a mock-up of the play screen's default stage, with both rows of
// receptors, on which the player drags the judgement sprite to where the play screen shows it.
#include "engine/group/FlxTypedGroup.h"
#include "source/app/MusicBeatState.h"

class Boyfriend;
class Character;
namespace zazovu {
class FlxCamera;
class FlxSprite;
}  // namespace zazovu
namespace zazovu::text {
class FlxText;
}

class GameplayCustomizeState : public MusicBeatState {
    RT_CLASS(GameplayCustomizeState)
public:
    rt::Float defaultX = 0;
    rt::Float defaultY = 0;
    rt::Ref<zazovu::FlxSprite> background;
    rt::Ref<zazovu::FlxSprite> curt;
    rt::Ref<zazovu::FlxSprite> front;
    rt::Ref<zazovu::FlxSprite> sick;
    rt::Ref<zazovu::text::FlxText> text;
    rt::Ref<zazovu::FlxSprite> blackBorder;
    rt::Ref<Boyfriend> bf;
    rt::Ref<Character> dad;
    rt::Ref<zazovu::FlxSprite> strumLine;
    rt::Ref<zazovu::group::FlxTypedGroup<zazovu::FlxSprite>> strumLineNotes;
    rt::Ref<zazovu::group::FlxTypedGroup<zazovu::FlxSprite>> playerStrums;
    rt::Ref<zazovu::FlxCamera> camHUD;

    void construct();
    void create() override;
    void update(rt::Float elapsed) override;
    void beatHit() override;
    void generateStaticArrows(rt::Int player);
};
