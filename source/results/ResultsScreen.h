#pragma once
#include <string>
#include <vector>

#include "engine/FlxSprite.h"
#include "engine/FlxSubState.h"
#include "engine/system/FlxSound.h"
#include "engine/text/FlxText.h"
#include "source/results/HitGraph.h"
#include "source/results/OFLSprite.h"

// The screen over the play screen at the end of a song (or of a story week): the judgement
// counts, combo, score, accuracy and rank, the hit graph of the recorded notes, a line of
// timing statistics, quiet music, and the keys to go on, watch the replay or play again.
class ResultsScreen : public zazovu::FlxSubState {
    RT_CLASS(ResultsScreen)
public:
    rt::Ref<zazovu::FlxSprite> background;
    rt::Ref<zazovu::text::FlxText> text;
    rt::Ref<zazovu::FlxSprite> anotherBackground;
    rt::Ref<HitGraph> graph;
    rt::Ref<OFLSprite> graphSprite;
    rt::Ref<zazovu::text::FlxText> comboText;
    rt::Ref<zazovu::text::FlxText> contText;
    rt::Ref<zazovu::text::FlxText> settingsText;
    rt::Ref<zazovu::system::FlxSound> music;

    void construct(rt::Int bgColor = 0);
    void create() override;
    void update(rt::Float elapsed) override;
    // Stops the screen's music: it is not in the engine's sound list, so nothing else would.
    void destroy() override;

    // What the graph and the statistics line take from a replay record.
    struct Summary {
        struct Point {
            double offset;
            std::string judgement;
            double time;
        };
        // Every entry but the pieces of hold trails.
        std::vector<Point> points;
        // The mean offset of the judged presses (every entry but hold pieces and misses), in ms
        // rounded to 2 decimals; 0 when there are none.
        double mean = 0;
    };
    static Summary summarize(const rt::Dynamic& record);

    // "<a>:1 <b>:1" for the sick÷good and good÷bad ratios, 0 where a divisor is 0.
    static std::string ratioText(rt::Int sicks, rt::Int goods, rt::Int bads);
    // The score key of a chart's song name: spaces as "-", two songs renamed.
    static std::string songKey(const std::string& song);

private:
    void goOn();
    void viewReplay();
    void playAgain();
    // Stores the play's high score and rank, unless the play was a replay being shown.
    void saveResults(bool watchedReplay);
    void fadeOutMusic();
    rt::Ref<zazovu::text::FlxText> makeText(double x, double y, rt::Int size, rt::Float borderSize, const std::string& content);
};
