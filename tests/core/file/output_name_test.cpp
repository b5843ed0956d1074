// The one rule of output names: the stem runs to the last "." of the base name, a leading "."
// starts no extension, and an output named after an input is its stem, the suffix, then its
// extension, beside it or in the folder given.

#include "core/file/output/output_name.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

TEST(OutputName, AnOutputIsTheStemThenTheSuffixThenTheExtension)
{
    struct Case {
        const char* input;
        const char* folder;
        const char* stem;
        const char* extension;
        const char* output;  // with the suffix "_s"
    };
    const Case cases[] = {
        {"/d/.bashrc", "", ".bashrc", "", "/d/.bashrc_s"},
        {"/d/a.b.png", "", "a.b", ".png", "/d/a.b_s.png"},
        {"/d/noext", "", "noext", "", "/d/noext_s"},
        {"/d/x.", "", "x", ".", "/d/x_s."},
        {"/d/clip.MOV", "/out", "clip", ".MOV", "/out/clip_s.MOV"},
        {"/d.dir/noext", "/out/", "noext", "", "/out/noext_s"},
    };
    for (const Case& c : cases) {
        const OutputName name = OutputName::of(QString::fromUtf8(c.input));
        EXPECT_EQ(name.stem, QString::fromUtf8(c.stem)) << c.input;
        EXPECT_EQ(name.extension, QString::fromUtf8(c.extension)) << c.input;
        EXPECT_EQ(suffixedOutputPath(QString::fromUtf8(c.input), QStringLiteral("_s"), QString::fromUtf8(c.folder)),
                  QString::fromUtf8(c.output))
            << c.input;
    }
}

}  // namespace
}  // namespace tolvane
