/*
 * Supplies the plain functions behind the file tab's state: menu labels and protobuf values for
 * the output formats, the filter that turns picked paths into records, and the counts of finished
 * and failed files. Nothing here changes a state or reads a file's content.
 */
#include "features/translation/state/translation_providers/file_translation_state.h"

#include "core/i18n/tr.h"

#include <QFileInfo>

namespace tolvane {

namespace tl = brivanta::facade::translation;

QString fileOutputFormatLabel(FileOutputFormat format)
{
    switch (format) {
    case FileOutputFormat::same:
        return tr(QStringLiteral("translation.files.format_same"), QStringLiteral("与源文件相同"));
    case FileOutputFormat::markdown:
        return QStringLiteral("Markdown (.md)");
    case FileOutputFormat::txt:
        return tr(QStringLiteral("translation.files.format_txt"), QStringLiteral("纯文本 (.txt)"));
    case FileOutputFormat::html:
        return QStringLiteral("HTML (.html)");
    case FileOutputFormat::docx:
        return QStringLiteral("Word (.docx)");
    case FileOutputFormat::pdf:
        return QStringLiteral("PDF (.pdf)");
    }
    // Reached only by a value outside the enum. Without a default case the compiler can warn when
    // a new format has no label.
    return {};
}

tl::TranslateFileOutputFormat fileOutputFormatValue(FileOutputFormat format)
{
    switch (format) {
    case FileOutputFormat::same:
        return tl::TRANSLATE_FILE_OUTPUT_FORMAT_SAME;
    case FileOutputFormat::markdown:
        return tl::TRANSLATE_FILE_OUTPUT_FORMAT_MD;
    case FileOutputFormat::txt:
        return tl::TRANSLATE_FILE_OUTPUT_FORMAT_TXT;
    case FileOutputFormat::html:
        return tl::TRANSLATE_FILE_OUTPUT_FORMAT_HTML;
    case FileOutputFormat::docx:
        return tl::TRANSLATE_FILE_OUTPUT_FORMAT_DOCX;
    case FileOutputFormat::pdf:
        return tl::TRANSLATE_FILE_OUTPUT_FORMAT_PDF;
    }
    // A value outside the enum falls back to the source file's own format, so a request still
    // carries a usable setting.
    return tl::TRANSLATE_FILE_OUTPUT_FORMAT_SAME;
}

const QStringList& translatableFileExtensions()
{
    // Entries must be lower case, because translatableFileRecords() lowers a suffix before it
    // looks it up here.
    static const QStringList extensions = {QStringLiteral("txt"), QStringLiteral("md"), QStringLiteral("markdown"),
        QStringLiteral("srt"), QStringLiteral("vtt"), QStringLiteral("csv"), QStringLiteral("json"), QStringLiteral("html"),
        QStringLiteral("xml")};
    return extensions;
}

QList<FileTranslateRecord> translatableFileRecords(const QStringList& paths)
{
    QList<FileTranslateRecord> records;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        // suffix() is the part after the last dot: "notes.de.MD" gives "MD", matches as "md" and
        // is stored as "MD". A path without a dot gives an empty suffix and is dropped.
        const QString ext = info.suffix();
        if (translatableFileExtensions().contains(ext.toLower())) {
            records.append({ext, info.fileName(), path});
        }
    }
    return records;
}

// Counted from the items on each call, so there is no stored total to keep in step with the list.
int FileTranslationState::doneCount() const
{
    int count = 0;
    for (const auto& file : files) {
        count += file.status == FileTranslateStatus::done ? 1 : 0;
    }
    return count;
}

// Files that are idle or translating are in neither this count nor doneCount().
int FileTranslationState::errorCount() const
{
    int count = 0;
    for (const auto& file : files) {
        count += file.status == FileTranslateStatus::error ? 1 : 0;
    }
    return count;
}

} // namespace tolvane
