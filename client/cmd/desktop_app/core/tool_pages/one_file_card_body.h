#pragma once

// The card page of the document tools and the video quick tools, declared on OneFileToolPage: a
// header card in the tool's accent, the accent-card input, then the chosen file's card with its
// status pill, the folder row, the tool's settings, the progress and the file's result card (open,
// reveal, close), over the run bar with its cancel; the app bar offers to choose again. The
// output is asked beside the input (or in the folder picked) as <stem>_output<extension>. The
// tinted parts read the accent and the status colours where they paint, so a switch of theme
// repaints them; every key the body names starts with the tool's key (<key>_page, <key>_header,
// <key>_status, <key>_output_dir, <key>_reselect, <key>_start, <key>_result_message, ...).
//
//   push(new OneFileToolPage(onFileCard({.key = "word_to_pdf", .extensions = {"doc", "docx"},
//                                        .call = stepCall(fileStep(&DocumentAdvancedGrpcService::wordToPDF))},
//                                       {.title = ..., .glyph = "picture_as_pdf", .outputExtension = "pdf"}, back),
//                            feedback, picker));

#include "core/tool_pages/one_file_tool.h"
#include "core/widgets/text/themed_text.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace tolvane {

// What the card page shows of its tool.
struct OneFileCard {
    QString title;
    QString description;
    QString glyph;
    ColorFn accent;  // read in the theme in force; none: its primary
    QString action;                // the start button's words; blank: the page's own
    std::optional<QString> outputExtension;  // absent or blank: the input's own
    // Made with the chosen state; the view keeps its values in state the call shares.
    // `showSettings`, when given, sets the view from what it reads, in place, at each update.
    std::function<QWidget*(const QString& input)> settings;
    std::function<void(QWidget* settings)> showSettings;
};

// A call that writes to the claimed name and tells no progress: (input, output) -> reply.
using OneFileStep = std::function<QCoro::Task<OneFileReply>(QString input, QString output)>;
// The tool's call from a step (none when the step is none).
std::function<std::optional<OneFileCall>(const QString& input)> stepCall(OneFileStep step);

// `tool` (its key, files, check, call and cancel hook) declared on the card page, whose back
// button leaves through `back`: its frame and body, the run's words, the wanted output, the
// failure words and the cancel told (news when the tool's hook stopped its call).
OneFileTool onFileCard(OneFileTool tool, OneFileCard card, std::function<void()> back);

// <folder>/<input stem>_output<extension>; the folder is the input's unless one was chosen.
QString proposedOutputPath(const std::optional<QString>& outputExtension, const QString& inputPath,
                           const std::optional<QString>& outputDir);
// "1023 B", "1.0 KB", "1024.0 KB", "1.0 MB".
QString formatOneFileSize(std::optional<qint64> bytes);
// Chosen by what the tool accepts, not by the picked file.
QString oneFileIconGlyph(const QStringList& allowedExtensions);

}  // namespace tolvane
