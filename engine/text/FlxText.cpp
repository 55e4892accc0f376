/*
 * Keeps a text field and a default format, and turns them into the pixels of a sprite graphic.
 * Setters change the field or the format and raise _regen; regenGraphic() does the work when the
 * text is drawn or measured, and lowers the flag. The rebuild picks the cheapest way to get a
 * blank bitmap of the right size: clear the one it has, resize it in place, or make a new one
 * under a fresh key. Then the border, the range formats and the text are put on it. After
 * destroy() the field and format are null, which the methods here test for.
 */
#include "engine/text/FlxText.h"

#include <cmath>

#include "engine/FlxG.h"
#include "engine/graphics/FlxGraphic.h"
#include "engine/graphics/atlas/FlxAtlas.h"
#include "engine/graphics/atlas/FlxNode.h"
#include "engine/graphics/frames/FlxFrame.h"
#include "engine/graphics/frames/FlxFramesCollection.h"
#include "engine/graphics/frames/FlxImageFrame.h"
#include "engine/math/FlxMatrix.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/FlxAssets.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/text/FlxTextAlign.h"
#include "engine/util/FlxDestroyUtil.h"
#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Rectangle.h"
#include "platform/text/Font.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"

namespace zazovu::text {

using platform::text::TextFieldAutoSize;
using util::FlxDestroyUtil;

void FlxText::construct(rt::Float x, rt::Float y, rt::Float fieldWidth, const std::optional<std::string>& textArg, rt::Int size,
                        bool embeddedFont) {
    _hasBorderAlpha = false;
    _regen = true;
    _formatRanges.clear();
    borderQuality = 1;
    borderSize = 1;
    borderColor = 0;
    borderStyle = FlxTextBorderStyle::NONE;
    text = "";
    FlxSprite::construct(x, y);

    std::string initial;
    if (!textArg || textArg->empty()) {
        set_text("");
        initial = " ";  // the field never starts empty
    } else {
        // There is no field yet, so this stores the string in `text` alone; the field gets
        // `initial` further down. For an empty text the two differ: `text` is "" while the field
        // holds one space.
        set_text(*textArg);
        initial = *textArg;
    }

    textField = rt::make<TextField>();
    textField->selectable = false;
    textField->multiline = true;
    textField->set_wordWrap(true);
    _defaultFormat = rt::make<TextFormat>(std::nullopt, static_cast<double>(size), 0xFFFFFF);
    // Needs both the field and _defaultFormat, and switches embedFonts on as a side effect. That
    // is why the caller's embeddedFont is applied after this call and not before it.
    set_font(system::FlxAssets::FONT_DEFAULT);
    _formatAdjusted = rt::make<TextFormat>();
    textField->set_defaultTextFormat(_defaultFormat);
    textField->set_text(initial);
    // Settles wrapping and auto-size for good, overriding the word wrap set above: a width of 0 or
    // less turns wrapping off and lets the field fit its text.
    set_fieldWidth(fieldWidth);
    textField->embedFonts = embeddedFont;
    textField->sharpness = 100;
    textField->set_height(initial.empty() ? 1 : 10);

    set_allowCollisions(0);
    set_moves(false);

    drawFrame();

    shadowOffset = math::FlxPoint::get(1, 1);
}

void FlxText::destroy() {
    // The field goes first: if the sprite's own destroy() measures or redraws the text,
    // regenGraphic() finds no field and returns instead of building a picture for a dying text.
    textField = nullptr;
    _font.clear();
    _defaultFormat = nullptr;
    _formatAdjusted = nullptr;
    shadowOffset = FlxDestroyUtil::put(shadowOffset);
    FlxSprite::destroy();
}

// ---- the rebuild -------------------------------------------------------------------------

void FlxText::regenGraphic() {
    // Without a field, during the sprite's construct() and after destroy(), the measuring
    // overrides pass straight through to the sprite's own code.
    if (!textField || !_regen) return;

    // With no graphic yet the old width counts as 0, so a field of any width differs from it and
    // the first rebuild takes the branch that makes a graphic.
    double oldWidth = 0, oldHeight = VERTICAL_GUTTER;
    if (graphic) {
        oldWidth = graphic->width;
        oldHeight = graphic->height;
    }
    double newWidth = textField->get_width();
    double textHeight = textField->get_textHeight();
    // Line heights come in fractions of a pixel; the bitmap takes whole ones (trunc(h + 4) is
    // trunc(h) + 4), so an unchanged text height compares equal and the graphic is reused.
    // An emptied text keeps the height it had.
    double newHeight = textHeight == 0 ? oldHeight : std::trunc(textHeight) + VERTICAL_GUTTER;

    // The graphic's size is whole and the field's width may not be. A field 100.5 wide gets a
    // bitmap 100 wide, so the widths differ at every rebuild. A text height of 11.6 becomes 11 + 4
    // = 15 and compares equal next time.
    if (oldWidth != newWidth || oldHeight != newHeight) {
        set_height(newHeight);
        const auto pixelWidth = static_cast<rt::Int>(std::trunc(newWidth));
        const auto pixelHeight = static_cast<rt::Int>(std::trunc(newHeight));
        if (ownsGraphicOfSize(pixelWidth, pixelHeight)) {
            // A fractional field width never equals the bitmap's whole one, so an unchanged
            // size comes here too. A new graphic of that size would look the same and nobody
            // else can see this one: it is cleared and taken again as if it were new.
            _flashRect->setTo(0, 0, newWidth, newHeight);
            graphic->bitmap->fillRect(_flashRect, 0);
            set_frames(graphic->get_imageFrame());
            // The border buffer must match the bitmap in size and start blank. A buffer that fits
            // is cleared; otherwise a clone serves, since the bitmap itself has just been cleared.
            if (_hasBorderAlpha) {
                bool fits = _borderPixels && _borderPixels->get_width() == pixelWidth && _borderPixels->get_height() == pixelHeight;
                if (fits)
                    _borderPixels->fillRect(_flashRect, 0);
                else
                    _borderPixels = graphic->bitmap->clone();
            }
        } else if (resizeOwnGraphic(pixelWidth, pixelHeight)) {
            // A text whose size changes often (a score line) keeps its one graphic.
            _flashRect->setTo(0, 0, newWidth, newHeight);
            set_frames(graphic->get_imageFrame());
            if (_hasBorderAlpha) {
                // A buffer that something else also holds is left as it is and replaced, because
                // resizing it would change the other holder's pixels.
                if (_borderPixels && _borderPixels.use_count() == 1)
                    _borderPixels->resizeCleared(pixelWidth, pixelHeight);
                else
                    _borderPixels = graphic->bitmap->clone();
            }
        } else {
            // A key of its own keeps other texts from being given this graphic by the cache, and
            // lets later rebuilds pass ownsGraphicOfSize() and work in place.
            std::string key = FlxG::bitmap->getUniqueKey(std::string("text"));
            makeGraphic(pixelWidth, pixelHeight, 0, false, key);
            if (_hasBorderAlpha) _borderPixels = graphic->bitmap->clone();
        }
        // get_height() calls regenGraphic() again. In the in-place branches set_frames() has
        // already cleared _regen, so that inner call returns at once; with the flag still up it
        // would start a second rebuild in the middle of this one.
        frameHeight = static_cast<rt::Int>(std::trunc(get_height()));
        // Gives the field a fifth of spare height over the picture: a height of 15 makes the field
        // 18 high, while the bitmap stays at 15.
        textField->set_height(get_height() * 1.2);
        _flashRect->setTo(0, 0, newWidth, newHeight);
    } else {
        // Relies on _flashRect covering the whole graphic, as the last change of size set it; a
        // smaller rectangle would leave old letters behind the new ones.
        graphic->bitmap->fillRect(_flashRect, 0);
        if (_hasBorderAlpha) {
            // A buffer left from a translucent border at another size would clip the border.
            bool fits = _borderPixels && _borderPixels->get_width() == graphic->bitmap->get_width() &&
                        _borderPixels->get_height() == graphic->bitmap->get_height();
            if (fits)
                _borderPixels->fillRect(_flashRect, 0);
            else
                _borderPixels = rt::make<BitmapData>(graphic->bitmap->get_width(), graphic->bitmap->get_height(), true, 0u);
        }
    }

    // An empty field needs no drawing: the bitmap is blank by now in every branch above.
    if (!textField->get_text().empty()) {
        copyTextFormat(_defaultFormat, _formatAdjusted, true);
        // Border copies move this matrix step by step, so it has to start from the origin. The
        // last draw below uses it too: an offset left in it would shift the text as well.
        _matrix->identity();
        applyBorderStyle();
        applyBorderTransparency();
        applyFormats(_formatAdjusted, false);
        // Drawn last, so that the letters lie over the border and not under it.
        drawTextFieldTo(graphic->bitmap);
    }

    // The branch that kept the graphic's size never went through set_frames(), so the flag is
    // lowered here for it. This comes before set_frame(), so that measuring from there would not
    // rebuild again.
    _regen = false;
    set_frame(frame);
}

// Passing the bitmap's own size to ownsGraphicOfSize() makes its size test pass, leaving the tests
// of ownership. All checks come before the first change, so a false answer leaves the graphic as
// it was and the caller can make a new one.
bool FlxText::resizeOwnGraphic(rt::Int width, rt::Int height) {
    // As ownsGraphicOfSize, whatever its size, and its one frame unshared: the bitmap, the
    // graphic and that frame take the new size in place, as a new graphic would have it.
    if (width <= 0 || height <= 0 || !graphic || !graphic->bitmap ||
        !ownsGraphicOfSize(graphic->bitmap->get_width(), graphic->bitmap->get_height()))
        return false;
    auto image = graphic->_imageFrame;
    // Other frame collections, or more frames in this one, would keep rectangles cut for the old
    // size.
    if (!image || image->frames.size() != 1 || graphic->frameCollectionTypes.size() != 1) return false;
    const auto& only = image->frames.front();
    // A turned or shifted frame does not simply cover the bitmap from corner to corner, so writing
    // the new size into it would be wrong.
    if (!only || !only->frame || only->angle != 0 || only->offset.value(0) != 0 || only->offset.value(1) != 0) return false;
    graphic->bitmap->resizeCleared(width, height);
    graphic->width = width;
    graphic->height = height;
    only->frame->assign(0, 0, width, height);
    // The rectangle was changed in place, which the frame cannot notice. Handing it in again, then
    // setting the source size and caching the matrix, brings what the frame derives from it up to
    // date.
    only->set_frame(only->frame.ref());
    only->sourceSize->set(width, height);
    only->cacheFrameMatrix();
    return true;
}

bool FlxText::ownsGraphicOfSize(rt::Int width, rt::Int height) {
    // Held by this text and the cache only: no other sprite, draw command or caller has it.
    if (!graphic || graphic.use_count() > 2 || !graphic->bitmap || !graphic->key || graphic->persist) return false;
    // Two counts are checked: references to the object, at most 2, and the engine's own use count,
    // exactly 1. A caller that keeps one more reference during a rebuild raises the first to 3,
    // and the text then gets a new graphic.
    if (graphic->get_useCount() != 1 || graphic->bitmap->get_width() != width || graphic->bitmap->get_height() != height) return false;
    // Confirms that the second reference is the cache's: the graphic stored under this key must be
    // this very object.
    return FlxG::bitmap && FlxG::bitmap->get(*graphic->key).get() == graphic.get();
}

void FlxText::drawTextFieldTo(const rt::Ref<BitmapData>& target) {
    if (!target || !textField) return;
    // The position comes from _matrix, so callers set that first. The final false leaves smoothing
    // off, which keeps the letters' pixels unblended.
    target->draw(textField, _matrix, nullptr, std::nullopt, nullptr, false);
}

bool FlxText::stampOnAtlas(const rt::Ref<graphics::atlas::FlxAtlas>& atlas) {
    if (!atlas) return false;
    // Brings the pixels up to date before they are copied; otherwise a pending change would be
    // missing from the atlas, and set_frames() below would drop the request for it.
    regenGraphic();
    if (!graphic) return false;
    auto node = atlas->addNode(rt::Dynamic(graphic->bitmap), graphic->key);
    if (!node) return false;
    if (auto frames_ = node->getImageFrame()) set_frames(frames_);
    return true;
}

// ---- sprite overrides --------------------------------------------------------------------

void FlxText::draw() {
    regenGraphic();
    FlxSprite::draw();
}

rt::Float FlxText::get_width() {
    regenGraphic();
    return FlxSprite::get_width();
}

// The rebuild comes first, so a height read right after set_text() already counts the new lines.
rt::Float FlxText::get_height() {
    regenGraphic();
    return FlxSprite::get_height();
}

void FlxText::updateHitbox() {
    regenGraphic();
    FlxSprite::updateHitbox();
}

void FlxText::calcFrame(bool runOnCpp) {
    if (!textField) return;
    // In tile mode the picture is made by draw() or by a measuring call, unless the caller asks
    // for the pixels with runOnCpp.
    if (FlxG::renderTile && !runOnCpp) return;
    regenGraphic();
    FlxSprite::calcFrame(runOnCpp);
}

void FlxText::drawFrame(bool force) {
    // A pending rebuild counts as a forced redraw, and a forced redraw asks for a rebuild, so
    // either one brings both.
    _regen = _regen || force;
    FlxSprite::drawFrame(_regen);
}

void FlxText::updateColorTransform() {
    if (!colorTransform) colorTransform = rt::make<ColorTransform>();
    // The colour lives in the text format; only alpha goes into the transform.
    if (alpha != 1) {
        colorTransform->alphaMultiplier = alpha;
        useColorTransform = true;
    } else {
        colorTransform->alphaMultiplier = 1;
        useColorTransform = false;
    }
    dirty = true;
}

rt::Int FlxText::set_color(rt::Int value) {
    // Before construct() has made the format there is nothing to recolour, so the number is just
    // kept.
    if (!_defaultFormat) return color = value;
    // The format holds no alpha: 0xFFFF0000 becomes 0xFF0000 here, and the comparison below sees
    // the same red whatever the top byte was.
    rt::Int rgb = value & 0xFFFFFF;
    if (_defaultFormat->color && *_defaultFormat->color == rgb) return value;
    _defaultFormat->color = rgb;
    color = value;
    updateDefaultFormat();
    return value;
}

rt::Ref<graphics::FlxGraphic> FlxText::set_graphic(const rt::Ref<FlxGraphic>& value) {
    // Holds the old graphic until the sprite has let go of it; only then can the cache find it
    // unused and drop it. Setting the same graphic again skips this.
    auto old = graphic;
    auto result = FlxSprite::set_graphic(value);
    if (FlxG::bitmap && old != value) FlxG::bitmap->removeIfNoUse(old);
    return result;
}

rt::Ref<graphics::frames::FlxFramesCollection> FlxText::set_frames(const rt::Ref<FlxFramesCollection>& value) {
    FlxSprite::set_frames(value);
    // Frames handed in count as the finished picture, so a pending rebuild is dropped.
    // regenGraphic() and stampOnAtlas() both depend on this.
    _regen = false;
    return value;
}

// ---- properties --------------------------------------------------------------------------

void FlxText::reserveText(size_t chars) {
    text.reserve(chars);
    if (textField) textField->reserveText(chars);
}

const std::string& FlxText::set_text(const std::string& value) {
    // Stored even when there is no field. An equal text is still passed to the field below, but
    // the pixels are kept because _regen is not raised.
    text = value;
    // Compared in place: a score line changes often, and a copy of it would be made each time.
    if (textField && textField->get_text() != value) {
        textField->set_text(value);
        _regen = true;
    } else if (textField) {
        textField->set_text(value);
    }
    return text;
}

// A destroyed text has let its field and its format go: the format getters answer what a new
// text would (or nothing), and the setters keep nothing and answer the value given.

rt::Int FlxText::get_size() {
    if (!_defaultFormat || !_defaultFormat->size) return 0;
    return static_cast<rt::Int>(std::trunc(*_defaultFormat->size));
}

rt::Int FlxText::set_size(rt::Int value) {
    if (!_defaultFormat) return value;
    _defaultFormat->size = static_cast<double>(value);
    updateDefaultFormat();
    return value;
}

std::string FlxText::get_font() { return _font; }

std::string FlxText::set_font(const std::optional<std::string>& font) {
    if (!textField || !_defaultFormat) return font.value_or("");
    textField->embedFonts = true;
    if (font) {
        std::string name = *font;
        // A font asset's path is replaced by the name the font itself carries; any other string is
        // taken as a font name. get_font() therefore answers the resolved name and not the path
        // that was passed.
        if (platform::assets::Assets::exists(*font, "FONT"))
            if (auto asset = platform::assets::Assets::getFont(*font)) name = asset->fontName;
        _defaultFormat->font = name;
    } else {
        _defaultFormat->font = system::FlxAssets::FONT_DEFAULT;
    }
    updateDefaultFormat();
    _font = *_defaultFormat->font;
    return _font;
}

// Answers the field's own setting: reading never switches the font mode.
bool FlxText::get_embedded() { return textField && textField->embedFonts; }

std::string FlxText::get_systemFont() { return _defaultFormat ? _defaultFormat->font.value_or("") : ""; }

std::string FlxText::set_systemFont(const std::string& font) {
    if (!textField || !_defaultFormat) return font;
    textField->embedFonts = false;
    _defaultFormat->font = font;
    updateDefaultFormat();
    return font;
}

bool FlxText::get_bold() { return _defaultFormat && _defaultFormat->bold.value_or(false); }

bool FlxText::set_bold(bool value) {
    // An unset bold differs from false too, so the first set_bold(false) writes an explicit false
    // and asks for one rebuild; repeating it does nothing. Italic works the same way.
    if (_defaultFormat && _defaultFormat->bold != value) {
        _defaultFormat->bold = value;
        updateDefaultFormat();
    }
    return value;
}

bool FlxText::get_italic() { return _defaultFormat && _defaultFormat->italic.value_or(false); }

bool FlxText::set_italic(bool value) {
    if (_defaultFormat && _defaultFormat->italic != value) {
        _defaultFormat->italic = value;
        updateDefaultFormat();
    }
    return value;
}

bool FlxText::get_wordWrap() { return textField && textField->get_wordWrap(); }

bool FlxText::set_wordWrap(bool value) {
    if (textField && textField->get_wordWrap() != value) {
        textField->set_wordWrap(value);
        _regen = true;
    }
    return value;
}

bool FlxText::get_autoSize() { return textField && textField->get_autoSize() != TextFieldAutoSize::NONE; }

bool FlxText::set_autoSize(bool value) {
    if (textField) {
        textField->set_autoSize(value ? TextFieldAutoSize::LEFT : TextFieldAutoSize::NONE);
        _regen = true;
    }
    return value;
}

rt::Float FlxText::get_fieldWidth() { return textField ? textField->get_width() : 0; }

rt::Float FlxText::set_fieldWidth(rt::Float value) {
    if (!textField) return value;
    if (value <= 0) {
        set_wordWrap(false);
        set_autoSize(true);
    } else {
        // Auto-size goes off before the width is set, since a field that fits itself to its text
        // would not keep the given width. A value of 200 wraps at 200 pixels.
        set_autoSize(false);
        set_wordWrap(true);
        textField->set_width(value);
    }
    _regen = true;
    return value;
}

std::string FlxText::get_alignment() {
    if (!_defaultFormat) return FlxTextAlign::LEFT;  // a new text's
    return FlxTextAlign::fromOpenFL(_defaultFormat->align);
}

std::string FlxText::set_alignment(const std::optional<std::string>& alignment) {
    if (!_defaultFormat) return alignment.value_or("");
    _defaultFormat->align = FlxTextAlign::toOpenFL(alignment);
    updateDefaultFormat();
    return alignment.value_or("");
}

// ---- formats -----------------------------------------------------------------------------

rt::Ref<FlxText> FlxText::setFormat(const std::optional<std::string>& font, rt::Int size, rt::Int color_,
                                    const std::optional<std::string>& alignment, std::optional<FlxTextBorderStyle> style,
                                    rt::Int borderColor_, bool embeddedFont) {
    FlxTextBorderStyle borderStyle_ = style.value_or(FlxTextBorderStyle::NONE);
    // A missing font means different things here: with embeddedFont it selects the default font,
    // without it the current font stays. Likewise a missing alignment keeps the current one, while
    // a missing style sets NONE.
    if (embeddedFont)
        set_font(font);
    else if (font)
        set_systemFont(*font);
    set_size(size);
    set_color(color_);
    if (alignment) set_alignment(alignment);
    setBorderStyle(borderStyle_, borderColor_);
    updateDefaultFormat();
    return self<FlxText>();
}

void FlxText::copyTextFormat(const rt::Ref<TextFormat>& from, const rt::Ref<TextFormat>& to, bool withAlign) {
    if (!from || !to) return;
    to->font = from->font;
    to->bold = from->bold;
    to->italic = from->italic;
    to->size = from->size;
    to->color = from->color;
    to->leading = from->leading;
    // With withAlign false the target keeps its own alignment. Underline, url and target are not
    // copied in either case.
    if (withAlign) to->align = from->align;
}

void FlxText::updateDefaultFormat() {
    if (!textField || !_defaultFormat) return;
    textField->set_defaultTextFormat(_defaultFormat);
    // The default format covers text set later; this call applies it to the characters already in
    // the field. Both are needed for a change of look to show at once.
    textField->setTextFormat(_defaultFormat);
    _regen = true;
}

// Null for a destroyed text, which has no field to copy from.
rt::Ref<platform::text::TextFormat> FlxText::dtfCopy() {
    if (!textField) return nullptr;
    auto d = textField->get_defaultTextFormat();
    // Builds a new object, so changes to the copy do not reach the field. The arguments go by
    // position and leave out leading.
    return rt::make<TextFormat>(d->font, d->size, d->color, d->bold, d->italic, d->underline, d->url, d->target, d->align);
}

}  // namespace zazovu::text

using zazovu::text::FlxText;
using zazovu::text::FlxTextBorderStyle;
using zazovu::text::FlxTextFormat;
using zazovu::text::FlxTextFormatMarkerPair;

namespace {
// A missing or null argument takes the default the operation declares.
template <class T>
T argOr(const std::vector<rt::Dynamic>& args, size_t i, T fallback) {
    return i < args.size() && !args[i].isNull() ? rt::fromDynamic<T>(args[i]) : fallback;
}
template <class T>
T argAt(const std::vector<rt::Dynamic>& args, size_t i) {
    // Has no fallback: a missing argument is converted as a null, so that construct() can tell a
    // text that was not given from one that was.
    return i < args.size() ? rt::fromDynamic<T>(args[i]) : rt::fromDynamic<T>(rt::Dynamic());
}
}  // namespace

// Makes the text reachable by name at run time. Names registered as computed go through their get_
// and set_ methods, so such writes raise _regen as calls from C++ do; `embedded` has a getter
// alone.
RT_REGISTER(zazovu::text::FlxText, "zazovu.text.FlxText", zazovu::FlxSprite) {
    RT_PROPERTY_SET(c, text);
    RT_COMPUTED(c, size);
    RT_COMPUTED(c, font);
    RT_COMPUTED_GET(c, embedded);
    RT_COMPUTED(c, systemFont);
    RT_COMPUTED(c, bold);
    RT_COMPUTED(c, italic);
    RT_COMPUTED(c, wordWrap);
    RT_COMPUTED(c, alignment);
    RT_PROPERTY_SET(c, borderStyle);
    RT_PROPERTY_SET(c, borderColor);
    RT_PROPERTY_SET(c, borderSize);
    RT_PROPERTY_SET(c, borderQuality);
    RT_FIELD(c, textField);
    RT_COMPUTED(c, fieldWidth);
    RT_COMPUTED(c, autoSize);
    RT_FIELD(c, shadowOffset);
    RT_FIELD(c, _defaultFormat);
    RT_FIELD(c, _formatAdjusted);
    RT_FIELD(c, _formatRanges);
    RT_FIELD(c, _font);
    RT_FIELD(c, _regen);
    RT_FIELD(c, _borderPixels);
    RT_FIELD(c, _borderColorTransform);
    RT_FIELD(c, _hasBorderAlpha);

    RT_METHOD(c, destroy);
    RT_METHOD(c, drawFrame);
    RT_METHOD(c, stampOnAtlas);
    RT_METHOD(c, applyMarkup);
    RT_METHOD(c, addFormat);
    RT_METHOD(c, removeFormat);
    RT_METHOD(c, clearFormats);
    RT_METHOD(c, setFormat);
    RT_METHOD(c, setBorderStyle);
    RT_METHOD(c, updateHitbox);
    RT_METHOD(c, set_fieldWidth);
    RT_METHOD(c, get_fieldWidth);
    RT_METHOD(c, set_autoSize);
    RT_METHOD(c, get_autoSize);
    RT_METHOD(c, set_text);
    RT_METHOD(c, get_size);
    RT_METHOD(c, set_size);
    RT_METHOD(c, set_color);
    RT_METHOD(c, get_font);
    RT_METHOD(c, set_font);
    RT_METHOD(c, get_embedded);
    RT_METHOD(c, get_systemFont);
    RT_METHOD(c, set_systemFont);
    RT_METHOD(c, get_bold);
    RT_METHOD(c, set_bold);
    RT_METHOD(c, get_italic);
    RT_METHOD(c, set_italic);
    RT_METHOD(c, get_wordWrap);
    RT_METHOD(c, set_wordWrap);
    RT_METHOD(c, get_alignment);
    RT_METHOD(c, set_alignment);
    RT_METHOD(c, set_borderStyle);
    RT_METHOD(c, set_borderColor);
    RT_METHOD(c, set_borderSize);
    RT_METHOD(c, set_borderQuality);
    RT_METHOD(c, set_graphic);
    RT_METHOD(c, get_width);
    RT_METHOD(c, get_height);
    RT_METHOD(c, updateColorTransform);
    RT_METHOD(c, regenGraphic);
    RT_METHOD(c, drawTextFieldTo);
    RT_METHOD(c, draw);
    RT_METHOD(c, calcFrame);
    RT_METHOD(c, applyBorderStyle);
    RT_METHOD(c, applyBorderTransparency);
    RT_METHOD(c, copyTextWithOffset);
    RT_METHOD(c, applyFormats);
    RT_METHOD(c, copyTextFormat);
    RT_METHOD(c, dtfCopy);
    RT_METHOD(c, updateDefaultFormat);
    RT_METHOD(c, set_frames);
    c.factory([](const std::vector<rt::Dynamic>& a) -> rt::Ref<rt::Object> {
        // Repeats construct()'s defaults by position, so the two have to change together. The
        // arguments 10 and 20 alone give a text at (10, 20) with field width 0, which auto-sizes,
        // size 8 and an embedded font.
        return rt::make<FlxText>(argOr<rt::Float>(a, 0, 0.0), argOr<rt::Float>(a, 1, 0.0), argOr<rt::Float>(a, 2, 0.0),
                                 argAt<std::optional<std::string>>(a, 3), argOr<rt::Int>(a, 4, 8), argOr<bool>(a, 5, true));
    });
}
