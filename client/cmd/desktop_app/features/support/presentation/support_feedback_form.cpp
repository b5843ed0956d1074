/*
 * Collects app feedback, checks it and sends it through the repository. The constructor builds the
 * fields and wires them: the diagnostics box drives setDiagnostics, which shows or resets the
 * operation fields, and the send button starts submit(). That coroutine reads the fields, locks
 * the controls through setSubmitting, awaits the repository, then either reports the error and
 * unlocks, or empties the form and emits submitted. The form may be destroyed during the wait, so
 * nothing of it may be touched afterwards without a check.
 */
#include "features/support/presentation/support_feedback_form.h"

#include "features/support/presentation/support_labels.h"

#include "core/widgets/dialogs/unsaved_work_guard.h"
#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/services/public_error_message.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/button_busy_icon.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/text/themed_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QUuid>
#include <QVBoxLayout>

namespace tolvane {

namespace support = brivanta::facade::support;

namespace {

constexpr int kMinContentLines = 5;
constexpr int kMaxContentLines = 10;

QLabel* fieldLabel(const char* key)
{
    return themedLabel(tolvane::tr(QLatin1String(key)), styleLook(&TextTheme::labelMedium, onSurfaceVariant()));
}

// The visible caption is a separate label, so the accessible name repeats its text for screen
// readers. QLineEdit itself cuts typed and pasted text at the limit.
QLineEdit* lineField(const char* key, int limit, const QString& objectName)
{
    auto* field = new QLineEdit;
    field->setObjectName(objectName);
    field->setAccessibleName(tolvane::tr(QLatin1String(key)));
    field->setMaxLength(limit);
    applyInputLook(field);
    return field;
}

// A null subtitle gives a one-line box; otherwise the subtitle goes on a second line of the same
// text, so clicking it toggles the box as well.
QCheckBox* checkBox(const char* title, const char* subtitle, const QString& objectName)
{
    QString text = tolvane::tr(QLatin1String(title));
    if (subtitle)
        text = joinedParts({text, tolvane::tr(QLatin1String(subtitle))}, QStringLiteral("\n"));
    auto* box = new QCheckBox(text);
    box->setObjectName(objectName);
    return box;
}

} // namespace

SupportFeedbackForm::SupportFeedbackForm(const SupportRepository& repository, AppFeedbackNotifier& feedback,
    QWidget* parent)
    : QWidget(parent), repository_(repository), feedback_(feedback)
{
    setObjectName(QStringLiteral("support_feedback_form"));
    auto* column = columnLayout(this, 8);
    column->addWidget(themedLabel(tolvane::tr(QStringLiteral("support.submit.description")),
        styleLook(&TextTheme::bodyMedium, onSurfaceVariant())));

    column->addWidget(fieldLabel("support.submit.category"));
    category_ = new QComboBox;
    category_->setObjectName(QStringLiteral("support_feedback_category"));
    category_->setAccessibleName(tolvane::tr(QStringLiteral("support.submit.category")));
    // Each entry carries its enum value as item data, and submit() reads that back, so the order
    // here is free to change without altering what is sent.
    for (const auto value : {support::APP_FEEDBACK_CATEGORY_PRODUCT_SUGGESTION, support::APP_FEEDBACK_CATEGORY_BUG,
             support::APP_FEEDBACK_CATEGORY_PERFORMANCE, support::APP_FEEDBACK_CATEGORY_ACCESSIBILITY,
             support::APP_FEEDBACK_CATEGORY_OTHER})
        category_->addItem(supportCategoryLabel(value), static_cast<int>(value));
    // Selected by value rather than by position, so the default stays the bug category if entries
    // are moved.
    category_->setCurrentIndex(category_->findData(static_cast<int>(support::APP_FEEDBACK_CATEGORY_BUG)));
    applyInputLook(category_);
    column->addWidget(category_);

    column->addWidget(fieldLabel("support.submit.subject"));
    subject_ = lineField("support.submit.subject", kSubjectLimit, QStringLiteral("support_feedback_subject"));
    column->addWidget(subject_);

    column->addWidget(fieldLabel("support.submit.content"));
    content_ = new QPlainTextEdit;
    content_->setObjectName(QStringLiteral("support_feedback_content"));
    content_->setAccessibleName(tolvane::tr(QStringLiteral("support.submit.content")));
    // Bounds the field between five and ten lines of text plus 16 pixels: with a line spacing of
    // 18 that is 106 to 196 pixels.
    const int line = QFontMetrics(content_->font()).lineSpacing();
    content_->setMinimumHeight(line * kMinContentLines + 16);
    content_->setMaximumHeight(line * kMaxContentLines + 16);
    applyInputLook(content_);
    column->addWidget(content_);
    // The limit holds for typing and pasting alike.
    connect(content_, &QPlainTextEdit::textChanged, this, [this] {
        // QPlainTextEdit has no maximum length of its own, so the surplus is cut after the change:
        // 4005 characters become the first 4000. The size counts UTF-16 units, as QString does.
        const QString text = content_->toPlainText();
        if (text.size() <= kContentLimit)
            return;
        // Replacing the text would emit textChanged again and run this handler inside itself.
        QSignalBlocker block(content_);
        content_->setPlainText(text.left(kContentLimit));
        // setPlainText leaves the cursor at the start, where further typing would go in front of
        // the text.
        content_->moveCursor(QTextCursor::End);
    });

    column->addWidget(fieldLabel("support.submit.email"));
    email_ = lineField("support.submit.email", kEmailLimit, QStringLiteral("support_feedback_email"));
    email_->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    column->addWidget(email_);

    searchQuality_ = checkBox("support.submit.search_quality_diagnostics",
        "support.submit.search_quality_diagnostics_notice", QStringLiteral("support_search_quality_diagnostics"));
    column->addWidget(searchQuality_);
    diagnostics_ = checkBox("support.submit.diagnostics", nullptr, QStringLiteral("support_feedback_diagnostics"));
    column->addWidget(diagnostics_);
    // toggled fires for changes made in code too, so the reset after a successful send also passes
    // through setDiagnostics.
    connect(diagnostics_, &QCheckBox::toggled, this, [this](bool on) { setDiagnostics(on); });

    operationBlock_ = new QWidget;
    auto* operation = columnLayout(operationBlock_, {0, 0, 0, 0});
    operation->addWidget(fieldLabel("support.submit.operation_kind"));
    operationKind_ = new QComboBox;
    operationKind_->setObjectName(QStringLiteral("support-diagnostic-operation-kind"));
    // The unspecified kind must stay first: setDiagnostics and submit() go back to "none" by
    // selecting index 0.
    for (const auto kind : {support::DIAGNOSTIC_OPERATION_KIND_UNSPECIFIED,
             support::DIAGNOSTIC_OPERATION_KIND_KNOWLEDGE_IMPORT, support::DIAGNOSTIC_OPERATION_KIND_MODEL_TASK})
        operationKind_->addItem(supportDiagnosticOperationLabel(kind), static_cast<int>(kind));
    applyInputLook(operationKind_);
    operation->addWidget(operationKind_);
    operation->addWidget(fieldLabel("support.submit.operation_id"));
    operationId_ = lineField("support.submit.operation_id", kOperationIdLimit,
        QStringLiteral("support-diagnostic-operation-id"));
    operation->addWidget(operationId_);
    operation->addWidget(themedLabel(tolvane::tr(QStringLiteral("support.submit.operation_retention")),
        styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    // Matches the diagnostics box, which starts unticked and so sends no toggled signal to hide
    // the block.
    operationBlock_->hide();
    column->addWidget(operationBlock_);

    send_ = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("support.submit.action")),
        QStringLiteral("support_feedback_submit"));
    sendIcon_ = new ButtonBusyIcon(send_, QStringLiteral("send"));
    auto* end = new QHBoxLayout;
    end->addStretch(1);
    end->addWidget(send_);
    column->addLayout(end);
    column->addStretch(1);
    connect(send_, &QPushButton::clicked, this, [this] { launchGuarded(submit()); });
    // What was written and not sent yet is the user's: leaving with it asks.
    guardUnsavedWork(this, [this] {
        // Whitespace counts as nothing written, and a changed category or ticked box alone doesn't
        // ask either.
        for (const QString& typed : {subject_->text(), content_->toPlainText(), email_->text(), operationId_->text()}) {
            if (!typed.trimmed().isEmpty())
                return true;
        }
        return false;
    });
}

// Turning diagnostics off must also empty the operation fields. An id left in the hidden block
// would make submit() return without sending, and the user couldn't see why.
void SupportFeedbackForm::setDiagnostics(bool on)
{
    operationBlock_->setVisible(on);
    if (!on) {
        operationId_->clear();
        operationKind_->setCurrentIndex(0);
    }
}

void SupportFeedbackForm::setSubmitting(bool submitting)
{
    submitting_ = submitting;
    for (QWidget* control : std::initializer_list<QWidget*>{category_, searchQuality_, diagnostics_, operationKind_, send_})
        control->setEnabled(!submitting);
    sendIcon_->setBusy(submitting);
}

QCoro::Task<void> SupportFeedbackForm::submit()
{
    // Catches a second call while one is waiting; the flag is set before the first co_await, so no
    // other press can slip in between.
    if (submitting_)
        co_return;
    const QString operationId = operationId_->text().trimmed();
    const QString subject = subject_->text().trimmed();
    const QString content = content_->toPlainText().trimmed();
    const auto kind = static_cast<support::DiagnosticOperationKind>(operationKind_->currentData().toInt());
    const bool diagnostics = diagnostics_->isChecked();
    // An id needs both the ticked box and a kind: "op1" with the kind left unspecified sends
    // nothing. The reverse is allowed, and a kind without an id is sent as feedback with no
    // operation.
    if (subject.isEmpty() || content.isEmpty()
        || (!operationId.isEmpty() && (!diagnostics || kind == support::DIAGNOSTIC_OPERATION_KIND_UNSPECIFIED)))
        co_return;
    setSubmitting(true);
    // Stays empty unless an id was typed, so the repository can tell no operation from one with
    // blank fields.
    std::optional<support::DiagnosticOperationReference> operation;
    if (!operationId.isEmpty()) {
        operation.emplace();
        operation->set_kind(kind);
        operation->set_operation_id(operationId.toStdString());
    }
    // Becomes null when the form is deleted during the wait, for example because its page was
    // closed; a plain this would then dangle.
    QPointer<SupportFeedbackForm> self(this);
    try {
        auto call = repository_.submitFeedback(static_cast<support::AppFeedbackCategory>(category_->currentData().toInt()),
            subject, content, email_->text().trimmed(), operation, diagnostics, searchQuality_->isChecked(),
            QUuid::createUuid().toString(QUuid::WithoutBraces));
        co_await call;
    } catch (...) {
        // feedback_ is reached through the form, so even the error message has to be dropped once
        // the form is gone. The fields are left alone, and unlocking lets the user send again.
        if (self) {
            feedback_.error(publicErrorMessage(std::current_exception()));
            setSubmitting(false);
        }
        co_return;
    }
    if (!self)
        co_return;
    subject_->clear();
    content_->clear();
    email_->clear();
    operationId_->clear();
    searchQuality_->setChecked(false);
    // If the box was ticked, this runs setDiagnostics(false), which also hides the operation
    // block.
    diagnostics_->setChecked(false);
    operationKind_->setCurrentIndex(0);
    feedback_.success(tolvane::tr(QStringLiteral("support.submit.success")));
    setSubmitting(false);
    // Comes last, so a listener finds the fields empty and isSubmitting() false, and no member is
    // used after it returns.
    emit submitted();
}

} // namespace tolvane
