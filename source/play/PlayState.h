#pragma once
// The play screen: one instance plays one song, from its set-up through the countdown and the
// song to the end of the song. Its statics carry the song session (PlaySession.h: the chosen
// song, the story progress, the replay in use, the judgement counters) and the play's shared
// objects (the characters and the receptor groups) between the menus, the play screen, the
// pause and game-over screens and the results screen.
//
// The class is written in several files: the set-up, the chart, the receptors and the end of
// the song (PlayState.cpp), the countdown, song start and vocal resync (PlayStateSong.cpp), the
// key input and hit judgement (PlayStateInput.cpp), the frame update (PlayStateUpdate.cpp), the
// stages (PlayStateStage.cpp), the beat and stage events (PlayStateEvents.cpp) and the hooks for
// the video, the sub-screens, the scripts and the countdown (PlayStateHooks.cpp).
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FlxCamera.h"
#include "engine/FlxObject.h"
#include "engine/FlxSprite.h"
#include "engine/group/FlxTypedGroup.h"
#include "engine/system/FlxSound.h"
#include "engine/text/FlxText.h"
#include "engine/ui/FlxBar.h"
#include "engine/util/FlxTimer.h"
#include "runtime/List.h"
#include "source/app/MusicBeatState.h"
#include "source/characters/WiggleEffect.h"
#include "source/play/PopUpSheet.h"
#include "source/session/PlaySession.h"
#include "source/song/Analysis.h"
#include "source/song/ReplayNote.h"

namespace platform::events {
class Event;
class KeyboardEvent;
}  // namespace platform::events
namespace zazovu::math {
class FlxPoint;
}
class BackgroundDancer;
class BackgroundGirls;
class Boyfriend;
class Character;
class DialogueBox;
class HealthIcon;
class ModchartState;
class Note;
class Replay;
class ReplayPlayback;
class Song;
class WebmHandler;

class PlayState : public MusicBeatState {
    RT_CLASS(PlayState)
public:
    using NoteGroup = zazovu::group::FlxTypedGroup<Note>;
    using SpriteGroup = zazovu::group::FlxTypedGroup<zazovu::FlxSprite>;

    // ---- statics: they outlive one play screen and take their initial value once ----------
    // The session's fields (PlaySession.h) are named here too, as the play screen's own statics:
    // each name below is the session's field itself, not a copy, so a write through either
    // spelling, in code or by name, lands in the session.
    // The most recently created play screen; a raw link, since the state machine owns it. A
    // destroyed screen stays the instance (harmless to read, as every destroyed object is)
    // until the next one is made or it is freed.
    static inline PlayState* instance = nullptr;
    static inline std::string& curStage = PlaySession::curStage;
    static inline rt::Ref<Song>& SONG = PlaySession::SONG;
    static inline bool& isStoryMode = PlaySession::isStoryMode;
    static inline rt::Int& storyWeek = PlaySession::storyWeek;
    static inline rt::List<std::string>& storyPlaylist = PlaySession::storyPlaylist;
    static inline rt::Int& storyDifficulty = PlaySession::storyDifficulty;
    static inline rt::Int& weekSong = PlaySession::weekSong;
    static inline rt::Int& weekScore = PlaySession::weekScore;
    static inline rt::Int& shits = PlaySession::shits;
    static inline rt::Int& bads = PlaySession::bads;
    static inline rt::Int& goods = PlaySession::goods;
    static inline rt::Int& sicks = PlaySession::sicks;
    static inline rt::Ref<zazovu::FlxSprite> songPosBG;
    static inline rt::Ref<zazovu::ui::FlxBar> songPosBar;
    static inline rt::Ref<Replay>& rep = PlaySession::rep;
    static inline bool& loadRep = PlaySession::loadRep;
    static inline rt::Ref<rt::Array>& noteBools = PlaySession::noteBools;
    static inline rt::Ref<Character> dad;
    static inline rt::Ref<Character> gf;
    static inline rt::Ref<Boyfriend> boyfriend;
    // The camera point handed from one story song to the next.
    static inline rt::Ref<zazovu::FlxObject> prevCamFollow;
    // Every receptor is in strumLineNotes and in exactly one of playerStrums and cpuStrums.
    static inline rt::Ref<SpriteGroup> strumLineNotes;
    static inline rt::Ref<SpriteGroup> playerStrums;
    static inline rt::Ref<SpriteGroup> cpuStrums;
    static inline rt::Int& misses = PlaySession::misses;
    static inline rt::Int& campaignMisses = PlaySession::campaignMisses;
    static inline bool& offsetTesting = PlaySession::offsetTesting;
    static inline rt::Int& campaignScore = PlaySession::campaignScore;
    static inline rt::Float& daPixelZoom = PlaySession::daPixelZoom;
    static inline bool& theFunne = PlaySession::theFunne;
    static inline rt::Int& repPresses = PlaySession::repPresses;
    static inline rt::Int& repReleases = PlaySession::repReleases;
    static inline rt::Float& timeCurrently = PlaySession::timeCurrently;
    static inline rt::Float& timeCurrentlyR = PlaySession::timeCurrentlyR;
    static inline rt::Float& songOffset = PlaySession::songOffset;
    static inline rt::Int& highestCombo = PlaySession::highestCombo;
    static inline rt::Ref<ModchartState> luaModchart;
    static inline rt::Float& songRate = PlaySession::songRate;
    // The background video's handler.
    static inline rt::Ref<WebmHandler> webmHandler;

    // ---- instance fields ---------------------------------------------------------------------
    bool resyncingVocals = true;
    bool halloweenLevel = false;
    rt::Float songLength = 0;
    rt::Ref<zazovu::text::FlxText> veskEngineWatermark;
    std::string storyDifficultyText;
    std::string iconRPC;
    std::string detailsText;
    std::string detailsPausedText;
    rt::Ref<zazovu::system::FlxSound> vocals;
    rt::Float originalX = 0;
    rt::Ref<NoteGroup> notes;
    rt::List<rt::Ref<Note>> unspawnNotes = rt::newList<rt::Ref<Note>>();
    rt::Ref<zazovu::FlxSprite> strumLine;
    rt::Int curSection = 0;
    rt::Ref<zazovu::FlxObject> camFollow;
    bool screenShake = false;
    bool camZooming = false;
    std::string curSong;
    rt::Int gfSpeed = 1;
    rt::Float health = 1;
    rt::Int combo = 0;
    rt::Float accuracy = 0;
    rt::Float accuracyDefault = 0;
    rt::Float totalNotesHit = 0;
    rt::Float totalNotesHitDefault = 0;
    rt::Int totalPlayed = 0;
    bool ss = false;
    rt::Ref<zazovu::FlxSprite> healthBarBG;
    rt::Ref<zazovu::ui::FlxBar> healthBar;
    rt::Float songPositionBar = 0;
    bool generatedMusic = false;
    bool startingSong = false;
    rt::Ref<HealthIcon> iconP1;
    rt::Ref<HealthIcon> iconP2;
    rt::Ref<zazovu::FlxCamera> camHUD;
    rt::Ref<zazovu::FlxCamera> camGame;
    // Dates of the recent note-head hits, newest first.
    rt::Ref<rt::Array> notesHitArray = std::make_shared<rt::Array>();
    rt::Int currentFrames = 0;
    rt::List<std::string> dialogue = rt::newList<std::string>({"dad:blah blah blah", "bf:coolswag"});
    rt::Ref<zazovu::FlxSprite> halloweenBG;
    bool isHalloween = false;
    rt::Ref<SpriteGroup> phillyCityLights;
    rt::Ref<zazovu::FlxSprite> phillyTrain;
    rt::Ref<zazovu::system::FlxSound> trainSound;
    rt::Ref<zazovu::FlxSprite> limo;
    rt::Ref<zazovu::FlxSprite> table;
    rt::Ref<zazovu::group::FlxTypedGroup<BackgroundDancer>> grpLimoDancers;
    rt::Ref<zazovu::FlxSprite> fastCar;
    rt::Ref<zazovu::text::FlxText> songName;
    rt::Ref<zazovu::FlxSprite> upperBoppers;
    rt::Ref<zazovu::FlxSprite> bottomBoppers;
    rt::Ref<zazovu::FlxSprite> santa;
    bool fc = true;
    rt::Ref<BackgroundGirls> bgGirls;
    rt::Ref<WiggleEffect> wiggleShit = rt::make<WiggleEffect>();
    bool talking = true;
    rt::Int songScore = 0;
    rt::Int songScoreDef = 0;
    rt::Ref<zazovu::text::FlxText> scoreTxt;
    rt::Ref<zazovu::text::FlxText> replayTxt;
    rt::Float defaultCamZoom = 1.05;
    rt::Ref<zazovu::FlxSprite> funneEffect;
    bool inCutscene = false;
    bool triggeredAlready = false;
    bool allowedToHeadbang = false;
    rt::Ref<zazovu::text::FlxText> botPlayState;
    // The replay's note records (ReplayNote's stored form), every one recorded so far; by name
    // "saveNotes".
    const rt::Ref<rt::Array>& savedNotes();
    // The same for a holder that keeps the list (by name): records made later go straight into it.
    const rt::Ref<rt::Array>& handOutSavedNotes();
    // Records go on into `list` from now on (null, which would leave them nowhere to go, starts
    // an empty one); those recorded so far stay in the list before.
    void replaceSavedNotes(rt::Ref<rt::Array> list);
    // How many there are, without making their stored form.
    size_t savedNoteCount() const { return saveNotes_->size() + laterRecords_.size(); }
    // The replay's judgements, one for each of its note records.
    rt::List<std::string> saveJudge = rt::newList<std::string>();
    rt::Ref<Analysis> replayAna = rt::make<Analysis>();
    bool executeModchart = false;
    rt::Ref<zazovu::util::FlxTimer> startTimer;
    bool perfectMode = false;
    rt::List<rt::Ref<WiggleEffect>> luaWiggles = rt::newList<rt::Ref<WiggleEffect>>();
    rt::Int previousFrameTime = 0;
    rt::Int lastReportedPlayheadPosition = 0;
    rt::Float songTime = 0;
    bool songStarted = false;
    bool paused = false;
    bool startedCountdown = false;
    bool canPause = true;
    rt::Int nps = 0;
    rt::Int maxNPS = 0;
    bool stopUpdate = false;
    bool removedVideo = false;
    bool endingSong = false;
    rt::List<rt::Float> hits = rt::newList<rt::Float>();
    rt::Float offsetTest = 0;
    rt::Int timeShown = 0;
    rt::Ref<zazovu::text::FlxText> currentTimingShown;
    bool upHold = false;
    bool downHold = false;
    bool rightHold = false;
    bool leftHold = false;
    rt::Float fuckingVolume = 1;
    bool useVideo = false;
    bool playingDathing = false;
    rt::Ref<zazovu::FlxSprite> videoSprite;
    rt::Int mashing = 0;
    rt::Int mashViolations = 0;
    rt::Int etternaModeScore = 0;
    bool fastCarCanDrive = true;
    bool trainMoving = false;
    rt::Float trainFrameTiming = 0;
    rt::Int trainCars = 8;
    bool trainFinishing = false;
    rt::Int trainCooldown = 0;
    bool startedMoving = false;
    bool danced = false;
    rt::Int lightningStrikeBeat = 0;
    rt::Int lightningOffset = 8;
    rt::Int curLight = 0;

    // Unlinks `instance` when this is the screen it names.
    ~PlayState() override;
    // No creator passes transitions: the screen base's defaults apply.
    void construct();
    void destroy() override;

    // ---- methods, in the class's declaration order -------------------------------------------
    void addObject(rt::Ref<zazovu::FlxBasic> object);
    // Empties the object's slot in the screen's members without closing the gap.
    void removeObject(rt::Ref<zazovu::FlxBasic> object);
    void create() override;
    void schoolIntro(rt::Ref<DialogueBox> dialogueBox = nullptr);
    void startCountdown();
    // The key name whose code is the argument, or null.
    rt::Dynamic getKey(rt::Int charCode);
    void handleInput(rt::Ref<platform::events::KeyboardEvent> evt);
    void startSong();
    void wendomad(const std::string& character);
    void glitchyWoh();
    void teleportShit();
    void teleportBack();
    void generateSong(const std::string& dataPath = "");
    rt::Int sortByShit(rt::Ref<Note> a, rt::Ref<Note> b);
    void generateStaticArrows(rt::Int player);
    void tweenCamIn();
    void openSubState(rt::Ref<zazovu::FlxSubState> subState) override;
    void closeSubState() override;
    void resyncVocals();
    // The music's completion: the end of the song, unless notes of the chart are still to come.
    void musicCompleted();
    void update(rt::Float elapsed) override;
    void endSong();
    // Scores a head hit judged at the song position it is called at (by name; the play's own
    // hits score what judgeHit gave).
    void popUpScore(rt::Ref<Note> daNote);
    // Whether the two values, rounded to one decimal, differ by strictly less than the
    // difference.
    bool NearlyEquals(rt::Float value1, rt::Float value2, rt::Float unimportantDifference = 10);
    void keyShit();
    // The replay's recorded note whose time is exactly the argument, or null (and its index, or -1).
    rt::Dynamic findByTime(rt::Float time);
    rt::Int findByTimeIndex(rt::Float time);
    void focusOut();
    void focusIn();
    void backgroundVideo(const std::string& source);
    void noteMiss(rt::Int direction = 1, rt::Ref<Note> daNote = nullptr);
    void updateAccuracy();
    rt::Int getKeyPresses(rt::Ref<Note> note);
    // The four key flags are Bools, lane by lane.
    void noteCheck(rt::Ref<rt::Array> controlArray, rt::Ref<Note> note);
    void goodNoteHit(rt::Ref<Note> note, bool resetMashViolation = true);
    void resetFastCar();
    void fastCarDrive();
    void trainStart();
    void updateTrainPos();
    void trainReset();
    void lightningStrikeShit();
    void stepHit() override;
    void beatHit() override;
    void crashLol();

    // By name, instance reads the running play screen as a reference.
    static rt::Ref<PlayState> get_instance();
    static void set_instance(rt::Ref<PlayState> value);

    // The counts of a new play (the judgement counts add up over a story week).
    static void resetCounts() { PlaySession::resetCounts(); }

    // ---- play: set-up, chart, receptors, countdown, song start, end of song -------------------
    // The song folder key of a song name, when it is a safe folder name (Song::safeFolderKey).
    static std::optional<std::string> songKey(const std::string& song);
    // Reads the offset of the song of that folder key into songOffset: from its offset file in
    // the song's data folder below the working folder, else from one beside its chart where
    // the assets (a mod first) find it, and writes one in the working folder when it has none.
    void readOffsetFile(const std::string& key);
    // Starts or stops judging the stage's key presses (handleInput); twice the same does nothing.
    void listenForKeys(bool on);
    // CONTROL during play: switches to the chart editor when it can be made, else changes nothing.
    void openChartEditor();
    // The class the editor key opens, by name (tests name one the game lacks).
    static inline std::string chartEditorClass = "ChartingState";
    // The presence line of the play: song, difficulty, rank, accuracy, score and misses.
    void updatePresence();

private:
    bool listeningForKeys = false;
    // The instrumental ended while notes were still to come, or never played.
    bool instrumentalEnded_ = false;
    // Where the song position bar ends.
    rt::Float songPositionEnd() const;
    // Notes of the chart not yet spawned, or live on screen.
    bool notesRemain();
    // The song goes on without its instrumental to its last note; said once, naming the song
    // and the file, with `what` became of it.
    void playOnWithoutInstrumental(const std::string& what);
    void keyDownListener(const rt::Ref<platform::events::Event>& event);
    // The countdown's tick counter, 0 to 4.
    rt::Int countdownTicks = 0;
    // The set-up's steps, in the order create() takes them; first the play's settings from the save.
    void readPlaySettings();
    // Whether the song's folder has a script (it turns the optimised play off).
    void findModchart(const std::optional<std::string>& songKey);
    // The presence texts of the play, and the presence sent once.
    void describeForPresence();
    // The game camera and the HUD's over it.
    void makeCameras();
    // The three characters, placed for the opponent and the stage and added with the stage's
    // props; the camera's start point, which the opponent and the stage shift.
    rt::Ref<zazovu::math::FlxPoint> makeCharacters();
    void placeOpponent(zazovu::math::FlxPoint& cameraStart);
    // A replay shown plays with the scroll direction and safe frames it was recorded with, by the bot.
    void takeReplaySettings();
    rt::Ref<DialogueBox> makeDialogueBox();
    // The receptors' line and their groups, empty until the countdown fills them.
    void makeStrumLine();
    // The camera's point, from the start point or the one the last story song handed on.
    void followCamera(const zazovu::math::FlxPoint& start);
    void buildHud(const rt::Ref<DialogueBox>& doof);
    // A story song's intro (the school's dialogue, the lit mall's), else the countdown.
    void startIntro(const rt::Ref<DialogueBox>& doof);
    // The story intro of the lit mall: black, the lights, a slow zoom out, then the countdown.
    void lightsOnIntro();
    // The end of the song's steps: the play stops (keys, video, script, sound) and its replay is
    // saved; the results are saved (the score, rounded, is returned); then the end of a story
    // week or the next song of it.
    void stopPlay();
    rt::Int saveResults();
    void endStoryWeek();
    void startNextStorySong();
    // The music stops; the results screen opens over the screen where the player has it on,
    // else the playback ends and `leave` goes on to the next screen.
    void showResultsOr(void (*leave)());

public:
    // ---- playhit: key input, hit judgement, frame update --------------------------------------
    // The safe-zone width the judge is given: floor(safe frames ÷ 60 × 1000) ms.
    static rt::Float safeZoneWidth();
    // The key repeats a play of `notes` can make along the player's held trails: one every 30 ms
    // of held time, a trail piece holding its lane for the step before it. Time a lane is
    // already held for (pieces of trails laid over each other) counts once.
    static size_t heldKeyRepeats(const std::vector<rt::Ref<Note>>& notes, double stepCrochet);
    // The most pop-up sprites of the player's hits alive at once, for note heads at `headTimes`
    // (ms, in order): a hit shows its judgement and "combo" for `shortLife` ms and each of its
    // `digits` digits for `longLife` ms, and lands up to `reach` ms either side of its note.
    static size_t popUpsAtOnce(const std::vector<double>& headTimes, double reach, double shortLife, double longLife, size_t digits);
    // The most runs of one graphic (a batch each) that notes in play together can make, in
    // whatever order the group holds them: for the notes (time in ms, graphic) within `span` ms
    // of each other, one more than twice those not of their commonest graphic, and at most one a note.
    static size_t runsAtOnce(std::vector<std::pair<double, const void*>> timedGraphics, double span);
    // One pop-up piece of a judged hit (judgement, combo, digit or timing text) on its way out:
    // it fades to nothing over `fadeTime` seconds once `delay` has passed.
    struct PopUpPiece {
        enum class Kind { Judgement, Combo, Digit };
        rt::Ref<zazovu::FlxSprite> sprite;
        Kind kind = Kind::Digit;
        rt::Float delay = 0;
        rt::Float elapsed = 0;
        // The combo anchor fade ends its hit's group: the judgement piece of the same hit.
        rt::Ref<zazovu::FlxSprite> partner;
    };
    // The pop-up pictures and the miss sounds, loaded with the song, and sprites enough for
    // the pop-ups in flight at once, so a hit or a miss loads and makes nothing; lists for the
    // `notesAtOnce` notes that can be in play at once.
    void preparePopUps(size_t notesAtOnce);
    // Its steps: `sprites` sprites, the pictures on one sheet where they fit, and the timing
    // texts; the miss sounds, with channels for the misses heard at once (a hit lands within
    // `reach` ms of its note).
    void preparePopUpSprites(size_t sprites, bool pixel);
    void prepareMissSounds(double reach);
    // The pieces now fading, and the sprites of finished ones kept for the next hits.
    std::vector<PopUpPiece> popUpPieces;
    std::vector<rt::Ref<zazovu::FlxSprite>> spareSprites;
    std::vector<rt::Ref<zazovu::text::FlxText>> spareTexts;
    // The graphics the pop-up pictures resolved to, each looked up by path once and held in
    // use until the screen is destroyed; one is taken again only while the bitmap cache still
    // holds it under its key.
    struct PopUpGraphic {
        std::string name;
        bool pixel = false;
        rt::Ref<zazovu::graphics::FlxGraphic> graphic;
    };
    std::vector<PopUpGraphic> popUpGraphics;

private:
    // The presence of each step, written again only when a figure it shows changed; the
    // buffers keep their room, so a step sends it without making anything.
    struct StepPresence {
        std::string details;
        std::optional<std::string> state;
        std::string detailsText, song, difficulty;
        rt::Float accuracy = -1;
        rt::Int score = 0, misses = 0;
        bool built = false;
    };
    StepPresence stepPresence_;
    void sendStepPresence();
    // A script turned the game camera: it grows, centred on the window and with the same view
    // of the world, until its turned picture covers the whole window.
    void coverWindowWhenTurned();
    void followTurns();
    void songEvents();
    void gameOver();
    void clipNote(Note& note, rt::Float x, rt::Float y, rt::Float width, rt::Float height);
    rt::Ref<zazovu::math::FlxPoint> followPoint_;
    // Runs the fades of the pop-up pieces by `elapsed` seconds; finished ones are taken off the
    // screen and kept for reuse.
    void advancePopUps(rt::Float elapsed);
    // After each step of the game: the fades of a frame in which a sub-screen held the screen's
    // update (the pause). They run on behind it, as tweens do; the pieces' motion stays held
    // with the screen.
    void fadePopUpsBehindSubState();
    // The frame update ran the fades this step.
    bool popUpsAdvanced_ = false;
    // A pop-up sprite showing the picture `name` ("sick", "combo", "num7"), from the pixel set
    // on the school stages.
    rt::Ref<zazovu::FlxSprite> popUpSprite(std::string_view name, bool pixel);
    // Gives back the uses the screen holds of its pop-up pictures, its put-aside pop-ups' among them.
    void releasePopUpGraphics();
    void retirePopUp(const rt::Ref<zazovu::FlxSprite>& sprite);
    // The frame update's steps, in the order update() takes them; first a background video that
    // has played to its end leaves.
    void removeFinishedVideo();
    // The script's frame: its hook, and the camera turns and HUD it sets.
    void runScriptFrame(rt::Float elapsed);
    void countNotesPerSecond();
    void updateScoreLine();
    // The pause key opens the pause screen (once in a while the other one).
    void pauseOnKey();
    // The icons' bounce back and their place and face along the health bar; health stays at 2 at most.
    void updateHealthIcons();
    // The song position: by the frame's time through the countdown and the song.
    void advanceSongClock();
    // The next note of the chart comes into play; each live one is moved and judged.
    void updateNotes();
    // The note loop's work on one live note: it scrolls to its receptor, the opponent hits it, it
    // follows its receptor across and fades with it, or it goes by too late.
    void updateLiveNote(const rt::Ref<Note>& note);
    void scrollNote(Note& note, rt::Int lane);
    // A trail piece past the receptor's line is cut off there, once the hold is being hit.
    void clipTrailPiece(Note& note, rt::Int lane);
    void opponentSings(const rt::Ref<Note>& note, rt::Int lane);
    void followReceptor(Note& note, rt::Int lane);
    // The player's note gone too late: a miss, unless it is a piece of a hold that was hit.
    void passLateNote(const rt::Ref<Note>& note);
    // What a hit is scored and recorded by: its offset (the song position at the hit minus the
    // strum time, in ms; during playback the one the replay recorded for the note) and its rating.
    struct HitJudgement {
        rt::Float offset = 0;
        std::string rating;
    };
    // One hit, judged once: the press that made it (null for held pieces, bot and by-name hits)
    // carries into its analysis entry the judgement the note is scored and recorded by.
    void hitNote(const rt::Ref<Note>& note, bool resetMashViolation, PressRecord* press, const HitJudgement* recorded = nullptr);
    // The recorded entry of a replay for the note: same lane and kind, the nearest strum time
    // within the hit window; each entry is handed out once. Its rating is empty when the
    // replay recorded none. `traced`: the record found (or null) is written to the trace.
    std::optional<HitJudgement> takeReplayEntry(const Note& note, bool traced = false);
    // The replay shown, as handed out to its notes; made at the first use, with the misses no
    // note of the chart takes set aside to be charged at their time.
    ReplayPlayback& replayPlayback();
    // Judges the hit and sets the note's rating to the judgement's. During playback the entry
    // the bot step already took for the note is `recorded`; without one the note takes its own.
    HitJudgement judgeHit(Note& note, const HitJudgement* recorded);
    // Scores a judged head hit: score, counters, accuracy and health, and the pop-up.
    void scoreHit(Note& note, const HitJudgement& judged);
    // The hit's score, counters, accuracy and health by its judgement (or its note's kind).
    void scoreJudgement(Note& note, const std::string& judgement, rt::Float offset);
    // The pop-up, in the order its pieces are made: the judgement's picture, the offset text
    // (shown unless the bot plays), "combo" and the combo's digits, three at least.
    rt::Ref<zazovu::FlxSprite> popUpJudgement(const std::string& judgement, bool pixel);
    rt::Ref<zazovu::text::FlxText> showTiming(const std::string& judgement, rt::Float offset, bool botShown);
    rt::Ref<zazovu::FlxSprite> popUpCombo(const rt::Ref<zazovu::FlxSprite>& rating, const rt::Ref<zazovu::text::FlxText>& timing,
                                          bool pixel, bool botShown);
    void popUpComboDigits(const rt::Ref<zazovu::FlxSprite>& rating, bool pixel);
    // What a judged hit leaves for the replay: the press's analysis entry, and the note record
    // of a player's note that scores, unless a replay is being shown.
    void recordHit(const Note& note, const HitJudgement& judged, PressRecord* press);
    // The notes a press may hit, gathered into hittable_ in group order: live, within reach,
    // the player's, neither passed nor hit, and of the lane (ANY_LANE: of any of the four).
    // A key press takes the first of its lane in hit order; a pad press its lanes' candidates.
    static constexpr rt::Int ANY_LANE = -1;
    std::vector<rt::Ref<Note>>& gatherHitCandidates(rt::Int lane);
    // The order presses take notes in: strum times compared in whole ms, truncated toward
    // zero, so notes less than 1 ms apart keep their order.
    static bool hitsBefore(const Note& a, const Note& b);
    // Sorts by hitsBefore, notes in the same place keeping their order, without taking memory.
    static void sortByHitOrder(std::vector<rt::Ref<Note>>& list);
    std::shared_ptr<ReplayPlayback> replayPlayback_;
    // The notes the bot step hits this frame.
    std::vector<rt::Ref<Note>> botDue_;
    std::vector<rt::Ref<Note>> frameNotes_;
    // The two passing-car sounds, resolved when the limousine stage is built (a path that
    // names no sound stays a path, played as before), and the timer that lets the car drive
    // again; the timer calls the screen by its address, so destroy() cancels it.
    rt::Dynamic carPassSounds_[2];
    rt::Ref<zazovu::util::FlxTimer> fastCarTimer_;
    // The replay's note records: those in their stored form (ReplayNote's list), then those
    // recorded since as plain records, which savedNotes() turns into the stored form. A chart's
    // records in the stored form take some 230 bytes each (12 MB at 50,000 notes) when made
    // ahead so that recording during the song makes nothing; plain records take 40 in room
    // made with the notes. Once the list has been handed out by name (a script holding it sees
    // it grow), records go straight into it.
    rt::Ref<rt::Array> saveNotes_ = std::make_shared<rt::Array>();
    std::vector<ReplayNote> laterRecords_;
    bool saveNotesHandedOut_ = false;
    // The notes a press may hit (gatherHitCandidates), or the held lanes' trail pieces, gathered each time.
    std::vector<rt::Ref<Note>> hittable_;
    // A pad press's candidates, one a lane, and the duplicates it discards.
    std::vector<rt::Ref<Note>> padCandidates_, padDiscards_;
    // The four lanes' keys of a frame, lane by lane.
    struct LaneKeys {
        bool held[4] = {}, pressed[4] = {}, released[4] = {};
        bool anyHeld() const { return held[0] || held[1] || held[2] || held[3]; }
        bool anyPressed() const { return pressed[0] || pressed[1] || pressed[2] || pressed[3]; }
    };
    // The frame's keys (none under bot play); the script hears each press.
    LaneKeys readLaneKeys();
    // The held lanes hit their trail pieces in reach.
    void hitHeldTrails(const LaneKeys& keys);
    // The pad's presses of the frame: the notes they may hit, one a lane, hit or missed, and
    // the presses recorded for the replay.
    void padPresses(const LaneKeys& keys);
    // The pad's one-note-a-lane rule: of the notes in reach, in group order, a lane's candidate
    // is the earlier (in hit order) of its first two; a second under 10 ms from the first is a duplicate of it,
    // to be discarded, and a lane whose second note was looked at takes no third. The
    // candidates go into padCandidates_, the duplicates into padDiscards_.
    void keepOneNoteALane();
    // The candidates of pressed lanes are hit; a pressed lane without one is a miss unless
    // ghost tapping is on.
    void hitPadCandidates(const LaneKeys& keys, PressRecord (&slots)[4]);
    // The bot hits every note of the player's past the receptor line (a replay shown: what
    // the recorded play hit, and its misses of presses on no note).
    void botHits();
    void prepareReplayRecord();
    // The pop-up pictures on one sheet (PopUpSheet), for the stage's set (pixel or not).
    PopUpSheet popUpSheet_;
    bool popUpSheetPixel_ = false;
    // The batches of the busiest frame the chart can make, and the quads a batch's room holds
    // (planQuadBatches): worked out with the notes, made ahead when the song starts.
    size_t batchesAtMost_ = 64, quadsInABatch_ = 64;
    void planQuadBatches(size_t notesAtOnce);
    // What the notes in play at once need, made with the chart: the pop-ups, the batches, the
    // notes' group and the pools and parts the notes take while they are in play.
    void prepareNotesInPlay();
    rt::Dynamic missSounds_[3];
    // The record of a press on `lane` now, judged as a miss until it hits.
    static PressRecord pressRecord(rt::Int lane);
    // Appends the record to the replay's note records and the judgement to its judgements.
    void recordReplayEntry(const ReplayNote& note, const std::string& judgement);
    // The one-camera list that puts a sprite on the HUD only, made once.
    const zazovu::FlxCameraList& hudCameras();
    zazovu::FlxCameraList hudCameras_;
    // What the score line was last built from.
    struct ScoreLineInputs {
        rt::Int score = 0, scoreDef = 0, nps = 0, maxNPS = 0;
        rt::Float accuracy = 0;
        rt::Int misses = 0;
        bool bot = false;
        bool operator==(const ScoreLineInputs&) const = default;
    };
    ScoreLineInputs lastScoreInputs_;
    std::string scoreLine_;

public:
    // ---- stage: stages, beat and stage events, background video and sub-state hooks -----------
    // The stage key: the chart's stage whenever it names one, whatever it says; else the week's.
    static std::string stageKeyFor(const std::string& songKey);
    // The backdrop and props of the key, before any character exists; nothing when optimised.
    void buildStage(const std::string& key, const std::string& songKey);
    // The stage's shifts of the three characters (and of the camera's start point), once they
    // exist; also when optimised, against the curStage left by the previous play.
    void shiftCharactersForStage(zazovu::math::FlxPoint& cameraStart);
    // The characters with the props between and in front of them; nothing when optimised.
    void addCharactersForStage();
    // The passing car's two sounds (a path that names no sound stays a path, played as before)
    // and the timer that lets it drive again, made with the limousine stage.
    void prepareFastCar();
    // True the first time the event is asked about in the current step: the frame update asks
    // on every frame of a step, and an event applies once when its step is entered.
    bool firstCallThisStep(const std::string& event);

    // One tick of the countdown timer, counted from 0 to 4: the dances, and on ticks 1 to 3
    // the picture and its sound.
    void countdownTick(rt::Int tick);
    // A countdown picture, centred, fading over one beat 100 px lower, then destroyed.
    rt::Ref<zazovu::FlxSprite> showCountdownPicture(const std::string& picture);
    // The pixel-week intro's covers; the dialogue box is null when the song has none.
    struct SchoolIntroSprites {
        rt::Ref<zazovu::FlxSprite> black;
        rt::Ref<zazovu::FlxSprite> red;
        rt::Ref<zazovu::FlxSprite> senpaiEvil;
        rt::Ref<DialogueBox> dialogueBox;
    };
    // Starts the intro's 0.3 s fade of the black cover; its timers re-arm until it is done.
    void startSchoolIntroFade(const SchoolIntroSprites& sprites);
    // Takes the focus handlers of a background video off the window's signals.
    void removeFocusHandlers();

private:
    bool scriptRuns() const;
    void beatStageProps();
    // The side swap of the "unknownfile" stage, there (true) or back (false).
    void swapSides(bool toAlternate);
    void schoolIntroBlackFade(const rt::Ref<zazovu::util::FlxTimer>& timer, const SchoolIntroSprites& sprites);
    void schoolIntroScreamFade(const rt::Ref<zazovu::util::FlxTimer>& timer, const SchoolIntroSprites& sprites);

    rt::Int stepEventsStep_ = INT32_MIN;
    std::set<std::string> stepEventsFired_;

public:
};
