/*
 * Installs the Rorschach test environment once for every test in this run.
 */
#include "tests/core/rodefs/RoDefsTestSupport.h"

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new TRoDefsEnvironment);

} // namespace
