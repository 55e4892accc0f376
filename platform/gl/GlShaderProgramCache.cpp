/*
 * Builds GL programs from pairs of shader sources on first request and keeps them until the cache
 * is destroyed. A look-up by key returns the stored entry; on a miss the precision header goes
 * before both sources, the fragment source is wrapped when tinting is asked for, and the linked
 * program is asked for its active variables, each tagged with its role. Building and destruction
 * both call GL, so the context that owns the programs has to be current for them.
 */
#include "platform/gl/GlShaderProgramCache.h"

#include <GLES2/gl2.h>

#include <span>
#include <utility>

#include "platform/display/Shader.h"
#include "platform/display/ShaderFillState.h"
#include "platform/gl/GlProgram.h"
#include "platform/log/Trace.h"

namespace platform::gl {

namespace {

// The shader's own main renamed and called first; its colour then goes through the world
// colour transform on straight colour, a transparent result staying transparent.
std::string tintingFragment(const std::string& source) {
    // The #undef must follow the shader's text, so that the main appended after it keeps its name
    // and becomes the entry point. Premultiplied (0.5, 0, 0, 0.5) divides to straight (1, 0, 0,
    // 0.5); an alpha multiplier of 0.5 without offsets makes the alpha 0.25, written out as (0.25,
    // 0, 0, 0.25).
    return "#define main openfl_fillMain\n" + source + R"(
#undef main
uniform vec4 openfl_WorldMultiplier;
uniform vec4 openfl_WorldOffset;
void main(void) {
    openfl_fillMain();
    vec4 color = gl_FragColor;
    if (color.a <= 0.0) {
        gl_FragColor = vec4(0.0, 0.0, 0.0, 0.0);
    } else {
        color = clamp(vec4(color.rgb / color.a, color.a) * openfl_WorldMultiplier + openfl_WorldOffset, 0.0, 1.0);
        gl_FragColor = vec4(color.rgb * color.a, color.a);
    }
}
)";
}

// Samplers and scalars take the default of 1. A mat2 counts 4 like a vec4, so only the type tells
// those two apart.
int componentsOf(GLenum type) {
    switch (type) {
        case GL_FLOAT_VEC2:
        case GL_INT_VEC2:
        case GL_BOOL_VEC2:
            return 2;
        case GL_FLOAT_VEC3:
        case GL_INT_VEC3:
        case GL_BOOL_VEC3:
            return 3;
        case GL_FLOAT_VEC4:
        case GL_INT_VEC4:
        case GL_BOOL_VEC4:
        case GL_FLOAT_MAT2:
            return 4;
        case GL_FLOAT_MAT3:
            return 9;
        case GL_FLOAT_MAT4:
            return 16;
        default:
            return 1;
    }
}

// The framework's uniforms and attributes by name; any other name is the shader's own.
GlShaderProgram::Role roleOf(const std::string& name, bool attribute) {
    using Role = GlShaderProgram::Role;
    static const std::pair<const char*, Role> uniforms[] = {
        {"openfl_Matrix", Role::MATRIX},
        {"openfl_TextureSize", Role::TEXTURE_SIZE},
        {"openfl_HasColorTransform", Role::HAS_COLOR_TRANSFORM},
        {"openfl_WorldMultiplier", Role::WORLD_MULTIPLIER},
        {"openfl_WorldOffset", Role::WORLD_OFFSET},
    };
    static const std::pair<const char*, Role> attributes[] = {
        {"openfl_Position", Role::POSITION},
        {"openfl_TextureCoord", Role::TEXTURE_COORD},
        {"openfl_Alpha", Role::ALPHA},
        {"openfl_ColorMultiplier", Role::COLOR_MULTIPLIER},
        {"openfl_ColorOffset", Role::COLOR_OFFSET},
    };
    // Both tables have five entries, which gives the two spans one type; with unequal lengths this
    // conditional would not compile.
    for (const auto& [known, role] : attribute ? std::span(attributes) : std::span(uniforms))
        if (name == known) return role;
    return Role::OTHER;
}

std::vector<GlShaderProgram::Variable> activeVariables(GLuint program, bool attributes) {
    GLint count = 0;
    glGetProgramiv(program, attributes ? GL_ACTIVE_ATTRIBUTES : GL_ACTIVE_UNIFORMS, &count);
    std::vector<GlShaderProgram::Variable> variables;
    for (GLint i = 0; i < count; ++i) {
        char name[256] = {};
        GLint size = 0;
        GLenum type = 0;
        if (attributes)
            glGetActiveAttrib(program, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
        else
            glGetActiveUniform(program, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
        std::string text = name;
        // GL reports an array as "name[0]"; the bare name is what roles and parameters are matched
        // by, while the location below is asked for with the reported one.
        if (auto bracket = text.find('['); bracket != std::string::npos) text.resize(bracket);
        int location = attributes ? glGetAttribLocation(program, name) : glGetUniformLocation(program, name);
        // Worked out before the push, which moves text away.
        GlShaderProgram::Role role = roleOf(text, attributes);
        variables.push_back({std::move(text), location, type, componentsOf(type), role});
    }
    return variables;
}

}  // namespace

GlShaderProgramCache::~GlShaderProgramCache() {
    for (auto& [sources, program] : programs_)
        if (program.id) glDeleteProgram(program.id);
}

const GlShaderProgram& GlShaderProgramCache::programFor(const std::string& vertexSource, const std::string& fragmentSource) {
    return programFor(display::ShaderFillState::sourceIdOf(vertexSource, fragmentSource), vertexSource, fragmentSource);
}

const GlShaderProgram& GlShaderProgramCache::programFor(std::uint64_t sourceId, const std::string& vertexSource,
                                                        const std::string& fragmentSource, bool tinting) {
    // Two keys per pair of sources: number 7 gives 14 for the plain program and 15 for the tinting
    // one.
    std::uint64_t key = sourceId * 2 + (tinting ? 1 : 0);
    if (auto found = programs_.find(key); found != programs_.end()) return found->second;
    // The entry is inserted before the build, so a failure stays in the map with id 0. References
    // to unordered_map elements survive rehashing, so programs handed out earlier stay valid as
    // others are added.
    GlShaderProgram& program = programs_[key];
    std::string vertex = display::Shader::precisionHeader() + vertexSource;
    std::string fragment = display::Shader::precisionHeader() + (tinting ? tintingFragment(fragmentSource) : fragmentSource);
    // The framework's position at location 0, which a desktop context needs fed from an array.
    if (GLuint id = buildProgram(vertex.c_str(), fragment.c_str(), "", &program.error, {"openfl_Position"})) {
        program.id = id;
        program.attributes = activeVariables(id, true);
        program.uniforms = activeVariables(id, false);
        ++stats_.programsCompiled;
    }
    // Reached only on a miss, hence one message per key.
    if (!program.id) log::trace(program.error);
    return program;
}

}  // namespace platform::gl
