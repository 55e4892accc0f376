#pragma once
// The drawings: a small shape language read from the description (rectangles, ellipses,
// polygons, lines, lettering, repeats, scatters), the cartoon figure every character atlas is
// drawn with, and the painters of the note skins, the letter atlas and the health icons.
#include "Atlas.h"
#include "Description.h"

namespace contentgen {

void drawShapes(cairo_t* cr, const Json& shapes, Random& random);
// A colour, or a list of colours for a gradient from y0 to y1 (x0 to x1 when horizontal).
void setFill(cairo_t* cr, const Json& value, double y0, double y1, double x0 = 0, double x1 = 0, bool horizontal = false);
// An arrow of half-size `s` around (cx, cy), pointing left (0), down (1), up (2) or right (3).
void arrowPath(cairo_t* cr, double cx, double cy, double s, int direction);
// Lettering centred on (x, y) ("left"/"right" align put x at that edge), outlined when asked.
void drawText(cairo_t* cr, const std::string& words, double x, double y, double size, Face face, Colour fill, const Colour* outline,
              double outlineWidth, const std::string& align, const Json* gradient = nullptr);

// The pose of a figure in one frame.
struct Pose {
    double lean = 0;       // body shift to the side, in body widths (- left)
    double crouch = 0;     // squash, 0 to 1
    double lift = 0;       // jump, in body heights
    double tilt = 0;       // head tilt, radians
    double armLeft = 0.3;  // arm angles, radians from hanging down (+ outward and up)
    double armRight = 0.3;
    double fall = 0;          // 0 standing, 1 lying on the ground
    int mouth = 0;            // 0 smile, 1 open, 2 frown, 3 wide open
    int eyes = 0;             // 0 open, 1 closed, 2 crosses
    double shake = 0;         // sideways jitter in pixels
    double hair = 0;          // hair blown to the side, 0 to 1
    Colour tint{1, 1, 1, 0};  // laid over the whole figure with its alpha
    double glow = 0;          // a light ring around the figure, 0 to 1
    std::string prop;         // "", "book", "thumb", "sparkle"
};
Pose poseFor(const std::string& pose, int frame, int frames);
void drawFigure(cairo_t* cr, const Json& look, int width, int height, const Pose& pose);
// Where drawFigure puts the head of a figure standing in a width × height frame, before any
// tilt: its centre and radius.
struct Head {
    double x, y, radius;
};
Head figureHead(const Json& look, int width, int height, const Pose& pose);

Atlas characterAtlas(const Json& entry);
Atlas framesAtlas(const Json& entry, Random& random);
Atlas notesAtlas(const Json& entry);
Atlas alphabetAtlas(const Json& entry);
Picture pixelArrowSheet(const Json& entry);
Picture pixelHoldSheet(const Json& entry);

}  // namespace contentgen
