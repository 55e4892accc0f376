// The atlases and sheets: characters, animated props and lettering, note skins, the letter
// atlas, the health icons and the pixel sheets, and the jobs that write every picture.
#include <cmath>
#include <map>
#include <stdexcept>

#include "Drawings.h"

namespace contentgen {

namespace {

const Colour sheetBlack{0, 0, 0, 1}, sheetWhite{1, 1, 1, 1};

std::pair<int, int> sizeOf(const Json& entry, const char* name = "size") {
    auto s = numbers(entry, name);
    if (s.size() != 2) throw std::runtime_error(std::string("\"") + name + "\" is width, height");
    return {int(s[0]), int(s[1])};
}

}  // namespace

// Builds one sequence per animation while drawing each different picture only once. The frame
// lists hold atlas indices, so a long animation costs no more pictures than it has distinct poses.
Atlas characterAtlas(const Json& entry) {
    Atlas atlas;
    auto [w, h] = sizeOf(entry);
    const Json& look = member(entry, "look");
    // Maps a picture's key to its index in the atlas. It lives outside the loop over animations,
    // so two animations with the same pose, frame split and padding share their pictures.
    std::map<std::string, int> drawn;
    for (auto& anim : member(entry, "anims").GetArray()) {
        std::string prefix = text(anim, "prefix"), pose = text(anim, "pose");
        int frames = integer(anim, "frames", 4);
        // Never more than `frames`, since more pictures than frames could not be shown. Without a
        // "distinct" member a long animation gets four pictures and a two-frame one gets two.
        int distinct = std::min(frames, integer(anim, "distinct", std::min(frames, 4)));
        // An animation may draw a figure of its own (a sheet of several characters).
        bool ownLook = has(anim, "look");
        const Json& figure = ownLook ? member(anim, "look") : look;
        // The game draws an animation's frames moved up and left by the animation's offset; a
        // frame with that much room above and left of the figure keeps it where it stands.
        int padX = 0, padY = 0;
        if (has(anim, "offset")) {
            const Json& offset = member(anim, "offset");
            if (!offset.IsArray() || offset.Size() != 2 || !offset[0].IsNumber() || !offset[1].IsNumber())
                throw std::runtime_error("\"offset\" of \"" + prefix + "\" is not two numbers");
            // A negative offset needs no room, so it gives zero padding: an offset of 12.7, -5
            // gives 12 pixels on the left and none above.
            padX = std::max(0, int(offset[0].GetDouble()));
            padY = std::max(0, int(offset[1].GetDouble()));
        }
        std::vector<int> list;
        for (int k = 0; k < frames; ++k) {
            // Integer division spreads the distinct pictures evenly over the frames: 6 frames with
            // 4 distinct show pictures 0, 0, 1, 2, 2, 3. A dance is exempt, and each of its frames
            // has a picture of its own.
            int d = pose == "dance" ? k : k * distinct / frames;
            int of = pose == "dance" ? frames : distinct;
            // The key must name everything that changes the picture, or an animation would be
            // handed another's frame. `of` is part of it because the pose depends on the step and
            // the number of steps together, and the prefix is added for a figure of the
            // animation's own. A shared figure's key looks like "dance#3/8+12,0". Anything new
            // that affects the drawing has to be added here.
            std::string key = (ownLook ? prefix + "|" : std::string()) + pose + "#" + std::to_string(d) + "/" + std::to_string(of) + "+" +
                              std::to_string(padX) + "," + std::to_string(padY);
            auto it = drawn.find(key);
            if (it == drawn.end()) {
                Picture p(w + padX, h + padY);
                // Puts the extra room on the left and at the top. The figure itself is still drawn
                // for a w by h area, so padding changes neither its size nor its pose.
                cairo_translate(p.cr(), padX, padY);
                drawFigure(p.cr(), figure, w, h, poseFor(pose, d, of));
                it = drawn.emplace(key, atlas.add(std::move(p))).first;
            }
            list.push_back(it->second);
        }
        // The list has one entry per frame, repeats included, so the sequence keeps its full
        // length although fewer pictures were drawn.
        atlas.sequence(prefix, list);
    }
    return atlas;
}

// Draws each frame as a picture of its own: the shapes are the same or vary by frame, and the
// motion is a transform applied around them. One `random` runs through all animations and frames,
// so adding or reordering entries that use it changes the pictures drawn after them.
Atlas framesAtlas(const Json& entry, Random& random) {
    Atlas atlas;
    for (auto& anim : member(entry, "anims").GetArray()) {
        auto [w, h] = sizeOf(has(anim, "size") ? anim : entry);
        int frames = integer(anim, "frames", 1);
        // Motion and amount are looked up in the animation first, then in the whole entry, then
        // fall back to "none" and 0.1.
        std::string motion = text(anim, "motion", text(entry, "motion", "none"));
        double amount = number(anim, "amount", number(entry, "amount", 0.1));
        std::vector<int> list;
        for (int k = 0; k < frames; ++k) {
            Picture p(w, h);
            cairo_t* cr = p.cr();
            // `t` reaches 1 on the last frame, for motions that end somewhere. `phase` stops one
            // step short of 1, so a looping motion does not show its first position twice. With 4
            // frames, `t` is 0, 1/3, 2/3, 1 and `phase` is 0, 0.25, 0.5, 0.75. A single frame
            // takes `t` as 0, which avoids dividing by zero.
            double t = frames > 1 ? double(k) / (frames - 1) : 0, phase = double(k) / frames;
            // Moves the origin to the middle of the picture so that the scaling and turning below
            // happen about the centre.
            cairo_translate(cr, w / 2.0, h / 2.0);
            // What `amount` measures depends on the motion: pixels for bob, shake, slide and fall,
            // a share of the size for pulse and squash, full turns for spin, degrees for sway, and
            // the starting scale for grow. Bob is negative because y grows downwards in Cairo, so
            // the shapes rise and come back. A motion not in this chain, such as flash or appear,
            // leaves the position alone.
            if (motion == "bob")
                cairo_translate(cr, 0, -amount * std::sin(M_PI * phase));
            else if (motion == "pulse")
                cairo_scale(cr, 1 + amount * std::sin(M_PI * phase), 1 + amount * std::sin(M_PI * phase));
            else if (motion == "shake")
                cairo_translate(cr, random.range(-amount, amount), random.range(-amount, amount));
            else if (motion == "spin")
                cairo_rotate(cr, 2 * M_PI * amount * phase);
            else if (motion == "sway")
                cairo_rotate(cr, amount * M_PI / 180 * std::sin(2 * M_PI * phase));
            else if (motion == "slide")
                cairo_translate(cr, amount * phase, 0);
            else if (motion == "fall")
                cairo_translate(cr, 0, amount * phase);
            else if (motion == "grow")
                cairo_scale(cr, amount + (1 - amount) * t, amount + (1 - amount) * t);
            else if (motion == "squash")
                cairo_scale(cr, 1 + amount * std::sin(M_PI * phase), 1 - amount * std::sin(M_PI * phase));
            // Brings the origin back to the corner, so shapes are described in ordinary picture
            // coordinates whatever the motion.
            cairo_translate(cr, -w / 2.0, -h / 2.0);
            const Json* shapes = nullptr;
            if (has(anim, "frameShapes")) {
                auto& variants = anim["frameShapes"];
                // Shares the frames out evenly among the variants: 6 frames with 3 variants use 0,
                // 0, 1, 1, 2, 2. The cap keeps the index from passing the last variant.
                shapes = &variants[rapidjson::SizeType(std::min<int>(int(variants.Size()) - 1, k * int(variants.Size()) / frames))];
            } else {
                shapes = &member(has(anim, "shapes") ? anim : entry, "shapes");
            }
            // Flash dims the odd frames only, so the first frame is at full strength.
            bool fade = motion == "flash" && k % 2 == 1;
            bool appear = motion == "appear";
            // The shapes are collected in a group and faded as one image. Fading them one by one
            // would let the lower shapes show through where they overlap. The pop below must stay
            // under the same condition as this push.
            if (fade || appear) cairo_push_group(cr);
            drawShapes(cr, *shapes, random);
            if (fade || appear) {
                cairo_pop_group_to_source(cr);
                // Appear starts faint rather than invisible and is capped at full opacity: 4
                // frames give about 0.15, 0.48, 0.82 and 1.
                cairo_paint_with_alpha(cr, fade ? amount : std::min(1.0, 0.15 + t));
            }
            // Read from the entry, so it holds for all its animations. It has to come after
            // drawing and before the picture is moved into the atlas.
            if (flag(entry, "pixel", false)) p.hardenAlpha();
            list.push_back(atlas.add(std::move(p)));
        }
        if (has(anim, "names")) {
            auto names = texts(anim, "names");
            // Named frames are entered one by one in place of a sequence. The shorter of the two
            // lists decides, so a frame beyond the last name is drawn but gets no name here.
            for (size_t i = 0; i < names.size() && i < list.size(); ++i) atlas.frame(names[i], list[i]);
        } else {
            atlas.sequence(text(anim, "prefix"), list);
        }
    }
    return atlas;
}

// ---------------------------------------------------------------------------------------------
// Note skins

namespace {

// Default colours in lane order: left, down, up, right. The pixel sheets below use them directly.
const char* laneColour[4] = {"#C24B99", "#00D8F0", "#12FA05", "#F9393F"};

// A list of exactly four colours replaces the defaults. With any other count the whole list is
// passed over, not filled up from the defaults.
Colour laneOf(const Json& entry, int lane) {
    auto list = texts(entry, "colours");
    return parseColour(list.size() == 4 ? list[size_t(lane)] : laneColour[lane]);
}

// Draws one arrow head centred in a w by h picture. The "bsod" and "ruler" styles return early,
// and any other style name gets the shaded arrow at the end.
Picture noteHead(const std::string& style, Colour c, int lane, int w, int h, double scale, double glow) {
    Picture p(w, h);
    cairo_t* cr = p.cr();
    // Half the arrow's size, taken from the shorter side so it fits both ways: 157 by 154 at scale
    // 1 gives 154 * 0.42, about 64.7 pixels. Line widths and details below are fractions of it, so
    // they scale along.
    double cx = w / 2.0, cy = h / 2.0, s = std::min(w, h) * 0.42 * scale;
    // The glow is painted first so that it lies under the arrow. Its outer stop keeps the lane's
    // colour and drops only the opacity, so it fades without turning dark.
    if (glow > 0) {
        cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, s * 0.3, cx, cy, s * 1.25);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.9 * glow);
        cairo_pattern_add_color_stop_rgba(g, 0.6, c.r, c.g, c.b, 0.6 * glow);
        cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        // The context holds its own reference to the pattern, so ours can be released at once.
        cairo_pattern_destroy(g);
    }
    if (style == "bsod") {
        roundedRect(cr, cx - s, cy - s, 2 * s, 2 * s, s * 0.2);
        setColour(cr, parseColour("#1746C7"));
        // Keeps the path after filling, so the same outline can be stroked without building it
        // again.
        cairo_fill_preserve(cr);
        setColour(cr, sheetWhite);
        cairo_set_line_width(cr, s * 0.08);
        cairo_stroke(cr);
        drawText(cr, ":(", cx - s * 0.15, cy - s * 0.3, s * 0.7, Face::Bold, sheetWhite, nullptr, 0, "center");
        // The square looks the same in all four lanes. This small arrow in the lower right carries
        // the lane's direction and colour.
        arrowPath(cr, cx + s * 0.45, cy + s * 0.45, s * 0.35, lane);
        setColour(cr, c);
        cairo_fill(cr);
        return p;
    }
    arrowPath(cr, cx, cy, s, lane);
    if (style == "ruler") {
        setColour(cr, parseColour("#E8C27A"));
        cairo_fill_preserve(cr);
        setColour(cr, parseColour("#5A3A10"));
        cairo_set_line_width(cr, s * 0.12);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        cairo_save(cr);
        // The stroke above used up the path, so the arrow is built again as the clip that keeps
        // the ruler marks inside it. The save and restore around it end the clip before the small
        // arrow is drawn.
        arrowPath(cr, cx, cy, s, lane);
        cairo_clip(cr);
        setColour(cr, parseColour("#5A3A10"));
        cairo_set_line_width(cr, s * 0.04);
        // Thirteen marks, 0.16 of `s` apart, run from -0.96 to 0.96 of `s` about the centre. Odd
        // ones are short and even ones long. The test also works for negative `i`, where the
        // remainder is -1 and so still counts as true.
        for (int i = -6; i <= 6; ++i) {
            double x = cx + i * s * 0.16;
            cairo_move_to(cr, x, cy - s);
            cairo_line_to(cr, x, cy - s + (i % 2 ? s * 0.5 : s * 0.9));
        }
        cairo_stroke(cr);
        cairo_restore(cr);
        arrowPath(cr, cx, cy, s * 0.3, lane);
        setColour(cr, c);
        cairo_fill(cr);
        return p;
    }
    // The gradient spans the arrow's own height, lighter than the lane's colour at the top and
    // darker at the bottom.
    cairo_pattern_t* body = cairo_pattern_create_linear(0, cy - s, 0, cy + s);
    Colour top = shade(c, 1.35), bottom = shade(c, 0.75);
    cairo_pattern_add_color_stop_rgba(body, 0, top.r, top.g, top.b, 1);
    cairo_pattern_add_color_stop_rgba(body, 1, bottom.r, bottom.g, bottom.b, 1);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    setColour(cr, Colour{0.06, 0.06, 0.1, 1});
    cairo_set_line_width(cr, s * 0.13);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // A smaller, slightly raised arrow in thin white serves as the highlight.
    arrowPath(cr, cx, cy - s * 0.05, s * 0.55, lane);
    setColour(cr, Colour{1, 1, 1, 0.35});
    cairo_fill(cr);
    return p;
}

// Draws a piece of the trail behind a held note, or its closing end. The lane's colour `c` is used
// only when the style is neither "ruler" nor "bsod", which have one fill for all lanes.
Picture holdPiece(Colour c, int w, int h, bool end, const std::string& style) {
    Picture p(w, h);
    cairo_t* cr = p.cr();
    Colour fill = style == "ruler" ? parseColour("#E8C27A") : style == "bsod" ? parseColour("#1746C7") : c;
    double x = w * 0.18, bw = w * 0.64;
    if (end)
        roundedRect(cr, x, -bw, bw, h + bw * 0.5, bw / 2);
    else
        cairo_rectangle(cr, x, 0, bw, h);
    setColour(cr, fill);
    cairo_fill_preserve(cr);
    setColour(cr, Colour{0.06, 0.06, 0.1, 1});
    cairo_set_line_width(cr, 4);
    if (end) {
        cairo_stroke(cr);
    } else {
        // A piece repeats end to end along the trail, stretched to the step's length: it is
        // outlined along its sides only, so its top and bottom rows carry no seam.
        cairo_new_path(cr);
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, h);
        cairo_move_to(cr, x + bw, 0);
        cairo_line_to(cr, x + bw, h);
        cairo_stroke(cr);
    }
    // A light stripe down the left part. On an end it stops at 0.7 of the height, before the
    // bottom of the rounded shape: 44.8 against 48 for a height of 64.
    cairo_rectangle(cr, x + bw * 0.2, 0, bw * 0.18, end ? h * 0.7 : h);
    setColour(cr, Colour{1, 1, 1, 0.35});
    cairo_fill(cr);
    return p;
}

}  // namespace

// Adds a head, a hold piece and a hold end for each lane, and the strum arrows if the entry asks
// for them. The sequence names are joined from the tables below, whose entries must all stay in
// the same lane order.
Atlas notesAtlas(const Json& entry) {
    Atlas atlas;
    std::string style = text(entry, "style", "normal");
    auto heads = texts(entry, "heads");
    if (heads.size() != 4) throw std::runtime_error("a note skin names four heads");
    const char* names[4] = {"purple", "blue", "green", "red"};
    // Written out whole because the four do not follow one pattern, unlike the hold pieces, whose
    // names are built from `names`.
    const char* ends[4] = {"pruple end hold", "blue hold end", "green hold end", "red hold end"};
    const char* dirs[4] = {"LEFT", "DOWN", "UP", "RIGHT"};
    const char* lower[4] = {"left", "down", "up", "right"};
    for (int lane = 0; lane < 4; ++lane) {
        Colour c = laneOf(entry, lane);
        atlas.sequence(heads[size_t(lane)], {atlas.add(noteHead(style, c, lane, 157, 154, 1, 0))});
        atlas.sequence(std::string(names[lane]) + " hold piece", {atlas.add(holdPiece(c, 50, 44, false, style))});
        atlas.sequence(ends[lane], {atlas.add(holdPiece(c, 50, 64, true, style))});
    }
    if (flag(entry, "strums", false)) {
        for (int lane = 0; lane < 4; ++lane) {
            Colour c = laneOf(entry, lane);
            // Strum arrows use the "normal" style whatever the skin's style is, grey at rest and
            // tinted with the lane's colour when pressed.
            atlas.sequence(std::string("arrow") + dirs[lane],
                           {atlas.add(noteHead("normal", parseColour("#87A3AD"), lane, 157, 154, 1, 0))});
            std::vector<int> press, confirm;
            for (int k = 0; k < 4; ++k) {
                // The press frames grow back from 0.86 to 0.95 of the size. The confirm frames
                // start large and bright and settle, from 1.08 with full glow to 1.02 with a glow
                // of 0.4.
                press.push_back(atlas.add(noteHead("normal", mix(parseColour("#87A3AD"), c, 0.5), lane, 157, 154, 0.86 + 0.03 * k, 0)));
                confirm.push_back(atlas.add(noteHead("normal", shade(c, 1.25), lane, 157, 154, 1.08 - 0.02 * k, 1 - 0.2 * k)));
            }
            atlas.sequence(std::string(lower[lane]) + " press", press);
            atlas.sequence(std::string(lower[lane]) + " confirm", confirm);
        }
    }
    return atlas;
}

// ---------------------------------------------------------------------------------------------
// Letters

namespace {

// Measures the character first, then draws it centred in a picture just large enough for it.
// `outline` may be null, which leaves the letter plain.
Picture glyph(const std::string& character, double size, Face face, Colour fill, const Colour* outline, double wobble, int minWidth) {
    // Exists only to give a context to measure with, since the real picture cannot be made before
    // its size is known.
    Picture probe(4, 4);
    useFace(probe.cr(), face, size);
    cairo_text_extents_t e;
    cairo_text_extents(probe.cr(), character.c_str(), &e);
    double pad = outline ? size * 0.085 : 3;  // room for the outline, half of its width outside the glyph
    // A space has no ink and would come out only as wide as its padding, so the caller passes a
    // minimum width. The height has a floor of 8 pixels for the same reason.
    int w = std::max(minWidth, int(std::ceil(e.width + 2 * pad)));
    int h = std::max(8, int(std::ceil(e.height + 2 * pad)));
    Picture p(w, h);
    cairo_t* cr = p.cr();
    // Turns the letter about the picture's centre, so it rocks in place.
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_rotate(cr, wobble);
    cairo_translate(cr, -w / 2.0, -h / 2.0);
    // The font belongs to the context, so the face chosen on the probe has to be chosen again
    // here.
    useFace(cr, face, size);
    // The bearings are the distance from the pen position to the ink. Subtracting them centres the
    // ink itself, not the pen position.
    cairo_move_to(cr, (w - e.width) / 2 - e.x_bearing, (h - e.height) / 2 - e.y_bearing);
    cairo_text_path(cr, character.c_str());
    // The outline is stroked before the fill, which then covers its inner half. Done the other way
    // round, the stroke would eat into the letter.
    if (outline) {
        setColour(cr, *outline);
        cairo_set_line_width(cr, size * 0.14);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    setColour(cr, fill);
    cairo_fill(cr);
    return p;
}

}  // namespace

Atlas alphabetAtlas(const Json& entry) {
    Atlas atlas;
    double boldSize = number(entry, "boldSize", 62), regularSize = number(entry, "regularSize", 52);
    int wobbles = integer(entry, "frames", 3);
    Colour boldFill = colour(entry, "boldFill", sheetWhite), boldLine = colour(entry, "boldOutline", sheetBlack),
           ink = colour(entry, "regularFill", sheetBlack);
    // Each character becomes a short loop of slightly turned copies. With 3 frames the angles are
    // 0, about 0.03 and about -0.03 radians. The outline is passed by pointer and used during the
    // call only.
    auto animate = [&](const std::string& prefix, const std::string& character, double size, Face face, Colour fill,
                       const Colour* outline) {
        std::vector<int> list;
        for (int k = 0; k < wobbles; ++k)
            list.push_back(atlas.add(glyph(character, size, face, fill, outline, 0.035 * std::sin(2 * M_PI * k / wobbles),
                                           character == " " ? int(size * 0.6) : 1)));
        atlas.sequence(prefix, list);
    };
    for (char c = 'A'; c <= 'Z'; ++c) animate(std::string(1, c) + " bold", std::string(1, c), boldSize, Face::Bold, boldFill, &boldLine);
    for (char c = 'a'; c <= 'z'; ++c)
        animate(std::string(1, c) + " lowercase", std::string(1, c), regularSize, Face::Regular, ink, nullptr);
    for (char c = 'A'; c <= 'Z'; ++c) animate(std::string(1, c) + " capital", std::string(1, c), regularSize, Face::Regular, ink, nullptr);
    for (char c = '0'; c <= '9'; ++c) animate(std::string(1, c), std::string(1, c), boldSize, Face::Bold, boldFill, &boldLine);
    // Symbols bring their own prefix, since a sequence name need not match the character drawn.
    // They are styled like the bold letters.
    if (has(entry, "symbols"))
        for (auto& s : member(entry, "symbols").GetArray())
            animate(text(s, "prefix"), text(s, "glyph"), boldSize, Face::Bold, boldFill, &boldLine);
    return atlas;
}

// ---------------------------------------------------------------------------------------------
// Health icons: a grid of faces, a normal and a losing one per character.

Picture iconGrid(const Json& entry) {
    // The defaults give a sheet of 1500 by 600 pixels with room for 40 faces.
    int columns = integer(entry, "columns", 10), rows = integer(entry, "rows", 4), cell = integer(entry, "cell", 150);
    Picture sheet(columns * cell, rows * cell);
    for (auto& icon : member(entry, "icons").GetArray()) {
        auto cells = numbers(icon, "cells");
        const Json& look = member(icon, "look");
        for (size_t i = 0; i < cells.size(); ++i) {
            // Cells are counted along the rows: with 10 columns of 150 pixels, index 23 is column
            // 3 of row 2 and lands at 450, 300.
            int index = int(cells[i]);
            // Each face gets a picture of its own, so its clip and scaling cannot reach the
            // neighbouring cells.
            Picture face(cell, cell);
            Pose pose;
            // The first cell listed is the normal face. Any later one gets the losing face, with
            // other eyes and mouth, a tilted head and a bluish tint.
            pose.mouth = i == 0 ? 0 : 2;
            pose.eyes = i == 0 ? 0 : 1;
            pose.tilt = i == 0 ? 0 : 0.2;
            pose.lean = 0.3;  // faces look to the right
            if (i > 0) pose.tint = Colour{0.3, 0.3, 0.6, 0.3};
            // Only the head shows: the figure is drawn large, its head a little above the cell's
            // middle (hair, caps and horns rise above it) at a quarter of the cell across, and
            // nothing below the chin: the play screen's score line runs under the icons' lower
            // quarter, which stays clear even when an icon bumps to 1.2 times its size.
            cairo_save(face.cr());
            cairo_rectangle(face.cr(), 0, 0, cell, cell * 0.74);
            cairo_clip(face.cr());
            // Must be asked with the same look, size and pose as the drawing below, or the head
            // would be centred on a place where it is not drawn.
            Head head = figureHead(look, cell, cell, pose);
            // By default the head is scaled to a radius of 0.27 of the cell, 40.5 pixels for 150,
            // whatever the figure's own proportions. A "zoom" in the description replaces this
            // scale and is not multiplied with it.
            double k = number(icon, "zoom", 0.27 * cell / head.radius);
            // The transforms act on the drawing from the last to the first: the head's centre goes
            // to the origin, is scaled there, then moves to its place in the cell.
            cairo_translate(face.cr(), cell / 2.0, cell * 0.45);
            cairo_scale(face.cr(), k, k);
            cairo_translate(face.cr(), -head.x, -head.y);
            drawFigure(face.cr(), look, cell, cell, pose);
            cairo_restore(face.cr());
            sheet.paint(face, (index % columns) * cell, (index / columns) * cell);
        }
    }
    return sheet;
}

// ---------------------------------------------------------------------------------------------
// Pixel sheets

Picture pixelArrowSheet(const Json& entry) {
    int cell = integer(entry, "cell", 17), rows = integer(entry, "rows", 6);
    Picture sheet(4 * cell, rows * cell);
    cairo_t* cr = sheet.cr();
    // Without smoothing, the edges fall on whole pixels. The hardening at the end then settles
    // whatever is still partly clear.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    for (int row = 0; row < rows; ++row)
        for (int lane = 0; lane < 4; ++lane) {
            Colour c = parseColour(laneColour[lane]);
            // The row picks the variant: grey, the plain lane colour, a half mix with grey, two
            // lighter shades and the ruler's fill. Row 1 and rows past 5 take the last branch, the
            // plain colour.
            Colour fill = row == 0   ? parseColour("#87A3AD")
                          : row == 2 ? mix(parseColour("#87A3AD"), c, 0.5)
                          : row == 3 ? shade(c, 1.3)
                          : row == 4 ? shade(c, 1.6)
                          : row == 5 ? parseColour("#E8C27A")
                                     : c;
            double cx = lane * cell + cell / 2.0, cy = row * cell + cell / 2.0;
            // A dark arrow with a smaller coloured one on top leaves a rim. In a 17-pixel cell
            // they measure about 7.5 and 5.1 from the centre.
            arrowPath(cr, cx, cy, cell * 0.44, lane);
            setColour(cr, Colour{0.1, 0.05, 0.15, 1});
            cairo_fill(cr);
            arrowPath(cr, cx, cy, cell * 0.3, lane);
            setColour(cr, fill);
            cairo_fill(cr);
        }
    sheet.hardenAlpha();
    return sheet;
}

// The upper row holds the trail pieces, filling the cell's full height so that they join when
// repeated. The lower row holds the ends, two pixels shorter. One clear column on either side
// separates the lanes, so a 7-pixel cell has 5 coloured ones.
Picture pixelHoldSheet(const Json& entry) {
    int w = integer(entry, "cellWidth", 7), h = integer(entry, "cellHeight", 6);
    Picture sheet(4 * w, 2 * h);
    cairo_t* cr = sheet.cr();
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    for (int row = 0; row < 2; ++row)
        for (int lane = 0; lane < 4; ++lane) {
            setColour(cr, parseColour(laneColour[lane]));
            if (row == 0)
                cairo_rectangle(cr, lane * w + 1, 0, w - 2, h);
            else
                cairo_rectangle(cr, lane * w + 1, h, w - 2, h - 2);
            cairo_fill(cr);
        }
    return sheet;
}

// ---------------------------------------------------------------------------------------------

void pictureJobs(const Json& description, std::vector<Job>& jobs) {
    if (has(description, "pictures"))
        for (auto& entry : member(description, "pictures").GetArray()) {
            // The job keeps a pointer into the description, so the description must outlive the
            // jobs and not be changed before they have run.
            const Json* e = &entry;
            jobs.push_back([e] {
                // Read outside the try block because the handler puts it in front of the message,
                // to show which picture failed.
                std::string path = text(*e, "path");
                try {
                    auto [w, h] = sizeOf(*e);
                    Picture p(w, h);
                    if (has(*e, "background")) {
                        setFill(p.cr(), (*e)["background"], 0, h);
                        cairo_paint(p.cr());
                    }
                    // Each job has its own generator with a fixed default seed, so a picture does
                    // not depend on which jobs ran before it.
                    Random random(std::uint64_t(integer(*e, "seed", 7)));
                    if (has(*e, "shapes")) drawShapes(p.cr(), (*e)["shapes"], random);
                    if (flag(*e, "pixel", false)) p.hardenAlpha();
                    int scale = integer(*e, "upscale", 1);
                    // A scale of 1 or less writes the picture at its drawn size.
                    Bytes png = scale > 1 ? p.upscaled(scale).png() : p.png();
                    return std::vector<Output>{{path, std::move(png)}};
                } catch (const std::exception& error) {
                    throw std::runtime_error(path + ": " + error.what());
                }
            });
        }
    if (has(description, "atlases"))
        for (auto& entry : member(description, "atlases").GetArray()) {
            const Json* e = &entry;
            jobs.push_back([e] {
                std::string path = text(*e, "path"), kind = text(*e, "kind");
                try {
                    // The part after the last slash. Without a slash, `rfind` gives `npos`, adding
                    // 1 wraps to 0 and the whole path is kept.
                    std::string name = path.substr(path.rfind('/') + 1);
                    // These three kinds are regular grids, so they return a picture alone, with no
                    // description file beside it.
                    if (kind == "icons") return std::vector<Output>{{path + ".png", iconGrid(*e).png()}};
                    if (kind == "pixelArrows") return std::vector<Output>{{path + ".png", pixelArrowSheet(*e).png()}};
                    if (kind == "pixelHolds") return std::vector<Output>{{path + ".png", pixelHoldSheet(*e).png()}};
                    Random random(std::uint64_t(integer(*e, "seed", 11)));
                    // An unknown kind throws from inside the expression, and the handler below
                    // adds the path to the message.
                    Atlas atlas = kind == "character"                    ? characterAtlas(*e)
                                  : kind == "notes"                      ? notesAtlas(*e)
                                  : kind == "alphabet"                   ? alphabetAtlas(*e)
                                  : kind == "frames" || kind == "packer" ? framesAtlas(*e, random)
                                                                         : throw std::runtime_error("no atlas kind \"" + kind + "\"");
                    // The "packer" kind is drawn exactly as "frames" is. Only the description
                    // differs, in its format and in its ending, .txt in place of .xml.
                    auto packed = kind == "packer" ? atlas.packer() : atlas.sparrow(name + ".png");
                    return std::vector<Output>{{path + ".png", std::move(packed.png)},
                                               {path + (kind == "packer" ? ".txt" : ".xml"), textBytes(packed.description)}};
                } catch (const std::exception& error) {
                    throw std::runtime_error(path + ": " + error.what());
                }
            });
        }
}

}  // namespace contentgen
