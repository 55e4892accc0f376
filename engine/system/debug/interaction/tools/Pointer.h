#pragma once
#include <vector>

#include "engine/FlxBasic.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRect.h"
#include "engine/system/debug/interaction/tools/Tool.h"

namespace zazovu::system::debug::interaction::tools {

// Picks objects by a click or by dragging a rectangle over them; with Control held it toggles
// them in and out of the selection.
class Pointer : public Tool {
    RT_CLASS(Pointer)
public:
    rt::Ref<math::FlxPoint> _selectionStartPoint;
    rt::Ref<math::FlxPoint> _selectionEndPoint;
    bool _selectionHappening = false;
    bool _selectionCancelled = false;
    // The drag's rectangle in world coordinates, never of negative size.
    rt::Ref<math::FlxRect> _selectionArea;
    // What the last completed drag found.
    std::vector<rt::Ref<FlxBasic>> _itemsInSelectionArea;

    void construct();

    rt::Ref<Tool> init(Interaction* brain) override;
    void update() override;
    void draw() override;

    void startSelection();
    void stopSelection(bool findItems = true);
    void cancelSelection();
    void calculateSelectionArea();
    void handleItemAddition(const std::vector<rt::Ref<FlxBasic>>& items);
    void updateConsoleSelection() {}
};

}  // namespace zazovu::system::debug::interaction::tools
