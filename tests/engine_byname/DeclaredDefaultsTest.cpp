// The check that every member reached by name keeps its declared defaults (run over the whole
// tree by the game's by-name suite): on probes of each way to register a member, and its scan.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/Args.h"
#include "runtime/Reflect.h"
#include "tests/support/DeclaredDefaults.h"

namespace declaredprobe {

// Probes of each way to register a member; the check reads their declarations from this file.
class Probe : public rt::Object {
    RT_CLASS(Probe)
public:
    int scaled(int value, int factor = 2, bool round = true) { return round ? value * factor : value; }
    int bare(int value, int factor = 2) { return value * factor; }
    int loose(int value, int factor = 2) { return value * factor; }
    int plain(int value) { return value; }
    std::string word(const std::string& text = "a") { return text; }
    static int twice(int value, int by = 2) { return value * by; }
    static int thrice(int value, int by = 3) { return value * by; }
};

class Derived : public Probe {
    RT_CLASS(Derived)
};

}  // namespace declaredprobe

RT_REGISTER(declaredprobe::Probe, "declaredtest.Probe", rt::Object) {
    RT_METHOD(c, scaled);
    c.method("bare", &declaredprobe::Probe::bare);
    c.method("loose",
             [](declaredprobe::Probe& p, const std::vector<rt::Dynamic>& a) { return rt::Dynamic(p.loose(rt::argAt(a, 0).asInt(), 2)); });
    c.method("plain",
             [](declaredprobe::Probe& p, const std::vector<rt::Dynamic>& a) { return rt::Dynamic(p.plain(rt::argAt(a, 0).asInt())); });
    c.method("word", [](declaredprobe::Probe& p, const std::string& text) { return p.word(text); });
    RT_STATIC_METHOD(c, twice);
    c.staticMethod("thrice", &declaredprobe::Probe::thrice);
}

RT_REGISTER(declaredprobe::Derived, "declaredtest.Derived", declaredprobe::Probe) {
    RT_METHOD(c, bare);  // declared in the base class
}

namespace {

const std::filesystem::path sourceRoot = TUNEVALE_SOURCE_DIR;

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The probes above: each registration that loses a default is named, the others pass.
TEST(DeclaredDefaults, TheCheckNamesEveryMemberRegisteredWithoutItsDefaults) {
    declared::Declarations declarations;
    declared::scanDeclarations(readFile(sourceRoot / "tests" / "engine_byname" / "DeclaredDefaultsTest.cpp"), declarations);
    auto problems =
        declared::checkRecordedDefaults(declarations, {&declaredprobe::Probe::staticClass(), &declaredprobe::Derived::staticClass()});
    EXPECT_EQ(problems,
              (std::vector<std::string>{
                  "declaredtest.Probe.bare: declared with 1 default argument, registered with 0",
                  "declaredtest.Probe.loose: declared with 1 default argument, registered over the loose arguments with none recorded",
                  "declaredtest.Probe.word: declared with 1 default argument, registered with 0",
                  "declaredtest.Probe.thrice: declared with 1 default argument, registered with 0",
              }));
    // Called by name, the registrations that record their defaults take them.
    auto probe = rt::make<declaredprobe::Derived>();
    EXPECT_EQ(probe->getFieldByName("scaled")({3}), rt::Dynamic(6));
    EXPECT_EQ(probe->getFieldByName("bare")({3}), rt::Dynamic(6));
    EXPECT_EQ(declaredprobe::Probe::staticClass().getStaticByName("twice")({3}), rt::Dynamic(6));
}

// The scan follows namespaces, nested classes and bases, and is not misled by comments,
// literals, bodies, operators and template parameter defaults.
TEST(DeclaredDefaults, TheScanReadsDeclarationsOnly) {
    const char* text = R"code(
#define NOT_A_CLASS(x) class x { void f(int a = 1); };
namespace outer::inner {
// void commented(int a = 1);
template <class T = int>
struct Shape : public Base<T>, private Other {
    Shape(int width = 3) : width_(width) {}
    void resize(int width, int height = 2, const char* label = "a, b = (1)") { if (width == 0) { call(width = 1); } }
    std::function<void(int, int)> callback = [](int a, int b) { return; };
    bool operator()(int a = 1) const;
    struct Inner {
        std::vector<std::pair<int, int>> pairs(std::pair<int, int> first = {1, 2}, int last = -1) const;
    };
    /* void blocked(int a = 1); */
    const char* raw = R"(void fake(int a = 1);)";
    enum class Kind { A = 1, B = 2 };
};
}  // namespace outer::inner
void free(int a = 1);
)code";
    declared::Declarations declarations;
    declared::scanDeclarations(text, declarations);
    ASSERT_EQ(declarations.count("outer::inner::Shape"), 1u);
    const auto& shape = declarations.at("outer::inner::Shape");
    EXPECT_EQ(shape.scope, "outer::inner");
    EXPECT_EQ(shape.bases, (std::vector<std::string>{"Base", "Other"}));
    auto declaration = [](const declared::ClassDeclarations& c, const char* name) {
        auto it = c.functions.find(name);
        return it == c.functions.end() || it->second.size() != 1 ? declared::Declaration{-1, -1} : *it->second.begin();
    };
    struct Case {
        const char* name;
        int parameters, defaults;
    };
    for (auto c : {Case{"Shape", 1, 1}, Case{"resize", 3, 2}}) {
        auto d = declaration(shape, c.name);
        EXPECT_EQ(d.parameters, c.parameters) << c.name;
        EXPECT_EQ(d.defaults, c.defaults) << c.name;
    }
    for (const char* absent : {"commented", "blocked", "fake", "call", "operator", "free", "f"})
        EXPECT_EQ(shape.functions.count(absent), 0u) << absent;
    ASSERT_EQ(declarations.count("outer::inner::Shape::Inner"), 1u);
    auto pairs = declaration(declarations.at("outer::inner::Shape::Inner"), "pairs");
    EXPECT_EQ(pairs.parameters, 2);
    EXPECT_EQ(pairs.defaults, 2);
    EXPECT_EQ(declarations.count("x"), 0u);
}

}  // namespace
