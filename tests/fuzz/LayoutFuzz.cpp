// Fuzz target: the layout loader of the UI container. Any text either fails in the XML reader
// or the loader with a message, or gives a loaded container; no input may crash or hang it.
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "FuzzDriver.h"
#include "engine/FlxG.h"
#include "engine/ui/FlxUI.h"
#include "engine/ui/FlxUIState.h"
#include "platform/display/PictureBudget.h"
#include "runtime/Failure.h"
#include "runtime/Xml.h"
#include "tests/support/GameHarness.h"

namespace {

// The harness starts its game on this class, and loadInto hands the running instance to each
// container as its event getter. It adds nothing of its own to FlxUIState.
class FuzzScreen : public zazovu::ui::FlxUIState {
    RT_CLASS(FuzzScreen)
};

// What the loader meets in attribute values: numbers, sizes, references, expressions, flags,
// lists and colours, none asking for a huge bitmap.
const char* const attributeValues[] = {"0",
                                       "-1",
                                       "1",
                                       "7",
                                       "40",
                                       "300",
                                       "50%",
                                       "-20%",
                                       "12pt",
                                       "back.width",
                                       "back.right-5",
                                       "s.x+3",
                                       "b0.height*2",
                                       "0/0",
                                       "center",
                                       "left",
                                       "right",
                                       "top",
                                       "bottom",
                                       "true",
                                       "false",
                                       "",
                                       "NaN",
                                       "a,b",
                                       "*",
                                       "v>=2",
                                       "stretch:back,s",
                                       "0xff00ff00",
                                       "0x80",
                                       "-0",
                                       "horizontal",
                                       "vertical",
                                       "back",
                                       "g",
                                       "d",
                                       "b",
                                       "zazovu/zazovu-ui/img/chrome.png",
                                       "6,6,11,11",
                                       "1,2",
                                       "x:y"};

// Walks depth first and lists each parent before its children, but not the node it is given. The
// root therefore never enters the list, so no edit can rename, copy or drop it. The function
// appends to the list, so a caller that wants a fresh one clears it first.
void collectElements(const rt::Ref<rt::Xml>& node, std::vector<rt::Ref<rt::Xml>>& out) {
    for (auto& child : node->elements()) {
        out.push_back(child);
        collectElements(child, out);
    }
}

// A well-formed variant of a seed, edited as the input's bytes say. Most mutated texts break
// the markup and end in the XML reader; this way every input also drives the loader, with
// elements renamed, attributes set, added and removed, elements copied, dropped and moved.
rt::Ref<rt::Xml> editedSeed(const std::uint8_t* data, std::size_t size) {
    // Parsed once and then only copied. Each seed must be well formed and have a first element,
    // because this runs outside the try blocks and a failure here would end the run.
    static const std::vector<rt::Ref<rt::Xml>> seeds = [] {
        std::vector<rt::Ref<rt::Xml>> parsed;
        for (auto& text : fuzz::seedInputs()) parsed.push_back(rt::Xml::parse(text)->firstElement());
        return parsed;
    }();
    // Sorts the dictionary's tokens by their shape: "<region" gives the element name "region", and
    // " name=\"" gives the attribute name "name". A token with a finished value, such as "
    // axis=\"vertical\"", fits neither shape and is passed over. Both lists must end up non-empty,
    // since the edits take a remainder by their sizes.
    static const auto names = [] {
        std::pair<std::vector<std::string>, std::vector<std::string>> found;  // elements, attributes
        for (auto& token : fuzz::dictionary()) {
            if (token.size() > 1 && token[0] == '<')
                found.first.push_back(token.substr(1));
            else if (token.size() > 3 && token[0] == ' ' && token.compare(token.size() - 2, 2, "=\"") == 0)
                found.second.push_back(token.substr(1, token.size() - 3));
        }
        // Attributes that matter to the loader's documents but have no token of their own; "name"
        // is in both lists and so is picked more often.
        for (const char* extra :
             {"name", "label", "value", "min",  "max",      "step",    "color", "align",   "thickness", "slice9", "tile",
              "src",  "text",  "size",  "font", "decimals", "percent", "stack", "tooltip", "checked",   "group"})
            found.second.push_back(extra);
        return found;
    }();
    // The first byte chooses the seed, so an empty input has nothing to choose with, and the
    // caller skips the null.
    if (size == 0 || seeds.empty()) return nullptr;
    // Edits go to a copy, or one input's changes would leak into the next and a crash could not be
    // repeated from its input alone. With seven seeds, a first byte of 9 picks index 2, the third.
    auto root = seeds[data[0] % seeds.size()]->copy();
    std::vector<rt::Ref<rt::Xml>> elements;
    collectElements(root, elements);
    // Each edit takes three bytes: the element, the kind of edit and a pick within it. An
    // incomplete group at the end is ignored, so 7 bytes give two edits after the seed byte and 6
    // bytes give one. A seed such as "<data/>" has no elements to edit and is returned as it is.
    for (std::size_t i = 1; i + 2 < size && !elements.empty(); i += 3) {
        // This is a reference into the list, not a copy. The cases that grow or clear the list
        // must be done with it before they do so.
        auto& element = elements[data[i] % elements.size()];
        const std::uint8_t pick = data[i + 2];
        const std::string value = attributeValues[pick % std::size(attributeValues)];
        const auto& attributes = element->attributes();
        switch (data[i + 1] % 7) {
            case 0:
                if (!attributes.empty()) element->set(attributes[pick % attributes.size()].first, value);
                break;
            case 1:
                // Dividing by 7 first keeps the value from moving in step with the name. A pick of
                // 66 gives index 9 here, "back.width", where the plain remainder used for the
                // other case gives index 26, "stretch:back,s".
                element->set(names.second[pick % names.second.size()], attributeValues[(pick / 7) % std::size(attributeValues)]);
                break;
            case 2:
                // The name is copied so that it outlives the attribute it is taken from.
                if (!attributes.empty()) element->remove(std::string(attributes[pick % attributes.size()].first));
                break;
            case 3:
                // The attributes and children stay, so the loader meets a kind of element with
                // settings written for another.
                element->setNodeName(names.first[pick % names.first.size()]);
                break;
            case 4:
                // Copying containers that already hold copies could grow the tree exponentially,
                // hence the limit. It is tested before the copy, so a single large twin can still
                // carry the list past 256, after which no more are made.
                if (auto parent = element->parent(); parent && elements.size() < 256) {
                    auto twin = element->copy();
                    parent->addChild(twin);
                    collectElements(twin, elements);
                    // collectElements leaves out the node it starts from, so the twin itself is
                    // added by hand.
                    elements.push_back(twin);
                }
                break;
            case 5:
                if (auto parent = element->parent()) {
                    parent->removeChild(element);
                    // The dropped element's descendants are in the list too. Collecting again from
                    // the root keeps later edits from being spent on nodes that are no longer in
                    // the document.
                    elements.clear();
                    collectElements(root, elements);
                }
                break;
            case 6: {
                // Under another element that is not inside it.
                auto& other = elements[pick % elements.size()];
                bool inside = false;
                // The walk starts at the other element itself, so picking the same element twice
                // also counts as inside. Moving an element under its own descendant would cut both
                // off from the root in a ring, and a later walk up the parents could circle in it
                // for ever.
                for (auto up = other; up && !inside; up = up->parent()) inside = up == element;
                if (!inside && element->parent()) {
                    // Taken out before it is added, so that it never hangs under two parents. The
                    // list still holds the same elements afterwards, only in an order that no
                    // longer matches the document, so it need not be collected again.
                    element->parent()->removeChild(element);
                    other->addChild(element);
                }
                break;
            }
        }
    }
    return root;
}

// These count loads, not fuzz inputs: one input can bring two, its own text and an edited seed.
// Tried loads that are in neither of the other two counts ended in some other rt::Failure.
long inputsLoaded = 0, inputsTried = 0, inputsTooLarge = 0;

// A document may ask for pictures of any size its expressions reach (a chain of "*2" makes one
// of gigabytes); the loader's own cap on the pictures of a load, and of a change of mode, refuses
// such a document before its pictures are made, as it does in the game.
void loadInto(enginegame::GameHarness& harness, const rt::Ref<rt::Xml>& root) {
    auto screen = rt::cast<FuzzScreen>(harness.game->_state);
    auto ui = rt::make<zazovu::ui::FlxUI>(nullptr, std::dynamic_pointer_cast<zazovu::ui::IEventGetter>(screen));
    ++inputsTried;
    try {
        ui->load(root);
        // The first seed starts in mode "a", so this switch makes the loader apply a second mode
        // over widgets that are already built. A load counts as loaded only when the switch
        // succeeds as well.
        ui->set_currMode("b");
        ++inputsLoaded;
    } catch (const platform::display::PictureBudgetExceeded&) {
        // Counted apart from other failures, so that the closing report shows how many documents
        // were refused for their size. An exception of neither caught type escapes and shows up as
        // a crash.
        ++inputsTooLarge;
    } catch (const rt::Failure&) {}
    // Runs after a failure too, so a container that was only partly loaded must also stand being
    // destroyed.
    ui->destroy();
}

}  // namespace

RT_REGISTER(FuzzScreen, "fuzz.FuzzScreen", zazovu::ui::FlxUIState) {}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built on the first input and shared by all later ones. The seeds are written for this stage:
    // 320 / 240 is about 1.333, within 0.1 of the first seed's aspect_ratio of 1.33, and the
    // second seed names a window "320,240".
    static auto harness = std::make_unique<enginegame::GameHarness>(
        &FuzzScreen::staticClass(),
        enginegame::GameHarness::Setup{.stageWidth = 320, .stageHeight = 240, .framerate = 60, .engineAssets = true});
    // A static initialiser runs once, so the report is registered once however many inputs follow.
    // It prints on a normal exit; a run that dies by a signal does not reach it.
    static const bool reportAtExit = [] {
        std::atexit([] {
            std::printf("%ld of %ld documents loaded without a failure, %ld asked for more picture memory than a load may take\n",
                        inputsLoaded, inputsTried, inputsTooLarge);
        });
        return true;
    }();
    (void)reportAtExit;
    std::string text(reinterpret_cast<const char*>(data), size);
    rt::Ref<rt::Xml> root;
    try {
        root = rt::Xml::parse(text)->firstElement();
    } catch (const rt::Failure&) {}
    // The text is loaded as it came if it parses. The same bytes then serve as editing
    // instructions, so an input whose markup is broken still reaches the loader.
    if (root) loadInto(*harness, root);
    if (auto edited = editedSeed(data, size)) loadInto(*harness, edited);
    return 0;
}

namespace fuzz {

// Used twice: as texts for the driver to mutate, and as the documents editedSeed parses and edits.
// A new seed must therefore be well-formed XML, even if the loader is meant to refuse it.
std::vector<std::string> seedInputs() {
    // The first seed defines the names that attributeValues refers to, among them back, s, b0, v,
    // d and g, so an edited value there can point at something real. In the fourth, r0 is 300 wide
    // and five doublings make r5 9600, so sprite s asks for 9600 by 9600, some 92 million pixels,
    // while t asks for 600 by 600.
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
        // Sizes that double along a chain of references, past what one load may take.
        R"(<data><region name="r0" width="300" height="300"/><region name="r1" width="r0.width*2" height="r0.height*2"/>
<region name="r2" width="r1.width*2" height="r1.height*2"/><region name="r3" width="r2.width*2" height="r2.height*2"/>
<region name="r4" width="r3.width*2" height="r3.height*2"/><region name="r5" width="r4.width*2" height="r4.height*2"/>
<sprite name="s" width="r5.width" height="r5.height"/><sprite name="t" width="r1.width" height="r1.height"/></data>)",
        "<data/>",
        "<a><b/></a>",
        "<data><align/></data>",
    };
}

// The shape of a token matters beyond the text mutations, because editedSeed draws its element and
// attribute names from here. Tokens such as ".width" or "0/0" serve the text mutations alone.
std::vector<std::string> dictionary() {
    return {"<region",
            "<sprite",
            "<button",
            "<button_toggle",
            "<checkbox",
            "<text",
            "<bar",
            "<box",
            "<line",
            "<tile_test",
            "<chrome",
            "<layout",
            "<mode",
            "<align",
            "<change",
            "<position",
            "<load_if",
            "<definition",
            "<default",
            "<inject",
            "<include",
            "<group",
            "<failure",
            "<anchor",
            "<exact_size",
            "<min_size",
            "<max_size",
            "<param",
            "<graphic",
            "<scale",
            "/>",
            ">",
            " name=\"",
            "<input_text",
            "<num_stepper",
            "<dropdown",
            "<data",
            "<asset",
            "<radio_group",
            "<radio",
            "<tab_menu",
            "<tab",
            "<stacking",
            "<tooltip",
            "<body",
            "<title",
            "<cursor",
            "<list",
            " ids=\"",
            " force_case=\"",
            " filter=\"",
            " label_def=\"",
            " button_def=\"",
            " back_type=\"",
            " radio_src=\"",
            " width=\"",
            " height=\"",
            " x=\"",
            " y=\"",
            " use_def=\"",
            "stretch:",
            "asset:",
            ".width",
            ".right",
            "pt",
            "%",
            "+",
            "-",
            "*",
            "/",
            "0/0",
            "-1",
            "0",
            "\"",
            "=",
            " is_default=\"true\"",
            " axis=\"vertical\"",
            " resize=\"true\""};
}

}  // namespace fuzz
