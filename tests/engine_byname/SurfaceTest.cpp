#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "runtime/Reflect.h"
#include "tests/engine_byname/Surface.h"

namespace fs = std::filesystem;

namespace {

const fs::path folder = fs::path(TUNEVALE_SOURCE_DIR) / "tests" / "engine_byname";

std::string readText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Surface files by class name.
std::map<std::string, fs::path> surfaceFiles() {
    std::map<std::string, fs::path> files;
    for (auto& entry : fs::directory_iterator(folder / "surface"))
        if (entry.path().extension() == ".txt") files[entry.path().stem().string()] = entry.path();
    return files;
}

std::set<std::string> classesWithoutSurface() {
    std::set<std::string> names;
    std::vector<std::string> problems;
    for (auto& m : byname::parseSurface(readText(folder / "without-surface.txt"), "without-surface.txt", problems)) names.insert(m.name);
    return names;  // the names stand alone on their lines, so the parser's access complaints do not apply
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (auto& line : lines) text += "\n  " + line;
    return text;
}

TEST(ByNameSurface, EveryEngineClassHasASurfaceAndEverySurfaceAClass) {
    auto files = surfaceFiles();
    auto without = classesWithoutSurface();
    std::vector<std::string> problems;
    for (const rt::ClassInfo* cls : rt::ClassInfo::all()) {
        const std::string& name = cls->fullName();
        if (name.rfind("zazovu.", 0) != 0) continue;
        bool hasFile = files.count(name) > 0, excused = without.count(name) > 0;
        if (!hasFile && !excused) problems.push_back(name + ": registered without a surface file");
        if (hasFile && excused) problems.push_back(name + ": has a surface file but is listed as without one");
    }
    for (auto& [name, path] : files)
        if (!rt::ClassInfo::byName(name)) problems.push_back(name + ": has a surface file but no class registers under that name");
    for (auto& name : without)
        if (!rt::ClassInfo::byName(name)) problems.push_back(name + ": listed as without a surface but not registered");
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST(ByNameSurface, EveryRegisteredClassAnswersToItsSurface) {
    for (auto& [name, path] : surfaceFiles()) {
        const rt::ClassInfo* cls = rt::ClassInfo::byName(name);
        if (!cls) continue;  // reported by the test above
        std::vector<std::string> problems;
        auto members = byname::parseSurface(readText(path), path.filename().string(), problems);
        auto missing = byname::checkSurface(*cls, members);
        problems.insert(problems.end(), missing.begin(), missing.end());
        EXPECT_TRUE(problems.empty()) << name << joined(problems);
    }
}

// A small class of our own shows that the check names the class and the member that fail.
class Probe : public rt::Object {
    RT_CLASS(Probe)
public:
    int first = 0;
    int second = 0;
    double speed = 0;
    double set_speed(double value) { return speed = value; }
    double get_half() { return speed / 2; }
    void go() {}
    std::function<void()> onDone;
    static inline int count = 0;
    static int twice(int value) { return value * 2; }
};

}  // namespace

RT_REGISTER(Probe, "bynametest.Probe", rt::Object) {
    RT_FIELD(c, second);
    RT_FIELD(c, first);
    RT_PROPERTY_SET(c, speed);
    RT_COMPUTED_GET(c, half);
    RT_METHOD(c, go);
    RT_FIELD(c, onDone);
    c.staticProperty("count", static_cast<int*>(nullptr), +[] { return Probe::count; }, nullptr);
    RT_STATIC_METHOD(c, twice);
}

namespace {

TEST(ByNameSurface, TheCheckNamesTheClassAndTheMemberThatFail) {
    struct Case {
        const char* surface;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"second list get set\nfirst list get set\nspeed list get set\nhalf list get\ngo call\nonDone get set\ncount static get\ntwice static call\n", {}},
        {"stop call", {"bynametest.Probe: stop: no method by that name"}},
        {"slow get", {"bynametest.Probe: slow: no field or property by that name"}},
        {"half get set", {"bynametest.Probe: half: cannot be written by name"}},
        {"onDone list get set", {"bynametest.Probe: onDone: not in the listed field names"}},
        {"count static get set", {"bynametest.Probe: static count: cannot be written by name"}},
        {"count static call", {"bynametest.Probe: static count: is not a function"}},
        {"thrice static call", {"bynametest.Probe: static thrice: no class-level member by that name"}},
        {"first list get\nsecond list get", {"bynametest.Probe: second: listed before first, against the declaration order"}},
    };
    const rt::ClassInfo& probe = Probe::staticClass();
    for (auto& c : cases) {
        std::vector<std::string> problems;
        auto members = byname::parseSurface(c.surface, "probe", problems);
        EXPECT_TRUE(problems.empty()) << c.surface << joined(problems);
        EXPECT_EQ(byname::checkSurface(probe, members), c.expected) << c.surface;
    }
}

TEST(ByNameSurface, MalformedSurfaceLinesAreReported) {
    std::vector<std::string> problems;
    byname::parseSurface("# a comment\n\nfirst get\nsecond\nthird gte\nfourth static list\n", "bad.txt", problems);
    EXPECT_EQ(problems, (std::vector<std::string>{"bad.txt:4: \"second\" needs an access", "bad.txt:5: unknown access \"gte\"",
                                                  "bad.txt:6: class-level \"fourth\" cannot be listed"}));
}

}  // namespace
