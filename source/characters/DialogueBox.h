#pragma once
// The conversation shown before a story song: a backdrop fades in, the speech box opens, the
// speakers' portraits slide in and each line types itself out; accept moves on, and after the
// last line the box fades away and calls its owner back.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/group/FlxSpriteGroup.h"
#include "runtime/List.h"

namespace zazovu::effects {
class FlxTypeText;
}
namespace zazovu::text {
class FlxText;
}

class DialogueBox : public zazovu::group::FlxTypedSpriteGroup<zazovu::FlxSprite> {
    RT_CLASS(DialogueBox)
public:
    rt::Ref<zazovu::FlxSprite> box;
    // Null for a line without a name field.
    std::optional<std::string> curCharacter = std::string();
    // The owner's list itself: the box removes lines from it as the talk moves on.
    rt::List<std::string> dialogueList;
    rt::Ref<zazovu::effects::FlxTypeText> swagDialogue;
    rt::Ref<zazovu::text::FlxText> dropText;
    std::function<void()> finishThing;
    rt::Ref<zazovu::FlxSprite> portraitLeft;
    rt::Ref<zazovu::FlxSprite> portraitRight;
    rt::Ref<zazovu::FlxSprite> handSelect;
    rt::Ref<zazovu::FlxSprite> bgFade;
    bool dialogueOpened = false;
    bool dialogueStarted = false;
    bool isEnding = false;

    void construct(bool talkingRight = true, const rt::List<std::string>& dialogueList = nullptr);
    void update(rt::Float elapsed) override;
    void startDialogue();
    void cleanDialog();

    // One line of a conversation file split into its speaker and text.
    struct Line {
        std::optional<std::string> speaker;
        std::string text;
    };
    static Line parseLine(const std::string& entry);
    // The lines of a conversation text: trimmed, split at line feeds, each trimmed again.
    static std::vector<std::string> splitText(const std::string& text);

private:
    void startClosing();
    std::string song_;
};
