// The play screen's stages: the stage key from the chart or the week, the backdrop and its
// props, the characters' stage shifts, and the order in which characters and front props are
// added. The props that react to beats are kept in the screen's fields (PlayStateEvents.cpp).
#include "source/play/PlayState.h"

#include <cmath>
#include <optional>
#include <span>
#include <string>

#include "engine/animation/FlxAnimationController.h"
#include "engine/effects/FlxTrail.h"
#include "engine/effects/transition/FlxTransitionableState.h"
#include "engine/graphics/frames/FlxAtlasFrames.h"
#include "engine/math/FlxPoint.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "source/app/Paths.h"
#include "source/app/SaveData.h"
#include "source/characters/BackgroundDancer.h"
#include "source/characters/BackgroundGirls.h"
#include "source/characters/Boyfriend.h"
#include "source/characters/Character.h"
#include "source/play/PlayStateCommon.h"
#include "source/session/PlayStateChangeables.h"
#include "source/song/Song.h"

namespace {

using zazovu::FlxSprite;
using Library = Paths::Library;

using playstate::distractions;

// Where a prop's frames come from: one picture, or a sheet with its Sparrow or packer atlas.
enum class PropSheet { Picture, Sparrow, Packer };

// When a prop joins the screen as its stage is built: always, only with the distractions on, or
// later (the set-up adds it between or in front of the characters, or as it drives by).
enum class PropShown { Always, WithDistractions, Later };

// An animation of a prop: the frames whose names start with `prefix`, or else the sheet's first
// `frameCount` frames in order.
struct PropAnimation {
    const char* name = nullptr;
    const char* prefix = nullptr;
    rt::Int frameCount = 0;
    rt::Int frameRate = 30;
    bool looped = true;
};

// What the steps of one stage share as it is built.
struct StageBuild {
    const std::string& songKey;
    const Library& library;
    // The prop made last, which a stage's own step may stand things on.
    FlxSprite* previous = nullptr;
    // The width the pixel stage's layers are sized against, taken from its first one.
    rt::Int pixelWidth = 0;
};

// One step of a stage, in the order the stage takes them: a prop to make (its picture, place,
// animations, size, look, and where it goes), a group for the props after it to go into, or a
// step of the stage's own (`hook`) for what a prop cannot say.
struct StageStep {
    using Hook = void (*)(PlayState&, StageBuild&);
    using SpriteField = rt::Ref<FlxSprite> PlayState::*;
    using GroupField = rt::Ref<PlayState::SpriteGroup> PlayState::*;

    const char* id = nullptr;
    PropSheet sheet = PropSheet::Picture;
    double x = 0, y = 0;
    PropAnimation animations[2];
    const char* plays = nullptr;
    // Resized to this part of its width (0: as it is), then its scale set (0: as the resize left it).
    double widthFactor = 0;
    // Sized to this part of the pixel stage's width: its first layer's picture at six times its
    // width, in whole pixels (0: not a pixel layer).
    double pixelWidthFactor = 0;
    double scale = 0;
    bool antialiased = false, active = true, visible = true;
    double scrollX = 1, scrollY = 1;
    PropShown shown = PropShown::Always;
    // The screen's field that keeps the prop, the group it goes into in place of the screen, the
    // screen's group this step makes.
    SpriteField field = nullptr;
    GroupField intoGroup = nullptr;
    GroupField makesGroup = nullptr;
    Hook hook = nullptr;

    // The copy with one field set, which every step below makes. It comes first: clang 14 cannot
    // use a member template in the stage tables' constant evaluation when its body follows the
    // members that call it.
    template <class Value>
    constexpr StageStep with(Value StageStep::*member, Value value) const {
        StageStep step = *this;
        step.*member = value;
        return step;
    }

    constexpr StageStep animated(const char* name, const char* prefix, rt::Int frameRate = 30, bool looped = true) const {
        StageStep step = *this;
        (step.animations[0].name ? step.animations[1] : step.animations[0]) = {name, prefix, 0, frameRate, looped};
        return step;
    }
    constexpr StageStep animatedByCount(const char* name, rt::Int frameCount, rt::Int frameRate) const {
        StageStep step = *this;
        step.animations[0] = {name, nullptr, frameCount, frameRate, true};
        return step;
    }
    constexpr StageStep playing(const char* name) const { return with(&StageStep::plays, name); }
    constexpr StageStep resized(double factor) const { return with(&StageStep::widthFactor, factor); }
    constexpr StageStep pixelSized(double factor) const { return with(&StageStep::pixelWidthFactor, factor); }
    constexpr StageStep scaled(double factor) const { return with(&StageStep::scale, factor); }
    constexpr StageStep smoothed() const { return with(&StageStep::antialiased, true); }
    // Drawn, never updated.
    constexpr StageStep still() const { return with(&StageStep::active, false); }
    constexpr StageStep hidden() const { return with(&StageStep::visible, false); }
    constexpr StageStep scrolling(double both) const { return scrolling(both, both); }
    constexpr StageStep scrolling(double x, double y) const { return with(&StageStep::scrollX, x).with(&StageStep::scrollY, y); }
    constexpr StageStep keptIn(SpriteField kept, PropShown shownAs = PropShown::Always) const {
        return with(&StageStep::field, kept).with(&StageStep::shown, shownAs);
    }
    constexpr StageStep into(GroupField group) const { return with(&StageStep::intoGroup, group); }
};

constexpr StageStep propOf(PropSheet sheet, const char* id, double x, double y) {
    StageStep step;
    step.sheet = sheet;
    step.id = id;
    step.x = x;
    step.y = y;
    return step;
}
constexpr StageStep pictureProp(const char* id, double x, double y) { return propOf(PropSheet::Picture, id, x, y); }
constexpr StageStep sparrowProp(const char* id, double x, double y) { return propOf(PropSheet::Sparrow, id, x, y); }
constexpr StageStep packerProp(const char* id, double x, double y) { return propOf(PropSheet::Packer, id, x, y); }
constexpr StageStep groupStep(StageStep::GroupField group, PropShown shown) {
    return StageStep{}.with(&StageStep::makesGroup, group).with(&StageStep::shown, shown);
}
constexpr StageStep stageHook(StageStep::Hook hook) { return StageStep{}.with(&StageStep::hook, hook); }

bool joinsNow(const StageStep& step) {
    return step.shown == PropShown::Always || (step.shown == PropShown::WithDistractions && distractions());
}

rt::Ref<FlxSprite> makeProp(const StageStep& step, StageBuild& build) {
    auto sprite = rt::make<FlxSprite>(step.x, step.y);
    switch (step.sheet) {
        case PropSheet::Picture:
            sprite->loadGraphic(rt::Dynamic(Paths::image(step.id, build.library)));
            break;
        case PropSheet::Sparrow:
            sprite->set_frames(Paths::getSparrowAtlas(step.id, build.library));
            break;
        case PropSheet::Packer:
            sprite->set_frames(Paths::getPackerAtlas(step.id, build.library));
            break;
    }
    for (const PropAnimation& animation : step.animations) {
        if (!animation.name) break;
        if (animation.prefix) {
            sprite->animation->addByPrefix(animation.name, animation.prefix, animation.frameRate, animation.looped);
            continue;
        }
        zazovu::animation::FlxAnimationController::Indices frames;
        for (rt::Int i = 0; i < animation.frameCount; ++i) frames.push_back(i);
        sprite->animation->add(animation.name, frames, animation.frameRate, animation.looped);
    }
    if (step.plays) sprite->animation->play(std::string(step.plays));
    if (step.widthFactor != 0) {
        sprite->setGraphicSize(rt::num::toInt(std::floor(sprite->width * step.widthFactor)));
        sprite->updateHitbox();
    }
    if (step.pixelWidthFactor != 0) {
        if (build.pixelWidth == 0) build.pixelWidth = rt::num::toInt(std::floor(sprite->width * 6));
        sprite->setGraphicSize(rt::num::toInt(std::floor(build.pixelWidth * step.pixelWidthFactor)));
        sprite->updateHitbox();
    }
    if (step.scale != 0) sprite->scale.assign(step.scale, step.scale);
    if (step.antialiased) sprite->set_antialiasing(true);
    if (step.scrollX != 1 || step.scrollY != 1) sprite->scrollFactor.assign(step.scrollX, step.scrollY);
    if (!step.visible) sprite->set_visible(false);
    if (!step.active) sprite->set_active(false);
    return sprite;
}

// ---- the stages' own steps ----------------------------------------------------------------

// The haunted house: its lightning strikes on beats (PlayStateEvents.cpp).
void hauntedHouse(PlayState& screen, StageBuild&) {
    screen.halloweenLevel = true;
    screen.isHalloween = true;
}

// Five dancers on the car behind the limousine (the prop before), 400 px above it.
void limoDancers(PlayState& screen, StageBuild& build) {
    if (!distractions()) return;
    screen.grpLimoDancers = rt::make<zazovu::group::FlxTypedGroup<BackgroundDancer>>();
    screen.add(screen.grpLimoDancers);
    for (rt::Int i = 0; i < 5; ++i) {
        auto dancer = rt::make<BackgroundDancer>(370.0 * i + 130, build.previous->y - 400);
        dancer->scrollFactor.assign(0.4, 0.4);
        screen.grpLimoDancers->add(dancer);
    }
}

void passingCar(PlayState& screen, StageBuild&) { screen.prepareFastCar(); }

void passingTrainSound(PlayState& screen, StageBuild& build) {
    screen.trainSound = rt::make<zazovu::system::FlxSound>();
    screen.trainSound->loadEmbedded(rt::Dynamic(Paths::sound("train_passes", build.library)));
    zazovu::FlxG::sound->list->add(screen.trainSound);
}

// The girls in front of the school, scared on Roses; on screen only with the distractions on.
void schoolGirls(PlayState& screen, StageBuild& build) {
    auto& girls = screen.bgGirls;
    girls = rt::make<BackgroundGirls>(-100.0, 190.0);
    girls->scrollFactor.assign(0.9, 0.9);
    if (build.songKey == "roses" && distractions()) girls->getScared();
    girls->setGraphicSize(rt::num::toInt(std::floor(girls->width * PlayState::daPixelZoom)));
    girls->updateHitbox();
    if (distractions()) screen.add(girls);
}

// The sound of the crash that ends Piracy, loaded ahead.
void crashSound(PlayState&, StageBuild&) { zazovu::FlxG::sound->cache(Paths::sound("crash", std::string("shared"))); }

// Piracy's stage comes in and goes out without the fades.
void skipTransitions(PlayState&, StageBuild&) {
    zazovu::effects::transition::FlxTransitionableState::skipNextTransIn = true;
    zazovu::effects::transition::FlxTransitionableState::skipNextTransOut = true;
}

// ---- the stages ------------------------------------------------------------------------------

constexpr StageStep kPlainStage[] = {
    pictureProp("stageback", -600, -200).smoothed().scrolling(0.9).still(),
    pictureProp("stagefront", -650, 600).resized(1.1).smoothed().scrolling(0.9).still(),
    pictureProp("stagecurtains", -500, -300).resized(0.9).smoothed().scrolling(1.3).still(),
};

constexpr StageStep kClassroom[] = {
    pictureProp("da schoolhouse/wendo/wendo_bg", -600, -200).smoothed().scrolling(0.9).still(),
    pictureProp("da schoolhouse/wendo/wendo_floor", -600, -200).resized(1.1).smoothed().scrolling(0.9).still(),
    pictureProp("da schoolhouse/wendo/wendo_chair", -600, -400).resized(1.1).smoothed().scrolling(0.9).still(),
    // In front of the characters.
    pictureProp("da schoolhouse/wendo/wendo_front", -600, -200)
        .resized(0.9)
        .smoothed()
        .scrolling(1.3)
        .still()
        .keptIn(&PlayState::table, PropShown::Later),
};

constexpr StageStep kHauntedHouse[] = {
    stageHook(hauntedHouse),
    sparrowProp("halloween_bg", -200, -100)
        .animated("idle", "halloweem bg0")
        .animated("lightning", "halloweem bg lightning strike", 24, false)
        .playing("idle")
        .smoothed()
        .keptIn(&PlayState::halloweenBG),
};

constexpr StageStep kLimo[] = {
    pictureProp("limo/limoSunset", -120, -50).scrolling(0.1),
    sparrowProp("limo/bgLimo", -200, 480).animated("drive", "background limo pink", 24).playing("drive").scrolling(0.4),
    stageHook(limoDancers),
    // Between the girlfriend and the opponent.
    sparrowProp("limo/limoDrive", -120, 550)
        .animated("drive", "Limo stage", 24)
        .playing("drive")
        .smoothed()
        .keptIn(&PlayState::limo, PropShown::Later),
    // Added once the characters stand, as it drives by.
    pictureProp("limo/fastCarLol", -300, 160).keptIn(&PlayState::fastCar, PropShown::Later),
    stageHook(passingCar),
};

constexpr StageStep kMall[] = {
    pictureProp("christmas/bgWalls", -1000, -500).resized(0.8).smoothed().scrolling(0.2).still(),
    sparrowProp("christmas/upperBop", -240, -90)
        .animated("bop", "Upper Crowd Bob", 24, false)
        .resized(0.85)
        .smoothed()
        .scrolling(0.33)
        .keptIn(&PlayState::upperBoppers, PropShown::WithDistractions),
    pictureProp("christmas/bgEscalator", -1100, -600).resized(0.9).smoothed().scrolling(0.3).still(),
    pictureProp("christmas/christmasTree", 370, -250).smoothed().scrolling(0.4),
    sparrowProp("christmas/bottomBop", -300, 140)
        .animated("bop", "Bottom Level Boppers", 24, false)
        .resized(1)
        .smoothed()
        .scrolling(0.9)
        .keptIn(&PlayState::bottomBoppers, PropShown::WithDistractions),
    pictureProp("christmas/fgSnow", -600, 700).smoothed().still(),
    sparrowProp("christmas/santa", -840, 150)
        .animated("idle", "santa idle in fear", 24, false)
        .smoothed()
        .keptIn(&PlayState::santa, PropShown::WithDistractions),
};

constexpr StageStep kEvilMall[] = {
    pictureProp("christmas/evilBG", -400, -500).resized(0.8).smoothed().scrolling(0.2).still(),
    pictureProp("christmas/evilTree", 300, -300).smoothed().scrolling(0.2),
    pictureProp("christmas/evilSnow", -200, 700).smoothed(),
};

constexpr StageStep kPhilly[] = {
    pictureProp("philly/sky", -100, 0).scrolling(0.1),
    pictureProp("philly/city", -10, 0).resized(0.85).scrolling(0.3),
    // The city's windows, lit one at a time on beats (PlayStateEvents.cpp), over the city.
    groupStep(&PlayState::phillyCityLights, PropShown::WithDistractions),
    pictureProp("philly/win0", -10, 0).resized(0.85).smoothed().scrolling(0.3).hidden().into(&PlayState::phillyCityLights),
    pictureProp("philly/win1", -10, 0).resized(0.85).smoothed().scrolling(0.3).hidden().into(&PlayState::phillyCityLights),
    pictureProp("philly/win2", -10, 0).resized(0.85).smoothed().scrolling(0.3).hidden().into(&PlayState::phillyCityLights),
    pictureProp("philly/win3", -10, 0).resized(0.85).smoothed().scrolling(0.3).hidden().into(&PlayState::phillyCityLights),
    pictureProp("philly/win4", -10, 0).resized(0.85).smoothed().scrolling(0.3).hidden().into(&PlayState::phillyCityLights),
    pictureProp("philly/behindTrain", -40, 50),
    pictureProp("philly/train", 2000, 360).keptIn(&PlayState::phillyTrain, PropShown::WithDistractions),
    stageHook(passingTrainSound),
    pictureProp("philly/street", -40, 50),
};

constexpr StageStep kSchool[] = {
    pictureProp("weeb/weebSky", 0, 0).pixelSized(1).scrolling(0.1),
    pictureProp("weeb/weebSchool", -200, 0).pixelSized(1).scrolling(0.6, 0.9),
    pictureProp("weeb/weebStreet", -200, 0).pixelSized(1).scrolling(0.95),
    pictureProp("weeb/weebTreesBack", -30, 130).pixelSized(0.8).scrolling(0.9),
    packerProp("weeb/weebTrees", -580, -800).animatedByCount("treeLoop", 19, 12).playing("treeLoop").pixelSized(1.4).scrolling(0.85),
    sparrowProp("weeb/petals", -200, -40).animated("leaves", "PETALS ALL", 24, true).playing("leaves").pixelSized(1).scrolling(0.85),
    stageHook(schoolGirls),
};

constexpr StageStep kEvilSchool[] = {
    sparrowProp("weeb/animatedEvilSchool", 400, 200).animated("idle", "background 2", 24).playing("idle").scaled(6).scrolling(0.8, 0.9),
};

constexpr StageStep kPiracy[] = {
    stageHook(crashSound),
    pictureProp("da schoolhouse/piracy/piracy wendo/staticredbg", -600, -300).resized(0.8).scaled(1.2).smoothed().scrolling(0.2),
    pictureProp("da schoolhouse/piracy/piracy wendo/binarycodebg", -600, -300).resized(0.8).scaled(1.2).smoothed().scrolling(0.2),
    pictureProp("da schoolhouse/piracy/piracy wendo/3dbinary", -600, -300).resized(0.8).scaled(1.2).smoothed().scrolling(0.36),
    pictureProp("da schoolhouse/piracy/piracy wendo/bigF", -600, -300).resized(0.8).scaled(1.2).smoothed().scrolling(0.6),
    pictureProp("da schoolhouse/piracy/piracy wendo/neatfloor", -600, -200).resized(0.8).scaled(1.3).smoothed(),
    stageHook(skipTransitions),
};

// A stage by its key: the name it plays under (curStage), the game camera's zoom (none: the
// screen's own), the library its files are in (none: the shared one) and its steps in order.
struct StageLayout {
    const char* key;
    const char* name;
    std::optional<double> camZoom;
    const char* library;
    std::span<const StageStep> steps;
};

constexpr StageLayout kStages[] = {
    {"classroom", "classroom", 0.9, nullptr, kClassroom},
    {"halloween", "spooky", std::nullopt, "week2", kHauntedHouse},
    {"limo", "limo", 0.9, "week4", kLimo},
    {"mall", "mall", 0.8, "week5", kMall},
    {"mallEvil", "mallEvil", std::nullopt, "week5", kEvilMall},
    {"philly", "philly", std::nullopt, "week3", kPhilly},
    {"school", "school", std::nullopt, "week6", kSchool},
    {"schoolEvil", "schoolEvil", std::nullopt, "week6", kEvilSchool},
    {"stage", "stage", 0.8, nullptr, kPlainStage},
    {"unknownfile", "unknownfile", 0.56, nullptr, kPiracy},
};

// A key no stage has: the plain stage, a little further out.
constexpr StageLayout kAnyOtherStage = {"", "stage", 0.9, nullptr, kPlainStage};

const StageLayout& stageLayoutOf(const std::string& key) {
    for (const StageLayout& stage : kStages)
        if (key == stage.key) return stage;
    return kAnyOtherStage;
}

}  // namespace

std::string PlayState::stageKeyFor(const std::string& songKey) {
    if (SONG && SONG->has(Song::STAGE)) return SONG->stage;
    switch (storyWeek) {
        case 2:
            return "halloween";
        case 3:
            return "philly";
        case 4:
            return "limo";
        case 5:
            return songKey == "winter-horrorland" ? "mallEvil" : "mall";
        case 6:
            return songKey == "thorns" ? "schoolEvil" : "school";
        default:
            return "stage";
    }
}

void PlayState::buildStage(const std::string& key, const std::string& songKey) {
    if (PlayStateChangeables::Optimize) return;
    const StageLayout& stage = stageLayoutOf(key);
    curStage = stage.name;
    if (stage.camZoom) defaultCamZoom = *stage.camZoom;
    const Library library = stage.library ? Library(stage.library) : std::nullopt;
    StageBuild build{songKey, library};
    for (const StageStep& step : stage.steps) {
        if (step.hook) {
            step.hook(*this, build);
        } else if (step.makesGroup) {
            this->*step.makesGroup = rt::make<SpriteGroup>();
            if (joinsNow(step)) add(this->*step.makesGroup);
        } else {
            auto prop = makeProp(step, build);
            build.previous = prop.get();
            if (step.field) this->*step.field = prop;
            if (step.intoGroup)
                (this->*step.intoGroup)->add(prop);
            else if (joinsNow(step))
                add(prop);
        }
    }
}

void PlayState::prepareFastCar() {
    for (rt::Int i = 0; i < 2; ++i) {
        std::string path = Paths::sound("carPass" + std::to_string(i));
        auto sound = zazovu::FlxG::sound ? zazovu::FlxG::sound->cache(path) : nullptr;
        carPassSounds_[i] = sound ? rt::Dynamic(sound) : rt::Dynamic(std::move(path));
    }
    fastCarTimer_ = rt::make<zazovu::util::FlxTimer>();
}

void PlayState::shiftCharactersForStage(zazovu::math::FlxPoint& cameraStart) {
    // The classroom and Piracy's stage set the singers apart, though less than their first
    // layouts did (400 and 300 pixels each way): at those the camera on one singer showed
    // nothing of the other, who must stay in view on both turns.
    constexpr double spread = 80;
    if (curStage == "classroom") {
        boyfriend->set_x(boyfriend->x + spread);
        dad->set_x(dad->x - spread);
        dad->set_y(dad->y + 100);
        gf->set_x(gf->x + 210);
        gf->set_y(gf->y + 100);
    } else if (curStage == "glitchy") {
        if (distractions()) add(rt::make<zazovu::effects::FlxTrail>(dad, rt::Dynamic(), 2, 10, 0.3, 0.069));
        boyfriend->set_x(boyfriend->x + 50);
        boyfriend->set_y(boyfriend->y + 100);
        dad->set_y(dad->y + 100);
        gf->set_y(gf->y + 100);
        cameraStart.set_x(cameraStart.x + 300);
    } else if (curStage == "limo") {
        boyfriend->set_y(boyfriend->y - 220);
        boyfriend->set_x(boyfriend->x + 260);
        if (distractions()) {
            resetFastCar();
            add(fastCar);
        }
    } else if (curStage == "mall") {
        boyfriend->set_x(boyfriend->x + 200);
    } else if (curStage == "mallEvil") {
        boyfriend->set_x(boyfriend->x + 320);
        dad->set_y(dad->y - 80);
    } else if (curStage == "school") {
        boyfriend->set_x(boyfriend->x + 200);
        boyfriend->set_y(boyfriend->y - 220);
        gf->set_x(gf->x + 180);
        gf->set_y(gf->y + 300);
    } else if (curStage == "schoolEvil") {
        if (distractions()) add(rt::make<zazovu::effects::FlxTrail>(dad, rt::Dynamic(), 4, 24, 0.3, 0.069));
        boyfriend->set_x(boyfriend->x + 200);
        boyfriend->set_y(boyfriend->y + 220);
        gf->set_x(gf->x + 180);
        gf->set_y(gf->y + 300);
    } else if (curStage == "unknownfile") {
        boyfriend->set_x(boyfriend->x + spread);
        dad->set_x(dad->x - spread);
        gf->set_y(gf->y + 10000);
    }
}

void PlayState::addCharactersForStage() {
    if (PlayStateChangeables::Optimize) return;
    add(gf);
    if (curStage == "limo") add(limo);
    add(dad);
    add(boyfriend);
    if (curStage == "classroom") add(table);
}

void PlayState::resetFastCar() {
    if (!distractions() || !fastCar) return;
    fastCar->set_x(-12600);
    fastCar->set_y(zazovu::FlxG::random->int_(140, 250));
    fastCar->velocity.storeX(0);
    fastCarCanDrive = true;
}
