/*
 * Checks the full flavor's conversion rules purely on strings: a format text to its output entry,
 * a path and output to a route, and a path to whether it is accepted. The tests share one constant
 * policy, so they can run in any order.
 */
#include "features/convert/domain/convert_capability_policy.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

const ConvertCapabilityPolicy policy = ConvertCapabilityPolicy::forFlavor(AppFlavor::full);

TEST(ConvertCapabilityPolicyTest, FormatTextsFindTheirCapability)
{
    struct Case {
        const char* text;
        // Empty when findOutput must find nothing; an empty local means no local encoder format,
        // which WEBP shows can go with a known label.
        std::optional<const char*> label;
        const char* extension;
        std::optional<ImageOutputFormat> local;
    };
    // Known texts are trimmed, lose their dot and fold aliases, so ".JPEG" gives "jpg". Unknown
    // ones still give an extension, only trimmed and lower-cased: " .Avif " keeps its dot as
    // ".avif".
    const Case cases[] = {
        {"jpeg", "JPG", "jpg", ImageOutputFormat::jpg},
        {".JPEG", "JPG", "jpg", ImageOutputFormat::jpg},
        {"  Jpg ", "JPG", "jpg", ImageOutputFormat::jpg},
        {"JPG", "JPG", "jpg", ImageOutputFormat::jpg},
        {"tif", "TIFF", "tiff", ImageOutputFormat::tiff},
        {"WEBP", "WEBP", "webp", std::nullopt},
        {"HEIC", std::nullopt, "heic", std::nullopt},
        {" .Avif ", std::nullopt, ".avif", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto found = policy.findOutput(c.text);
        // Stops the test on a difference, so found holds a value wherever it is dereferenced
        // below.
        ASSERT_EQ(found.has_value(), c.label.has_value()) << c.text;
        if (c.label) {
            EXPECT_EQ(found->label, QString::fromLatin1(*c.label)) << c.text;
        }
        EXPECT_EQ(policy.outputExtension(c.text), QString::fromLatin1(c.extension)) << c.text;
        EXPECT_EQ(policy.localOutputFormat(c.text), c.local) << c.text;
    }
}

TEST(ConvertCapabilityPolicyTest, WebpOnEitherSideGoesToTheNodeAgent)
{
    EXPECT_EQ(policy.routeForImage("/p/a.png", "WEBP"), ImageConvertRoute::nodeAgent);
    EXPECT_EQ(policy.routeForImage("/p/a.WebP", "png"), ImageConvertRoute::nodeAgent);
    EXPECT_EQ(policy.routeForImage("/p/a.jpeg", "png"), ImageConvertRoute::local);
    // An output the table does not know goes local even though the input is WebP.
    EXPECT_EQ(policy.routeForImage("/p/a.webp", "HEIC"), ImageConvertRoute::local);
}

TEST(ConvertCapabilityPolicyTest, InputsAndListsFollowTheTable)
{
    for (const char* path : {"/p/a.JPG", "/p/b.tif", "/p/c.webp"}) {
        EXPECT_TRUE(policy.isInputAllowed(path)) << path;
    }
    // "/p/.png" is refused too: the name is nothing but a dot and a suffix.
    for (const char* path : {"/p/a.heic", "/p/noext", "/p/.png"}) {
        EXPECT_FALSE(policy.isInputAllowed(path)) << path;
    }
    // Order counts in both lists. The aliases jpeg and tif appear among the inputs only.
    EXPECT_EQ(policy.imageOutputFormats(), QStringList({"PNG", "JPG", "BMP", "TIFF", "GIF", "WEBP"}));
    EXPECT_EQ(policy.imageInputExtensions(), QStringList({"png", "jpg", "jpeg", "bmp", "tiff", "tif", "gif", "webp"}));
}

}  // namespace
}  // namespace tolvane
