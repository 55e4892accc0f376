#pragma once
// The options screen: the categories as letter-sprite lines, then a category's options; accept
// presses the selected line, left and right step a value or the global offset, and the bottom
// line shows the offset or the selected option's value with the line's description.
#include <string>

#include "engine/group/FlxTypedGroup.h"
#include "runtime/List.h"
#include "source/app/MusicBeatState.h"

class Alphabet;
class OptionCategory;
class Option;
namespace zazovu {
class FlxSprite;
}
namespace zazovu::text {
class FlxText;
}

class OptionsMenu : public MusicBeatState {
    RT_CLASS(OptionsMenu)
public:
    // The options screen last created; the key-bind screen reaches it through this.
    static inline OptionsMenu* instance = nullptr;
    static inline rt::Ref<zazovu::text::FlxText> versionShit;

    rt::Ref<zazovu::text::FlxText> selector;
    rt::Int curSelected = 0;
    rt::List<rt::Ref<OptionCategory>> options;
    // Cleared while the key-bind screen is open over this one.
    bool acceptInput = true;
    std::string currentDescription;
    rt::Ref<zazovu::group::FlxTypedGroup<Alphabet>> grpControls;
    rt::Ref<OptionCategory> currentSelectedCat;
    rt::Ref<zazovu::FlxSprite> blackBorder;
    bool isCat = false;
    bool isSettingControl = false;

    void construct();
    void create() override;
    void update(rt::Float elapsed) override;
    void destroy() override;
    void changeSelection(rt::Int change = 0);

    // "Offset (Left, Right, Shift for slow): " and the saved offset, to two decimals.
    static std::string offsetLine();

private:
    // The option on the selected line while a category is shown, else null.
    rt::Ref<Option> selectedOption() const;
    void showCategories();
    void showLines(const std::vector<std::string>& texts);
    void setBottomLine(const std::string& head);
    // The value line when the selected option takes values, else the offset line.
    void refreshBottomLine();
    void stepOffset(double by);

    // The save record as last written to disk.
    std::string flushedRecord_;
};
