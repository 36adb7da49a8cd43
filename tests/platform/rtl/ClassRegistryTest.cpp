/*
 * Checks that a class cannot be created by name until it is registered, that name lookup is
 * case-sensitive, and that the created object reports the registered name.
 */
#include "platform/rtl/ClassRegistry.h"

#include <gtest/gtest.h>

namespace {
class TSample : public TObject
{
public:
    ZER_CLASS_NAME(TSample)
};
} // namespace

TEST(ClassRegistry, CreatesRegisteredClassesByName)
{
    ClearClassRegistry();
    EXPECT_EQ(CreateObjectByName("TSample"), nullptr);
    RegisterClass<TSample>();
    EXPECT_TRUE(IsClassRegistered("TSample"));
    EXPECT_FALSE(IsClassRegistered("tsample"));
    const auto object = CreateObjectByName("TSample");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->ClassName(), "TSample");
    ClearClassRegistry();
}
