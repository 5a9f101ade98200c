#include "core/config/platform_flags.h"

#include <gtest/gtest.h>

namespace kelvara::core {
namespace {

TEST(PlatformFlags, AnswerAsTheWindowsBuildUntilATestOverridesThem)
{
    const PlatformFlags &flags = platformFlags();
    EXPECT_FALSE(flags.isCompactPlatform);
    EXPECT_FALSE(flags.isOtherDesktopPlatform);
    EXPECT_FALSE(flags.isPhonePlatform);
    EXPECT_FALSE(flags.handsetPlatformFlag)
        << "no " << kFormVariable << " in the test's environment";
    EXPECT_EQ(&platformFlags(), &flags) << "computed once";

    overridePlatformFlags(PlatformFlags{.isCompactPlatform = true, .isPhonePlatform = true});
    EXPECT_TRUE(platformFlags().isCompactPlatform);
    EXPECT_FALSE(platformFlags().isOtherDesktopPlatform);
    EXPECT_TRUE(platformFlags().isPhonePlatform);
    overridePlatformFlags(PlatformFlags{.handsetPlatformFlag = true});
    EXPECT_TRUE(platformFlags().handsetPlatformFlag);
    EXPECT_FALSE(platformFlags().isCompactPlatform) << "the handset meeting alone";
    overridePlatformFlags(std::nullopt);
    EXPECT_FALSE(platformFlags().isCompactPlatform);
    EXPECT_FALSE(platformFlags().handsetPlatformFlag);
}

} // namespace
} // namespace kelvara::core
