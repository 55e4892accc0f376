/*
 * Supplies the shader sources that quad batches are drawn with. The vertex source passes each
 * vertex's alpha and colour transform on to the fragment stage, where zazovu_texture2D applies
 * them to the sampled texel. Each source is joined from its pieces once, on first use, and
 * construct fills in whichever source is still empty.
 */
#include "engine/graphics/tile/FlxGraphicsShader.h"

namespace zazovu::graphics::tile {

// Offsets arrive on a 0 to 255 scale and are divided here, so 255 adds a full 1.0 in the fragment
// stage.
const std::string& FlxGraphicsShader::builtInVertexSource() {
    // The framework's declarations and body, then the batch's own alpha and colour transform.
    static const std::string source = GraphicsShader::vertexHeader() + R"(
attribute float alpha;
attribute vec4 colorMultiplier;
attribute vec4 colorOffset;
uniform bool hasColorTransform;

void main(void)
{
)" + GraphicsShader::vertexBody() + R"(
    openfl_Alphav = openfl_Alpha * alpha;
    if (hasColorTransform)
    {
        openfl_ColorOffsetv = colorOffset / 255.0;
        openfl_ColorMultiplierv = colorMultiplier;
    }
}
)";
    return source;
}

// Texels have their colour multiplied by alpha, so the function divides it out, transforms, then
// multiplies it back. A texel (0.25, 0, 0, 0.5) with neutral colours and alpha 0.5 becomes red
// 0.5, then 0.5 * 0.5 * 0.5 = 0.125 with alpha 0.25. Zero alpha returns early, which avoids
// dividing by 0.
const std::string& FlxGraphicsShader::fragmentHeader() {
    static const std::string source = GraphicsShader::fragmentHeader() + R"(
uniform bool hasTransform;
uniform bool hasColorTransform;

vec4 zazovu_texture2D(sampler2D bitmap, vec2 coord)
{
    vec4 color = texture2D(bitmap, coord);
    if (!hasTransform)
    {
        return color;
    }
    if (color.a == 0.0)
    {
        return vec4(0.0, 0.0, 0.0, 0.0);
    }
    if (!hasColorTransform)
    {
        return color * openfl_Alphav;
    }
    color = vec4(color.rgb / color.a, color.a);
    mat4 colorMultiplier = mat4(0);
    colorMultiplier[0][0] = openfl_ColorMultiplierv.x;
    colorMultiplier[1][1] = openfl_ColorMultiplierv.y;
    colorMultiplier[2][2] = openfl_ColorMultiplierv.z;
    colorMultiplier[3][3] = openfl_ColorMultiplierv.w;
    color = clamp(openfl_ColorOffsetv + (color * colorMultiplier), 0.0, 1.0);
    if (color.a > 0.0)
    {
        return vec4(color.rgb * color.a * openfl_Alphav, color.a * openfl_Alphav);
    }
    return vec4(0.0, 0.0, 0.0, 0.0);
}
)";
    return source;
}

const std::string& FlxGraphicsShader::builtInFragmentSource() {
    static const std::string source = fragmentHeader() + R"(
void main(void)
{
    gl_FragColor = zazovu_texture2D(bitmap, openfl_TextureCoordv);
}
)";
    return source;
}

void FlxGraphicsShader::construct() {
    if (glFragmentSource.empty()) glFragmentSource = builtInFragmentSource();
    if (glVertexSource.empty()) glVertexSource = builtInVertexSource();
    // Runs last, so the base class finds both sources in place.
    GraphicsShader::construct();
}

}  // namespace zazovu::graphics::tile

using zazovu::graphics::tile::FlxGraphicsShader;

RT_REGISTER(zazovu::graphics::tile::FlxGraphicsShader, "zazovu.graphics.tile.FlxGraphicsShader", platform::display::GraphicsShader) {
    RT_FIELD(c, alpha);
    RT_FIELD(c, colorMultiplier);
    RT_FIELD(c, colorOffset);
    RT_FIELD(c, hasColorTransform);
    RT_FIELD(c, hasTransform);
}
