#pragma once

// What a one-input, one-output tool is: its texts, look and accepted files, the output
// extension, an optional options view and the run step. The page proposes the output path; the
// step may write elsewhere (a free name, a folder) and returns what it wrote.
//
//   SingleFileToolConfig config{.toolId = "word_to_pdf", .title = ..., .allowedExtensions = {"doc", "docx"},
//       .outputExtension = "pdf", .onProcess = makeWordToPDFCallback()};

#include <QColor>
#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace tolvane {

struct SingleFileRunResult {
    bool success = false;
    QString outputPath;
    std::optional<QString> message;
};

using SingleFileProgress = std::function<void(double)>;
using SingleFileRunStep = std::function<QCoro::Task<SingleFileRunResult>(QString input, QString output)>;
using SingleFileProgressStep =
    std::function<QCoro::Task<SingleFileRunResult>(QString input, QString output, SingleFileProgress progress)>;

struct SingleFileToolConfig {
    QString toolId;  // automation keys only
    QString title;
    QString description;
    QString glyph;
    std::optional<QColor> themeColor;
    QStringList allowedExtensions;  // empty: any file
    QString actionLabel;
    std::optional<QString> outputExtension;  // absent or blank: the input's own
    // Built again on every redraw; the view keeps its values in state the run step shares.
    std::function<QWidget*(const QString& inputPath)> optionsBuilder;
    SingleFileRunStep onProcess;
    SingleFileProgressStep onProcessWithProgress;  // preferred over onProcess; a tool gives one of the two
    std::function<QCoro::Task<void>()> onCancel;
    // Why a file picked or dropped cannot be the input, in the tables' words: the page shows it as
    // a warning and keeps what it had. None takes the file; absent, every allowed file is taken.
    std::function<QCoro::Task<std::optional<QString>>(QString path)> refusalOf;
};

// ".pdf" for "pdf", " .pdf " or ".pdf"; the input's own extension with its dot when blank.
QString resolveOutputExtension(const std::optional<QString>& outputExtension, const QString& inputPath);
// <folder>/<input stem>_output<extension>; the folder is the input's unless one was chosen.
QString proposedOutputPath(const SingleFileToolConfig& config, const QString& inputPath,
                           const std::optional<QString>& outputDir);
// "1023 B", "1.0 KB", "1024.0 KB", "1.0 MB".
QString formatSingleFileSize(std::optional<qint64> bytes);
// Chosen by what the tool accepts, not by the picked file.
QString singleFileIconGlyph(const QStringList& allowedExtensions);

}  // namespace tolvane
