/*
 * Keeps a category's options behind a shared pointer, so a list handed in at construction is
 * edited in place by later additions and removals.
 */
#include "source/options/OptionCategory.h"

#include <algorithm>

void OptionCategory::construct(const std::string& catName, rt::List<rt::Ref<Option>> options) {
    _name = catName;
    // A null list becomes a fresh empty one, because addOption and removeOption dereference it
    // unchecked.
    _options = options ? std::move(options) : std::make_shared<std::vector<rt::Ref<Option>>>();
}

void OptionCategory::addOption(const rt::Ref<Option>& opt) { _options->push_back(opt); }

void OptionCategory::removeOption(const rt::Ref<Option>& opt) {
    auto found = std::find(_options->begin(), _options->end(), opt);
    if (found != _options->end()) _options->erase(found);
}

RT_REGISTER(OptionCategory, "OptionCategory", rt::Object) {
    RT_FIELD(c, _options);
    RT_FIELD(c, _name);
    RT_METHOD(c, getName);
    RT_METHOD(c, getOptions);
    RT_METHOD(c, addOption);
    RT_METHOD(c, removeOption);
}
