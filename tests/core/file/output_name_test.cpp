// The one rule of output names: the stem runs to the last "." of the base name, a leading "."
// starts no extension, and an output named after an input is its stem, the suffix, then its
// extension, beside it or in the folder given.

#include "core/file/output/output_name.h"

#include "core/utils/app_errors.h"

#include <gtest/gtest.h>

#include <functional>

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
        {"/p/a.PNG", "/p/a.PNG"},
        {"/p/a.png", "/p/a.png"},
    };
    for (const auto& [path, expected] : swapped) {
        EXPECT_EQ(withOutputExtension(QString::fromUtf8(path), QStringLiteral(".png")), QString::fromUtf8(expected)) << path;
    }
}

// Every entry of the builder names one input the same way: the same split, the same stem (trimmed,
// "output" when nothing is left), each adding only what it is for (a folder, an extension, ".dat"
// for the targets' input without one, a requested name kept as typed).
TEST(OutputName, EveryEntryNamesAnInputByTheSameRules)
{
    struct Case {
        const char* input;  // a base name, in /in
        const char* stem;
        const char* fileName;          // outputFileName, "_s"
        const char* suffixed;          // suffixedOutputPath, "_s", in /out
        const char* converted;         // suffixedOutputPath, "_s", in /out, as jpg
        const char* target;            // LiteOutputFileTarget::fromInput, "_s", in /out
        const char* fallback;          // normalizeFileName as jpg with the input as the fallback stem
        const char* requested;         // normalizeFileName as jpg with the input as the requested name
        const char* swapped;           // withOutputExtension to .jpg
    };
    const Case cases[] = {
        {".png", ".png", ".png_s", "/out/.png_s", "/out/.png_s.jpg", "/out/.png_s.dat", ".png.jpg", ".png.jpg", "/in/.png.jpg"},
        {"a.tar.gz", "a.tar", "a.tar_s.gz", "/out/a.tar_s.gz", "/out/a.tar_s.jpg", "/out/a.tar_s.gz", "a.tar.jpg", "a.tar.jpg",
         "/in/a.tar.jpg"},
        {" a .txt", "a", "a_s.txt", "/out/a_s.txt", "/out/a_s.jpg", "/out/a_s.txt", "a.jpg", "a .jpg", "/in/ a .jpg"},
        {" .txt", "output", "output_s.txt", "/out/output_s.txt", "/out/output_s.jpg", "/out/output_s.txt", "output.jpg", ".txt.jpg",
         "/in/ .jpg"},
        {"", "output", "output_s", "/out/output_s", "/out/output_s.jpg", "/out/output_s.dat", "output.jpg", "output.jpg", "/in/.jpg"},
        {"notes", "notes", "notes_s", "/out/notes_s", "/out/notes_s.jpg", "/out/notes_s.dat", "notes.jpg", "notes.jpg", "/in/notes.jpg"},
    };
    for (const Case& c : cases) {
        const QString input = QStringLiteral("/in/") + QString::fromUtf8(c.input);
        const QString jpg = QStringLiteral("jpg");
        EXPECT_EQ(outputStemOf(input), QString::fromUtf8(c.stem)) << c.input;
        EXPECT_EQ(outputFileName(input, QStringLiteral("_s")), QString::fromUtf8(c.fileName)) << c.input;
        EXPECT_EQ(suffixedOutputPath(input, QStringLiteral("_s"), QStringLiteral("/out")), QString::fromUtf8(c.suffixed)) << c.input;
        EXPECT_EQ(suffixedOutputPath(input, QStringLiteral("_s"), QStringLiteral("/out"), jpg), QString::fromUtf8(c.converted))
            << c.input;
        EXPECT_EQ(LiteOutputFileTarget::fromInput(input, QStringLiteral("/out"), QStringLiteral("_s")).expectedPath(),
                  QString::fromUtf8(c.target))
            << c.input;
        EXPECT_EQ(LiteOutputFileTarget::normalizeFileName(jpg, QString::fromUtf8(c.input), {}), QString::fromUtf8(c.fallback))
            << c.input;
        EXPECT_EQ(LiteOutputFileTarget::normalizeFileName(jpg, QStringLiteral("x"), QString::fromUtf8(c.input)),
                  QString::fromUtf8(*c.input ? c.requested : "x.jpg"))
            << c.input;
        EXPECT_EQ(withOutputExtension(input, QStringLiteral(".jpg")), QString::fromUtf8(c.swapped)) << c.input;
    }
}

// A suffix or an extension that a caller adds and that would lead the name out of its folder (or
// make one no one can type) is refused by every entry; the input's own parts are taken as they are.
TEST(OutputName, EveryEntryRefusesASuffixOrExtensionThatLeavesTheFolder)
{
    const QString input = QStringLiteral("/in/a.png");
    const QString escaping = QStringLiteral("_s/../../etc");
    const std::pair<const char*, std::function<void()>> refused[] = {
        {"outputFileName, suffix", [&] { outputFileName(input, escaping); }},
        {"outputFileName, extension", [&] { outputFileName(input, {}, QStringLiteral("jpg/x")); }},
        {"outputFileName, fallback extension", [&] { outputFileName(QStringLiteral("/in/a"), {}, std::nullopt, QStringLiteral("..")); }},
        {"suffixedOutputPath, suffix", [&] { suffixedOutputPath(input, escaping, QStringLiteral("/out")); }},
        {"suffixedOutputPath, backslash", [&] { suffixedOutputPath(input, QStringLiteral("_s\\x")); }},
        {"suffixedOutputPath, control character", [&] { suffixedOutputPath(input, QStringLiteral("_s\n")); }},
        {"suffixedOutputPath, extension", [&] { suffixedOutputPath(input, QStringLiteral("_s"), {}, QStringLiteral("../jpg")); }},
        {"fileNameFromInput, suffix", [&] { LiteOutputFileTarget::fileNameFromInput(std::nullopt, input, escaping); }},
        {"fromInput, suffix", [&] { LiteOutputFileTarget::fromInput(input, QStringLiteral("/out"), escaping); }},
        {"normalizeFileName, extension", [&] { LiteOutputFileTarget::normalizeFileName(QStringLiteral("/pdf"), {}, {}); }},
        {"fromFileName, extension", [&] { LiteOutputFileTarget::fromFileName(QStringLiteral(".."), {}, QStringLiteral("/out"), {}); }},
        {"withOutputExtension", [&] { withOutputExtension(input, QStringLiteral(".png/..")); }},
    };
    for (const auto& [entry, call] : refused) {
        bool thrown = false;
        try {
            call();
        } catch (const ArgumentError& error) {
            thrown = error.message() == QStringLiteral("输出文件名包含非法路径片段");
        }
        EXPECT_TRUE(thrown) << entry;
    }
    EXPECT_EQ(suffixedOutputPath(QStringLiteral("/in/a.p\x01g"), QStringLiteral("_s")), QStringLiteral("/in/a_s.p\x01g"))
        << "the input's own extension";
    EXPECT_EQ(LiteOutputFileTarget::normalizeFileName(QStringLiteral("pdf"), {}, QStringLiteral("../../etc/passwd")),
              QStringLiteral("passwd.pdf"))
        << "a requested name keeps its last element alone";
}

}  // namespace
}  // namespace tolvane
