#pragma once
// A grid read from tab-separated text.
#include "modloader/format/CSV.h"

namespace modlayer::format {

class TSV : public CSV {
    RT_CLASS(TSV)
public:
    // Header cells at every tab (trailing tabs giving empty cells); data lines lose their
    // trailing tabs first.
    static rt::Ref<TSV> parse(const std::string& text);
};

}  // namespace modlayer::format
