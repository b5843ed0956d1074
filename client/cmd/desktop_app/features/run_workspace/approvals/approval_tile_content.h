#pragma once

// What the approval tiles (the general one and the LAN data processing one) do alike when they
// redraw or fail: swap their one content view, and word a failed resolution.
//
//   replaceApprovalTileContent(layout_, content_, tile);
//   feedback.error(approvalProcessFailedText(failure));

#include <QPointer>
#include <QString>

#include <exception>

class QVBoxLayout;
class QWidget;

namespace tolvane {

// Puts `next` where `content` stood in `layout`. The old view may be the sender of the press that
// led here: it is hidden and taken out at once, and deleted after the event. `next` shows at once,
// not on the layout's next turn, so that a countdown tick shows its second in the same frame.
void replaceApprovalTileContent(QVBoxLayout* layout, QPointer<QWidget>& content, QWidget* next);

// "处理失败: {error}" with the failure's public message.
QString approvalProcessFailedText(std::exception_ptr failure);

} // namespace tolvane
