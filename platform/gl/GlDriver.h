#pragma once
// The GL driver libraries that SDL and EGL load at run time.
namespace platform::gl {

class GlDriver {
public:
    // Keeps the loaded driver libraries in memory until the process ends. Drivers keep
    // process-wide caches; unloading them when a window closes makes those caches
    // unreachable (and reported as leaks) and makes the next window load them again.
    static void keepLoaded();
    // Of the current context: desktop OpenGL rather than OpenGL ES, and the major version.
    static bool desktop();
    static int majorVersion();
    // The largest texture side the current context accepts; 0 when the driver gives no answer.
    static int maxTextureSize();
    // GL_QUADS of desktop OpenGL, which the ES headers do not name.
    static constexpr unsigned quadsPrimitive = 0x0007;
};

}  // namespace platform::gl
