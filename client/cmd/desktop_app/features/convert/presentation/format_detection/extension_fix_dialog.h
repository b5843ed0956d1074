#pragma once

// The dialog that asks before the format check repairs extensions: one entry for each planned
// rename (the file's name, the name it is given, and a line when that name was taken and a number
// was added), "取消" and "确认修复".
//
//   const bool confirmed = co_await showFixPreviewDialog(this, previews);

#include <QCoro/QCoroTask>
#include <QList>

class QWidget;

namespace tolvane {

struct ExtensionFixPreview;

// The dialog "确认修复扩展名" over the previews; true for "确认修复".
QCoro::Task<bool> showFixPreviewDialog(QWidget* context, QList<ExtensionFixPreview> previews);

}  // namespace tolvane
