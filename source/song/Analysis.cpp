#include "source/song/Analysis.h"

RT_REGISTER(Analysis, "Analysis", rt::Object) {
    RT_FIELD(c, anaArray);
}
