/*
 * Gives a post-process pass its full set of calls with empty bodies and registers them for lookup
 * by name. No call keeps state or touches its arguments, so they can come in any order and with
 * null.
 */
#include "engine/effects/postprocess/PostProcess.h"

#include "platform/geom/Rectangle.h"

namespace zazovu::effects::postprocess {

void PostProcess::construct(const std::string&) {}
void PostProcess::enable(const rt::Ref<PostProcess>&) {}
void PostProcess::update(rt::Float) {}
void PostProcess::render(const rt::Ref<platform::geom::Rectangle>&) {}
void PostProcess::capture() {}
void PostProcess::rebuild() {}
void PostProcess::setUniform(const std::string&, rt::Float) {}
void PostProcess::set_to(const rt::Ref<PostProcess>&) {}

}  // namespace zazovu::effects::postprocess

using zazovu::effects::postprocess::PostProcess;

RT_REGISTER(zazovu::effects::postprocess::PostProcess, "zazovu.effects.postprocess.PostProcess", rt::Object) {
    // Write-only: there is nothing to read back.
    RT_COMPUTED_SET(c, to);
    RT_METHOD(c, enable);
    RT_METHOD(c, update);
    RT_METHOD(c, render);
    RT_METHOD(c, set_to);
    RT_METHOD(c, capture);
    RT_METHOD(c, rebuild);
    RT_METHOD(c, setUniform);
    // A missing or null first argument becomes an empty string, since construct takes text;
    // further arguments are ignored.
    c.factory([](const std::vector<rt::Dynamic>& args) -> rt::Ref<rt::Object> {
        return rt::make<PostProcess>(args.empty() || args[0].isNull() ? std::string() : args[0].toString());
    });
}
