/*
 * Registers the shared global-definitions test environment once, before any test runs.
 */
#include "tests/core/globaldefs/GlobalDefsTestSupport.h"

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new TGlobalDefsEnvironment);

} // namespace
