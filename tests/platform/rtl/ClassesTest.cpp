#include "platform/rtl/Classes.h"

#include <gtest/gtest.h>

namespace {

class TSource : public TPersistent
{
public:
    ZER_CLASS_NAME(TSource)
};

class TDest : public TPersistent
{
public:
    ZER_CLASS_NAME(TDest)
};

} // namespace

TEST(Classes, AssignBetweenForeignClassesNamesBoth)
{
    TSource source;
    TDest dest;
    try {
        dest.Assign(&source);
        FAIL() << "no error";
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(), "Cannot assign a TSource to a TDest");
    }
    try {
        dest.Assign(nullptr);
        FAIL() << "no error";
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(), "Cannot assign a nil to a TDest");
    }
}

TEST(Classes, StreamAndClassErrorTexts)
{
    EXPECT_THROW(RaiseReadError(), EStreamError);
    try {
        RaiseClassNotFound("TFoo");
    } catch (const EClassNotFound &e) {
        EXPECT_EQ(e.Message(), "Class TFoo not found");
    }
    try {
        RaiseFCreateError("/x/y", "Access is denied");
    } catch (const EFCreateError &e) {
        EXPECT_EQ(e.Message(), "Cannot create file \"/x/y\". Access is denied");
    }
}
