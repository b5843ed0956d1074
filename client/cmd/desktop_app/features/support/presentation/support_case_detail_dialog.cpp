/*
 * Builds a read-only dialog for one support case out of a fetched response. The constructor hands
 * frameFor's settings to ResponsiveDialog, and frameFor puts the column made by detailBody into a
 * scroll area under a title, with a close button. Texts are looked up and copied into labels once,
 * during construction, so a later change of the response or the language doesn't reach an open
 * dialog.
 */
#include "features/support/presentation/support_case_detail_dialog.h"

#include "features/support/presentation/support_labels.h"

#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/layout/fitting_scroll_area.h"
#include "core/widgets/text/themed_text.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace support = brivanta::facade::support;

namespace {

QLabel* heading(const char* key)
{
    return themedLabel(tolvane::tr(QLatin1String(key)), styleLook(&TextTheme::titleSmall, onSurface()));
}

// The whole row, label and value, can be selected with the mouse so that an id can be copied; a
// QLabel doesn't allow that by default.
QLabel* identityRow(const char* labelKey, const std::string& value)
{
    QLabel* row = themedLabel(supportIdentityText(tolvane::tr(QLatin1String(labelKey)), QString::fromStdString(value)),
        styleLook(&TextTheme::bodyMedium, onSurface()), QStringLiteral("support_identity_row"));
    row->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return row;
}

QWidget* detailBody(const support::GetSupportCaseResponse& response)
{
    const support::SupportCase& supportCase = response.support_case();
    auto* body = new QWidget;
    body->setMaximumWidth(SupportCaseDetailDialog::kMaxContentWidth);
    auto* column = columnLayout(body, {0, 0, 0, 0}, 8);
    column->addWidget(themedLabel(supportStatusLabel(supportCase.status()),
        styleLook(&TextTheme::labelLarge, onSurfaceVariant()), QStringLiteral("support_detail_status")));
    QLabel* content = themedLabel(QString::fromStdString(response.content()), styleLook(&TextTheme::bodyMedium, onSurface()),
        QStringLiteral("support_detail_content"));
    content->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(content);
    if (supportCase.has_diagnostic_operation()) {
        column->addWidget(heading("support.detail.diagnostic_operation"));
        QLabel* kind = themedLabel(supportIdentityText(tolvane::tr(QStringLiteral("support.submit.operation_kind")),
                                       supportDiagnosticOperationLabel(supportCase.diagnostic_operation().kind())),
            styleLook(&TextTheme::bodyMedium, onSurface()));
        column->addWidget(kind);
        column->addWidget(identityRow("support.submit.operation_id", supportCase.diagnostic_operation().operation_id()));
    }
    // The heading alone tells that this diagnostic was attached; none of its contents are shown.
    if (supportCase.has_search_quality_diagnostic())
        column->addWidget(heading("support.detail.search_quality_diagnostic"));
    // Both tests matter: an unset protobuf message reads as a default one with empty strings,
    // which would give two rows ending in a dash.
    if (supportCase.kind() == support::SUPPORT_CASE_KIND_FILE_REPORT && supportCase.has_file_report_target()) {
        column->addWidget(heading("support.detail.target_identity"));
        column->addWidget(identityRow("support.detail.target_user", supportCase.file_report_target().target_user_id()));
        column->addWidget(identityRow("support.detail.target_node", supportCase.file_report_target().target_node_id()));
    }
    // Trimming serves the test alone: a resolution of spaces or line breaks adds neither heading
    // nor text, while a real one is shown with its spacing as stored.
    if (!QString::fromStdString(response.resolution()).trimmed().isEmpty()) {
        column->addWidget(heading("support.detail.resolution"));
        column->addWidget(themedLabel(QString::fromStdString(response.resolution()),
            styleLook(&TextTheme::bodyMedium, onSurface()), QStringLiteral("support_detail_resolution")));
    }
    return body;
}

// Runs as an argument to the base constructor, before the dialog can be used as a receiver, so the
// close button is connected later in the constructor body.
ResponsiveDialogSettings frameFor(const support::GetSupportCaseResponse& response)
{
    ResponsiveDialogSettings frame;
    frame.title = new DialogTitle(QString::fromStdString(response.support_case().subject()));
    frame.content = new FittingScrollArea(detailBody(response));
    frame.actions = {appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("support.close")),
        QStringLiteral("support_detail_close"))};
    frame.semanticLabel = QString::fromStdString(response.support_case().subject());
    frame.barrierDismissible = true;
    return frame;
}

} // namespace

// The blank test trims but the output doesn't: with the label "User", a value of two spaces gives
// "User: —", while " a1 " keeps its spaces.
QString supportIdentityText(const QString& label, const QString& value)
{
    return joinedParts({label, value.trimmed().isEmpty() ? QStringLiteral("—") : value}, QStringLiteral(": "));
}

SupportCaseDetailDialog::SupportCaseDetailDialog(QWidget* parent, const support::GetSupportCaseResponse& response)
    : ResponsiveDialog(parent, frameFor(response))
{
    setObjectName(QStringLiteral("support_case_detail_dialog"));
    // Looks the button up by the object name given in frameFor; if the two strings differ,
    // pressing close does nothing.
    for (auto* button : findChildren<QPushButton*>(QStringLiteral("support_detail_close")))
        connect(button, &QPushButton::clicked, this, [this] { finishWith(std::nullopt); });
}

} // namespace tolvane
