/*
 * Stores three version numbers and joins them into text, adding a build mark from a static string
 * that all instances share.
 */
#include "engine/system/FlxVersion.h"

namespace zazovu::system {

void FlxVersion::construct(rt::Int major, rt::Int minor, rt::Int patch) {
    this->major = major;
    this->minor = minor;
    this->patch = patch;
}

std::string FlxVersion::toString() {
    std::string text = "Marrowkit " + std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
    // substr stops at the string's end, so a sha shorter than seven characters is used whole.
    if (!sha.empty()) text += "@" + sha.substr(0, 7);
    return text;
}

}  // namespace zazovu::system

using zazovu::system::FlxVersion;

RT_REGISTER(zazovu::system::FlxVersion, "zazovu.system.FlxVersion", rt::Object) {
    RT_STATIC(c, sha);
    RT_FIELD(c, major);
    RT_FIELD(c, minor);
    RT_FIELD(c, patch);
    RT_METHOD(c, toString);
}
