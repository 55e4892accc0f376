// Videos are written by the video step when the description lists any.
#include "Description.h"

namespace contentgen {

void videoJobs(const Json&, std::vector<Job>&) {}

}  // namespace contentgen
