/*
 * Splits paths into stem and extension and puts output names together from the pieces. The split
 * works on the last path part only, and the free functions and the class's static methods all
 * build on it. Suffixes and extensions supplied by callers are checked before they are joined, and
 * a fault surfaces as an ArgumentError. These are text operations that neither create files nor
 * test whether a name is free.
 */
#include "core/file/output/output_name.h"

#include "core/utils/app_errors.h"
#include "core/utils/posix_path.h"

#include <QDir>
#include <QFileInfo>

namespace tolvane {

namespace {

const QString kDefaultStem = QStringLiteral("output");

// `extension` with a dot before it, refused when it would escape; empty stays empty.
QString dotted(QString extension)
{
    // Returned early so that no extension does not turn into a lone dot.
    if (extension.isEmpty()) {
        return extension;
    }
    refuseEscapingNamePart(extension);
    return extension.startsWith(QLatin1Char('.')) ? extension : QLatin1Char('.') + extension;
}

}  // namespace

QString baseNameOf(const QString& path)
{
    // A path ending in a slash gives an empty name, which callers have to handle.
    return path.section(QLatin1Char('/'), -1);
}

OutputName OutputName::of(const QString& path)
{
    const QString base = baseNameOf(path);
    const qsizetype dot = base.lastIndexOf(QLatin1Char('.'));
    // Covers both no dot and a leading one, so ".profile" is all stem. Otherwise the last dot
    // decides: "a.tar.gz" splits into "a.tar" and ".gz".
    if (dot <= 0) {
        return {base, {}};
    }
    return {base.left(dot), base.mid(dot)};
}

std::optional<OutputNamePartFault> outputNamePartFault(const QString& part)
{
    // Control characters are looked for first, so a part that also holds a slash is reported as
    // controlCharacter.
    for (const QChar c : part) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || (c.unicode() >= 0x80 && c.unicode() < 0xA0)) {
            return OutputNamePartFault::controlCharacter;
        }
    }
    if (part.contains(QLatin1Char('/')) || part.contains(QLatin1Char('\\'))) {
        return OutputNamePartFault::separator;
    }
    if (part.contains(QStringLiteral(".."))) {
        return OutputNamePartFault::parentStep;
    }
    return std::nullopt;
}

void refuseEscapingNamePart(const QString& part)
{
    if (outputNamePartFault(part)) {
        throw shownError<ArgumentError>("file.output.name_escapes", "输出文件名包含非法路径片段");
    }
}

QString outputStemOf(const QString& input)
{
    // A name such as "  .txt" has a stem of blanks only, which trims to nothing and becomes
    // "output".
    const QString stem = OutputName::of(input).stem.trimmed();
    return stem.isEmpty() ? kDefaultStem : stem;
}

QString outputFileName(const QString& input, const QString& suffix, const std::optional<QString>& extension,
                       const QString& otherwise)
{
    // An empty suffix passes, and the name then keeps the plain stem.
    refuseEscapingNamePart(suffix);
    // What the caller adds is checked; the input's own extension is a part of a name that exists.
    const QString given = extension.value_or(QString()).trimmed();
    const QString own = OutputName::of(input).extension.trimmed();
    // The order is the given extension, the input's own, then `otherwise`. "/x/photo.jpg" with
    // "_small" gives "photo_small.jpg", or "photo_small.png" when "png" is given. The own
    // extension already starts with its dot.
    const QString chosen = !given.isEmpty() ? dotted(given) : !own.isEmpty() ? own : dotted(otherwise.trimmed());
    return outputStemOf(input) + suffix + chosen;
}

QString suffixedOutputPath(const QString& input, const QString& suffix, const QString& folder,
                           const std::optional<QString>& extension)
{
    // An empty folder means the result goes beside the input.
    return QDir(folder.isEmpty() ? QFileInfo(input).path() : folder).filePath(outputFileName(input, suffix, extension));
}

// The extension must come with its dot, since none is added here: "mp4" would turn "a.mov" into
// "amp4".
QString withOutputExtension(const QString& path, const QString& extension)
{
    refuseEscapingNamePart(extension);
    const QString base = baseNameOf(path);
    const OutputName name = OutputName::of(base);
    // A difference in case alone leaves the path untouched, so "/out/A.MP4" is kept for ".mp4".
    if (name.extension.compare(extension, Qt::CaseInsensitive) == 0) {
        return path;
    }
    // Cutting off the base name's length keeps the folder part exactly as written: "/out/a.mov"
    // has 10 characters and its base 5, so "/out/" remains before "a.mp4".
    return path.left(path.size() - base.size()) + name.stem + extension;
}

LiteOutputFileTarget::LiteOutputFileTarget(QString directory, QString fileName)
    : m_directory(std::move(directory)), m_fileName(std::move(fileName))
{
}

QString LiteOutputFileTarget::expectedPath() const
{
    return joinPosix(m_directory, {m_fileName});
}

LiteOutputFileTarget LiteOutputFileTarget::fromInput(const QString& inputPath, const QString& directory,
                                                     const QString& suffix, const std::optional<QString>& extension)
{
    return {directory, fileNameFromInput(extension, inputPath, suffix)};
}

LiteOutputFileTarget LiteOutputFileTarget::fromFileName(const QString& extension, const QString& fallbackStem,
                                                        const QString& directory, const QString& requestedName)
{
    return {directory, normalizeFileName(extension, fallbackStem, requestedName)};
}

QString LiteOutputFileTarget::fileNameFromInput(const std::optional<QString>& extension, const QString& inputPath,
                                                const QString& suffix)
{
    // ".dat" is reached only when neither the caller nor the input supplies an extension.
    return outputFileName(inputPath, suffix, extension, QStringLiteral(".dat"));
}

QString LiteOutputFileTarget::normalizeFileName(const QString& extension, const QString& fallbackStem,
                                                const QString& requestedName)
{
    const QString trimmed = extension.trimmed();
    const QString wanted = dotted(trimmed.isEmpty() ? QStringLiteral(".dat") : trimmed);
    QString name = baseNameOf(requestedName.trimmed());
    if (name.isEmpty()) {
        // The fallback is treated like a path: "merged.txt" contributes "merged", and a blank one
        // "output".
        name = outputStemOf(fallbackStem) + wanted;
    }
    const OutputName parts = OutputName::of(name);
    if (parts.extension.compare(wanted, Qt::CaseInsensitive) == 0) {
        return name;
    }
    // Only the last extension is replaced: "a.tar.gz" with "zip" wanted becomes "a.tar.zip".
    return parts.stem + wanted;
}

}  // namespace tolvane
