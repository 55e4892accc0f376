// Writes the engine's embedded resources as one C++ source of byte blobs: the widget skin,
// logo, button, cursor, preloader, transition and debugger pictures, the layout documents,
// the engine's sounds and the five fonts. The same inputs always give the same file.
//
//   embed_resources <output.cpp> <font folder> <layout folder>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "Pictures.h"
#include "ToneWriter.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Resource {
    std::string name;       // the resource name the engine looks up
    std::string assetPath;  // the asset id it stands for ("" when only the name reaches it)
    std::function<Bytes()> make;
};

// "zazovu/zazovu-ui/img/box.png" → "__ASSET__zazovu_zazovu_ui_img_box_png"
std::string assetClass(const std::string& path) {
    std::string out = "__ASSET__";
    for (char c : path) out += (c == '/' || c == '.' || c == '-' || c == ' ') ? '_' : c;
    return out;
}

Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read \"" + path + "\"");
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bytes textBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

std::vector<Resource> resources(const std::string& fonts, const std::string& layouts) {
    using namespace embed;
    std::vector<Resource> list;
    auto image = [&](const std::string& path, std::function<Canvas()> draw) {
        list.push_back({"__ASSET__:image_" + assetClass(path), path, [draw] { return draw().encodePng(); }});
    };
    auto bitmap = [&](const std::string& className, const std::string& path, std::function<Canvas()> draw, bool alpha = true) {
        list.push_back({"__ASSET__:bitmap_" + className, path, [draw, alpha] { return draw().encodePng(alpha); }});
    };
    auto file = [&](const std::string& path, std::function<Bytes()> make) {
        list.push_back({"__ASSET__:file_" + assetClass(path), path, make});
    };
    auto sound = [&](const std::string& name, const std::string& path, std::function<std::vector<float>()> synth) {
        list.push_back({"__ASSET__:sound_" + name, path, [synth] { return encodeOggVorbis(synth(), 44100); }});
    };
    auto font = [&](const std::string& path, const std::string& source) {
        std::string from = fonts + "/" + source;
        list.push_back({"LIME_font_" + assetClass(path), path, [from] { return readFile(from); }});
    };

    const Rgba steel{96, 110, 140, 255}, paper{232, 234, 240, 255}, ink{24, 26, 32, 255}, light{255, 255, 255, 255};
    const std::string ui = "zazovu/zazovu-ui/img/";
    image(ui + "box.png", [=] { return panel(16, 16, paper, ink, light); });
    image(ui + "button.png", [=] { return buttonFrames(18, 18, 3, steel); });
    image(ui + "button_arrow_down.png", [=] { return buttonFrames(18, 18, 3, steel, "down"); });
    image(ui + "button_arrow_left.png", [=] { return buttonFrames(18, 18, 3, steel, "left"); });
    image(ui + "button_arrow_right.png", [=] { return buttonFrames(18, 18, 3, steel, "right"); });
    image(ui + "button_arrow_up.png", [=] { return buttonFrames(18, 18, 3, steel, "up"); });
    image(ui + "button_thin.png", [=] { return buttonFrames(18, 18, 3, Rgba{120, 128, 150, 255}); });
    image(ui + "button_toggle.png", [=] { return buttonFrames(18, 18, 6, steel); });
    image(ui + "check_box.png", [] { return symbol("box", 16, 16); });
    image(ui + "check_mark.png", [] { return symbol("check", 16, 16); });
    image(ui + "chrome.png", [=] { return panel(18, 18, Rgba{70, 78, 100, 255}, ink, Rgba{120, 130, 160, 255}); });
    image(ui + "chrome_flat.png", [=] { return panel(12, 12, Rgba{80, 88, 110, 255}, Rgba{60, 66, 84, 255}, Rgba{80, 88, 110, 255}); });
    image(ui + "chrome_inset.png", [=] { return panel(12, 12, Rgba{40, 44, 56, 255}, ink, Rgba{30, 32, 40, 255}); });
    image(ui + "chrome_light.png", [=] { return panel(18, 18, Rgba{150, 190, 240, 255}, ink, light); });
    image(ui + "dropdown_mark.png", [] { return symbol("dropdown", 10, 6); });
    image(ui + "finger_big.png", [] { return symbol("finger", 32, 32); });
    image(ui + "finger_small.png", [] { return symbol("finger", 16, 16); });
    image(ui + "hilight.png", [] { return Canvas(5, 5, Rgba{90, 140, 220, 255}); });
    image(ui + "invis.png", [] { return Canvas(5, 5, Rgba{0, 0, 0, 0}); });
    image(ui + "minus_mark.png", [] { return symbol("minus", 6, 6); });
    image(ui + "plus_mark.png", [] { return symbol("plus", 6, 6); });
    image(ui + "radio.png", [] { return symbol("radio", 11, 11); });
    image(ui + "radio_dot.png", [] { return symbol("dot", 11, 11); });
    image(ui + "swatch.png", [=] { return panel(16, 16, light, ink, light); });
    image(ui + "tab.png", [=] { return panel(18, 18, Rgba{100, 110, 140, 255}, ink, Rgba{150, 160, 190, 255}); });
    image(ui + "tab_back.png", [=] { return panel(18, 18, Rgba{60, 66, 84, 255}, ink, Rgba{90, 96, 120, 255}); });
    image(ui + "tooltip_arrow.png", [] { return symbol("tooltip", 60, 15); });
    for (const char* doc : {"defaults", "default_popup", "default_loading_screen"}) {
        std::string from = layouts + "/" + doc + ".xml";
        file(std::string("zazovu/zazovu-ui/xml/") + doc + ".xml", [from] { return readFile(from); });
    }

    image("zazovu/images/logo/default.png", [] { return logo(16); });
    image("zazovu/images/ui/button.png", [=] { return buttonFrames(80, 20, 3, steel); });
    bitmap("zazovu_input_mouse__FlxMouse_GraphicCursor", "zazovu/images/ui/cursor.png", [] { return cursor(); });
    bitmap("zazovu_system_FlxPreloader_GraphicLogoLight", "zazovu/images/preloader/light.png", [] { return logoLight(); });
    bitmap("zazovu_system_FlxPreloader_GraphicLogoCorners", "zazovu/images/preloader/corners.png", [] { return logoCorners(); });
    bitmap("zazovu_addons_transition_GraphicTransTileSquare", "zazovu/images/transitions/square.png",
           [] { return transitionTiles("square"); });
    bitmap("zazovu_addons_transition_GraphicTransTileDiamond", "zazovu/images/transitions/diamond.png",
           [] { return transitionTiles("diamond"); });
    bitmap("zazovu_addons_transition_GraphicTransTileCircle", "zazovu/images/transitions/circle.png",
           [] { return transitionTiles("circle"); });
    bitmap(
        "zazovu_addons_transition__TransitionFade_GraphicDiagonalGradient", "zazovu/images/transitions/diagonal_gradient.png",
        [] { return diagonalGradient(); }, false);
    bitmap("zazovu_system_GraphicVirtualInput", "zazovu/images/ui/virtual-input.png", [] { return virtualPad(); });
    file("zazovu/images/ui/virtual-input.txt", [] { return textBytes(virtualPadDescription()); });

    const std::string debug = "zazovu_system_debug_";
    const std::string icons = "zazovu/images/debugger/";
    bitmap(debug + "_Window_GraphicWindowHandle", icons + "windowHandle.png", [] { return symbol("handle", 10, 10); });
    bitmap(debug + "GraphicCloseButton", icons + "buttons/close.png", [] { return symbol("close", 8, 8); });
    bitmap(debug + "GraphicInteractive", icons + "buttons/interactive.png", [] { return symbol("interactive", 11, 11); });
    bitmap(debug + "interaction_tools_GraphicCursorCross", icons + "cursorCross.png", [] { return symbol("cross", 11, 11); });
    bitmap(debug + "interaction_tools__Mover_GraphicMoverTool", icons + "buttons/mover.png", [] { return symbol("mover", 11, 11); });
    bitmap(debug + "interaction_tools__Eraser_GraphicEraserTool", icons + "buttons/eraser.png", [] { return symbol("eraser", 11, 11); });
    bitmap(debug + "interaction_tools__Transform_GraphicTransformTool", icons + "buttons/transform.png",
           [] { return symbol("transform", 11, 11); });
    bitmap(debug + "interaction_tools__Transform_GraphicTransformCursorDefault", icons + "cursors/transform.png",
           [] { return symbol("transform", 11, 11); });
    bitmap(debug + "interaction_tools__Transform_GraphicTransformCursorRotate", icons + "cursors/transformRotate.png",
           [] { return symbol("rotate", 10, 10); });
    bitmap(debug + "interaction_tools__Transform_GraphicTransformCursorScaleX", icons + "cursors/transformScaleX.png",
           [] { return symbol("scaleX", 10, 10); });
    bitmap(debug + "interaction_tools__Transform_GraphicTransformCursorScaleY", icons + "cursors/transformScaleY.png",
           [] { return symbol("scaleY", 10, 10); });
    bitmap(debug + "interaction_tools__Transform_GraphicTransformCursorScaleXY", icons + "cursors/transformScaleXY.png",
           [] { return symbol("scaleXY", 10, 10); });

    sound(assetClass("zazovu/sounds/beep.ogg"), "zazovu/sounds/beep.ogg", [] { return pluck(1046.5, 0.09, 44100, 30); });
    sound(assetClass("zazovu/sounds/zazovu.ogg"), "zazovu/sounds/zazovu.ogg", [] {
        std::vector<float> out;
        const double notes[] = {523.25, 659.25, 783.99, 1046.5};
        for (int i = 0; i < 4; ++i) mixInto(out, pluck(notes[i], 0.6, 44100, 5), static_cast<size_t>(i * 0.12 * 44100), 0.5f);
        return out;
    });
    sound("zazovu_addons_text_TypeSound", "zazovu/sounds/type.ogg", [] { return click(2251, 44100); });

    font("assets/fonts/comic.ttf", "DejaVuSans-Bold.ttf");
    font("assets/fonts/pixel.otf", "DejaVuSansMono-Bold.ttf");
    font("assets/fonts/vcr.ttf", "DejaVuSansMono.ttf");
    font("zazovu/fonts/nokiafc22.ttf", "DejaVuSansMono.ttf");
    font("zazovu/fonts/monsterrat.ttf", "DejaVuSans.ttf");
    return list;
}

// The bytes as string-literal pieces: octal escapes of three digits never run into the
// characters that follow, and literals compile far faster than lists of numbers.
void writeBlob(std::ostream& out, const Bytes& bytes) {
    out << "    \"";
    size_t column = 0;
    for (std::uint8_t b : bytes) {
        if (b >= 0x20 && b < 0x7F && b != '"' && b != '\\' && b != '?') {
            out << static_cast<char>(b);
            column += 1;
        } else {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\%03o", b);
            out << escape;
            column += 4;
        }
        if (column >= 96) {
            out << "\"\n    \"";
            column = 0;
        }
    }
    out << "\"";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: embed_resources <output.cpp> <font folder> <layout folder>\n";
        return 2;
    }
    try {
        auto list = resources(argv[2], argv[3]);
        std::ostringstream out;
        out << "// Generated by tools/embed; do not edit.\n#include \"engine/embedded/EmbeddedResources.h\"\n\nnamespace zazovu::embedded "
               "{\n\nnamespace {\n";
        std::vector<size_t> sizes;
        for (size_t i = 0; i < list.size(); ++i) {
            Bytes bytes = list[i].make();
            if (bytes.empty()) throw std::runtime_error("resource \"" + list[i].name + "\" came out empty");
            sizes.push_back(bytes.size());
            out << "// " << list[i].name << "\nalignas(16) const char blob" << i << "[] =\n";
            writeBlob(out, bytes);
            out << ";\n";
        }
        out << "\nconst EmbeddedResource entries[] = {\n";
        for (size_t i = 0; i < list.size(); ++i)
            out << "    {\"" << list[i].name << "\", \"" << list[i].assetPath << "\", " << sizes[i]
                << ", reinterpret_cast<const unsigned char*>(blob" << i << ")},\n";
        out << "    {nullptr, nullptr, 0, nullptr},\n};\n\n}  // namespace\n\nconst EmbeddedResource* EmbeddedResources::table() { return "
               "entries; }\n\n}  // namespace zazovu::embedded\n";

        // Written beside and renamed, so an interrupted run never leaves half a source.
        std::string temporary = std::string(argv[1]) + ".tmp";
        {
            std::ofstream file(temporary, std::ios::binary);
            file << out.str();
            if (!file.flush()) throw std::runtime_error("cannot write \"" + temporary + "\"");
        }
        if (std::rename(temporary.c_str(), argv[1]) != 0) throw std::runtime_error(std::string("cannot write \"") + argv[1] + "\"");
    } catch (const std::exception& e) {
        std::cerr << "embed_resources: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
