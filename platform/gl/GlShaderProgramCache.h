#pragma once
// The GL programs of the shaders drawn so far, one per distinct pair of sources however many
// shader objects share them, found by the pair's number (ShaderFillState::sourceIdOf).
// Compiled on first use, on the thread that draws.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gl/GlRenderStats.h"

namespace platform::gl {

// A linked program and the active attributes and uniforms the driver reports for it.
struct GlShaderProgram {
    // What the drawing code feeds a variable: one of the framework's inputs, or (OTHER) a
    // parameter or texture of the shader looked up by name. Worked out once, when the program
    // is built, so that a draw compares no names to find them.
    enum class Role : unsigned char {
        OTHER,
        MATRIX,
        TEXTURE_SIZE,
        HAS_COLOR_TRANSFORM,
        WORLD_MULTIPLIER,
        WORLD_OFFSET,
        POSITION,
        TEXTURE_COORD,
        ALPHA,
        COLOR_MULTIPLIER,
        COLOR_OFFSET,
    };
    struct Variable {
        std::string name;
        int location = -1;
        unsigned type = 0;  // GL type enum
        int components = 1;
        Role role = Role::OTHER;
    };
    unsigned id = 0;
    std::vector<Variable> attributes;
    std::vector<Variable> uniforms;
    std::string error;  // why it did not build; id is 0 then
};

class GlShaderProgramCache {
public:
    explicit GlShaderProgramCache(GlRenderStats& stats) : stats_(stats) {}
    GlShaderProgramCache(const GlShaderProgramCache&) = delete;
    GlShaderProgramCache& operator=(const GlShaderProgramCache&) = delete;
    ~GlShaderProgramCache();

    // The program of these sources (written without a version line); a failed build is kept
    // too, with its error, so a broken shader is reported once rather than every frame.
    // `sourceId` is the number of exactly these sources; a look-up by it allocates nothing.
    // `tinting`: the variant that passes the shader's output through the colour transform in
    // the uniforms openfl_WorldMultiplier and openfl_WorldOffset (0 … 1), for drawing under a
    // colour transform whatever the shader does with the framework's own colour inputs.
    const GlShaderProgram& programFor(std::uint64_t sourceId, const std::string& vertexSource, const std::string& fragmentSource,
                                      bool tinting = false);
    const GlShaderProgram& programFor(const std::string& vertexSource, const std::string& fragmentSource);
    size_t size() const { return programs_.size(); }

private:
    GlRenderStats& stats_;
    std::unordered_map<std::uint64_t, GlShaderProgram> programs_;
};

}  // namespace platform::gl
