#pragma once
#include <optional>
#include <string>

#include "engine/graphics/frames/FlxFramesCollection.h"

namespace zazovu::graphics::frames {

// The frames of a texture atlas: one cached graphic and the named regions its description
// file gives; one reader per description format.
class FlxAtlasFrames : public FlxFramesCollection {
    RT_CLASS(FlxAtlasFrames)
public:
    void construct(const rt::Ref<FlxGraphic>& parent, rt::Ref<math::FlxPoint> border = nullptr);

    // Source: a graphic, a bitmap or an image asset id. Description: the text itself or the
    // id of a text asset holding it. A description that does not read fails with a message
    // naming the atlas and leaves no collection behind on the graphic.
    static rt::Ref<FlxAtlasFrames> fromSparrow(const rt::Dynamic& source, const std::optional<std::string>& description);
    // The same, reading the caller's text where it lies.
    static rt::Ref<FlxAtlasFrames> fromSparrow(const rt::Dynamic& source, const std::string& description);
    static rt::Ref<FlxAtlasFrames> fromSpriteSheetPacker(const rt::Dynamic& source, const std::optional<std::string>& description);
    static rt::Ref<FlxAtlasFrames> fromTexturePackerXml(const rt::Dynamic& source, const std::optional<std::string>& description);
    // Description: JSON text, the id of a text asset holding it, or an already parsed object.
    static rt::Ref<FlxAtlasFrames> fromTexturePackerJson(const rt::Dynamic& source, const rt::Dynamic& description);
    static rt::Ref<FlxAtlasFrames> fromLibGdx(const rt::Dynamic& source, const std::optional<std::string>& description);
    // The integers of a "key: x, y" line, as a record with nullable fields x and y.
    static rt::Dynamic getDimensions(const std::string& line);
    static void texturePackerHelper(const std::string& frameName, const rt::Dynamic& frameData, const rt::Ref<FlxAtlasFrames>& frames);
    static rt::Ref<FlxAtlasFrames> findFrame(const rt::Ref<FlxGraphic>& graphic, const rt::Ref<math::FlxPoint>& border = nullptr);

    // The same frames shrunk by border on every side, in a collection filed under the summed border.
    rt::Ref<FlxFramesCollection> addBorder(const rt::Ref<math::FlxPoint>& border) override;

private:
    // A reader gets the description's text, or (JSON only) an already parsed value instead.
    using Parser = void (*)(FlxAtlasFrames& frames, const std::string& text, const rt::Dynamic* parsed);
    // The shared path of every reader: description text (or the id of a text asset), or a value.
    static rt::Ref<FlxAtlasFrames> read(const rt::Dynamic& source, const std::string* text, const rt::Dynamic* value, Parser parse);
    static void parseSparrow(FlxAtlasFrames& frames, const std::string& text, const rt::Dynamic* parsed);
    static void parseSpriteSheetPacker(FlxAtlasFrames& frames, const std::string& text, const rt::Dynamic* parsed);
    static void parseTexturePackerXml(FlxAtlasFrames& frames, const std::string& text, const rt::Dynamic* parsed);
    static void parseTexturePackerJson(FlxAtlasFrames& frames, const std::string& text, const rt::Dynamic* parsed);
    static void parseLibGdx(FlxAtlasFrames& frames, const std::string& text, const rt::Dynamic* parsed);
};

}  // namespace zazovu::graphics::frames
