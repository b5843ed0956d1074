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

// An output in another format than its input: the extension given (with or without its dot, blank
// for the input's own) in place of the input's, or put on a name already made.
TEST(OutputName, AnOutputInAnotherFormatTakesTheExtensionGiven)
{
    struct Case {
        const char* input;
        const char* suffix;
        const char* folder;
        const char* extension;
        const char* output;
    };
    const Case cases[] = {
        {"/v/clip.mov", "_converted", "/out", "mp3", "/out/clip_converted.mp3"},
        {"/v/clip.mov", "_converted", "", ".GIF", "/v/clip_converted.GIF"},
        {"/v/logo.png", "", "/out", ".ico", "/out/logo.ico"},
        {"/a/Report.docx", "_output", "/a", "  pdf ", "/a/Report_output.pdf"},
        {"/a/Report.docx", "_output", "/a", "  ", "/a/Report_output.docx"},
        {"/a/.bashrc", "_output", "", "txt", "/a/.bashrc_output.txt"},
        {"/a/archive.tar.gz", "", "", "zip", "/a/archive.tar.zip"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(suffixedOutputPath(QString::fromUtf8(c.input), QString::fromUtf8(c.suffix), QString::fromUtf8(c.folder),
                                     QString::fromUtf8(c.extension)),
                  QString::fromUtf8(c.output))
            << c.input << " " << c.extension;
    }
    EXPECT_EQ(suffixedOutputPath("/v/clip.mov", "_s", {}, std::nullopt), QStringLiteral("/v/clip_s.mov"));

    const std::pair<const char*, const char*> swapped[] = {
        {"/p/a_cropped.webp", "/p/a_cropped.png"},
        {"/p.d/noext", "/p.d/noext.png"},
        {"/p/.profile", "/p/.profile.png"},
        {"a.b.webp", "a.b.png"},
    };
    for (const auto& [path, expected] : swapped) {
        EXPECT_EQ(withOutputExtension(QString::fromUtf8(path), QStringLiteral(".png")), QString::fromUtf8(expected)) << path;
    }
}

}  // namespace
}  // namespace tolvane
