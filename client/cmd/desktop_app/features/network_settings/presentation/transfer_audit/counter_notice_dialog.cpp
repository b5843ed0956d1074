#include "features/network_settings/presentation/transfer_audit/counter_notice_dialog.h"

#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/dialogs/titled_dialog_settings.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace tolvane {

namespace {
constexpr int kMinLines = 4;
constexpr int kMaxLines = 8;
}

QCoro::Task<std::optional<QString>> askCounterNoticeStatement(QWidget* parent)
{
    auto* content = new QWidget;
    auto* column = columnLayout(content, {0, 0, 0, 0});
    const QString label = tr(QStringLiteral("settings.network.transfer_audit.counter_notice_statement"),
        QStringLiteral("请说明分享权利依据及需要复核的原因"));
    column->addWidget(themedLabel(label, sizeLook(12, QFont::Medium, onSurfaceVariant())));
    auto* field = new QPlainTextEdit;
    field->setObjectName(QStringLiteral("p2p_transfer_audit_counter_notice_statement"));
    field->setAccessibleName(label);
    const int line = field->fontMetrics().lineSpacing();
    field->setMinimumHeight(line * kMinLines + 16);
    field->setMaximumHeight(line * kMaxLines + 16);
    applyInputLook(field);
    column->addWidget(field);
    QLabel* help = themedLabel(tr(QStringLiteral("settings.network.transfer_audit.counter_notice_help"),
                                   QStringLiteral("提交后仅进入人工复核，不会自动恢复分享或下载。")),
        sizeLook(12, QFont::Normal, onSurfaceVariant()));
    help->setWordWrap(true);
    column->addWidget(help);
    QLabel* counter = themedLabel(QStringLiteral("0/%1").arg(kCounterNoticeMaxLength), sizeLook(11, QFont::Normal, onSurfaceVariant()));
    column->addWidget(counter, 0, Qt::AlignRight);
    QObject::connect(field, &QPlainTextEdit::textChanged, counter, [field, counter] {
        QString typed = field->toPlainText();
        if (typed.size() > kCounterNoticeMaxLength) {
            typed.truncate(kCounterNoticeMaxLength);
            field->setPlainText(typed);
            field->moveCursor(QTextCursor::End);
        }
        counter->setText(QStringLiteral("%1/%2").arg(typed.size()).arg(kCounterNoticeMaxLength));
    });

    const QString title = tr(QStringLiteral("settings.network.transfer_audit.counter_notice_title"), QStringLiteral("申请复核内容限制"));
    QPushButton* cancel = appButton(ButtonVariant::text, tr(QStringLiteral("common.cancel"), QStringLiteral("取消")),
        QStringLiteral("p2p_transfer_audit_counter_notice_cancel"));
    QPushButton* submit = appButton(ButtonVariant::filled,
        tr(QStringLiteral("settings.network.transfer_audit.counter_notice_submit"), QStringLiteral("提交复核")),
        QStringLiteral("p2p_transfer_audit_counter_notice_submit"));
    const ResponsiveDialogSettings frame =
        titledDialogSettings(title, content, {cancel, submit}, {.barrierDismissible = true});
    QPointer<ResponsiveDialog> dialog = new ResponsiveDialog(parent, frame);
    dialog->setObjectName(QStringLiteral("p2p_transfer_audit_counter_notice_dialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto result = std::make_shared<std::optional<QString>>();
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->finishWith(false); });
    QObject::connect(submit, &QPushButton::clicked, dialog, [dialog, field, result] {
        const QString statement = field->toPlainText().trimmed();
        if (statement.isEmpty())
            return;
        *result = statement;
        dialog->finishWith(true);
    });
    dialog->open();
    auto awaiting1 = AppDialog::answerOf(dialog);
    const std::optional<bool> answer = co_await std::move(awaiting1);
    if (answer != true)
        co_return std::nullopt;
    co_return *result;
}

} // namespace tolvane
