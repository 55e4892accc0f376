#pragma once
// A receiver of widget events and requests: the screens and the containers that pass them on.
#include <string>

#include "engine/ui/InterfaceConvert.h"

#include "runtime/Dynamic.h"

namespace zazovu::ui {

class IEventGetter {
public:
    virtual ~IEventGetter() = default;
    // sender: the object that raised the event (as a rule the widget); data: its value;
    // params: the widget's parameter list, may be null.
    virtual void getEvent(const std::string& name, const rt::Dynamic& sender, const rt::Dynamic& data,
                          const rt::Ref<rt::Array>& params = nullptr) = 0;
    virtual rt::Dynamic getRequest(const std::string& name, const rt::Dynamic& sender, const rt::Dynamic& data,
                                   const rt::Ref<rt::Array>& params = nullptr) = 0;
};

}  // namespace zazovu::ui

ZAZOVU_UI_INTERFACE_CONVERT(zazovu::ui::IEventGetter)
