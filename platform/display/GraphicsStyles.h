/*
 * Seven plain enums come first, and after the namespace closes each is given a dotted name and one
 * string per enumerator. Both lists run in the same order, so a change to one needs the same
 * change in the other.
 */
#pragma once
// The option values of vector drawing: gradient kinds and spreads, colour interpolation,
// line scaling, caps and joints, and triangle culling.
#include "runtime/Reflect.h"

namespace platform::display {

enum class GradientType { LINEAR, RADIAL };
enum class SpreadMethod { PAD, REFLECT, REPEAT };
enum class InterpolationMethod { LINEAR_RGB, RGB };
// The first value is HORIZONTAL, so a zero-initialized LineScaleMode is that one and not NONE or
// NORMAL.
enum class LineScaleMode { HORIZONTAL, NONE, NORMAL, VERTICAL };
enum class CapsStyle { NONE, ROUND, SQUARE };
enum class JointStyle { BEVEL, MITER, ROUND };
enum class TriangleCulling { NEGATIVE, NONE, POSITIVE };

}  // namespace platform::display

// LINEAR has value 0 and RADIAL 1, matching the places of their strings.
RT_ENUM(platform::display::GradientType, "platform.display.GradientType", "LINEAR", "RADIAL")
RT_ENUM(platform::display::SpreadMethod, "platform.display.SpreadMethod", "PAD", "REFLECT", "REPEAT")
RT_ENUM(platform::display::InterpolationMethod, "platform.display.InterpolationMethod", "LINEAR_RGB", "RGB")
RT_ENUM(platform::display::LineScaleMode, "platform.display.LineScaleMode", "HORIZONTAL", "NONE", "NORMAL", "VERTICAL")
RT_ENUM(platform::display::CapsStyle, "platform.display.CapsStyle", "NONE", "ROUND", "SQUARE")
RT_ENUM(platform::display::JointStyle, "platform.display.JointStyle", "BEVEL", "MITER", "ROUND")
RT_ENUM(platform::display::TriangleCulling, "platform.display.TriangleCulling", "NEGATIVE", "NONE", "POSITIVE")
