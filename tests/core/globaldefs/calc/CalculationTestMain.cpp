/*
 * Registers the global definitions environment with gtest before calculation tests run.
 */
#include "tests/core/globaldefs/calc/CalculationTestSupport.h"

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new TGlobalDefsEnvironment);

} // namespace
