/*
 * Runs save and load of shared objects against a real temporary folder and compares the files with
 * literal text, so a change in the serialized form shows up here. The fixture points the storage
 * root at that folder, forgets objects held in memory and collects trace lines. A typical test
 * sets fields in the object's record, flushes it, then checks the bytes on disk. To stand for a
 * later run of the program, tests call forgetAll and then getLocal, which makes the record come
 * from the file again. Failures are provoked through the save file's hook, through folders placed
 * where a temporary file belongs, or through damaged text.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/log/Trace.h"
#include "platform/net/SharedObject.h"
#include "platform/storage/SaveFile.h"
#include "platform/storage/StorageFolder.h"
#include "runtime/Serializer.h"

using platform::net::SharedObject;
using platform::net::SharedObjectError;
using platform::net::SharedObjectFlushStatus;
namespace storage = platform::storage;
namespace fs = std::filesystem;

namespace {

// A missing file gives an empty string, just as an empty file does, so tests that care about the
// difference also ask fs::exists.
std::string readSaved(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces any earlier content. The stream is a temporary that closes at the end of its statement,
// so the bytes are in the file before a following getLocal reads it.
void writeSaved(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A short save whose fields share lists by reference, each list holding the one before it
// twice: written out in full it doubles with every level.
std::string expandingSave(int levels) {
    // References count the record as 0 and list l0 as 1, so the list of a level is number level +
    // 1 and "r" plus the level names the one before it. Level 1 adds "y2:l1ar1r1h". With 20 levels
    // the text is 270 characters, yet l20 written out in full holds 2^20 copies of l0.
    std::string text = "oy2:l0ai1234567h";
    // The number after "y" is the length of the field name, digits plus the letter: 2 for l9, 3
    // for l10.
    for (int level = 1; level <= levels; ++level)
        text += "y" + std::to_string(std::to_string(level).size() + 1) + ":l" + std::to_string(level) + "ar" + std::to_string(level) + "r" +
                std::to_string(level) + "h";
    return text + "g";
}

// Lowers the writer's text limit for one test, so that passing it needs no huge value.
class TextLimit {
public:
    // The old limit is stored by the initializer before the body overwrites it. The limit is
    // shared by the whole program, so the guard has to live as long as the code that needs the low
    // value.
    explicit TextLimit(size_t limit) : saved_(rt::Serializer::MAX_LENGTH) { rt::Serializer::MAX_LENGTH = limit; }
    // Runs also when a failed ASSERT leaves the test early, so the low limit does not reach later
    // tests.
    ~TextLimit() { rt::Serializer::MAX_LENGTH = saved_; }

private:
    size_t saved_;
};

// Each test gets its own storage folder and no objects left over from another test.
class SharedObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X characters, so this must be a writable array
        // and root is taken from it only afterwards.
        char pattern[] = "/tmp/tunevale-save-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        storage::setRoot(root.string());  // no trailing "/": the folder must still join with one
        SharedObject::forgetAll();
        // The sink captures this fixture, so TearDown has to put the previous one back before the
        // fixture is destroyed.
        previousSink = platform::log::setTraceSink([this](const std::string& line) { traces.push_back(line); });
    }
    void TearDown() override {
        platform::log::setTraceSink(previousSink);
        // A test that stops before clearing its own hook would otherwise make flushes in later
        // tests throw.
        storage::SaveFile::failurePoint = nullptr;
        SharedObject::forgetAll();
        storage::setRoot("");
        fs::remove_all(root);
    }
    fs::path root;
    // Trace lines in the order they were emitted; tests look at the newest one or at the exact
    // count.
    std::vector<std::string> traces;
    platform::log::TraceSink previousSink;
};

}  // namespace

// Folders inside the name get a "#" in front, while the local path is used as it is. Empty
// segments vanish: "a////b" under "p" becomes p/#a/b.sol.
TEST_F(SharedObjectTest, SavePathsFollowTheNameRules) {
    struct Case {
        const char* name;
        const char* localPath;
        const char* relative;
    };
    for (auto c : {Case{"tunevale", "lanternfoxy99", "lanternfoxy99/tunevale.sol"}, Case{"zazovu", "", "zazovu.sol"},
                   Case{"a/b/c", "", "#a/#b/c.sol"}, Case{"/x/", "", "x.sol"}, Case{"a////b", "p", "p/#a/b.sol"},
                   Case{"//x", "deep/er", "deep/er/x.sol"}})
        EXPECT_EQ(SharedObject::resolvePath(c.name, c.localPath), (root / c.relative).string()) << c.name;
}

TEST_F(SharedObjectTest, StorageFolderComesFromCompanyAndFile) {
    // An explicit root takes precedence over the environment, so it is cleared while the derived
    // folder is checked and set again at the end.
    storage::setRoot("");
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    std::string oldXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    setenv("XDG_DATA_HOME", "/data/home", 1);
    storage::setApplicationNames("lanternworks", "Wendo's Zodave in Tunevale'");
    EXPECT_EQ(storage::applicationStorageDirectory(), "/data/home/lanternworks/Wendo's Zodave in Tunevale'/");
    storage::setApplicationNames("", "");
    EXPECT_EQ(storage::applicationStorageDirectory(), "/data/home/MyCompany/MyApplication/");
    // The slash in a company name turns into "_", so "../up" becomes the single folder ".._up" and
    // does not climb to the parent.
    storage::setApplicationNames("../up", "x");
    EXPECT_EQ(storage::applicationStorageDirectory(), "/data/home/.._up/x/");
    // Without XDG_DATA_HOME the folder falls back to .local/share under HOME; the names set above
    // stay in force.
    unsetenv("XDG_DATA_HOME");
    std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(storage::applicationStorageDirectory(), "/home/player/.local/share/.._up/x/");
    setenv("HOME", oldHome.c_str(), 1);
    if (!oldXdg.empty()) setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
    storage::setApplicationNames("", "");
    storage::setRoot(root.string());
    EXPECT_EQ(storage::applicationStorageDirectory(), root.string() + "/");
}

TEST_F(SharedObjectTest, JoinPathPutsOneSlashBetween) {
    struct Case {
        const char *root, *relative, *joined;
    };
    // Slashes on both sides collapse into one, as "assets/" and "/x" show. An empty root adds no
    // slash, which would turn the relative "x" into an absolute path.
    for (auto c : {Case{"assets", "manifest/songs.json", "assets/manifest/songs.json"},
                   Case{"assets/", "manifest/songs.json", "assets/manifest/songs.json"}, Case{"assets/", "/x", "assets/x"},
                   Case{"", "x", "x"}, Case{"./", "x", "./x"}})
        EXPECT_EQ(storage::joinPath(c.root, c.relative), c.joined) << c.root << " + " << c.relative;
}

TEST_F(SharedObjectTest, RefusedNamesFailWithTheFrameworkText) {
    for (std::string name :
         {"", "a b", "a~", "50%", "a&b", "back\\slash", "semi;", "co:lon", "quo\"te", "apo'strophe", "com,ma", "<", ">", "what?", "#1"}) {
        // Caught by hand instead of with EXPECT_THROW because the message is compared too.
        // ADD_FAILURE does not end the test, so the remaining names are still tried.
        try {
            SharedObject::getLocal(name, "lanternfoxy99");
            ADD_FAILURE() << "accepted \"" << name << "\"";
        } catch (const SharedObjectError& e) {
            EXPECT_EQ(e.message(), "Error #2134: Cannot create SharedObject.") << name;
        }
    }
    // A space is refused in the name but accepted in the local path; a slash in the name makes a
    // folder.
    EXPECT_NO_THROW(SharedObject::getLocal("ok-name_1.2/sub", "path with space"));
}

TEST_F(SharedObjectTest, GameSaveLandsInItsFolderAsSerializationText) {
    auto save = SharedObject::getLocal("tunevale", "lanternfoxy99");
    EXPECT_EQ(SharedObject::getLocal("tunevale", "lanternfoxy99"), save);  // one object per pair
    EXPECT_NE(SharedObject::getLocal("tunevale", ""), save);
    save->data.rec()->set("volume", 1);
    save->data.rec()->set("mute", false);
    EXPECT_EQ(save->flush(), SharedObjectFlushStatus::FLUSHED);
    // Fields appear in the order they were set. "y6:volume" is a string with its length, "i1" the
    // integer 1, "f" false, and "o" and "g" enclose the record.
    EXPECT_EQ(readSaved(root / "lanternfoxy99" / "tunevale.sol"), "oy6:volumei1y4:mutefg");
    EXPECT_FALSE(fs::exists(root / "lanternfoxy99" / "tunevale.sol.tmp"));

    // A later run reads the record back.
    SharedObject::forgetAll();
    auto again = SharedObject::getLocal("tunevale", "lanternfoxy99");
    EXPECT_EQ(again->data.field("volume"), rt::Dynamic(1));
    EXPECT_EQ(again->data.field("mute"), rt::Dynamic(false));
}

TEST_F(SharedObjectTest, EmptyRecordWritesNothingAndClearDeletes) {
    auto save = SharedObject::getLocal("zazovu");
    // An empty record still reports FLUSHED although no file appears, so the status alone does not
    // prove that a file exists.
    EXPECT_EQ(save->flush(), SharedObjectFlushStatus::FLUSHED);
    EXPECT_FALSE(fs::exists(root / "zazovu.sol"));

    writeSaved(root / "zazovu.sol", "oy3:fpstg");
    // The getLocal above left an empty record in memory; without this call the next one would
    // return that object and not look at the new file.
    SharedObject::forgetAll();
    save = SharedObject::getLocal("zazovu");
    EXPECT_EQ(save->data.field("fps"), rt::Dynamic(true));
    save->clear();
    EXPECT_FALSE(fs::exists(root / "zazovu.sol"));
    EXPECT_EQ(save->data.rec()->size(), 0u);
    EXPECT_EQ(save->flush(), SharedObjectFlushStatus::FLUSHED);
    EXPECT_FALSE(fs::exists(root / "zazovu.sol"));  // stays deleted until a field is set again
    save->clear();                                  // deleting a missing file is fine
}

TEST_F(SharedObjectTest, CrashBetweenWriteAndRenameKeepsTheOldSave) {
    auto save = SharedObject::getLocal("tunevale", "lanternfoxy99");
    save->data.rec()->set("week", 1);
    save->flush();
    std::string before = readSaved(root / "lanternfoxy99" / "tunevale.sol");

    save->data.rec()->set("week", 2);
    // The hook receives the name of the stage reached. Throwing at "beforeRename" stops the flush
    // while the old save is still under its final name.
    storage::SaveFile::failurePoint = [](const std::string& stage) {
        if (stage == "beforeRename") throw std::runtime_error("simulated crash");
    };
    EXPECT_THROW(save->flush(), std::runtime_error);
    storage::SaveFile::failurePoint = nullptr;
    EXPECT_EQ(readSaved(root / "lanternfoxy99" / "tunevale.sol"), before);

    // The next run still reads the last complete save.
    SharedObject::forgetAll();
    // The value 2 existed only in the forgotten object, so 1 can come only from the file.
    EXPECT_EQ(SharedObject::getLocal("tunevale", "lanternfoxy99")->data.field("week"), rt::Dynamic(1));
}

TEST_F(SharedObjectTest, WriteThatCannotReachTheDiskFailsAndIsTraced) {
    auto save = SharedObject::getLocal("tunevale", "locked");
    save->data.rec()->set("x", 1);
    // This first flush creates the folder and a good save, whose survival is checked after the
    // failed one.
    save->flush();
    // A folder where the temporary file should go makes the write fail, even for root.
    fs::create_directories(root / "locked" / "tunevale.sol.tmp" / "x");
    save->data.rec()->set("x", 2);
    EXPECT_THROW(save->flush(), SharedObjectError);
    ASSERT_FALSE(traces.empty());
    EXPECT_NE(traces.back().find("tunevale"), std::string::npos);
    EXPECT_EQ(readSaved(root / "locked" / "tunevale.sol"), "oy1:xi1g");
    // The object is still registered and still blocked, and flushAll reports that by its result
    // where flush throws.
    EXPECT_FALSE(SharedObject::flushAll());  // the exit flush goes on and says it failed
}

TEST_F(SharedObjectTest, UnusableSaveIsKeptAsideAndTraced) {
    struct Case {
        std::string what;
        std::string text;
        std::string reason;
    };
    // 2^16 is the 65536 quoted in the expected reasons below, so the two have to change together.
    TextLimit limit(size_t(1) << 16);
    const std::string nested = "its record could not be written back: Cannot serialize a value nested deeper than 512 levels";
    // In the truncated case the last string announces 4 characters and only 2 follow. The last
    // case is a file of 70013 bytes, over the limit by its size alone, whereas the shared lists
    // are short on disk and pass the limit only when written back.
    for (auto& c :
         {Case{"not serialization text", "{\"json\": true}", "Invalid char { at position 0"},
          Case{"truncated", "oy6:volumei1y4:mu", "Invalid string length"},
          Case{"not a record", "ai1h", "the text holds a non-record value"}, Case{"a class", "cy8:evil.Exeg", "Class not found evil.Exe"},
          // Records that read but could never be written back, so no later flush would succeed.
          Case{"a record that holds itself", "oy4:selfr0y5:scorei42g", nested}, Case{"a list that holds itself", "oy1:laai1r1hhg", nested},
          Case{"shared values past the text limit", expandingSave(20),
               "its record could not be written back: Cannot serialize a value longer than 65536 characters"},
          Case{"longer than the text limit", "oy1:xy70000:" + std::string(70000, 'a') + "g", "larger than 65536 bytes"}}) {
        SharedObject::forgetAll();
        traces.clear();
        // Removes the copy kept by the previous case; otherwise the next one would be numbered and
        // s.sol.corrupt would hold the wrong text.
        fs::remove_all(root / "p");
        writeSaved(root / "p" / "s.sol", c.text);
        auto save = SharedObject::getLocal("s", "p");
        EXPECT_EQ(save->data.rec()->size(), 0u) << c.what;
        EXPECT_FALSE(fs::exists(root / "p" / "s.sol")) << c.what;
        EXPECT_EQ(readSaved(root / "p" / "s.sol.corrupt"), c.text) << c.what;
        // Has to stop the test on failure, since the next checks index traces[0].
        ASSERT_EQ(traces.size(), 1u) << c.what;
        EXPECT_NE(traces[0].find("s.sol.corrupt"), std::string::npos) << traces[0];
        EXPECT_NE(traces[0].find(": " + c.reason + ";"), std::string::npos) << c.what << ": " << traces[0];
        // A later save writes a fresh file and leaves the kept copy alone.
        save->data.rec()->set("ok", true);
        save->flush();
        EXPECT_EQ(readSaved(root / "p" / "s.sol"), "oy2:oktg");
        EXPECT_EQ(readSaved(root / "p" / "s.sol.corrupt"), c.text);
    }
    // A second bad file does not replace the first kept copy.
    SharedObject::forgetAll();
    // The folder still holds the copy from the last case of the loop, so this one takes the name
    // with ".1".
    writeSaved(root / "p" / "s.sol", "broken again");
    SharedObject::getLocal("s", "p");
    EXPECT_EQ(readSaved(root / "p" / "s.sol.corrupt.1"), "broken again");
}

// An empty file counts as a save without fields, not as damage: it is neither moved aside nor
// traced.
TEST_F(SharedObjectTest, EmptyFileIsAnEmptyRecordAndStaysWhereItIs) {
    writeSaved(root / "e.sol", "");
    auto save = SharedObject::getLocal("e");
    EXPECT_EQ(save->data.rec()->size(), 0u);
    EXPECT_TRUE(fs::exists(root / "e.sol"));
    EXPECT_TRUE(traces.empty());
}

TEST_F(SharedObjectTest, ExitFlushWritesEveryObject) {
    auto a = SharedObject::getLocal("a", "one");
    auto b = SharedObject::getLocal("b/c", "two");
    a->data.rec()->set("n", 1);
    b->data.rec()->set("s", "x y");
    EXPECT_TRUE(SharedObject::flushAll());
    EXPECT_EQ(readSaved(root / "one" / "a.sol"), "oy1:ni1g");
    // The space is stored as "%20" and the length 5 counts the encoded characters, not the 3 of "x
    // y".
    EXPECT_EQ(readSaved(root / "two" / "#b" / "c.sol"), "oy1:sy5:x%20yg");
}

TEST_F(SharedObjectTest, RecordThatCannotBeWrittenFailsWithTheWriterError) {
    auto save = SharedObject::getLocal("f");
    // The writer's own rt::Failure reaches the caller of flush, and no file is left behind for the
    // record.
    save->data.rec()->set("f", rt::Dynamic::function([](const std::vector<rt::Dynamic>&) { return rt::Dynamic(); }));
    try {
        save->flush();
        FAIL() << "a function was written";
    } catch (const rt::Failure& f) {
        EXPECT_EQ(f.message(), "Cannot serialize function");
    }
    EXPECT_FALSE(fs::exists(root / "f.sol"));
}

TEST_F(SharedObjectTest, OnlyPlainFilesAreRead) {
    std::string error;
    EXPECT_FALSE(storage::SaveFile::read("/dev/zero", &error));
    EXPECT_EQ(error, "not a regular file (a device)");
    EXPECT_FALSE(storage::SaveFile::read(root.string(), &error));
    // Nobody opens the writing end, so an ordinary open for reading would wait forever and hang
    // the test.
    ASSERT_EQ(mkfifo((root / "pipe.sol").c_str(), 0600), 0);
    EXPECT_FALSE(storage::SaveFile::read((root / "pipe.sol").string(), &error));  // must not block
}

TEST_F(SharedObjectTest, BytesAfterTheRecordAreKeptBeforeTheFileIsReplaced) {
    // The record ends at "g"; the five "#" after it are the 5 bytes named in the trace.
    const std::string text = "oy3:fpstg#####";
    writeSaved(root / "t.sol", text);
    auto save = SharedObject::getLocal("t");
    EXPECT_EQ(save->data.field("fps"), rt::Dynamic(true));  // the record itself is used
    EXPECT_EQ(readSaved(root / "t.sol"), text);
    EXPECT_FALSE(fs::exists(root / "t.sol.corrupt"));  // nothing is moved until the file is replaced

    save->data.rec()->set("fps", false);
    EXPECT_EQ(save->flush(), SharedObjectFlushStatus::FLUSHED);
    EXPECT_EQ(readSaved(root / "t.sol"), "oy3:fpsfg");
    EXPECT_EQ(readSaved(root / "t.sol.corrupt"), text);
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_NE(traces[0].find("5 bytes after its record"), std::string::npos) << traces[0];
    EXPECT_NE(traces[0].find("t.sol.corrupt"), std::string::npos) << traces[0];
    // The file now holds just the record, so another flush has nothing left to set aside.
    save->flush();  // the copy is made once
    EXPECT_FALSE(fs::exists(root / "t.sol.corrupt.1"));

    // Deleting such a file keeps it aside too.
    SharedObject::forgetAll();
    writeSaved(root / "t.sol", text);
    // t.sol.corrupt is taken by the first half of the test, so the copy made by clear gets the
    // ".1" name.
    SharedObject::getLocal("t")->clear();
    EXPECT_FALSE(fs::exists(root / "t.sol"));
    EXPECT_EQ(readSaved(root / "t.sol.corrupt.1"), text);
}

TEST_F(SharedObjectTest, FlushFailsRatherThanReplaceWhatCouldNotBeKeptAside) {
    const std::string text = "oy3:fpstg#####";
    writeSaved(root / "t.sol", text);
    auto save = SharedObject::getLocal("t");
    // A folder where the copy's temporary file should go makes keeping the copy fail.
    fs::create_directories(root / "t.sol.corrupt.tmp" / "x");
    save->data.rec()->set("fps", false);
    // The copy must succeed before the save is replaced; the old file therefore keeps its full
    // text, trailing bytes included.
    EXPECT_THROW(save->flush(), SharedObjectError);
    EXPECT_EQ(readSaved(root / "t.sol"), text);
    fs::remove_all(root / "t.sol.corrupt.tmp");
    // The failed attempt did not make the object forget the trailing bytes: once the obstacle is
    // gone, the same object first makes the copy and then writes the new record.
    EXPECT_EQ(save->flush(), SharedObjectFlushStatus::FLUSHED);
    EXPECT_EQ(readSaved(root / "t.sol.corrupt"), text);
    EXPECT_EQ(readSaved(root / "t.sol"), "oy3:fpsfg");
}
