#pragma once

// A text tool's "open file": ask for one file, read it whole as UTF-8 on a worker, and hand the
// path and the text to `onRead` while the page is still open. A failed read is logged as
// `log.line` followed by the error's own text under the page's tag `log.tag`, and the user is told
// "Open file failed: {error}".
//
//   openTextToolFile(io_, this, feedback_, title, extensions, {"TextTransform", "读取文本文件失败: "},
//                    [this](const QString& path, const QString& text) { input_->setPlainText(text); });

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

namespace tolvane {

class AppFeedbackNotifier;
class TextToolIo;

struct TextToolOpenLog {
    const char* tag;   // the page's component in the log
    const char* line;  // UTF-8, ends where the error's text follows
};

QCoro::Task<void> openTextToolFile(std::shared_ptr<TextToolIo> io, QPointer<QWidget> page, AppFeedbackNotifier& feedback,
                                   QString title, QStringList extensions, TextToolOpenLog log,
                                   std::function<void(const QString& path, const QString& text)> onRead);

}  // namespace tolvane
