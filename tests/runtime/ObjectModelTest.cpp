/*
 * Exercises the object model that lets objects be created, read, written and called by name, on a
 * small hierarchy of its own. The RT_REGISTER blocks tie names to members and adapters; the tests
 * go in through those names and compare the outcome with the C++ members. Basic and Derived log
 * their overridable steps in a list, so a test can see which setter or initializer ran and in what
 * order. The static counter outlives a single test, so a test that depends on its value sets it
 * first.
 */
#include <gtest/gtest.h>

#include "runtime/Listener.h"
#include "runtime/Reflect.h"
#include "tests/support/Failures.h"

using namespace rt;

namespace testmodel {

// The registration below names these by position, so their order must match: XY is index 2.
enum class Axes { X, Y, XY };

// Unrelated to Basic, so that a reference field typed to one class can be offered an object of
// another.
class Camera : public Object {
    RT_CLASS(Camera)
};

class Basic : public Object {
    RT_CLASS(Basic)
public:
    Int ID = 0;
    bool visible = true;
    Int count = 0;
    bool flag = false;
    double ratio = 0;
    std::string label;
    Ref<Camera> camera;
    std::function<void()> onComplete;
    // The log of overridable steps. It is not registered, so it does not appear among the listed
    // field names.
    std::vector<std::string> calls;
    Axes axes = Axes::X;
    // Goes up with each object constructed, in whichever test that happens.
    static inline Int idEnumerator = 0;

    // Runs on a finished object, which is why the virtual calls here reach the overrides in
    // Derived; from a C++ constructor of Basic they would stop at Basic's own versions.
    void construct() {
        ID = idEnumerator++;
        set_visible(true);  // must reach the most-derived override
        initVars();
    }
    virtual void initVars() { calls.push_back("Basic.initVars"); }
    virtual bool set_visible(bool value) {
        calls.push_back("Basic.set_visible");
        return visible = value;
    }
    Int get_doubled() { return count * 2; }
    // Halves with integer division but answers the value it was given: 3 stores 1 in count,
    // returns 3, and doubled then reads 2.
    Int set_doubled(Int value) {
        count = value / 2;
        return value;
    }
    Int add(Int a, Int b) { return a + b; }
    // A word said `times` times, each followed by the scale.
    std::string say(Int times, const std::string& word = "hi", double scale = 1.5) {
        std::string out;
        // The scale is written in tenths without a point, so 1.5 gives "15" and say(2) returns
        // "hi15hi15". With times at 0 nothing is added and the text is empty.
        for (Int i = 0; i < times; ++i) out += word + std::to_string(static_cast<int>(scale * 10));
        return out;
    }
    static Int scaled(Int value, Int factor = 10) { return value * factor; }
    // Returns a reference, to check that a call by name hands back this very object and not a
    // copy.
    Basic& itself() { return *this; }
};

class Derived : public Basic {
    RT_CLASS(Derived)
public:
    Int extra = 7;
    // Sets extra after the base part is done, so the overrides called from Basic::construct still
    // see the initial 7.
    void construct(Int value) {
        Basic::construct();
        extra = value;
    }
    // Does not call the base version, so "Basic.initVars" is missing from the log of a Derived.
    void initVars() override { calls.push_back("Derived.initVars"); }
    // Logs before passing the value on to Basic, which stores it; hence Derived comes before Basic
    // in the log.
    bool set_visible(bool value) override {
        calls.push_back("Derived.set_visible");
        return Basic::set_visible(value);
    }
};

}  // namespace testmodel

RT_ENUM(testmodel::Axes, "test.Axes", "X", "Y", "XY")
RT_REGISTER_ENUM(testmodel::Axes)

using testmodel::Basic;
using testmodel::Camera;
using testmodel::Derived;

RT_REGISTER(testmodel::Camera, "test.Camera", rt::Object) {}

// The order of these entries is the order in which the field names are listed, and a test compares
// that list exactly: a field added or moved here changes it.
RT_REGISTER(testmodel::Basic, "test.Basic", rt::Object) {
    c.field("ID", &Basic::ID);
    // A stored member with a setter beside it: the caller's choice of property access decides
    // whether a write goes through set_visible or straight to the member.
    c.property("visible", &Basic::visible, nullptr, &Basic::set_visible);
    c.field("count", &Basic::count);
    // Has no storage of its own, so there is nothing to read or write unless the getter and setter
    // may run.
    c.computed("doubled", &Basic::get_doubled, &Basic::set_doubled);
    c.field("flag", &Basic::flag);
    c.field("ratio", &Basic::ratio);
    c.field("label", &Basic::label);
    c.field("camera", &Basic::camera);
    c.field("onComplete", &Basic::onComplete);
    c.field("axes", &Basic::axes);
    c.method("add", &Basic::add);
    // Registered through the macro, say keeps the defaults of its declaration: 3 parameters, the
    // last 2 optional.
    RT_METHOD(c, say);
    RT_METHOD(c, itself);
    RT_METHOD_AS(c, "scaledOn", scaled);
    RT_STATIC_METHOD(c, scaled);
    // The leading Basic& is the object and not a parameter. With word left out and the scale fixed
    // at 1, the result is "yo10yo10".
    c.method("sayTwice", [](Basic& b, const std::string& word = "yo") { return b.say(2, word, 1); });
    c.staticFunction("twice", [](Int value = 4) { return value * 2; });
    // Receives the whole argument list, so its arity is recorded as loose.
    c.method("countWith", [](Basic& b, const std::vector<Dynamic>& args) { return Dynamic(b.count + Int(args.size())); });
    c.staticField("idEnumerator", &Basic::idEnumerator);
}

RT_REGISTER(testmodel::Derived, "test.Derived", testmodel::Basic) {
    c.field("extra", &Derived::extra);
    // Created without arguments, a Derived gets 0 for extra, not the 7 of its initializer, because
    // construct overwrites it.
    c.factory([](const std::vector<Dynamic>& args) -> Ref<Object> { return make<Derived>(args.empty() ? 0 : args[0].asInt()); });
}

TEST(ObjectModel, ConstructDispatchesToTheMostDerivedClass) {
    auto d = make<Derived>(5);
    EXPECT_EQ(d->extra, 5);
    EXPECT_EQ(d->calls, (std::vector<std::string>{"Derived.set_visible", "Basic.set_visible", "Derived.initVars"}));
    auto self = d->self<Derived>();
    EXPECT_EQ(self.get(), d.get());
}

TEST(ObjectModel, ListsOwnFieldsFirstThenTheBaseClassLeavingOutFunctions) {
    auto d = make<Derived>(1);
    std::vector<std::string> names;
    d->listFieldNames(names);
    // The computed doubled is listed although it has no storage; onComplete is left out because it
    // holds a function.
    EXPECT_EQ(names, (std::vector<std::string>{"extra", "ID", "visible", "count", "doubled", "flag", "ratio", "label", "camera", "axes"}));
}

TEST(ObjectModel, PropertyAccessDecidesWhetherTheSetterRuns) {
    auto d = make<Derived>(1);
    // Construction has already logged three steps; clearing them leaves the log to the write under
    // test.
    d->calls.clear();
    d->setFieldByName("visible", false, true);
    EXPECT_FALSE(d->visible);
    EXPECT_EQ(d->calls, (std::vector<std::string>{"Derived.set_visible", "Basic.set_visible"}));
    d->calls.clear();
    d->setFieldByName("visible", true, false);
    EXPECT_TRUE(d->visible);
    EXPECT_TRUE(d->calls.empty());
}

TEST(ObjectModel, ComputedPropertiesNeedPropertyAccess) {
    auto b = make<Basic>();
    b->count = 4;
    EXPECT_EQ(b->getFieldByName("doubled", true), Dynamic(8));
    // Without property access a read quietly gives null, while the write further down throws.
    EXPECT_TRUE(b->getFieldByName("doubled", false).isNull());
    b->setFieldByName("doubled", 10, true);
    EXPECT_EQ(b->count, 5);
    try {
        b->setFieldByName("doubled", 3, false);
        FAIL() << "a computed property written without property access must fail";
    } catch (const TextFailure& f) {
        EXPECT_EQ(f.message(), "Invalid field:doubled");
    }
}

TEST(ObjectModel, UndeclaredNamesReadNullAndFailOnWrite) {
    auto b = make<Basic>();
    EXPECT_TRUE(b->getFieldByName("nope").isNull());
    try {
        b->setFieldByName("nope", 1);
        FAIL();
    } catch (const TextFailure& f) {
        EXPECT_EQ(f.message(), "Invalid field:nope");
    }
    EXPECT_EQ(b->getFieldByName("Visible").isNull(), true);  // names match case and all
}

TEST(ObjectModel, ConvertsWrittenValuesToTheFieldType) {
    auto b = make<Basic>();
    struct IntCase {
        Dynamic in;
        Int out;
    };
    // Fractions are cut towards zero, so -2.9 gives -2 and not -3.
    for (auto& c : {IntCase{2.9, 2}, IntCase{-2.9, -2}, IntCase{true, 1}, IntCase{false, 0}, IntCase{nullptr, 0}}) {
        b->setFieldByName("count", c.in);
        EXPECT_EQ(b->count, c.out) << c.in.toString();
    }
    struct BoolCase {
        Dynamic in;
        bool out;
    };
    // A number counts as true when its whole part is not zero: 0.5 is cut to 0 and is false, -1.5
    // to -1 and is true.
    for (auto& c : {BoolCase{0.5, false}, BoolCase{2.0, true}, BoolCase{-1.5, true}, BoolCase{0, false}, BoolCase{nullptr, false}}) {
        b->setFieldByName("flag", c.in);
        EXPECT_EQ(b->flag, c.out) << c.in.toString();
    }
    b->setFieldByName("ratio", 7);
    EXPECT_EQ(b->ratio, 7.0);
    b->setFieldByName("ratio", nullptr);
    EXPECT_EQ(b->ratio, 0.0);

    auto camera = make<Camera>();
    b->setFieldByName("camera", camera);
    EXPECT_EQ(b->camera, camera);
    b->setFieldByName("camera", make<Basic>());  // an object of another class stores null
    EXPECT_EQ(b->camera, nullptr);
    // Put back so the next write has something to clear; otherwise the field would be null already
    // and the check would prove nothing.
    b->setFieldByName("camera", camera);
    b->setFieldByName("camera", "text");
    EXPECT_EQ(b->camera, nullptr);

    // An enum field accepts the constructor's name as text and reads back as an enum value.
    b->setFieldByName("axes", std::string("XY"));
    EXPECT_EQ(b->axes, testmodel::Axes::XY);
    EXPECT_EQ(b->getFieldByName("axes").enumValue()->constructor, "XY");
}

TEST(ObjectModel, FunctionFieldsAreReachableButNotListed) {
    auto b = make<Basic>();
    int fired = 0;
    b->onComplete = [&] { ++fired; };
    Dynamic read = b->getFieldByName("onComplete");
    ASSERT_TRUE(read.isFunction());
    read();
    EXPECT_EQ(fired, 1);
    // The Dynamic function is adapted to the field's std::function<void()>, so the plain C++ call
    // below reaches it. It adds 10 to the 1 already counted, giving 11.
    b->setFieldByName("onComplete", Dynamic::function([&](const std::vector<Dynamic>&) {
                          fired += 10;
                          return Dynamic();
                      }));
    b->onComplete();
    EXPECT_EQ(fired, 11);
    b->setFieldByName("onComplete", nullptr);
    EXPECT_FALSE(b->onComplete);
}

TEST(ObjectModel, MethodsByNameAreCallableAndCompareByIdentity) {
    auto b = make<Basic>();
    Dynamic add = b->getFieldByName("add");
    ASSERT_TRUE(add.isFunction());
    EXPECT_EQ(add({2, 3}), Dynamic(5));
    EXPECT_EQ(add, b->getFieldByName("add"));
    // The same method on another object is a different value: the object is part of the identity.
    EXPECT_FALSE(add == make<Basic>()->getFieldByName("add"));
    // An object a method hands out by reference answers as itself.
    EXPECT_EQ(b->getFieldByName("itself")({}).object(), b);
}

// Left out, or null at the end of the call, a parameter takes the default its declaration gives;
// a null before a given argument is a value; arguments past the last parameter are ignored.
TEST(ObjectModel, OptionalParametersByNameTakeTheirDeclaredDefaults) {
    auto b = make<Basic>();
    struct Case {
        std::vector<Dynamic> args;
        std::string expected;
    };
    // In the row 1, null, 2.0 the null stands before a given argument, so the word becomes empty
    // text and "20" remains. In the row 1, null, null both are left out, giving "hi15". With no
    // arguments, times has no default and becomes 0.
    for (auto& c :
         {Case{{2}, "hi15hi15"}, Case{{1, std::string("yo")}, "yo15"}, Case{{1, std::string("yo"), Dynamic()}, "yo15"},
          Case{{1, Dynamic(), Dynamic()}, "hi15"}, Case{{1, Dynamic(), 2.0}, "20"}, Case{{1, "a", 2.0, "extra"}, "a20"}, Case{{}, ""}})
        EXPECT_EQ(b->getFieldByName("say")(c.args).str(), c.expected) << Dynamic(std::make_shared<Array>(c.args)).toString();
    EXPECT_EQ(b->getFieldByName("scaledOn")({3}), Dynamic(30));
    EXPECT_EQ(b->getFieldByName("scaledOn")({3, 2}), Dynamic(6));
    EXPECT_EQ(Basic::staticClass().getStaticByName("scaled")({4}), Dynamic(40));
    EXPECT_EQ(Basic::staticClass().getStaticByName("scaled")({4, Dynamic()}), Dynamic(40));
    // A typed adapter's own defaults apply the same way.
    EXPECT_EQ(b->getFieldByName("sayTwice")({}), Dynamic("yo10yo10"));
    EXPECT_EQ(Basic::staticClass().getStaticByName("twice")({}), Dynamic(8));
}

// The registry records what each member takes: parameters and how many of the last have
// defaults; an adapter over the loose arguments records nothing, nor does a bare member pointer.
TEST(ObjectModel, TheRegistryRecordsEachMembersDefaults) {
    const ClassInfo& cls = Basic::staticClass();
    struct Case {
        const char* name;
        int parameters, optional;
    };
    // Trailing defaults are counted: scaledOn takes 2 parameters and 1 may be left out.
    for (auto c :
         {Case{"say", 3, 2}, Case{"scaledOn", 2, 1}, Case{"sayTwice", 1, 1}, Case{"add", 2, 0}, Case{"countWith", Arity::loose, 0}}) {
        auto m = cls.findMethod(c.name);
        ASSERT_TRUE(m) << c.name;
        EXPECT_EQ(m->arity.parameters, c.parameters) << c.name;
        EXPECT_EQ(m->arity.optional, c.optional) << c.name;
    }
    for (auto c : {Case{"scaled", 2, 1}, Case{"twice", 1, 1}}) {
        auto s = cls.findStatic(c.name);
        ASSERT_TRUE(s && s->arity) << c.name;
        EXPECT_EQ(s->arity->parameters, c.parameters) << c.name;
        EXPECT_EQ(s->arity->optional, c.optional) << c.name;
    }
    // A static field is not callable, so it has no arity at all, which is different from a loose
    // one.
    EXPECT_FALSE(cls.findStatic("idEnumerator")->arity);
}

TEST(ObjectModel, StaticsByName) {
    const ClassInfo& cls = Basic::staticClass();
    // Set by hand because objects made in other tests move the counter.
    Basic::idEnumerator = 3;
    EXPECT_EQ(cls.getStaticByName("idEnumerator"), Dynamic(3));
    // Converted like an instance field: 9.7 is cut to 9.
    cls.setStaticByName("idEnumerator", 9.7);
    EXPECT_EQ(Basic::idEnumerator, 9);
    EXPECT_TRUE(cls.getStaticByName("missing").isNull());
    EXPECT_EQ(cls.setStaticByName("missing", 4), Dynamic(4));  // does nothing, returns the value
}

TEST(ObjectModel, ClassValuesCreateTestAndName) {
    const ClassInfo* cls = ClassInfo::byName("test.Derived");
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->fullName(), "test.Derived");
    EXPECT_EQ(cls->name(), "Derived");
    auto made = cls->create();
    ASSERT_NE(made, nullptr);
    // create gives exactly the named class, while isInstance also accepts subclasses: a Derived is
    // a Basic, but not the other way round.
    EXPECT_EQ(&made->classInfo(), cls);
    EXPECT_TRUE(Basic::staticClass().isInstance(made.get()));
    EXPECT_FALSE(cls->isInstance(make<Basic>().get()));
    EXPECT_TRUE(cls->isSubclassOf(Basic::staticClass()));
    // create returns a reference to the base Object, so a cast is needed to reach extra. It gives
    // null for a wrong class, which the ASSERT catches before the pointer is used.
    auto withArgs = std::dynamic_pointer_cast<Derived>(cls->create({42}));
    ASSERT_NE(withArgs, nullptr);
    EXPECT_EQ(withArgs->extra, 42);
    EXPECT_EQ(ClassInfo::byName("test.Nothing"), nullptr);
}

TEST(ObjectModel, EnumerationsByName) {
    const EnumInfo* axes = EnumInfo::byName("test.Axes");
    ASSERT_NE(axes, nullptr);
    Dynamic xy = axes->createByName("XY");
    EXPECT_EQ(xy.enumValue()->index, 2);
    EXPECT_EQ(xy, axes->createByIndex(2));
    EXPECT_EQ(enumName(testmodel::Axes::Y), "Y");
    EXPECT_EQ(testsupport::failureOf([&] { axes->createByName("Z"); }), "Invalid enum constructor for test.Axes: Z");
    // X takes no arguments, so a single one is refused by count.
    EXPECT_EQ(testsupport::failureOf([&] { axes->createByName("X", {1}); }), "Invalid enum arg count for test.Axes.X: expected 0, got 1");
}

TEST(Listener, SameMethodOfSameObjectComparesEqual) {
    auto a = make<Basic>();
    auto b = make<Basic>();
    using L = Listener<Int(Int, Int)>;
    // A bound listener is identified by its object and method together, so two separate binds of
    // the same pair are equal.
    L first = L::bind(a, &Basic::add), again = L::bind(a, &Basic::add), other = L::bind(b, &Basic::add);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    EXPECT_EQ(first(1, 2), 3);
    L lambda = [](Int x, Int y) { return x * y; };
    L copy = lambda;
    // Written exactly like the first lambda but a listener of its own: equality follows copies,
    // not what the code does.
    L another = [](Int x, Int y) { return x * y; };
    EXPECT_EQ(lambda, copy);
    EXPECT_NE(lambda, another);
    // Whether the object is held strongly or weakly does not enter the comparison, so a weak
    // listener matches a strong one for the same method.
    L weak = L::bindWeak(a, &Basic::add);
    EXPECT_EQ(weak, first);
}
