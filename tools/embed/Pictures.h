#pragma once
// The engine's own default pictures, drawn from simple shapes.
#include <string>

#include "Canvas.h"

namespace embed {

// Button-like frames stacked from top to bottom, each a bevelled panel; frame k is lighter
// for "highlight" and darker for "pressed". A non-empty `mark` draws a symbol on each frame.
Canvas buttonFrames(int width, int frameHeight, int frames, Rgba base, const std::string& mark = "");
// A bevelled panel with a border, for 9-slice skins.
Canvas panel(int width, int height, Rgba fill, Rgba border, Rgba light);
// A small symbol on a transparent ground: "check", "plus", "minus", "dropdown", "dot", "cross",
// "radio", "box", "finger", "tooltip", "close", "handle", "interactive", "mover", "eraser",
// "transform", "rotate", "scaleX", "scaleY", "scaleXY".
Canvas symbol(const std::string& name, int width, int height);
// The engine logo: a diamond of four coloured quarters.
Canvas logo(int size);
// The mouse cursor: an arrow with its tip at the top-left pixel.
Canvas cursor();
// Transition tiles: 17 frames of 32 × 32, white on transparent, from empty to full.
Canvas transitionTiles(const std::string& shape);
// 128 × 128 grey ramp along x + y, opaque.
Canvas diagonalGradient();
// The preloader's glow and corner decorations.
Canvas logoLight();
Canvas logoCorners();
// The on-screen virtual pad's buttons in one sheet, and its sprite-sheet description.
Canvas virtualPad();
std::string virtualPadDescription();

}  // namespace embed
