#pragma once

// The "从自定义 URL 下载" dialog of the model lists: a prompt naming the model, a two-line address
// field with its explanatory line, "取消" and "开始下载". "开始下载" does nothing while the field is
// empty; otherwise `onStart` gets the text as typed and says whether the dialog closes.

#include <QString>

#include <functional>

class QWidget;

namespace tolvane {

void showCustomDownloadDialog(QWidget* context, const QString& modelName, const QString& helper,
    std::function<bool(const QString&)> onStart);

} // namespace tolvane
