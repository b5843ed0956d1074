/*
 * Turns a purge report into lines of text and shows them in a dialog that answers whether to try
 * again. The body and the buttons are built first, because the base class needs the finished frame
 * in its constructor; the private constructor then keeps the button pointers and connects them.
 * Callers await show, which reduces every way of leaving the dialog to true or false.
 */
#include "features/sidebar/presentation/project_purge_result_dialog.h"

#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/self_deleting_dialog.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/dialogs/titled_dialog_settings.h"

#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {
namespace {

namespace llm = brivanta::facade::llm;

constexpr int kStatusGap = 12;

// Translation keys end in the protobuf enum's number: the resource prefix with 3 gives
// "project.delete.resource.3". Each value therefore needs a text under its own number, and
// renumbering the enum would mix the texts up.
QString numbered(const QString& prefix, int number)
{
    return tolvane::tr(prefix + QString::number(number));
}

} // namespace

// Carries the widgets from buildParts to the constructor: the buttons are already placed in the
// frame, and these pointers let the dialog connect them.
struct ProjectPurgeResultDialog::Parts {
    ResponsiveDialogSettings frame;
    QPushButton* close = nullptr;
    QPushButton* retry = nullptr;
};

QStringList ProjectPurgeResultDialog::reportLines(const llm::ProjectPurgeReport& report)
{
    QStringList lines;
    // Any status other than blocked reads as partial. A completed report would too, but
    // confirmProjectDelete returns before showing one.
    lines.append(report.status() == llm::PROJECT_PURGE_STATUS_BLOCKED ? tolvane::tr(QStringLiteral("project.delete.blocked_message"))
                                                                     : tolvane::tr(QStringLiteral("project.delete.partial_message")));
    for (const llm::ProjectPurgeResourceResult& resource : report.resources()) {
        // Gives "kind: outcome", both translated from their numbers.
        lines.append(joinedParts({numbered(QStringLiteral("project.delete.resource."), resource.kind()),
                                  numbered(QStringLiteral("project.delete.outcome."), resource.outcome())},
                                 QStringLiteral(": ")));
    }
    for (const llm::ProjectPurgeBlocker& blocker : report.blockers()) {
        lines.append(tolvane::tr(QStringLiteral("project.delete.blocker"), std::nullopt,
            {{QStringLiteral("kind"), numbered(QStringLiteral("project.delete.blocker_kind."), blocker.kind())},
                {QStringLiteral("count"), blocker.count()}}));
    }
    return lines;
}

ProjectPurgeResultDialog::Parts ProjectPurgeResultDialog::buildParts(const llm::ProjectPurgeReport& report)
{
    Parts parts;
    auto* body = new QWidget;
    auto* column = columnLayout(body, {0, 0, 0, 0}, 4);
    const QStringList lines = reportLines(report);
    for (int i = 0; i < lines.size(); ++i) {
        QLabel* line = themedLabel(lines[i], styleLook(&TextTheme::bodyMedium, i == 0 ? onSurface() : onSurfaceVariant()),
            QStringLiteral("project_purge_report_line_%1").arg(i));
        column->addWidget(line);
        if (i == 0) {
            column->addSpacing(kStatusGap);
        }
    }
    parts.close = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.close"), QStringLiteral("关闭")),
        QStringLiteral("project_purge_report_close"));
    QList<QWidget*> actions{parts.close};
    if (report.retry_required()) {
        parts.retry = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("common.retry"), QStringLiteral("重试")),
            QStringLiteral("project_purge_report_retry"));
        actions.append(parts.retry);
    }
    parts.frame = titledDialogSettings(tolvane::tr(QStringLiteral("project.delete.incomplete_title")), body,
        std::move(actions), {.scrollable = true, .barrierDismissible = true});
    return parts;
}

// Delegates so that buildParts runs once and the base class and the members share the same
// widgets.
ProjectPurgeResultDialog::ProjectPurgeResultDialog(QWidget* parent, const llm::ProjectPurgeReport& report)
    : ProjectPurgeResultDialog(parent, buildParts(report))
{
}

ProjectPurgeResultDialog::ProjectPurgeResultDialog(QWidget* parent, Parts parts)
    : ResponsiveDialog(parent, parts.frame)
    , close_(parts.close)
    , retry_(parts.retry)
{
    connect(close_, &QPushButton::clicked, this, [this] { finishWith(false); });
    // Null when the report does not ask for a retry, which leaves closing or dismissing as the
    // only ways out.
    if (retry_) {
        connect(retry_, &QPushButton::clicked, this, [this] { finishWith(true); });
    }
}

// The report is taken by value, so the coroutine does not depend on the caller's copy while it
// waits.
QCoro::Task<bool> ProjectPurgeResultDialog::show(QWidget* parent, llm::ProjectPurgeReport report)
{
    QPointer<ProjectPurgeResultDialog> dialog = new ProjectPurgeResultDialog(parent, report);
    QCoro::Task<std::optional<bool>> answering = showSelfDeletingDialog(dialog);
    const std::optional<bool> answer = co_await answering;
    // Dismissal gives no value, which compares unequal to true and so counts as false, just like
    // the close button.
    co_return answer == true;
}

} // namespace tolvane
