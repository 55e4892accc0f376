#pragma once
// A named list of options: one category of the options screen.
#include <string>

#include "runtime/List.h"
#include "runtime/Reflect.h"
#include "source/options/Option.h"

class OptionCategory : public rt::Object {
    RT_CLASS(OptionCategory)
public:
    rt::List<rt::Ref<Option>> _options = std::make_shared<std::vector<rt::Ref<Option>>>();
    std::string _name = "New Category";

    void construct(const std::string& catName, rt::List<rt::Ref<Option>> options);

    const std::string& getName() const { return _name; }
    // The list itself, shared with the category.
    rt::List<rt::Ref<Option>> getOptions() const { return _options; }
    void addOption(const rt::Ref<Option>& opt);
    // Only the first occurrence goes.
    void removeOption(const rt::Ref<Option>& opt);
};
