/*
 * Swaps an approval tile's single content view in its layout and words a failed decision for the
 * user.
 */
#include "features/run_workspace/approvals/approval_tile_content.h"

#include "core/i18n/tr.h"
#include "core/services/public_error_message.h"

#include <QVBoxLayout>
#include <QWidget>

namespace tolvane {

void replaceApprovalTileContent(QVBoxLayout* layout, QPointer<QWidget>& content, QWidget* next)
{
    // The QPointer reads null before the first view and after an old one was deleted elsewhere;
    // both skip the removal.
    if (content) {
        content->hide();
        layout->removeWidget(content);
        content->deleteLater();
    }
    content = next;
    layout->addWidget(next);
    next->show();
}

QString approvalProcessFailedText(std::exception_ptr failure)
{
    return tolvane::tr(QStringLiteral("llm.feedback.process_failed"), QStringLiteral("处理失败: {error}"),
        {{QStringLiteral("error"), publicErrorMessage(failure)}});
}

} // namespace tolvane
