#include "engine/ui/U.h"

#include <cctype>

#include "platform/assets/Assets.h"
#include "runtime/XmlAccess.h"

namespace zazovu::ui {

rt::Ref<rt::Xml> U::xml(const std::string& id, const std::optional<std::string>& extension, bool getAccess, const std::optional<std::string>& folder) {
    std::string name = id, dir = folder.value_or("assets/xml/");
    if (name.rfind("raw:", 0) == 0 || name.rfind("RAW:", 0) == 0) {
        name = name.substr(4);
        dir.clear();
    }
    std::string path = dir + name + "." + extension.value_or("xml");
    using platform::assets::Assets;
    if (!Assets::exists(path, platform::assets::AssetType::TEXT)) return nullptr;
    auto text = Assets::getText(path);
    if (!text) return nullptr;
    auto root = rt::Xml::parse(*text)->firstElement();
    if (root && getAccess) rt::XmlAccess{root};  // the view refuses nodes other than elements
    return root;
}

rt::Ref<rt::Xml> U::getXML(const std::string& id, const std::optional<std::string>& subFolder) {
    std::string sub = subFolder.value_or("");
    return xml(sub.empty() ? id : sub + "/" + id);
}

rt::Ref<rt::Xml> U::unparentXML(const rt::Ref<rt::Xml>& node) {
    if (node)
        if (auto parent = node->parent()) parent->removeChild(node);
    return node;
}

rt::Dynamic U::field(const rt::Dynamic& object, const std::string& name, const rt::Dynamic& defaultValue) {
    if (auto record = object.rec()) return record->has(name) ? record->get(name) : defaultValue;
    if (auto instance = object.object()) {
        std::vector<std::string> names;
        instance->listFieldNames(names);
        for (auto& n : names)
            if (n == name) return instance->getFieldByName(name);
    }
    return defaultValue;
}

std::string U::FU(const std::string& text) {
    if (text.empty()) return text;
    std::string out = text;
    out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

std::string U::FU_(const std::string& text) {
    std::string out, piece;
    bool first = true;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ' ') {
            if (!first) out += ' ';
            out += FU(piece);
            piece.clear();
            first = false;
        } else {
            piece += text[i];
        }
    }
    return out;
}

std::string U::toLower(const std::string& text) {
    std::string out = text;
    for (auto& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

std::string U::toUpper(const std::string& text) {
    std::string out = text;
    for (auto& ch : out) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return out;
}

}  // namespace zazovu::ui

RT_REGISTER(zazovu::ui::U, "zazovu.ui.U", rt::Object) {
    RT_STATIC_METHOD(c, xml);
    RT_STATIC_METHOD(c, getXML);
    RT_STATIC_METHOD(c, unparentXML);
    RT_STATIC_METHOD(c, field);
    RT_STATIC_METHOD(c, FU);
    RT_STATIC_METHOD(c, FU_);
}
