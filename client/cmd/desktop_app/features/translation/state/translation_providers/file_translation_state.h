#pragma once

#include "brivanta/facade/translation/file.pb.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace tolvane {

enum class FileTranslateStatus { idle, translating, done, error };

enum class FileOutputFormat { same, markdown, txt, html, docx, pdf };

inline constexpr std::array<FileOutputFormat, 6> kFileOutputFormats = {FileOutputFormat::same,
    FileOutputFormat::markdown, FileOutputFormat::txt, FileOutputFormat::html, FileOutputFormat::docx,
    FileOutputFormat::pdf};

// The format menu's fixed label.
QString fileOutputFormatLabel(FileOutputFormat format);
brivanta::facade::translation::TranslateFileOutputFormat fileOutputFormatValue(FileOutputFormat format);

// The nine extensions the tab accepts, in the order shown.
const QStringList& translatableFileExtensions();

struct FileTranslationOutputConfig {
    // Empty: the node agent's default ("translated/" beside the input).
    QString outputDir;
    FileOutputFormat format = FileOutputFormat::same;
    bool preserveLayout = true;
    bool translateCodeBlocks = false;

    bool operator==(const FileTranslationOutputConfig&) const = default;
};

struct FileTranslateItem {
    QString id;
    QString name;
    QString path;
    FileTranslateStatus status = FileTranslateStatus::idle;
    std::optional<QString> translatedContent;
    std::optional<QString> outputPath;
    std::optional<QString> errorMessage;

    bool hasOutputFile() const { return outputPath && !outputPath->isEmpty(); }
    bool operator==(const FileTranslateItem&) const = default;
};

// A file to add: its extension (without the point, in its own case), base name and path.
struct FileTranslateRecord {
    QString ext;
    QString name;
    QString path;
};

// The records of the paths with a translatable extension, in path order.
QList<FileTranslateRecord> translatableFileRecords(const QStringList& paths);

struct FileTranslationState {
    QString sourceLanguage = QStringLiteral("auto");
    QString targetLanguage = QStringLiteral("zh");
    QList<FileTranslateItem> files;
    bool isTranslatingAll = false;
    FileTranslationOutputConfig outputConfig;

    bool hasFiles() const { return !files.isEmpty(); }
    int doneCount() const;
    int errorCount() const;
    bool operator==(const FileTranslationState&) const = default;
};

} // namespace tolvane
