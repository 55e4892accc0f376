/*
 * Holds the engine's surface files against the registered classes, then tests the checking tools
 * themselves on a small probe class. The probe's registration is the fixed reference: each table
 * of cases varies the text of its surface and states the exact problems or the exact rewritten
 * text expected. One test does the same for a whole folder, created in the temporary directory and
 * removed at the end. In write mode the two engine tests regenerate their files before checking
 * them.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "runtime/Reflect.h"
#include "tests/support/ByNameSurface.h"

namespace {

// Selects class names that begin with the prefix: rfind with position 0 can match nowhere but at
// the start. The probe below registers under "bynametest.", so it stays out of the engine's
// checks.
const byname::SurfaceFolder engine{std::filesystem::path(TUNEVALE_SOURCE_DIR) / "tests" / "engine_byname", "tests/engine_byname",
                                   [](const std::string& name) { return name.rfind("zazovu.", 0) == 0; }};

using byname::joined;

TEST(ByNameSurface, EveryEngineClassHasASurfaceAndEverySurfaceAClass) {
    // Writing comes before checking so that a write run is judged on the new files. Both engine
    // tests do this, since either may be run alone.
    if (byname::writingSurfaces()) engine.writeFiles();
    auto problems = engine.checkFiles();
    EXPECT_TRUE(problems.empty()) << joined(problems) << byname::writeHint;
}

TEST(ByNameSurface, EveryEngineSurfaceMatchesItsClassBothWays) {
    if (byname::writingSurfaces()) engine.writeFiles();
    auto problems = engine.checkMembers();
    EXPECT_TRUE(problems.empty()) << joined(problems) << byname::writeHint;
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
    // Registered in the opposite order to the declarations in the class, so the cases below can
    // tell that listed fields follow registration order and not declaration order.
    RT_FIELD(c, second);
    RT_FIELD(c, first);
    RT_PROPERTY_SET(c, speed);
    RT_COMPUTED_GET(c, half);
    RT_METHOD(c, go);
    RT_FIELD(c, onDone);
    // With a null pointer in place of the variable and a null last argument, `count` is reachable
    // through its getter alone. Its surface line therefore says "get" without "set".
    c.staticProperty(
        "count", static_cast<int*>(nullptr), +[] { return Probe::count; }, nullptr);
    RT_STATIC_METHOD(c, twice);
}

namespace {

// The probe's whole surface, one member a line: its two plain fields in registration order, then the rest.
const std::string probeRest = "speed list get set\nhalf list get\ngo call\nonDone get set\ncount static get\ntwice static call\n";
// Must stay below probeRest: globals in one source file are initialised from top to bottom, and
// this one copies the other's text.
const std::string probeSurface = "second list get set\nfirst list get set\n" + probeRest;

// The probe's surface with one line taken out.
std::string probeSurfaceWithout(const std::string& line) {
    std::string text = probeSurface;
    // The extra character is the newline, so taking out "half list get" erases 14 characters and
    // leaves no blank line. The line must be given exactly as it stands in probeSurface; if it
    // isn't found, erase throws std::out_of_range.
    text.erase(text.find(line + "\n"), line.size() + 1);
    return text;
}

TEST(ByNameSurface, TheCheckNamesTheClassTheMemberAndTheWayThatFails) {
    struct Case {
        std::string surface;
        std::vector<std::string> expected;
    };
    const std::string p = "bynametest.Probe: ";
    // Expected problems are compared whole and in order, so an extra message fails a case too. A
    // changed line is taken out and added again at the end. For "half" this doesn't disturb the
    // order check, because it is the last of the listed names anyway. The final case expects two
    // messages: "go" is missing as a field, and the method "go" is left unlisted.
    const Case cases[] = {
        {probeSurface, {}},
        // listed, not registered
        {probeSurface + "stop call", {p + "stop: listed, but no method by that name is registered"}},
        {probeSurface + "slow get", {p + "slow: listed, but no field or property by that name is registered"}},
        {probeSurfaceWithout("half list get") + "half list get set", {p + "half: listed, but registered as not writable by name"}},
        {probeSurfaceWithout("onDone get set") + "onDone list get set",
         {p + "onDone: listed, but not in the registered listed field names"}},
        {probeSurfaceWithout("count static get") + "count static get set",
         {p + "static count: listed, but registered as not writable by name"}},
        {probeSurfaceWithout("count static get") + "count static call",
         {p + "static count: listed, but registered as a value, not a function"}},
        {probeSurface + "thrice static call", {p + "static thrice: listed, but no class-level member by that name is registered"}},
        {"first list get set\nsecond list get set\n" + probeRest, {p + "second: listed before first, against the registration order"}},
        // listed with less than the registry gives
        {probeSurfaceWithout("onDone get set") + "onDone get", {p + "onDone: registered as \"get set\", listed as \"get\""}},
        {probeSurfaceWithout("half list get") + "half get", {p + "half: registered as \"list get\", listed as \"get\""}},
        // registered, not listed
        {probeSurfaceWithout("first list get set"), {p + "first: registered, but not listed in probe.txt"}},
        {probeSurfaceWithout("go call"), {p + "method go: registered, but not listed in probe.txt"}},
        {probeSurfaceWithout("twice static call"), {p + "static twice: registered, but not listed in probe.txt"}},
        // a member listed as the wrong kind is missing as the right one
        {probeSurfaceWithout("go call") + "go get",
         {p + "go: listed, but no field or property by that name is registered", p + "method go: registered, but not listed in probe.txt"}},
    };
    const rt::ClassInfo& probe = Probe::staticClass();
    for (auto& c : cases) {
        std::vector<std::string> problems;
        auto members = byname::parseSurface(c.surface, "probe.txt", problems);
        // The text of each case must parse without problems, so that whatever is found below comes
        // from the comparison with the class.
        EXPECT_TRUE(problems.empty()) << c.surface << joined(problems);
        EXPECT_EQ(byname::checkSurface(probe, members, "probe.txt"), c.expected) << c.surface;
    }
}

// The file written from the registry keeps what a file gets right (its comments, order and
// spacing) and mends the rest; whatever it starts from, it passes the check.
TEST(ByNameSurface, AFileWrittenFromTheRegistryKeepsWhatIsRightAndMendsTheRest) {
    struct Case {
        std::string what, existing, written;
    };
    // Spaces count in the expected text. A line added below "second list get set" reads "first
    // list get set", with two spaces, so that its accesses start in the same column. When listed
    // fields change places, the comments keep theirs: "# a" stays on top while the two member
    // lines swap. The empty file yields "onDone" before "go" and probeSurface has them the other
    // way round; both pass, since neither is a listed field and order matters for those alone.
    const Case cases[] = {
        {"a file that agrees", probeSurface, probeSurface},
        {"comments, blank lines and spacing", "# fields\nsecond   list get set\n\nfirst list get set\n" + probeRest + "# end\n",
         "# fields\nsecond   list get set\n\nfirst list get set\n" + probeRest + "# end\n"},
        {"a member missing goes after the one registered before it", probeSurfaceWithout("first list get set"),
         "second list get set\nfirst  list get set\n" + probeRest},
        {"the first listed field missing goes first", "first list get set\n" + probeRest,
         "second list get set\nfirst list get set\n" + probeRest},
        {"a member not registered leaves, its comment stays", probeSurface + "# gone\nstop call\n", probeSurface + "# gone\n"},
        {"a member listed twice is written once", probeSurface + "go call\n", probeSurface},
        {"wrong accesses are mended at the line's column",
         "second list get set\nfirst list get set\nspeed list get set\nhalf   list get set\ngo call\n"
         "onDone list get set\ncount static call\ntwice static get set\n",
         "second list get set\nfirst list get set\nspeed list get set\nhalf   list get\ngo call\nonDone get set\ncount static get\ntwice "
         "static call\n"},
        {"listed fields go back in registration order", "# a\nfirst list get set\n# b\nsecond list get set\n" + probeRest,
         "# a\nsecond list get set\n# b\nfirst list get set\n" + probeRest},
        {"an empty file", "",
         "second list get set\nfirst  list get set\nspeed  list get set\nhalf   list get\nonDone get set\ngo     call\ncount  static get\n"
         "twice  static call\n"},
    };
    const rt::ClassInfo& probe = Probe::staticClass();
    for (auto& c : cases) {
        const std::string written = byname::rewriteSurface(probe, c.existing);
        EXPECT_EQ(written, c.written) << c.what;
        std::vector<std::string> problems;
        auto members = byname::parseSurface(written, "probe.txt", problems);
        auto found = byname::checkSurface(probe, members, "probe.txt");
        // Parse problems and check problems are joined, so the written text has to be both well
        // formed and in agreement with the class.
        problems.insert(problems.end(), found.begin(), found.end());
        EXPECT_TRUE(problems.empty()) << c.what << joined(problems);
        // Rewriting must settle at once: a second pass over its own result may not change a
        // character.
        EXPECT_EQ(byname::rewriteSurface(probe, written), written) << c.what << ": written again";
    }
}

// A suite's folder names the file to write for a class that has none, and the stray files;
// its write mode writes the one and removes the others.
TEST(ByNameSurface, AFolderNamesTheFileToWriteForAClassWithoutAndWritesIt) {
    // The process id keeps test runs going on at the same time out of each other's folders.
    auto folder = std::filesystem::temp_directory_path() / ("byname-folder-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "surface");
    std::ofstream(folder / "without-surface.txt") << "# none\n";
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // checkFiles looks. No class registers as bynametest.Gone, which makes this the stray file.
    std::ofstream(folder / "surface" / "bynametest.Gone.txt") << "x get\n";
    const byname::SurfaceFolder probes{folder, "tests/probes", [](const std::string& name) { return name.rfind("bynametest.", 0) == 0; }};
    EXPECT_EQ(
        probes.checkFiles(),
        (std::vector<std::string>{"bynametest.Probe: registered without a surface file: write tests/probes/surface/bynametest.Probe.txt "
                                  "with the members scripts, layouts and save data reach by name",
                                  "bynametest.Gone: has a surface file but no class registers under that name"}));
    // Written from the registry, the folder holds the missing file and not the stray one.
    probes.writeFiles();
    EXPECT_TRUE(probes.checkFiles().empty()) << joined(probes.checkFiles());
    EXPECT_TRUE(probes.checkMembers().empty()) << joined(probes.checkMembers());
    EXPECT_FALSE(std::filesystem::exists(folder / "surface" / "bynametest.Gone.txt"));
    // A class without a file gets the same text as a rewrite that starts from nothing.
    EXPECT_EQ(byname::detail::readText(folder / "surface" / "bynametest.Probe.txt"), byname::rewriteSurface(Probe::staticClass(), ""));
    // The checks above are EXPECTs, which let the test go on after a failure, so the folder is
    // removed in that case too.
    std::filesystem::remove_all(folder);
}

TEST(ByNameSurface, MalformedSurfaceLinesAreReported) {
    std::vector<std::string> problems;
    byname::parseSurface("# a comment\n\nfirst get\nsecond\nthird gte\nfourth static list\n", "bad.txt", problems);
    EXPECT_EQ(problems, (std::vector<std::string>{"bad.txt:4: \"second\" needs an access", "bad.txt:5: unknown access \"gte\"",
                                                  "bad.txt:6: class-level \"fourth\" cannot be listed"}));
}

}  // namespace
