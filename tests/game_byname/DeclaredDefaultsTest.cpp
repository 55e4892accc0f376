// Every member that scripts and layouts call by name keeps the default arguments its C++
// declaration gives it: the check reads the declarations from the sources and compares them
// with what the registry recorded for each member (tests/engine_byname shows it failing).
#include <gtest/gtest.h>

#include <filesystem>

#include "runtime/Reflect.h"
#include "tests/support/ByNameSurface.h"
#include "tests/support/DeclaredDefaults.h"

namespace {

TEST(DeclaredDefaults, EveryRegisteredMemberHasItsDeclaredDefaults) {
    auto declarations = declared::scanFolders(TUNEVALE_SOURCE_DIR, {"runtime", "platform", "engine", "modloader", "source"});
    auto problems = declared::checkRecordedDefaults(declarations, rt::ClassInfo::all());
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems" << byname::joined(problems);
}

}  // namespace
