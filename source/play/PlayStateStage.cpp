// The play screen's stages: the stage key from the chart or the week, the backdrop and its
// props, the characters' stage shifts, and the order in which characters and front props are
// added. The props that react to beats are kept in the screen's fields (PlayStateEvents.cpp).
#include "source/play/PlayState.h"

#include <cmath>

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

rt::Ref<FlxSprite> image(rt::Float x, rt::Float y, const std::string& id, const Library& library = std::nullopt) {
    auto sprite = rt::make<FlxSprite>(x, y);
    sprite->loadGraphic(rt::Dynamic(Paths::image(id, library)));
    return sprite;
}

rt::Ref<FlxSprite> atlas(rt::Float x, rt::Float y, const std::string& id, const Library& library = std::nullopt) {
    auto sprite = rt::make<FlxSprite>(x, y);
    sprite->set_frames(Paths::getSparrowAtlas(id, library));
    return sprite;
}

// The width scaled by `factor` (the height following) and the hit box to match.
void resize(FlxSprite& sprite, double factor) {
    sprite.setGraphicSize(rt::num::toInt(std::floor(sprite.width * factor)));
    sprite.updateHitbox();
}

void scroll(FlxSprite& sprite, double x, double y) { sprite.scrollFactor.assign(x, y); }
void scroll(FlxSprite& sprite, double both) { scroll(sprite, both, both); }

// Drawn, never updated.
void still(FlxSprite& sprite) { sprite.set_active(false); }

void smooth(FlxSprite& sprite) { sprite.set_antialiasing(true); }

// The three layers of the plain stage.
void addPlainStage(PlayState& screen) {
    auto back = image(-600, -200, "stageback");
    smooth(*back);
    scroll(*back, 0.9);
    still(*back);
    screen.add(back);

    auto front = image(-650, 600, "stagefront");
    resize(*front, 1.1);
    smooth(*front);
    scroll(*front, 0.9);
    still(*front);
    screen.add(front);

    auto curtains = image(-500, -300, "stagecurtains");
    resize(*curtains, 0.9);
    smooth(*curtains);
    scroll(*curtains, 1.3);
    still(*curtains);
    screen.add(curtains);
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
    if (key == "classroom") {
        curStage = "classroom";
        defaultCamZoom = 0.9;
        auto wall = image(-600, -200, "da schoolhouse/wendo/wendo_bg");
        smooth(*wall);
        scroll(*wall, 0.9);
        still(*wall);
        add(wall);
        auto floor = image(-600, -200, "da schoolhouse/wendo/wendo_floor");
        resize(*floor, 1.1);
        smooth(*floor);
        scroll(*floor, 0.9);
        still(*floor);
        add(floor);
        auto chair = image(-600, -400, "da schoolhouse/wendo/wendo_chair");
        resize(*chair, 1.1);
        smooth(*chair);
        scroll(*chair, 0.9);
        still(*chair);
        add(chair);
        table = image(-600, -200, "da schoolhouse/wendo/wendo_front");
        resize(*table, 0.9);
        smooth(*table);
        scroll(*table, 1.3);
        still(*table);
    } else if (key == "halloween") {
        curStage = "spooky";
        halloweenLevel = true;
        halloweenBG = atlas(-200, -100, "halloween_bg", std::string("week2"));
        halloweenBG->animation->addByPrefix("idle", "halloweem bg0");
        halloweenBG->animation->addByPrefix("lightning", "halloweem bg lightning strike", 24, false);
        halloweenBG->animation->play(std::string("idle"));
        smooth(*halloweenBG);
        add(halloweenBG);
        isHalloween = true;
    } else if (key == "limo") {
        curStage = "limo";
        defaultCamZoom = 0.9;
        const Library week4 = std::string("week4");
        auto sky = image(-120, -50, "limo/limoSunset", week4);
        scroll(*sky, 0.1);
        add(sky);
        auto backLimo = atlas(-200, 480, "limo/bgLimo", week4);
        backLimo->animation->addByPrefix("drive", "background limo pink", 24);
        backLimo->animation->play(std::string("drive"));
        scroll(*backLimo, 0.4);
        add(backLimo);
        if (distractions()) {
            grpLimoDancers = rt::make<zazovu::group::FlxTypedGroup<BackgroundDancer>>();
            add(grpLimoDancers);
            for (rt::Int i = 0; i < 5; ++i) {
                auto dancer = rt::make<BackgroundDancer>(370.0 * i + 130, backLimo->y - 400);
                scroll(*dancer, 0.4);
                grpLimoDancers->add(dancer);
            }
        }
        limo = atlas(-120, 550, "limo/limoDrive", week4);
        limo->animation->addByPrefix("drive", "Limo stage", 24);
        limo->animation->play(std::string("drive"));
        smooth(*limo);
        fastCar = image(-300, 160, "limo/fastCarLol", week4);
        for (rt::Int i = 0; i < 2; ++i) {
            std::string path = Paths::sound("carPass" + std::to_string(i));
            auto sound = zazovu::FlxG::sound ? zazovu::FlxG::sound->cache(path) : nullptr;
            carPassSounds_[i] = sound ? rt::Dynamic(sound) : rt::Dynamic(std::move(path));
        }
        fastCarTimer_ = rt::make<zazovu::util::FlxTimer>();
    } else if (key == "mall") {
        curStage = "mall";
        defaultCamZoom = 0.8;
        const Library week5 = std::string("week5");
        auto walls = image(-1000, -500, "christmas/bgWalls", week5);
        smooth(*walls);
        scroll(*walls, 0.2);
        still(*walls);
        resize(*walls, 0.8);
        add(walls);
        upperBoppers = atlas(-240, -90, "christmas/upperBop", week5);
        upperBoppers->animation->addByPrefix("bop", "Upper Crowd Bob", 24, false);
        smooth(*upperBoppers);
        scroll(*upperBoppers, 0.33);
        resize(*upperBoppers, 0.85);
        if (distractions()) add(upperBoppers);
        auto escalator = image(-1100, -600, "christmas/bgEscalator", week5);
        smooth(*escalator);
        scroll(*escalator, 0.3);
        still(*escalator);
        resize(*escalator, 0.9);
        add(escalator);
        auto tree = image(370, -250, "christmas/christmasTree", week5);
        smooth(*tree);
        scroll(*tree, 0.4);
        add(tree);
        bottomBoppers = atlas(-300, 140, "christmas/bottomBop", week5);
        bottomBoppers->animation->addByPrefix("bop", "Bottom Level Boppers", 24, false);
        smooth(*bottomBoppers);
        scroll(*bottomBoppers, 0.9);
        resize(*bottomBoppers, 1);
        if (distractions()) add(bottomBoppers);
        auto snow = image(-600, 700, "christmas/fgSnow", week5);
        still(*snow);
        smooth(*snow);
        add(snow);
        santa = atlas(-840, 150, "christmas/santa", week5);
        santa->animation->addByPrefix("idle", "santa idle in fear", 24, false);
        smooth(*santa);
        if (distractions()) add(santa);
    } else if (key == "mallEvil") {
        curStage = "mallEvil";
        const Library week5 = std::string("week5");
        auto background = image(-400, -500, "christmas/evilBG", week5);
        smooth(*background);
        scroll(*background, 0.2);
        still(*background);
        resize(*background, 0.8);
        add(background);
        auto tree = image(300, -300, "christmas/evilTree", week5);
        smooth(*tree);
        scroll(*tree, 0.2);
        add(tree);
        auto snow = image(-200, 700, "christmas/evilSnow", week5);
        smooth(*snow);
        add(snow);
    } else if (key == "philly") {
        curStage = "philly";
        const Library week3 = std::string("week3");
        auto sky = image(-100, 0, "philly/sky", week3);
        scroll(*sky, 0.1);
        add(sky);
        auto city = image(-10, 0, "philly/city", week3);
        scroll(*city, 0.3);
        resize(*city, 0.85);
        add(city);
        phillyCityLights = rt::make<SpriteGroup>();
        if (distractions()) add(phillyCityLights);
        for (rt::Int i = 0; i < 5; ++i) {
            auto light = image(city->x, 0, "philly/win" + std::to_string(i), week3);
            scroll(*light, 0.3);
            light->set_visible(false);
            resize(*light, 0.85);
            smooth(*light);
            phillyCityLights->add(light);
        }
        auto behindTrain = image(-40, 50, "philly/behindTrain", week3);
        add(behindTrain);
        phillyTrain = image(2000, 360, "philly/train", week3);
        if (distractions()) add(phillyTrain);
        trainSound = rt::make<zazovu::system::FlxSound>();
        trainSound->loadEmbedded(rt::Dynamic(Paths::sound("train_passes", week3)));
        zazovu::FlxG::sound->list->add(trainSound);
        auto street = image(-40, behindTrain->y, "philly/street", week3);
        add(street);
    } else if (key == "school") {
        curStage = "school";
        const Library week6 = std::string("week6");
        auto sky = image(0, 0, "weeb/weebSky", week6);
        scroll(*sky, 0.1);
        add(sky);
        auto school = image(-200, 0, "weeb/weebSchool", week6);
        scroll(*school, 0.6, 0.9);
        add(school);
        auto street = image(-200, 0, "weeb/weebStreet", week6);
        scroll(*street, 0.95);
        add(street);
        auto frontTrees = image(-30, 130, "weeb/weebTreesBack", week6);
        scroll(*frontTrees, 0.9);
        add(frontTrees);
        auto backTrees = rt::make<FlxSprite>(-580.0, -800.0);
        backTrees->set_frames(Paths::getPackerAtlas("weeb/weebTrees", week6));
        std::vector<rt::Int> treeFrames;
        for (rt::Int i = 0; i <= 18; ++i) treeFrames.push_back(i);
        backTrees->animation->add("treeLoop", treeFrames, 12);
        backTrees->animation->play(std::string("treeLoop"));
        scroll(*backTrees, 0.85);
        add(backTrees);
        auto petals = atlas(-200, -40, "weeb/petals", week6);
        petals->animation->addByPrefix("leaves", "PETALS ALL", 24, true);
        petals->animation->play(std::string("leaves"));
        scroll(*petals, 0.85);
        add(petals);

        rt::Int widthShit = rt::num::toInt(std::floor(sky->width * 6));
        sky->setGraphicSize(widthShit);
        school->setGraphicSize(widthShit);
        street->setGraphicSize(widthShit);
        backTrees->setGraphicSize(rt::num::toInt(std::floor(widthShit * 1.4)));
        frontTrees->setGraphicSize(rt::num::toInt(std::floor(widthShit * 0.8)));
        petals->setGraphicSize(widthShit);
        for (auto& layer : {sky, school, street, frontTrees, backTrees, petals}) layer->updateHitbox();

        bgGirls = rt::make<BackgroundGirls>(-100.0, 190.0);
        scroll(*bgGirls, 0.9);
        if (songKey == "roses" && distractions()) bgGirls->getScared();
        bgGirls->setGraphicSize(rt::num::toInt(std::floor(bgGirls->width * daPixelZoom)));
        bgGirls->updateHitbox();
        if (distractions()) add(bgGirls);
    } else if (key == "schoolEvil") {
        curStage = "schoolEvil";
        auto background = atlas(400, 200, "weeb/animatedEvilSchool", std::string("week6"));
        background->animation->addByPrefix("idle", "background 2", 24);
        background->animation->play(std::string("idle"));
        scroll(*background, 0.8, 0.9);
        background->scale.assign(6, 6);
        add(background);
    } else if (key == "stage") {
        curStage = "stage";
        defaultCamZoom = 0.8;
        addPlainStage(*this);
    } else if (key == "unknownfile") {
        curStage = "unknownfile";
        defaultCamZoom = 0.56;
        zazovu::FlxG::sound->cache(Paths::sound("crash", std::string("shared")));
        const std::string piracy = "da schoolhouse/piracy/piracy wendo";
        struct Layer {
            const char* name;
            double y, scroll, scale;
            bool scrolls;
        };
        for (const Layer& layer :
             {Layer{"/staticredbg", -300, 0.2, 1.2, true}, Layer{"/binarycodebg", -300, 0.2, 1.2, true},
              Layer{"/3dbinary", -300, 0.36, 1.2, true}, Layer{"/bigF", -300, 0.6, 1.2, true}, Layer{"/neatfloor", -200, 1, 1.3, false}}) {
            auto sprite = image(-600, layer.y, piracy + layer.name);
            smooth(*sprite);
            if (layer.scrolls) scroll(*sprite, layer.scroll);
            resize(*sprite, 0.8);
            sprite->scale.assign(layer.scale, layer.scale);
            add(sprite);
        }
        zazovu::effects::transition::FlxTransitionableState::skipNextTransIn = true;
        zazovu::effects::transition::FlxTransitionableState::skipNextTransOut = true;
    } else {
        curStage = "stage";
        defaultCamZoom = 0.9;
        addPlainStage(*this);
    }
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
