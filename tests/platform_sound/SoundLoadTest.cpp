// Loading sounds: streams from files with their tags and errors, and sounds from the assets.
#include <sys/stat.h>

#include <filesystem>

#include "platform/assets/Assets.h"
#include "platform/assets/FolderAssetLibrary.h"
#include "platform/log/Trace.h"
#include "tests/platform_sound/SoundTestSupport.h"

namespace soundtest {
namespace {

namespace fs = std::filesystem;

// Gives the loading tests a scratch folder to put real files in. The mixer fixture's own SetUp
// runs before the folder is made, and its TearDown after the folder is gone.
class SoundLoad : public VirtualMixerTest {
protected:
    fs::path root;
    void SetUp() override {
        VirtualMixerTest::SetUp();
        // The process id keeps test programs running side by side out of each other's folder.
        // Tests within one process reuse the same name, so they rely on TearDown having emptied
        // it.
        root = fs::temp_directory_path() / ("tunevale_sound_" + std::to_string(::getpid()));
        fs::create_directories(root);
    }
    void TearDown() override {
        fs::remove_all(root);
        VirtualMixerTest::TearDown();
    }
    // A pipe named as a sound: reading it would wait for a writer that never comes.
    std::string fifo(const std::string& name) {
        auto path = (root / name).string();
        ::mkfifo(path.c_str(), 0600);
        return path;
    }
    // Returns the full path, ready to be used as a load address. Folders inside the name must
    // exist already, since opening a file for writing does not create them.
    std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        auto path = (root / name).string();
        soundfixture::writeFile(path, bytes);
        return path;
    }
};

TEST_F(SoundLoad, FileStreamCompletesWithItsLengthAndTags) {
    // 66150 frames at 44100 a second are 1500 ms, the length expected below.
    auto bytes =
        soundfixture::encode(soundfixture::sine(441, 66150, 2, 44100), 2, 44100, {{"TITLE", "Morning Run"}, {"ARTIST", "The Testers"}});
    auto path = write("song.ogg", bytes);
    for (auto url : {path, "file://" + path}) {
        auto sound = rt::make<Sound>();
        EventLog log;
        log.listen(*sound, {"id3", "complete", "ioError"});
        sound->load(rt::make<platform::net::URLRequest>(url));
        // Nothing arrives inside load: the events come at the mixer's step between frames.
        EXPECT_TRUE(log.types.empty()) << url;
        EXPECT_EQ(sound->get_length(), 0) << url;
        SoundMixer::update();
        // Comparing the whole list checks the order too: the tags are announced before completion,
        // and no ioError comes with them.
        EXPECT_EQ(log.types, (std::vector<std::string>{"id3", "complete"})) << url;
        EXPECT_EQ(sound->get_length(), 1500) << url;
        EXPECT_TRUE(sound->streamed()) << url;
        EXPECT_EQ(sound->get_id3()->songName, std::optional<std::string>("Morning Run"));
        EXPECT_EQ(sound->get_id3()->artist, std::optional<std::string>("The Testers"));
        // Starts 1000 ms into the 1500, so after 200 ms the channel reads 1200 and still has 300
        // ms to go when it is stopped.
        auto channel = sound->play(1000);
        ASSERT_TRUE(channel) << url;
        advance(200);
        EXPECT_EQ(channel->get_position(), 1200) << url;
        EXPECT_NEAR(channel->get_leftPeak(), 0.5, 0.02) << url;  // decoded, so only near the sine's peak
        channel->stop();
    }
}

TEST_F(SoundLoad, StreamWithoutTagsSendsOnlyComplete) {
    auto path = write("plain.ogg", soundfixture::encode(soundfixture::silence(4410, 1), 1, 44100));
    auto sound = rt::make<Sound>();
    EventLog log;
    log.listen(*sound, {"id3", "complete", "ioError"});
    sound->load(rt::make<platform::net::URLRequest>(path));
    SoundMixer::update();
    EXPECT_EQ(log.types, std::vector<std::string>{"complete"});
    EXPECT_EQ(sound->get_length(), 100);
    // A missing title reads as no value, which differs from an empty string.
    EXPECT_EQ(sound->get_id3()->songName, std::nullopt);
}

TEST_F(SoundLoad, StreamThatCannotLoadReportsTheFailureNotCompletion) {
    auto good = soundfixture::encode(soundfixture::sine(441, 44100, 2, 44100), 2, 44100);
    // The first Ogg page of a Vorbis stream takes 58 bytes (27 of header, 1 segment length, 30 of
    // identification). So 60 bytes start like a real stream but break off before the comment and
    // setup headers.
    auto truncated = std::vector<std::uint8_t>(good.begin(), good.begin() + 60);
    struct Case {
        std::string url, reason;
    };
    // The whole list is built before the first pass, so the files and the pipe all exist by the
    // time anything is loaded.
    for (auto c : {Case{(root / "missing.ogg").string(), "no such file"},
                   Case{write("noise.ogg", {1, 2, 3, 4, 5, 6, 7, 8}), "not an Ogg Vorbis stream"}, Case{write("cut.ogg", truncated), ""},
                   Case{write("empty.ogg", {}), "no data"}, Case{"http://example.invalid/song.ogg", "only files can be loaded"},
                   Case{"", "no address"}, Case{fifo("pipe.ogg"), "not a regular file"}}) {
        auto sound = rt::make<Sound>();
        EventLog log;
        log.listen(*sound, {"id3", "complete", "ioError"});
        sound->load(rt::make<platform::net::URLRequest>(c.url));
        SoundMixer::update();
        EXPECT_EQ(log.types, std::vector<std::string>{"ioError"}) << c.url;
        // rfind from position 0 returns 0 just when the text starts with the given prefix. The
        // truncated file's empty reason therefore accepts any wording after the address, while the
        // other cases pin down how theirs begins.
        EXPECT_EQ(log.errorText.rfind("cannot load sound \"" + c.url + "\": " + c.reason, 0), 0u) << log.errorText;
        EXPECT_EQ(sound->get_length(), 0) << c.url;
        EXPECT_EQ(sound->play(), nullptr) << c.url;
    }
}

TEST_F(SoundLoad, ClosedOrReplacedLoadSendsNothing) {
    auto first = write("first.ogg", soundfixture::encode(soundfixture::silence(4410, 1), 1, 44100));
    auto second = write("second.ogg", soundfixture::encode(soundfixture::silence(8820, 1), 1, 44100));
    auto closed = rt::make<Sound>();
    EventLog closedLog;
    closedLog.listen(*closed, {"complete", "ioError"});
    closed->load(rt::make<platform::net::URLRequest>(first));
    // Closed before the mixer's step, which is when a load's events would be sent.
    closed->close();

    auto replaced = rt::make<Sound>();
    EventLog replacedLog;
    replacedLog.listen(*replaced, {"complete", "ioError"});
    replaced->load(rt::make<platform::net::URLRequest>(first));
    // The second load comes before any step, so the first is still pending when it is replaced.
    replaced->load(rt::make<platform::net::URLRequest>(second));
    SoundMixer::update();
    EXPECT_TRUE(closedLog.types.empty());
    EXPECT_EQ(replacedLog.types, std::vector<std::string>{"complete"});
    // The length tells which file won: 8820 frames are 200 ms, where the first file's 4410 would
    // give 100.
    EXPECT_EQ(replaced->get_length(), 200);
}

TEST_F(SoundLoad, ListenerMayRemoveItselfWhileCompleting) {
    auto path = write("once.ogg", soundfixture::encode(soundfixture::silence(4410, 1), 1, 44100));
    auto sound = rt::make<Sound>();
    int calls = 0;
    // Declared before it is assigned and captured by reference, because the lambda has to remove
    // the very listener it is wrapped in. A copy captured at that point would still be empty.
    platform::events::EventListener once;
    once = platform::events::EventListener([&](const rt::Ref<platform::events::Event>& event) {
        ++calls;
        event->target->removeEventListener("complete", once);
    });
    sound->addEventListener("complete", once);
    sound->load(rt::make<platform::net::URLRequest>(path));
    SoundMixer::update();
    // A second load completes as well; had the removal not worked, the count would reach 2.
    sound->load(rt::make<platform::net::URLRequest>(path));
    SoundMixer::update();
    EXPECT_EQ(calls, 1);
}

TEST_F(SoundLoad, OggAssetsBecomeSoundsShortOnesDecodedLongOnesStreamed) {
    // The asset registry is static and outlives a test, so it is cleared here and again at the
    // end, when the library's folder is about to be deleted.
    platform::assets::Assets::reset();
    fs::create_directories(root / "lib" / "sounds");
    fs::create_directories(root / "lib" / "music");
    write("lib/sounds/hit.ogg", soundfixture::encode(soundfixture::sine(441, 11025, 1, 44100), 1, 44100));
    // Eleven seconds of silence, long enough to be streamed, against the 250 ms hit (11025 frames)
    // that is decoded whole.
    write("lib/music/song.ogg", soundfixture::encode(soundfixture::silence(44100 * 11, 2), 2, 44100));
    write("lib/sounds/broken.ogg", {'n', 'o', 't', ' ', 'o', 'g', 'g'});
    platform::assets::Assets::registerLibrary("week9", rt::make<platform::assets::FolderAssetLibrary>((root / "lib").string()));
    std::vector<std::string> traces;
    auto previous = platform::log::setTraceSink([&](const std::string& line) { traces.push_back(line); });

    // Both types find both files, whichever folder they lie in.
    for (const char* type : {"SOUND", "MUSIC"}) {
        EXPECT_TRUE(platform::assets::Assets::exists("week9:sounds/hit.ogg", type)) << type;
        EXPECT_TRUE(platform::assets::Assets::exists("week9:music/song.ogg", type)) << type;
        EXPECT_FALSE(platform::assets::Assets::exists("week9:sounds/none.ogg", type)) << type;
    }
    auto hit = std::dynamic_pointer_cast<Sound>(platform::assets::Assets::getSound("week9:sounds/hit.ogg"));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->get_length(), 250);
    EXPECT_FALSE(hit->streamed());
    EXPECT_EQ(platform::assets::Assets::getSound("week9:sounds/hit.ogg"), hit);  // cached by id
    auto song = std::dynamic_pointer_cast<Sound>(platform::assets::Assets::getSound("week9:music/song.ogg"));
    ASSERT_TRUE(song);
    EXPECT_EQ(song->get_length(), 11000);
    EXPECT_TRUE(song->streamed());
    // The same short file that getSound decoded comes back streamed when asked for as music, so
    // the decoded sound cached above does not answer this call.
    auto music = std::dynamic_pointer_cast<Sound>(platform::assets::Assets::getMusic("week9:sounds/hit.ogg", false));
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->streamed());
    EXPECT_TRUE(hit->play());

    // Asked for again (as a song's music is by the pre-cache, the free-play list and the play
    // screen), a sound that does not decode is reported once.
    EXPECT_EQ(platform::assets::Assets::getSound("week9:sounds/broken.ogg"), nullptr);
    EXPECT_EQ(platform::assets::Assets::getMusic("week9:sounds/broken.ogg"), nullptr);
    // Reporting the same id directly adds no line either: two failed requests and this call leave
    // one trace.
    platform::assets::Assets::reportSoundFailure("week9:sounds/broken.ogg", "not an Ogg Vorbis stream");
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_EQ(traces[0], "cannot decode sound \"week9:sounds/broken.ogg\": not an Ogg Vorbis stream");
    auto listed = platform::assets::Assets::list(platform::assets::AssetType::SOUND);
    // Having been loaded, or asked for as music too, does not make an id appear twice in the list.
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "week9:music/song.ogg"), 1);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "week9:sounds/hit.ogg"), 1);

    platform::log::setTraceSink(previous);
    platform::assets::Assets::reset();
}

}  // namespace
}  // namespace soundtest
