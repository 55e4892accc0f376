/*
 * Runs FlxSave against real files in a temporary folder: a save is bound to a name and a path,
 * fields are set on its record, and a flush, close or erase is checked by its answer, its callback
 * and what is left on disk. Shared objects stay in memory between binds, so a test that wants to
 * read the file back first calls forgetAll, which stands for a program restart. The fixture points
 * the storage root at the folder and captures trace lines, then puts both back.
 */
#include "engine/util/FlxSave.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/log/Trace.h"
#include "platform/net/SharedObject.h"
#include "platform/storage/StorageFolder.h"

namespace fs = std::filesystem;
using zazovu::util::FlxSave;
using zazovu::util::FlxSaveStatus;

namespace {

class FlxSaveTest : public ::testing::Test {
protected:
    fs::path root;
    std::vector<std::string> traces;
    platform::log::TraceSink previousSink;

    void SetUp() override {
        // The process id and the test name keep test programs that run at the same time out of
        // each other's folders. The folder is still cleared first, since a process id can come
        // round again after a run that never reached TearDown.
        root = fs::temp_directory_path() /
               ("flxsave-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
        platform::storage::setRoot(root.string());
        platform::net::SharedObject::forgetAll();
        // The sink holds a pointer to this fixture, so TearDown must put the previous one back
        // before the fixture dies. Otherwise the next traced line would write into a destroyed
        // vector.
        previousSink = platform::log::setTraceSink([this](const std::string& line) { traces.push_back(line); });
    }
    void TearDown() override {
        platform::log::setTraceSink(previousSink);
        platform::net::SharedObject::forgetAll();
        platform::storage::setRoot("");
        fs::remove_all(root);
    }
    static std::string read(const fs::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The path given to bind becomes the folder and the name becomes the file, so bind("tunevale",
    // "lanternfoxy99") lands in lanternfoxy99/tunevale.sol under the root.
    fs::path gameSaveFile() const { return root / "lanternfoxy99" / "tunevale.sol"; }
};

}  // namespace

TEST_F(FlxSaveTest, GameSaveSurvivesARestart) {
    {
        auto save = rt::make<FlxSave>();
        ASSERT_TRUE(save->bind("tunevale", "lanternfoxy99"));
        save->data.rec()->set("fps", true);
        save->data.rec()->set("offset", 12);
        bool completed = false;
        // The callback has run by the time flush returns, which is why a local can be captured by
        // reference and checked straight afterwards.
        EXPECT_TRUE(save->flush(0, [&](bool ok) { completed = ok; }));
        EXPECT_TRUE(completed);
        EXPECT_EQ(save->lastStatus, FlxSaveStatus::SUCCESS);
        EXPECT_TRUE(fs::exists(gameSaveFile()));
    }
    // A new program: nothing of the first run's shared objects is left in memory.
    platform::net::SharedObject::forgetAll();
    auto save = rt::make<FlxSave>();
    ASSERT_TRUE(save->bind("tunevale", "lanternfoxy99"));
    EXPECT_TRUE(save->data.field("fps").asBool());
    EXPECT_EQ(save->data.field("offset").asInt(), 12);
}

TEST_F(FlxSaveTest, BindingTheSamePairTwiceGivesTheSameRecord) {
    auto a = rt::make<FlxSave>();
    auto b = rt::make<FlxSave>();
    ASSERT_TRUE(a->bind("tunevale", "lanternfoxy99"));
    ASSERT_TRUE(b->bind("tunevale", "lanternfoxy99"));
    // The identity is compared, not the contents: two saves bound to one pair share one record, so
    // a field set through one is seen through the other.
    EXPECT_EQ(a->data.identity(), b->data.identity());
}

TEST_F(FlxSaveTest, RefusedNamesAnswerFalseAndLeaveTheSaveUnbound) {
    // Each forbidden character has a name of its own, so one that slipped through would be
    // reported by the name streamed into the checks.
    for (const char* name :
         {"", "with space", "a~b", "100%", "a&b", "a\\b", "a;b", "a:b", "a\"b", "a'b", "a,b", "a<b", "a>b", "a?b", "a#b"}) {
        auto save = rt::make<FlxSave>();
        EXPECT_FALSE(save->bind(name, "lanternfoxy99")) << name;
        EXPECT_FALSE(save->checkBinding()) << name;
        EXPECT_TRUE(save->data.isNull()) << name;
        EXPECT_FALSE(save->name) << name;
    }
}

TEST_F(FlxSaveTest, UnboundOperationsAnswerFalseWithoutCallingBack) {
    auto save = rt::make<FlxSave>();
    bool called = false;
    EXPECT_FALSE(save->flush(0, [&](bool) { called = true; }));
    EXPECT_FALSE(save->close(0, [&](bool) { called = true; }));
    EXPECT_FALSE(save->erase());
    // Checked once after all three calls, so neither flush nor close may have called back. Code
    // that waits for the callback must look at the returned false as well.
    EXPECT_FALSE(called);
    // close then flush: the close unbinds.
    ASSERT_TRUE(save->bind("tunevale", "lanternfoxy99"));
    save->data.rec()->set("a", 1);
    EXPECT_TRUE(save->close());
    EXPECT_FALSE(save->checkBinding());
    EXPECT_FALSE(save->flush());
}

TEST_F(FlxSaveTest, EraseDeletesTheFileAndAnEmptyFlushWritesNothing) {
    auto save = rt::make<FlxSave>();
    ASSERT_TRUE(save->bind("tunevale", "lanternfoxy99"));
    save->data.rec()->set("week", 3);
    ASSERT_TRUE(save->flush());
    ASSERT_TRUE(fs::exists(gameSaveFile()));
    EXPECT_TRUE(save->erase());
    EXPECT_FALSE(fs::exists(gameSaveFile()));
    // With an empty record the flush succeeds and still makes no file, so a true answer does not
    // prove that a file exists.
    EXPECT_TRUE(save->flush());
    EXPECT_FALSE(fs::exists(gameSaveFile()));
    // The record after erase is the shared object's new one: what is set on it is written.
    save->data.rec()->set("week", 4);
    EXPECT_TRUE(save->flush());
    // Without this, the new save would get the record still in memory, and the 4 would not show
    // that the file was written.
    platform::net::SharedObject::forgetAll();
    auto again = rt::make<FlxSave>();
    ASSERT_TRUE(again->bind("tunevale", "lanternfoxy99"));
    EXPECT_EQ(again->data.field("week").asInt(), 4);
}

TEST_F(FlxSaveTest, AWriteThatFailsIsAnErrorAndIsTraced) {
    // A plain file where the save's folder should be: the folder cannot be made.
    std::ofstream(root / "blocked") << "not a folder";
    auto save = rt::make<FlxSave>();
    ASSERT_TRUE(save->bind("tunevale", "blocked"));
    save->data.rec()->set("a", 1);
    // Dropping what bind may have traced leaves only the lines of the flush to search.
    traces.clear();
    // The result starts as true, so the false expected below can only have come from the callback.
    bool called = false, result = true;
    EXPECT_FALSE(save->flush(0, [&](bool ok) {
        called = true;
        result = ok;
    }));
    EXPECT_TRUE(called);
    EXPECT_FALSE(result);
    EXPECT_EQ(save->lastStatus, FlxSaveStatus::ERROR);
    EXPECT_EQ(zazovu::util::toString(save->lastStatus), "FlxSaveStatus.ERROR");
    bool named = false;
    for (auto& line : traces) named = named || line.find("cannot write save \"tunevale\"") != std::string::npos;
    EXPECT_TRUE(named);
}

TEST_F(FlxSaveTest, AFunctionInTheRecordFailsTheFlushWithoutCallingBack) {
    auto save = rt::make<FlxSave>();
    ASSERT_TRUE(save->bind("tunevale", "lanternfoxy99"));
    save->data.rec()->set("callback", rt::Dynamic::function([](const std::vector<rt::Dynamic>&) { return rt::Dynamic(); }));
    bool called = false;
    // Set by hand to show that a flush that throws leaves a pending close request as it was.
    save->_closeRequested = true;
    // An unserializable value comes out as an exception, unlike a failed write, which answers
    // false and calls back with false.
    try {
        save->flush(0, [&](bool) { called = true; });
        FAIL() << "flush should fail";
    } catch (const rt::Failure& failure) {
        EXPECT_EQ(std::string(failure.what()), "Cannot serialize function");
    }
    EXPECT_FALSE(called);
    EXPECT_TRUE(save->_closeRequested);
}

TEST_F(FlxSaveTest, ASaveThatCouldNotBeWrittenBackStartsFromDefaultsAndSavesAgain) {
    struct Case {
        const char* what;
        const char* text;
        // Tells whether the fields read before the fault survive: the first text gives an empty
        // record, the second keeps its one field.
        bool keepsRecord;
    };
    for (auto c :
         {Case{"a record that holds itself", "oy4:selfr0y5:scorei42g", false}, Case{"bytes after the record", "oy3:fpstg#####", true}}) {
        // Drops the record of the previous round. Otherwise bind would find it in memory and never
        // read the damaged text written below.
        platform::net::SharedObject::forgetAll();
        fs::remove_all(root);
        fs::create_directories(gameSaveFile().parent_path());
        std::ofstream(gameSaveFile(), std::ios::binary) << c.text;
        auto save = rt::make<FlxSave>();
        ASSERT_TRUE(save->bind("tunevale", "lanternfoxy99")) << c.what;
        EXPECT_EQ(save->data.rec()->size(), c.keepsRecord ? 1u : 0u) << c.what;
        save->data.rec()->set("week", 3);
        EXPECT_TRUE(save->flush()) << c.what;
        EXPECT_TRUE(platform::net::SharedObject::flushAll()) << c.what;
        // The damaged text is kept beside the save under an added .corrupt ending, so the good
        // flush does not cost the player the old contents.
        EXPECT_EQ(read(gameSaveFile().string() + ".corrupt"), c.text) << c.what;
        // The next run reads the progress of this one.
        platform::net::SharedObject::forgetAll();
        // The save is still bound from before. Binding it again after forgetAll fetches a fresh
        // record from the file, not the old one.
        ASSERT_TRUE(save->bind("tunevale", "lanternfoxy99"));
        EXPECT_EQ(save->data.field("week"), rt::Dynamic(3)) << c.what;
    }
}

TEST_F(FlxSaveTest, ByName) {
    auto save = rt::make<FlxSave>();
    ASSERT_TRUE(save->bind("tunevale", "lanternfoxy99"));
    EXPECT_EQ(save->getFieldByName("name").toString(), "tunevale");
    EXPECT_EQ(save->getFieldByName("path").toString(), "lanternfoxy99");
    EXPECT_TRUE(save->getFieldByName("data").isRecord());
    auto status = rt::EnumInfo::byName("zazovu.util.FlxSaveStatus");
    ASSERT_TRUE(status);
    // The positions are part of what is checked, so reordering the enum's values breaks this even
    // if their names stay.
    EXPECT_EQ(status->indexOf("PENDING"), 1);
    EXPECT_EQ(status->indexOf("ERROR"), 2);
}
