/*
 * Looks up points for the rating Ratings gives a distance, so saved bot play outside a replay gets
 * 350 at any distance.
 */
#include "source/song/ConvertScore.h"

#include "source/song/Ratings.h"

rt::Int ConvertScore::convertScore(double noteDiff) {
    std::string rating = Ratings::CalculateRating(noteDiff, 166);
    if (rating == "sick") return 350;
    if (rating == "good") return 200;
    if (rating == "shit") return -300;
    return 0;
}

RT_REGISTER(ConvertScore, "ConvertScore", rt::Object) { RT_STATIC_METHOD(c, convertScore); }
