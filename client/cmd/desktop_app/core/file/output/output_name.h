#pragma once

// The one builder of output file names, and its one set of rules:
// - the extension of a name is its base name from the last "." on, dot included; a leading "."
//   starts none (".png" is a stem without extension), so "a.tar.gz" is "a.tar" and ".gz";
// - an output named after an input takes the input's stem trimmed ("output" when nothing is left),
//   then the suffix, then the extension given (trimmed, a dot put before one given without) or, none
//   or blank, the input's own;
// - a suffix or extension a caller adds that holds a path separator, ".." or a control character
//   would lead the name out of its folder or make one no one can type: it is refused with
//   ArgumentError "输出文件名包含非法路径片段" (the input's own extension is taken as it is);
// - a name the user asked for keeps its last path element, and its extension when that is the one
//   wanted in any letter case, else takes the one wanted.
// No page or service splits a name by hand to make another (tests/house/output_names_test.cpp).
//
//   OutputName::of("/v/a.tar.gz");                                       // {"a.tar", ".gz"}
//   suffixedOutputPath("/v/clip.mp4", "_trimmed");                       // "/v/clip_trimmed.mp4"
//   suffixedOutputPath("/v/ a .mp4", "_converted", "/out", "mp3");       // "/out/a_converted.mp3"
//   withOutputExtension("/p/a_cropped.webp", ".png");                    // "/p/a_cropped.png"
//   LiteOutputFileTarget::fileNameFromInput(std::nullopt, "/x/README", "_x");  // "README_x.dat"
//   LiteOutputFileTarget::normalizeFileName("pdf", "merged", "report.docx");  // "report.pdf"

#include <QString>

#include <optional>

namespace tolvane {

struct OutputName {
    QString stem;
    QString extension;

    static OutputName of(const QString& path);
};

// The last element of a POSIX path ("" for a path ending in "/").
QString baseNameOf(const QString& path);

// Why a suffix or extension cannot be part of an output file name, if it cannot: "/" and a
// backslash (separators here or on the systems the files travel to), "..", or a character below
// U+0020, U+007F to U+009F.
enum class OutputNamePartFault { separator, parentStep, controlCharacter };
std::optional<OutputNamePartFault> outputNamePartFault(const QString& part);
// Throws ArgumentError when outputNamePartFault finds a fault.
void refuseEscapingNamePart(const QString& part);

// The stem an output is named after: the input's stem, trimmed; "output" when nothing is left.
QString outputStemOf(const QString& input);

// The file name of an output named after `input`: outputStemOf(input), `suffix`, then `extension`
// (trimmed, with a dot put before one given without) or, none or blank, the input's own, or
// `otherwise` when the input has none. Throws ArgumentError for a suffix or extension refused.
QString outputFileName(const QString& input, const QString& suffix, const std::optional<QString>& extension = std::nullopt,
                       const QString& otherwise = {});

// The path of an output named by outputFileName (no extension when neither the input nor the
// caller gives one), in `folder` (the input's own folder when empty).
QString suffixedOutputPath(const QString& input, const QString& suffix, const QString& folder = {},
                           const std::optional<QString>& extension = std::nullopt);

// `path` with `extension` (dot included, or empty for none) in place of its own, in its folder,
// for an output written in another format than its name said; a path whose extension is already
// that one in any letter case stays as it is.
QString withOutputExtension(const QString& path, const QString& extension);

// An output file in a folder, named from the tool's input or from a name the user asked for; an
// extension that neither the caller nor the input gives is ".dat".
class LiteOutputFileTarget {
public:
    LiteOutputFileTarget(QString directory, QString fileName);

    const QString& directory() const { return m_directory; }
    const QString& fileName() const { return m_fileName; }
    QString expectedPath() const;

    static LiteOutputFileTarget fromInput(const QString& inputPath, const QString& directory, const QString& suffix,
                                          const std::optional<QString>& extension = std::nullopt);
    static LiteOutputFileTarget fromFileName(const QString& extension, const QString& fallbackStem,
                                             const QString& directory, const QString& requestedName);

    // outputFileName with ".dat" for an input without extension.
    static QString fileNameFromInput(const std::optional<QString>& extension, const QString& inputPath,
                                     const QString& suffix);
    // The requested name's last path element, trimmed, with `extension` (".dat" when blank) unless it
    // has it in any letter case; the fallback's stem ("output" when blank) and the extension when
    // the request is blank.
    static QString normalizeFileName(const QString& extension, const QString& fallbackStem,
                                     const QString& requestedName);

private:
    QString m_directory;
    QString m_fileName;
};

}  // namespace tolvane
