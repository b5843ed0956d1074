/*
 * Works out, from a tool's config and a picked path, which output path to propose, how to word the
 * size and which icon to show. No function keeps state; proposedOutputPath joins a folder and a
 * stem with what resolveOutputExtension returns.
 */
#include "core/tool_pages/single_file_tool_config.h"

#include "core/file/output/output_name.h"
#include "core/labels/format_utils.h"

#include <QDir>
#include <QFileInfo>

namespace tolvane {

QString resolveOutputExtension(const std::optional<QString>& outputExtension, const QString& inputPath)
{
    // An absent value becomes an empty string here, so absent and blank share the branch below.
    const QString wanted = outputExtension.value_or(QString()).trimmed();
    if (wanted.isEmpty()) {
        return OutputName::of(inputPath).extension;
    }
    return wanted.startsWith(QLatin1Char('.')) ? wanted : QStringLiteral(".") + wanted;
}

QString proposedOutputPath(const SingleFileToolConfig& config, const QString& inputPath,
                           const std::optional<QString>& outputDir)
{
    const QFileInfo input(inputPath);
    const QString folder = outputDir.value_or(input.absolutePath());
    // With "pdf" and no folder chosen, /docs/a.docx gives /docs/a_output.pdf.
    return QDir(folder).filePath(OutputName::of(inputPath).stem + QStringLiteral("_output") +
                                 resolveOutputExtension(config.outputExtension, inputPath));
}

QString formatSingleFileSize(std::optional<qint64> bytes)
{
    // Halves round up (1280 bytes are "1.3 KB"), which printf's rounding would not give.
    return formatFileSize(std::max<qint64>(bytes.value_or(0), 0), FileSizeTopUnit::megabyte);
}

QString singleFileIconGlyph(const QStringList& allowed)
{
    // Compares whole names, case included, so "PDF" or ".pdf" is not found. The first hit below
    // wins: a tool taking pdf and docx gets the PDF icon.
    const auto any = [&](std::initializer_list<const char*> names) {
        for (const char* name : names) {
            if (allowed.contains(QLatin1String(name))) {
                return true;
            }
        }
        return false;
    };
    if (any({"pdf"})) return QStringLiteral("picture_as_pdf");
    if (any({"doc", "docx"})) return QStringLiteral("description");
    if (any({"xls", "xlsx"})) return QStringLiteral("table_chart");
    if (any({"ppt", "pptx"})) return QStringLiteral("slideshow");
    if (any({"md"})) return QStringLiteral("code");
    return QStringLiteral("insert_drive_file");
}

}  // namespace tolvane
