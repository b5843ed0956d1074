/*
 * Presents the result of a hook preview and asks whether to save it. The content and buttons are
 * built first, because the base class takes them as its constructor argument; the constructor then
 * finds the buttons again by object name and connects them. The answer travels from the button
 * through finishWith() to the coroutine awaiting the dialog.
 */
#include "features/lifecycle_hooks/lifecycle_hook_preview_dialog.h"

#include "features/lifecycle_hooks/lifecycle_hook_card.h"

#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/dialogs/self_deleting_dialog.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/dialogs/titled_dialog_settings.h"

#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {
namespace {

namespace llm = brivanta::facade::llm;

// Reads the preview once, so the texts are a snapshot that later changes to the message do not
// reach.
ResponsiveDialogSettings frameFor(const llm::LifecycleHookConfigPreview& preview)
{
    const bool executable = preview.executable_without_escalation();
    auto* content = new QWidget;
    auto* column = columnLayout(content, {0, 0, 0, 0}, 12);
    // The inner join puts a space between count and wording, the outer one a dot after the handler
    // id: "notify" with 3 evaluations gives "notify · 3 项权限检查".
    const QString subtitle = joinedParts(
        {QString::fromStdString(preview.handler().handler_id()),
         joinedParts({QString::number(preview.permission_evaluations_size()),
                      t("settings.lifecycle_hooks.permission_checks", "项权限检查")},
                     QStringLiteral(" "))},
        QStringLiteral(" · "));
    auto* verdict = new LifecycleHookCard(executable ? QStringLiteral("verified_user") : QStringLiteral("gpp_maybe"),
        executable ? t("settings.lifecycle_hooks.executable", "当前权限允许执行")
                   : t("settings.lifecycle_hooks.not_executable", "当前权限会阻止执行"),
        subtitle);
    verdict->setObjectName(QStringLiteral("lifecycle_hook_preview_verdict"));
    column->addWidget(verdict);
    column->addWidget(themedLabel(t("settings.lifecycle_hooks.output_notice",
                                      "审计仅保存状态、耗时、字节数和摘要，不展示 Handler 原始输出。"),
        styleLook(&TextTheme::bodySmall, onSurfaceVariant())));

    // The button names given here must match those searched for in the constructor; otherwise the
    // lookup returns null and the button stays unconnected.
    return titledDialogSettings(t("settings.lifecycle_hooks.preview_title", "安全预览"), content,
        {appButton(ButtonVariant::text, t("common.cancel", "取消"), QStringLiteral("lifecycle_hook_preview_cancel")),
            appButton(ButtonVariant::filled, t("common.save", "保存"), QStringLiteral("lifecycle_hook_save"))},
        {.barrierDismissible = true});
}

} // namespace

LifecycleHookPreviewDialog::LifecycleHookPreviewDialog(QWidget* parent, const llm::LifecycleHookConfigPreview& preview)
    : ResponsiveDialog(parent, frameFor(preview))
{
    setObjectName(QStringLiteral("lifecycle_hook_preview_dialog"));
    if (auto* cancel = findChild<QPushButton*>(QStringLiteral("lifecycle_hook_preview_cancel"))) {
        // In a QDialog, Enter can press an auto-default button. Turning this off takes cancel out
        // of that choice.
        cancel->setAutoDefault(false);
        connect(cancel, &QPushButton::clicked, this, [this] { finishWith(false); });
    }
    if (auto* save = findChild<QPushButton*>(QStringLiteral("lifecycle_hook_save")))
        connect(save, &QPushButton::clicked, this, [this] { finishWith(true); });
}

QCoro::Task<std::optional<bool>> LifecycleHookPreviewDialog::ask(QWidget* parent, llm::LifecycleHookConfigPreview preview)
{
    QPointer<LifecycleHookPreviewDialog> dialog = new LifecycleHookPreviewDialog(parent, preview);
    QCoro::Task<std::optional<bool>> answering = showSelfDeletingDialog(dialog);
    // The optional is passed on unchanged, so the caller can still tell a dismissal from cancel.
    const std::optional<bool> answer = co_await answering;
    co_return answer;
}

} // namespace tolvane
