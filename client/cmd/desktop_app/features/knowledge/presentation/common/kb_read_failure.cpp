/*
 * Sorts a failed read into a kind and shows that kind as a row with a message and, where it can
 * help, a retry button. kbReadFailureOf inspects the exception, kbReadFailureText words the kind,
 * and the notice widget uses that text both as its visible label and as its accessible name.
 */
#include "features/knowledge/presentation/common/kb_read_failure.h"

#include "features/knowledge/presentation/common/centered_notice.h"

#include "core/i18n/tr.h"
#include "core/services/grpc_error.h"
#include "core/services/public_failure.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace common = brivanta::client::common;

KBReadFailure kbReadFailureOf(std::exception_ptr error)
{
    try {
        // Rethrowing is how the type behind an exception_ptr is found. `error` must not be null,
        // since rethrowing a null pointer is undefined.
        std::rethrow_exception(error);
    } catch (const PublicFailure& failure) {
        // The same refusal can arrive as a public failure with a client code or as a raw gRPC
        // status; both map to one kind.
        return failure.code == common::ERROR_CODE_PERMISSION_DENIED ? KBReadFailure::permissionDenied
                                                                      : KBReadFailure::requestFailed;
    } catch (const GrpcError& failure) {
        return failure.status.error_code() == grpc::StatusCode::PERMISSION_DENIED ? KBReadFailure::permissionDenied
                                                                                   : KBReadFailure::requestFailed;
    } catch (...) {
    }
    // Exceptions of other types count as a failed request, so nothing escapes from here and the
    // user can still be offered a retry.
    return KBReadFailure::requestFailed;
}

QString kbReadFailureText(KBReadFailure kind)
{
    switch (kind) {
    case KBReadFailure::permissionDenied:
        return tolvane::tr(QStringLiteral("kb.read.denied"), QStringLiteral("当前无权读取此知识库，已停止继续加载。"));
    case KBReadFailure::profileChanged:
        return tolvane::tr(QStringLiteral("kb.read.profile_changed"), QStringLiteral("账户已变化，请关闭后重新打开。"));
    // Leaves the switch for the general text below, which also answers a value outside the enum.
    case KBReadFailure::requestFailed:
        break;
    }
    return tolvane::tr(QStringLiteral("kb.read.failed"), QStringLiteral("读取未完成，请重试。"));
}

KBReadFailureNotice::KBReadFailureNotice(KBReadFailure kind, std::function<void()> retry, QWidget* parent)
    : QWidget(parent)
{
    auto* column = columnLayout(this, {0, 0, 0, 0});
    // Keeps the notice from being squeezed below what its row and button need.
    column->setSizeConstraint(QLayout::SetMinimumSize);
    const QString message = kbReadFailureText(kind);
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("kb_read_error"));
    row->setAccessibleName(message);
    auto* line = rowLayout(row, {16, 8, 16, 8}, 12);
    line->addWidget(glyphLabel(QStringLiteral("error_outline"), 24, kbErrorColor()));
    QLabel* label = themedLabel(message, styleLook(&TextTheme::bodyMedium, onSurface()));
    // The row speaks for itself once; its label stays out of the accessibility tree.
    label->setAccessibleName(QString());
    line->addWidget(label, 1);
    column->addWidget(row);
    // A retry action alone is not enough: for a refused read or a changed profile it is ignored.
    // `retry_` then stays null, and so does retryButton().
    if (kind == KBReadFailure::requestFailed && retry) {
        retry_ = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.retry"), QStringLiteral("重试")),
            QStringLiteral("kb_read_retry"));
        connect(retry_, &QPushButton::clicked, this, [retry] { retry(); });
        column->addWidget(retry_, 0, Qt::AlignLeft);
    }
    // Sent once the row has its name, so that assistive technology is told of the failure without
    // the focus moving there.
    QAccessibleEvent announce(row, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&announce);
}

} // namespace tolvane
