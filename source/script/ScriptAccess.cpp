/*
 * Turns the names and ids that scripts use into live objects and member accesses. MemberByName
 * resolves a field through the class tables and remembers the last class it met, while the free
 * functions find the play screen, the main camera and the actors. Actor ids take a quick path for
 * plain numbers and otherwise go through the host's lookup by name. A missing screen, method or
 * required actor becomes a script error that names the calling function.
 */
#include "source/script/ScriptAccess.h"

#include <cmath>

#include "engine/FlxSprite.h"
#include "runtime/Failure.h"
#include "source/play/PlayState.h"
#include "source/script/ModchartState.h"
#include "source/script/ScriptArguments.h"

const rt::FieldInfo* MemberByName::field(rt::Object& object) {
    const rt::ClassInfo& cls = object.classInfo();
    // Classes are compared by address. A class without the field is remembered as well, with a
    // null entry, so the search is not repeated until an object of another class arrives.
    if (&cls != class_) {
        class_ = &cls;
        field_ = cls.findField(name_);
    }
    return field_;
}

void MemberByName::write(rt::Object& object, const rt::Dynamic& value) {
    const rt::FieldInfo* f = field(object);
    // The setter comes before the raw write so that a property's side effects happen; the by-name
    // call covers members the table gives no way to write.
    if (f && f->setter)
        f->setter(object, value);
    else if (f && f->write)
        f->write(object, value);
    else
        object.setFieldByName(name_, value);
}

rt::Dynamic MemberByName::read(rt::Object& object) {
    const rt::FieldInfo* f = field(object);
    if (f && f->getter) return f->getter(object);
    if (f && f->read) return f->read(object);
    return object.getFieldByName(name_);
}

rt::Dynamic MemberByName::call(rt::Object& object, const std::vector<rt::Dynamic>& args, const char* function, const std::string& what) {
    // Methods are searched on each call; the remembered class and entry serve fields only.
    const rt::MethodInfo* method = object.classInfo().findMethod(name_);
    if (!method) rt::fail(std::string(function) + ": " + what + " has no " + name_);
    return method->invoke(&object, args);
}

PlayState& runningPlayScreen(const char* function) {
    if (!PlayState::instance) rt::fail(std::string(function) + ": there is no play screen");
    return *PlayState::instance;
}

rt::Ref<rt::Object> mainCamera() {
    // The table entry is looked up once, and a failed lookup is kept too. The camera itself is
    // read on every call, so a replaced camera is picked up.
    static const rt::StaticInfo* camera = [] {
        const rt::ClassInfo* flxG = rt::ClassInfo::byName("zazovu.FlxG");
        return flxG ? flxG->findStatic("camera") : nullptr;
    }();
    if (!camera) return nullptr;
    return (camera->getter ? camera->getter() : camera->read()).object();
}

rt::Object* findActor(ModchartState& host, const ScriptArguments& args, std::size_t at, rt::Dynamic& holder) {
    // A receptor's index given as a number, the common case of a script moving receptors every
    // frame: the index its text would give, without making the text.
    if (auto number = args.plainNumber(at);
        number && ModchartState::luaSprites.empty() && *number > -2147483648.0 && *number < 2147483648.0) {
        auto& strums = PlayState::strumLineNotes;
        auto index = std::int64_t(*number);  // toward zero, as the text's integer reading
        // Checked against both the group's length and its member array: with 8 receptors, 7.9
        // finds the last one and 8 finds nothing.
        if (!strums || index < 0 || index >= strums->length || std::size_t(index) >= strums->members->size()) return nullptr;
        return (*strums->members)[std::size_t(index)].get();
    }
    // The reference is stored in the caller's holder because the raw pointer returned below does
    // not keep the object alive.
    holder = host.getActorByName(args.text(at));
    return holder.object().get();
}

rt::Object& requireActor(ModchartState& host, const char* function, const ScriptArguments& args, std::size_t at, rt::Dynamic& holder) {
    rt::Object* actor = findActor(host, args, at, holder);
    if (!actor) rt::fail(std::string(function) + ": no actor \"" + args.text(at) + "\"");
    return *actor;
}
