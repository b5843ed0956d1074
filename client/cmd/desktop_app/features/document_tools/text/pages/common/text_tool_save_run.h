#pragma once

// A text tool's save of a text it shows, as a run: the save dialog, the text written on a worker
// beside any file of the chosen name (never over it), and the outcome told as a message, "Saved
// to: {path}" or "Save failed: {error}".
//
//   save_ = newTextToolSaveRun(this, feedback_, [this] { return textToolSaveJob(io_, this, title, name, {"txt"}, text()); });
//   save_->start();

#include "core/tool_run/tool_run.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace tolvane {

class AppFeedbackNotifier;
class TextToolIo;

// Writes `text` where the save dialog says; the run's result is the path written.
ToolRunJob<QString> textToolSaveJob(std::shared_ptr<TextToolIo> io, QPointer<QWidget> page, QString title,
                                    QString suggestedName, QStringList extensions, QString text);

// The save's run, the page's child; `prepare` gives the job of a start, none: nothing to save.
ToolRun<QString>* newTextToolSaveRun(QObject* page, AppFeedbackNotifier& feedback,
                                     std::function<std::optional<ToolRunJob<QString>>()> prepare);

}  // namespace tolvane
