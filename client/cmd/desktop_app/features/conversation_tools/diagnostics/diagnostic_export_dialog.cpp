/*
 * Builds the modal that collects diagnostic export options and the coroutine that passes them to
 * an exporter. buildParts makes the widgets before the base class exists, the private constructor
 * wires them, and every tick goes through bind into options_ and on to render, which decides
 * whether confirm is enabled. The static show opens a self-deleting dialog and copies its options
 * out while the answer is being signalled. runDiagnosticExport awaits that copy and calls the
 * exporter only when there is one.
 */
#include "features/conversation_tools/diagnostics/diagnostic_export_dialog.h"

#include "features/conversation_tools/diagnostics/option_check_box.h"

#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/dialogs/titled_dialog_settings.h"

#include <QCheckBox>
#include <QFrame>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kRowSpacing = 4;
constexpr int kNotePadding = 12;
constexpr int kNoteRadius = 8;
// 18 + 10 = 28, the x where OptionCheckBox starts its label, so the note under a box lines up with
// the label text and not with the box.
constexpr int kSubtitleIndent = OptionCheckBox::kBox + OptionCheckBox::kGap;

// The box has no parent yet; adding it to the column layout hands it to the content widget. It
// also starts unchecked, since the starting state is set later by bind.
QCheckBox* checkRow(const char* labelKey, const QString& key)
{
    auto* box = new OptionCheckBox(t(labelKey));
    box->setObjectName(key);
    box->setAccessibleName(box->text());
    return box;
}

// The style rule is limited to the frame by its object name, so the label inside does not inherit
// the background or the radius. The name here and the selector below must stay the same.
QWidget* warningNote()
{
    auto* note = new QFrame;
    note->setObjectName(QStringLiteral("diagnostic-export-warning"));
    auto* column = columnLayout(note, {kNotePadding, kNotePadding, kNotePadding, kNotePadding});
    auto* label = themedLabel(t("llm.diagnostic_export.warning_redacted"),
        styleLook(&TextTheme::bodySmall, [](const ThemeData& theme) { return theme.colorScheme.onTertiaryContainer; }));
    label->setWordWrap(true);
    column->addWidget(label);
    // Colours are looked up inside the callback and not captured, so each run uses the theme of
    // that moment.
    watchTheme(note, [note] {
        const ColorScheme& colors = themeOf(note).colorScheme;
        note->setStyleSheet(QStringLiteral("QFrame#diagnostic-export-warning { background: %1; border-radius: %2px; }")
                                .arg(colors.tertiaryContainer.name())
                                .arg(kNoteRadius));
    });
    return note;
}

} // namespace

// Static because it runs as an argument of the delegated constructor, before any part of the
// dialog is constructed. ResponsiveDialog needs the finished frame in its own constructor, so the
// content and buttons have to exist first.
DiagnosticExportDialog::Parts DiagnosticExportDialog::buildParts()
{
    auto* content = new QWidget;
    content->setFixedWidth(kContentWidth);
    auto* column = columnLayout(content, {0, 0, 0, 0}, kRowSpacing);
    auto* description = themedLabel(t("llm.diagnostic_export.description"),
        styleLook(&TextTheme::bodyMedium, onSurfaceVariant()));
    description->setWordWrap(true);
    column->addWidget(description);
    column->addSpacing(kDescriptionGap);

    auto* visible = checkRow("llm.diagnostic_export.visible", QStringLiteral("diagnostic-export-visible-messages"));
    auto* execution = checkRow("llm.diagnostic_export.execution", QStringLiteral("diagnostic-export-execution-state"));
    auto* trace = checkRow("llm.diagnostic_export.trace", QStringLiteral("diagnostic-export-internal-trace"));
    column->addWidget(visible);
    column->addWidget(execution);
    column->addWidget(trace);
    auto* traceNote = themedLabel(t("llm.diagnostic_export.trace_desc"), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    traceNote->setWordWrap(true);
    traceNote->setIndent(kSubtitleIndent);
    column->addWidget(traceNote);
    column->addSpacing(kDescriptionGap);
    column->addWidget(warningNote());

    auto* cancel = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.cancel")),
        QStringLiteral("diagnostic-export-cancel"));
    // Keeps Qt from treating cancel as an auto-default button, which Enter would press while it
    // has the focus.
    cancel->setAutoDefault(false);
    auto* confirm = appButton(ButtonVariant::filled, t("llm.diagnostic_export.confirm"),
        QStringLiteral("diagnostic-export-confirm"));

    ResponsiveDialogSettings frame = titledDialogSettings(t("llm.diagnostic_export.title"),
        content, {cancel, confirm}, {.scrollable = true});
    return Parts{frame, visible, execution, trace, cancel, confirm};
}

DiagnosticExportDialog::DiagnosticExportDialog(QWidget* parent) : DiagnosticExportDialog(parent, buildParts()) {}

// The base class receives the frame and parts_ keeps a copy of the same struct. The copy holds
// plain pointers to the same widgets, so it owns nothing and is valid only as long as those
// widgets live.
DiagnosticExportDialog::DiagnosticExportDialog(QWidget* parent, Parts parts)
    : ResponsiveDialog(parent, parts.frame), parts_(parts)
{
    setObjectName(QStringLiteral("diagnostic_export_dialog"));
    bind(parts_.visible, &DiagnosticExportOptions::visibleMessages);
    bind(parts_.execution, &DiagnosticExportOptions::executionState);
    bind(parts_.trace, &DiagnosticExportOptions::internalTrace);
    connect(parts_.cancel, &QPushButton::clicked, this, [this] { finishWith(false); });
    // The options are tested again at the click, so the rule of at least one option does not rest
    // on the button's enabled state alone.
    connect(parts_.confirm, &QPushButton::clicked, this, [this] {
        if (options_.any())
            finishWith(true);
    });
    // bind sets the boxes without calling render, so the confirm button needs this first call to
    // match the starting options.
    render();
}

// The member pointer picks which flag a box drives, so one function serves all three boxes.
// options_ is the single record of the choice; the boxes are not read again later.
void DiagnosticExportDialog::bind(QCheckBox* box, bool DiagnosticExportOptions::*flag)
{
    // Set before the connection is made, so loading the starting value does not run the slot
    // below.
    box->setChecked(options_.*flag);
    connect(box, &QCheckBox::stateChanged, this, [this, flag](int state) {
        // A partly checked box counts as off.
        options_.*flag = state == Qt::Checked;
        render();
    });
}

void DiagnosticExportDialog::render()
{
    parts_.confirm->setEnabled(options_.any());
}

// The result is empty unless the dialog was confirmed. The caller receives a copy of the options,
// so it needs nothing from the dialog afterwards.
QCoro::Task<std::optional<DiagnosticExportOptions>> DiagnosticExportDialog::show(QWidget* parent)
{
    auto* dialog = new DiagnosticExportDialog(parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Qualified because the static show(QWidget*) of this class hides the inherited show().
    dialog->ResponsiveDialog::show();
    // Read the choice when the answer comes, before the dialog goes.
    std::optional<DiagnosticExportOptions> chosen;
    // An answer of false and an empty answer both fail the comparison with true and leave chosen
    // empty. The slot writes into this coroutine's frame, which is suspended at the co_await
    // below. Qt calls slots in connection order, so connecting before answerOf puts this one ahead
    // of any slot answerOf adds to the same signal.
    QObject::connect(dialog, &ResponsiveDialog::answered, dialog, [dialog, &chosen](std::optional<bool> answer) {
        if (answer == true)
            chosen = dialog->options();
    });
    auto answered = AppDialog::answerOf(dialog);
    co_await answered;
    co_return chosen;
}

// Without an exporter the dialog is still shown and its answer dropped. The exporter is taken by
// value, so the callable and its captures stay in this coroutine's frame while the export it
// started is running.
QCoro::Task<void> runDiagnosticExport(QWidget* parent, std::function<QCoro::Task<void>(DiagnosticExportOptions)> exporter)
{
    auto asking = DiagnosticExportDialog::show(parent);
    const std::optional<DiagnosticExportOptions> options = co_await asking;
    if (!options || !exporter)
        co_return;
    auto exporting = exporter(*options);
    co_await exporting;
}

} // namespace tolvane
