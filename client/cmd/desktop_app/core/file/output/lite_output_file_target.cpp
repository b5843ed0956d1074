/*
 * Builds output file names as stem, suffix and extension, then joins them with a folder. Names
 * come either from an input path or from a requested name with a fallback stem. Both ways pass the
 * extension through one normaliser, which supplies the dot and refuses unsuitable characters.
 * Nothing here looks at the disk, so a returned path may already exist.
 */
#include "core/file/output/lite_output_file_target.h"

#include "core/file/output/output_name.h"
#include "core/utils/app_errors.h"
#include "core/utils/posix_path.h"

namespace tolvane {

namespace {

const QString kDefaultStem = QStringLiteral("output");

void refuseEscapingPart(const QString& part)
{
    if (outputNamePartFault(part)) {
        throw shownError<ArgumentError>("file.output.name_escapes", "输出文件名包含非法路径片段");
    }
}

}  // namespace

std::optional<OutputNamePartFault> outputNamePartFault(const QString& part)
{
    // Faults are tested in a fixed order and the first one is returned: "../x" reports separator,
    // not parentStep.
    for (const QChar c : part) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || (c.unicode() >= 0x80 && c.unicode() < 0xA0)) {
            return OutputNamePartFault::controlCharacter;
        }
    }
    if (part.contains(QLatin1Char('/')) || part.contains(QLatin1Char('\\'))) {
        return OutputNamePartFault::separator;
    }
    // Matches two dots in any position, so "a..b" is refused as well.
    if (part.contains(QStringLiteral(".."))) {
        return OutputNamePartFault::parentStep;
    }
    return std::nullopt;
}

void refuseEscapingNamePart(const QString& part)
{
    refuseEscapingPart(part);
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

// Takes the value, then the fallback, then ".dat", skipping blank ones: " mp4 " becomes ".mp4".
// The check runs on the trimmed text, before the dot is added.
QString LiteOutputFileTarget::normalizeExtension(const QString& value, const QString& fallback)
{
    QString extension = value.trimmed();
    if (extension.isEmpty()) {
        extension = fallback.trimmed();
    }
    if (extension.isEmpty()) {
        return QStringLiteral(".dat");
    }
    refuseEscapingPart(extension);
    return extension.startsWith(QLatin1Char('.')) ? extension : QLatin1Char('.') + extension;
}

QString LiteOutputFileTarget::fileNameFromInput(const std::optional<QString>& extension, const QString& inputPath,
                                                const QString& suffix)
{
    refuseEscapingPart(suffix);
    const OutputName input = OutputName::of(inputPath);
    // The input's extension is passed twice so that a blank given extension also falls back to it.
    // With neither, "README" and the suffix "_c" give "README_c.dat".
    const QString wanted = normalizeExtension(extension.value_or(input.extension), input.extension);
    const QString stem = input.stem.trimmed();
    return (stem.isEmpty() ? kDefaultStem : stem) + suffix + wanted;
}

QString LiteOutputFileTarget::normalizeFileName(const QString& extension, const QString& fallbackStem,
                                                const QString& requestedName)
{
    const QString wanted = normalizeExtension(extension);
    const QString fallback = fallbackStem.trimmed();
    const QString defaultStem = fallback.isEmpty() ? kDefaultStem : OutputName::of(fallback).stem;
    // Folders in the request are dropped. "docs/" leaves nothing after the slash and so takes the
    // fallback stem.
    QString name = baseNameOf(requestedName.trimmed());
    if (name.isEmpty()) {
        name = defaultStem + wanted;
    }
    const OutputName parts = OutputName::of(name);
    // Ignoring case keeps the user's spelling: "Report.PDF" stays as it is when "pdf" is wanted,
    // while "report.docx" becomes "report.pdf".
    if (parts.extension.compare(wanted, Qt::CaseInsensitive) == 0) {
        return name;
    }
    return parts.stem + wanted;
}

}  // namespace tolvane
