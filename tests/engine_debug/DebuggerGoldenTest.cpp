// What the debugger's windows look like: a window with its title bar, shadow, icon, handle and
// close button, the "Tools" window with its tool buttons, a tooltip, and the completion list
// with a row selected; each drawn in software over a dark ground and compared with its picture.
#include <gtest/gtest.h>

#include "engine/embedded/EmbeddedBitmap.h"
#include "engine/system/debug/Tooltip.h"
#include "engine/system/debug/completion/CompletionList.h"
#include "engine/system/debug/interaction/Interaction.h"
#include "engine/system/debug/interaction/tools/Pointer.h"
#include "engine/system/debug/watch/Watch.h"
#include "platform/geom/Matrix.h"
#include "tests/engine_debug/DebugGame.h"
#include "tests/support/GoldenImage.h"

using namespace zazovu::system::debug;
using platform::display::BitmapData;

namespace {

struct Pictures : debugtest::DebugGame {
    // The object drawn at (4, 4) of a picture of that size.
    static rt::Ref<BitmapData> picture(const rt::Ref<platform::display::DisplayObject>& object, rt::Int width, rt::Int height) {
        auto bitmap = rt::make<BitmapData>(width, height, true, 0xFF203040);
        auto at = rt::make<platform::geom::Matrix>();
        at->translate(4, 4);
        bitmap->draw(object, at);
        return bitmap;
    }
    static void expectPicture(const rt::Ref<BitmapData>& bitmap, const std::string& name) {
        // Text is rasterised by FreeType; a channel step of rounding is tolerated.
        testsupport::expectMatchesGolden(bitmap, name, {.suite = "engine_debug", .tolerance = 2, .writeActual = true});
    }
};

}  // namespace

TEST_F(Pictures, AWindowWithItsTitleBarHandleAndCloseButton) {
    auto icon = zazovu::embedded::embeddedBitmap("__ASSET__:bitmap_zazovu_system_debug_GraphicInteractive");
    auto window = rt::make<watch::Watch>("Watch", icon, 160, 80, true, nullptr, true);
    expectPicture(picture(window, 170, 90), "debugger_window");
}

TEST_F(Pictures, TheToolsWindowWithTheActivePointer) {
    showDebugger(true);
    auto tools = rt::make<interaction::Interaction>(debugger);
    tools->setActiveTool(tools->getTool<interaction::tools::Pointer>());
    expectPicture(picture(tools, 70, 70), "debugger_tools");
    tools->destroy();
    showDebugger(false);
}

TEST_F(Pictures, ATooltip) {
    auto overlay = rt::make<TooltipOverlay>(nullptr, "Mover (Shift)");
    overlay->visible = true;
    expectPicture(picture(overlay, 110, 36), "debugger_tooltip");
}

TEST_F(Pictures, TheCompletionListWithTheSecondNameSelected) {
    auto list = rt::make<completion::CompletionList>(4);
    list->show(0, rt::newList<std::string>({"position", "pos", "_position", "x"}));
    list->set_filter(std::string("pos"));
    key("keyDown", 40);
    expectPicture(picture(list, 164, 88), "debugger_completion");
    list->destroy();
}
