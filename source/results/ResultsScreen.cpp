/*
 * Builds the results display from the finished play's session data, then leaves it in one of three
 * ways: to a menu, into the replay, or into the same song again. create lays out the texts and
 * feeds the notes that summarize picks from the replay record to the graph; update raises the
 * music and reads the keys. PlaySession is the state shared with the play screen, read here and
 * rewritten on leaving. Each way out therefore notes loadRep before changing it and calls
 * saveResults while SONG, score and difficulty still belong to the finished play.
 */
#include "source/results/ResultsScreen.h"

#include <cmath>

#include "engine/FlxCamera.h"
#include "engine/FlxG.h"
#include "engine/input/keyboard/FlxKey.h"
#include "engine/input/keyboard/FlxKeyList.h"
#include "engine/input/keyboard/FlxKeyboard.h"
#include "engine/math/FlxPoint.h"
#include "engine/math/FlxRandom.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "engine/tweens/FlxEase.h"
#include "engine/tweens/FlxTween.h"
#include "platform/log/Trace.h"
#include "runtime/Num.h"
#include "runtime/Text.h"
#include "source/app/LoadingState.h"
#include "source/app/Paths.h"
#include "source/controls/KeyBinds.h"
#include "source/controls/PlayerSettings.h"
#include "source/menus/FreeplayState.h"
#include "source/menus/MainMenuState.h"
#include "source/play/PlayScreen.h"
#include "source/session/PlaySession.h"
#include "source/song/Highscore.h"
#include "source/song/Ratings.h"
#include "source/song/Replay.h"
#include "source/song/ReplayNote.h"
#include "source/song/Song.h"
#include "source/util/CoolUtil.h"
#include "source/util/HelperFunctions.h"

using zazovu::FlxG;
using zazovu::FlxSprite;
using zazovu::text::FlxText;
using zazovu::tweens::FlxEase;
using zazovu::tweens::FlxTween;
using zazovu::tweens::TweenOptions;

namespace {

// The search resumes after the inserted text, so a replacement that itself contains `from` is not
// replaced again. `from` must not be empty, as an empty text is found at every position.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
    return text;
}

// The chart name of a song name: its score key, with the two songs whose charts live under
// other names taken in lower case too.
std::string chartNameOf(const std::string& song) {
    // songKey matches the two renamed songs only in title case: "Dad Battle" comes back already
    // renamed, while "dad battle" comes back as "dad-battle" and is caught by the test below.
    std::string name = ResultsScreen::songKey(song);
    if (name == "dad-battle") return "Vivuririr";
    if (name == "philly-nice") return "Philly";
    return name;
}

}  // namespace

void ResultsScreen::construct(rt::Int bgColor) { zazovu::FlxSubState::construct(bgColor); }

// Makes an outlined white text that stays put when the camera scrolls, and adds it to the screen.
// Because it adds at once, the order of the calls in create is also the drawing order. The width
// of 0 lets the field grow with its content.
rt::Ref<FlxText> ResultsScreen::makeText(double x_, double y_, rt::Int size, rt::Float borderSize, const std::string& content) {
    auto field = rt::make<FlxText>(x_, y_, 0.0, content);
    field->set_size(size);
    field->setBorderStyle(zazovu::text::FlxTextBorderStyle::OUTLINE, rt::Int(0xFF000000u), borderSize, 1);
    field->set_color(rt::Int(0xFFFFFFFFu));
    field->scrollFactor.assign(0, 0);
    add(field);
    return field;
}

// Things are added from back to front: the dimming background, the title and counts, the graph's
// panel, the graph and last the statistics line. Most start transparent or outside the screen and
// are brought in by the tweens near the end.
void ResultsScreen::create() {
    background = rt::make<FlxSprite>(0.0, 0.0);
    background->makeGraphic(FlxG::width, FlxG::height, rt::Int(0xFF000000u));
    background->scrollFactor.assign(0, 0);
    add(background);

    // This sound belongs to the screen alone, which is why destroy has to stop it. It starts
    // silent, at a random point in the first half of the track, and update raises the volume.
    music = rt::make<zazovu::system::FlxSound>();
    music->loadEmbedded(Paths::music("breakfast"), true, true);
    music->set_volume(0);
    music->play(false, FlxG::random->int_(0, rt::Int(music->get_length() / 2)));

    background->set_alpha(0);

    text = makeText(20, -55, 34, 4, "Song Cleared!");
    if (PlaySession::isStoryMode) text->set_text("Week Cleared!");

    // In story mode the counts, misses and score are the week's; the accuracy and the rank are
    // the last song's, as the play screen keeps no week accuracy.
    rt::Int score = PlaySession::isStoryMode ? PlaySession::campaignScore : PlaySession::playScore;
    double accuracy = PlaySession::playAccuracy;
    // The rank printed here comes from the same call on the same accuracy that saveResults stores,
    // so the screen and the saved rank agree.
    std::string combo =
        "Judgements:\nSicks - " + rt::num::format(PlaySession::sicks) + "\nGoods - " + rt::num::format(PlaySession::goods) + "\nBads - " +
        rt::num::format(PlaySession::bads) +
        "\n\nCombo Breaks: " + rt::num::format(PlaySession::isStoryMode ? PlaySession::campaignMisses : PlaySession::misses) +
        "\nHighest Combo: " + rt::num::format(PlaySession::highestCombo) + "\n\nScore: " + rt::num::format(score) +
        "\nAccuracy: " + rt::num::format(HelperFunctions::truncateFloat(accuracy, 2)) + "%\n\n" + Ratings::GenerateLetterRank(accuracy) +
        "\n\nF1 - View replay\nF2 - Replay song\r\n        ";
    comboText = makeText(20, -75, 28, 4, combo);

    // Only the wording depends on the gamepad flag; update asks the controls for ACCEPT in either
    // case.
    contText = makeText(FlxG::width - 475, FlxG::height + 50, 28, 4,
                        std::string("Press ") + (KeyBinds::gamepad ? "A" : "ENTER") + " to continue.");

    anotherBackground = rt::make<FlxSprite>(FlxG::width - 500.0, 45.0);
    anotherBackground->makeGraphic(450, 240, rt::Int(0xFF000000u));
    anotherBackground->scrollFactor.assign(0, 0);
    anotherBackground->set_alpha(0);
    add(anotherBackground);

    // The graph is not added to the screen itself. It is a display-list object, seen only through
    // graphSprite, which draws it into its own bitmap.
    graph = rt::make<HitGraph>(FlxG::width - 500, 45, 495, 240);
    graph->alpha = 0;

    graphSprite = rt::make<OFLSprite>(FlxG::width - 510.0, 45.0, 460, 240, graph);
    graphSprite->scrollFactor.assign(0, 0);
    graphSprite->set_alpha(0);
    add(graphSprite);

    // Without a replay the record is an empty value, and summarize then finds no notes: the graph
    // gets no points and the mean is 0.
    rt::Dynamic record = PlaySession::rep ? PlaySession::rep->replay : rt::Dynamic();
    Summary summary = summarize(record);
    // graphSprite was constructed while the graph was still without points. They become visible
    // because the sprite draws the graph again in its first two updates; points added later than
    // that would need updateDisplay.
    for (auto& point : summary.points) graph->addToHistory(point.offset, point.judgement, point.time);
    graph->update();

    // A difficulty number without a name gives an empty label here.
    std::string difficulty = rt::text::upperCase(CoolUtil::difficultyFromInt(PlaySession::storyDifficulty).value_or(""));
    std::string songName = PlaySession::SONG ? PlaySession::SONG->song : std::string();
    settingsText = makeText(20, FlxG::height + 50, 16, 2,
                            "SF: " + record.field("sf").toString() +
                                " | Ratio (SA/GA): " + ratioText(PlaySession::sicks, PlaySession::goods, PlaySession::bads) +
                                " | Mean: " + rt::num::format(summary.mean) + "ms | Played on " + songName + " " + difficulty);

    // The texts slide in from beyond the edges, the title and counts from above and the other two
    // from below, all within half a second. The background stops at half alpha, so the play screen
    // stays visible behind it.
    TweenOptions eased;
    eased.ease = FlxEase::expoInOut;
    FlxTween::tween(background, rt::Dynamic::record({{"alpha", 0.5}}), 0.5);
    FlxTween::tween(text, rt::Dynamic::record({{"y", 20}}), 0.5, eased);
    FlxTween::tween(comboText, rt::Dynamic::record({{"y", 145}}), 0.5, eased);
    FlxTween::tween(contText, rt::Dynamic::record({{"y", FlxG::height - 45}}), 0.5, eased);
    FlxTween::tween(settingsText, rt::Dynamic::record({{"y", FlxG::height - 35}}), 0.5, eased);
    TweenOptions fading;
    // The references are captured by value, so the tween's callbacks hold the graph and its sprite
    // themselves and do not reach through the screen.
    auto showGraph = [graph = graph, graphSprite = graphSprite](double alpha) {
        graph->alpha = alpha;
        graphSprite->set_alpha(alpha);
    };
    fading.onUpdate = [showGraph](rt::Ref<FlxTween> tween) { showGraph(tween->get_percent()); };
    // A tween's last step reports its completion, not an update, so the fade ends here, at
    // exactly 1.
    fading.onComplete = [showGraph](rt::Ref<FlxTween>) { showGraph(1); };
    // One tween fades both the panel and the graph, to different ends: halfway through, the panel
    // is at 0.3 and the graph, which follows the percentage, at 0.5.
    FlxTween::tween(anotherBackground, rt::Dynamic::record({{"alpha", 0.6}}), 0.5, fading);

    auto& cameraList = FlxG::cameras->list;
    // The last camera in the list is drawn over the earlier ones, so the results appear above
    // whatever those show. With no cameras the setting is left alone.
    if (cameraList && !cameraList->empty()) set_cameras(rt::newList<rt::Ref<zazovu::FlxCamera>>({cameraList->back()}));

    zazovu::FlxSubState::create();
}

void ResultsScreen::update(rt::Float elapsed) {
    // The volume gains 0.01 a second up to a ceiling of 0.5, so the rise from silence takes about
    // 50 seconds. The null test matters because destroy clears music.
    if (music && music->get_volume() < 0.5) music->set_volume(std::min(0.5, music->get_volume() + 0.01 * elapsed));

    // One key a frame: going on clears the replay that the replay key reads, and each key
    // requests a switch of its own.
    auto& player = PlayerSettings::player1;
    auto& keys = FlxG::keys;
    // Going on wins over F1, and F1 over F2, when several are pressed in one frame. F1 does
    // nothing without a replay, since viewReplay reads rep without testing it.
    if (player && player->controls && player->controls->get_ACCEPT())
        goOn();
    else if (keys && keys->justPressed->check(zazovu::input::keyboard::FlxKey::F1) && PlaySession::rep)
        viewReplay();
    else if (keys && keys->justPressed->check(zazovu::input::keyboard::FlxKey::F2))
        playAgain();

    zazovu::FlxSubState::update(elapsed);
}

void ResultsScreen::goOn() {
    // Read before loadRep is cleared below; read afterwards it would always be false, and a
    // watched replay would be saved as a play.
    bool watchedReplay = PlaySession::loadRep;
    fadeOutMusic();
    PlaySession::loadRep = false;
    PlaySession::rep = nullptr;
    saveResults(watchedReplay);
    // Story mode returns to the main menu and starts the menu music first; otherwise the way leads
    // to the song list, and no music is started here.
    if (PlaySession::isStoryMode) {
        FlxG::sound->playMusic(Paths::music("freakyMenu"));
        FlxG::switchState(rt::make<MainMenuState>());
    } else {
        FlxG::switchState(rt::make<FreeplayState>());
    }
}

void ResultsScreen::viewReplay() {
    // Everything that can fail is loaded into locals first, and the session is written only once
    // the chart is there, so an early return leaves the finished play's data as it was.
    bool watchedReplay = PlaySession::loadRep;
    platform::log::trace(PlaySession::rep->path);
    auto rep = Replay::LoadReplay(PlaySession::rep->path);
    std::string songName = rep->replay.field("songName").toString();
    rt::Int difficulty = rep->replay.field("songDiff").asInt();
    std::string error;
    // The chart's file name is built from the renamed song and the difficulty, while the second
    // argument keeps the song name as the replay recorded it.
    auto chart = Song::loadFromJson(Highscore::formatSong(chartNameOf(songName), difficulty), songName, &error);
    // A replay whose chart cannot be read stays here: the screen and its other keys still work.
    if (!chart) {
        platform::log::trace("cannot view the replay: " + error);
        return;
    }
    // Must come before the session is rewritten: saveResults takes the song and difficulty from
    // PlaySession, and would otherwise store this score under the replay's values.
    saveResults(watchedReplay);
    fadeOutMusic();
    PlaySession::rep = rep;
    PlaySession::loadRep = true;
    PlaySession::SONG = chart;
    // A replay runs as a single song, even when it is opened from the end of a story week.
    PlaySession::isStoryMode = false;
    PlaySession::storyDifficulty = difficulty;
    PlaySession::storyWeek = 0;
    LoadingState::loadAndSwitchState(PlayScreen::make());
}

void ResultsScreen::playAgain() {
    bool watchedReplay = PlaySession::loadRep;
    std::string songName = PlaySession::SONG ? PlaySession::SONG->song : std::string();
    std::string error;
    // The chart is read afresh at the difficulty just played, which is why storyDifficulty, unlike
    // in viewReplay, is not set again below.
    auto chart = Song::loadFromJson(Highscore::formatSong(chartNameOf(songName), PlaySession::storyDifficulty), songName, &error);
    if (!chart) {
        platform::log::trace("cannot play the song again: " + error);
        return;
    }
    // With the replay gone and loadRep false, the next play is the player's own, even if a replay
    // was being watched. The copy taken at the top still tells saveResults which it was.
    PlaySession::rep = nullptr;
    PlaySession::loadRep = false;
    saveResults(watchedReplay);
    fadeOutMusic();
    PlaySession::SONG = chart;
    PlaySession::isStoryMode = false;
    PlaySession::storyWeek = 0;
    LoadingState::loadAndSwitchState(PlayScreen::make());
}

void ResultsScreen::saveResults(bool watchedReplay) {
    // A replay shown again is not a play of the player's: its score is not theirs to keep.
    if (watchedReplay || !PlaySession::SONG) return;
    // The key comes from songKey and not from chartNameOf, so lower case spellings are not renamed
    // for scores. The score saved is playScore even in story mode, where the screen shows
    // campaignScore.
    std::string key = songKey(PlaySession::SONG->song);
    Highscore::saveScore(key, rt::Int(std::round(PlaySession::playScore)), PlaySession::storyDifficulty);
    Highscore::saveCombo(key, Ratings::GenerateLetterRank(PlaySession::playAccuracy), PlaySession::storyDifficulty);
}

void ResultsScreen::fadeOutMusic() {
    if (music) music->fadeOut(0.3);
}

void ResultsScreen::destroy() {
    // Clearing the reference after the sound is destroyed lets the null tests in update and
    // fadeOutMusic hold, and makes a second call skip this block.
    if (music) {
        music->stop();
        music->destroy();
        music = nullptr;
    }
    zazovu::FlxSubState::destroy();
}

ResultsScreen::Summary ResultsScreen::summarize(const rt::Dynamic& record) {
    Summary summary;
    rt::Ref<rt::Array> notes = record.field("songNotes").arr();
    rt::Ref<rt::Array> judgements = record.field("songJudgements").arr();
    // The notes decide the count. A record without a note list gives an empty summary, and
    // judgements beyond the last note are ignored.
    size_t count = notes ? notes->size() : 0;
    // The mean is a player's timing, to set the offset by: of the judged presses only. A hold
    // piece is taken as soon as it comes within reach (some 67 ms early at 10 safe frames, how
    // well it was held or not) and a miss stands at the full window: averaged in, they sent a
    // play of presses dead on to a mean tens of milliseconds off.
    double sum = 0;
    size_t presses = 0;
    for (size_t i = 0; i < count; ++i) {
        const ReplayNote entry = ReplayNote::fromDynamic((*notes)[i]);
        if (entry.holdPiece()) continue;
        // A judgement list shorter than the notes leaves the judgement empty; such an entry still
        // counts as a press in the mean, as only "miss" is kept out.
        std::string judgement = judgements && i < judgements->size() ? (*judgements)[i].str() : std::string();
        // Offsets of 10 and -4 with a miss at 166 give a sum of 6 over 2 presses and so a mean of
        // 3. The miss still becomes a point of the graph below.
        if (judgement != "miss") {
            sum += entry.offset;
            ++presses;
        }
        summary.points.push_back({entry.offset, std::move(judgement), entry.strumTime});
    }
    // With no presses the division is skipped and the mean keeps its default of 0.
    if (presses > 0) summary.mean = HelperFunctions::truncateFloat(sum / double(presses), 2);
    return summary;
}

// Each ratio is cut to one decimal and then rounded to a whole number. With 100 sicks, 40 goods
// and no bads, 2.5 becomes 3 and the zero divisor gives 0: "3:1 0:1".
std::string ResultsScreen::ratioText(rt::Int sicks, rt::Int goods, rt::Int bads) {
    auto ratio = [](rt::Int over, rt::Int under) {
        double value = under == 0 ? 0.0 : HelperFunctions::truncateFloat(double(over) / double(under), 1);
        return rt::num::format(std::floor(value + 0.5));
    };
    return ratio(sicks, goods) + ":1 " + ratio(goods, bads) + ":1";
}

std::string ResultsScreen::songKey(const std::string& song) {
    // Spaces are replaced first, so the names compared below are the hyphenated ones: "Philly
    // Nice" becomes "Philly-Nice" and then "Philly". The comparison heeds case. Saved scores are
    // filed under this key, so changing its form would part them from their songs.
    std::string key = replaceAll(song, " ", "-");
    if (key == "Dad-Battle") return "Vivuririr";
    if (key == "Philly-Nice") return "Philly";
    return key;
}

RT_REGISTER(ResultsScreen, "ResultsScreen", zazovu::FlxSubState) {
    RT_FIELD(c, background);
    RT_FIELD(c, text);
    RT_FIELD(c, anotherBackground);
    RT_FIELD(c, graph);
    RT_FIELD(c, graphSprite);
    RT_FIELD(c, comboText);
    RT_FIELD(c, contText);
    RT_FIELD(c, settingsText);
    RT_FIELD(c, music);
    RT_METHOD(c, create);
    RT_METHOD(c, update);
    // Creation without arguments uses 0 as the background colour, the same default as construct.
    c.factory(
        [](const std::vector<rt::Dynamic>& a) -> rt::Ref<rt::Object> { return rt::make<ResultsScreen>(a.empty() ? 0 : a[0].asInt()); });
}
