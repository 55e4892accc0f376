// Fuzz target: the layout loader of the UI container. Any text either fails in the XML reader
// or the loader with a message, or gives a loaded container; no input may crash or hang it.
#include <cctype>
#include <memory>
#include <string>

#include "FuzzDriver.h"
#include "engine/FlxG.h"
#include "engine/ui/FlxUI.h"
#include "engine/ui/FlxUIState.h"
#include "runtime/Failure.h"
#include "runtime/Xml.h"
#include "tests/support/GameHarness.h"

namespace {

class FuzzScreen : public zazovu::ui::FlxUIState {
    RT_CLASS(FuzzScreen)
};

// Values that would ask for bitmaps of hundreds of megabytes are refused up front: they test
// the memory of the machine, not the loader.
bool asksForHugeSizes(const std::string& text) {
    int digits = 0;
    bool hex = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == 'x' && i > 0 && text[i - 1] == '0') hex = true;
        else if (!std::isxdigit(static_cast<unsigned char>(c))) hex = false;
        digits = (!hex && c >= '0' && c <= '9') ? digits + 1 : 0;
        if (digits > 4 || c == '^') return true;
        bool exponent = !hex && (c == 'e' || c == 'E') && i > 0 && std::isdigit(static_cast<unsigned char>(text[i - 1]));
        if (exponent) return true;
    }
    return false;
}

}  // namespace

RT_REGISTER(FuzzScreen, "fuzz.FuzzScreen", zazovu::ui::FlxUIState) {}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto harness = std::make_unique<enginegame::GameHarness>(
        &FuzzScreen::staticClass(), enginegame::GameHarness::Setup{.stageWidth = 320, .stageHeight = 240, .framerate = 60, .engineAssets = true});
    std::string text(reinterpret_cast<const char*>(data), size);
    if (asksForHugeSizes(text)) return 0;
    rt::Ref<rt::Xml> root;
    try {
        root = rt::Xml::parse(text)->firstElement();
    } catch (const rt::Failure&) {
        return 0;
    }
    if (!root) return 0;
    auto screen = rt::cast<FuzzScreen>(harness->game->_state);
    auto ui = rt::make<zazovu::ui::FlxUI>(nullptr, std::dynamic_pointer_cast<zazovu::ui::IEventGetter>(screen));
    try {
        ui->load(root);
        ui->set_currMode("b");
    } catch (const rt::Failure&) {
    }
    ui->destroy();
    return 0;
}

namespace fuzz {

std::vector<std::string> seedInputs() {
    return {
        R"(<data><definition name="d" width="40"/><default name="region" height="5"/><variable name="v" value="3"/>
<region name="back" x="10" y="20" width="200" height="100"/><sprite name="s" width="back.width-10" height="12" color="0xff00ff00"/>
<button name="b0" label="Hi"/><button_toggle name="b1"><text color="0xff0000"><color name="over" value="0xff00ff00"/></text></button_toggle>
<checkbox name="c" label="x" checked="true"/><text name="t" text="hello" width="50%" height="20" align="center"/>
<bar name="bar" min="0" max="10" value="5" border_color="0xff000000"/><box name="box" thickness="2"/><line axis="v" thickness="3" height="40"/>
<tile_test tiles_w="3" width="60" height="30"/><chrome name="ch" width="30" height="30" slice9="6,6,11,11"/>
<load_if aspect_ratio="1.33" tolerance="0.1"><region name="in"/></load_if><region name="cond"><load_if variable="v>=2" type="int"/></region>
<mode name="a" is_default="true"><show name="b0"/><hide name="b1,c"/><align axis="horizontal" spacing="5" resize="true"><bounds left="back.left" right="back.right"/><objects value="b0,b1"/></align></mode>
<mode name="b"><show name="*"/><change name="t" text="bye" width="30"/><position name="s"><anchor x="back.center" x-flush="center"/></position></mode>
<layout name="inner" x="5"><region name="r" width="stretch:back,s"/></layout><failure target="back" property="w" compare="&lt;" value="50%"/>
<group name="g"/><region name="inside" group="g" tags="a,b" send_to="back"/><inject name="nothing"/><include name="nothing"/></data>)",
        R"(<data><point_size value="2"/><region name="r" width="12pt" height="10%"><window name="320,240"><change width="7"/></window></region></data>)",
        R"(<data><definition name="item" label="It" width="60"/><definition name="cap" text="Cap" width="40"/><definition name="tabdef" width="50"/>
<input_text name="it" text="abc" width="80" height="30" force_case="upper" filter="only_alpha" password_mode="true"><param type="int" value="1"/></input_text>
<num_stepper name="ns" step="0.5" min="-2" max="2" decimals="1" percent="true" stacking="v"><text width="30"/><plus label="+"/><minus label="-"/></num_stepper>
<dropdown name="dd" label="Pick" label_def="cap" button_def="item" back_def="cap" panel_def="cap"><data name="A" label="a"/><data name="b" label="b"/></dropdown>
<pulldown name="pd"><asset def="item" name="one"/><asset def="none" name="two"/></pulldown>
<radio_group name="rg" radio_width="12" y_space="20" width="100" height="40" text_x="2"><radio name="r1" label="One"><tooltip text="t" pad_all="2"/></radio><radio id="r2"/>
<box slice9="1,1,2,2" width="10" height="10"/><button name="prev" x="1"/><button name="next" y="2"/><text size="9"/></radio_group>
<tab_menu name="tm" width="200" height="100" back_type="sprite" spacing="3" tab_x="1"><tab name="t1" use_def="tabdef"><tooltip text="x"><body text="y"/></tooltip></tab><tab name="t2"/><tab/>
<stacking toggled="back" untoggled="front"/><group name="t1"><region name="in" width="10"/></group></tab_menu>
<cursor><list ids="it,ns,dd"/><list ids=""/><list ids="rg, tm"/></cursor></data>)",
        "<data/>", "<a><b/></a>", "<data><align/></data>",
    };
}

std::vector<std::string> dictionary() {
    return {"<region", "<sprite", "<button", "<button_toggle", "<checkbox", "<text", "<bar", "<box", "<line", "<tile_test", "<chrome",
            "<layout", "<mode", "<align", "<change", "<position", "<load_if", "<definition", "<default", "<inject", "<include", "<group",
            "<failure", "<anchor", "<exact_size", "<min_size", "<max_size", "<param", "<graphic", "<scale", "/>", ">", " name=\"",
            "<input_text", "<num_stepper", "<dropdown", "<data", "<asset", "<radio_group", "<radio", "<tab_menu", "<tab", "<stacking",
            "<tooltip", "<body", "<title", "<cursor", "<list", " ids=\"", " force_case=\"", " filter=\"", " label_def=\"", " button_def=\"",
            " back_type=\"", " radio_src=\"",
            " width=\"", " height=\"", " x=\"", " y=\"", " use_def=\"", "stretch:", "asset:", ".width", ".right", "pt", "%", "+", "-",
            "*", "/", "0/0", "-1", "0", "\"", "=", " is_default=\"true\"", " axis=\"vertical\"", " resize=\"true\""};
}

}  // namespace fuzz
