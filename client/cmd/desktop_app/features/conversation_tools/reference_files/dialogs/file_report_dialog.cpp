/*
 * Collects a reason and a description for a received file and sends them through the support
 * repository. Two entry functions check their input, build the dialog and await its answer: one
 * identifies the file by transfer id and peer, the other by a delivery receipt. Whether a receipt
 * is held decides both the fields shown and the call made on submit. The answer is true only after
 * that call returned without throwing; cancelling, or input that fails the check, gives false.
 */
#include "features/conversation_tools/reference_files/dialogs/file_report_dialog.h"

#include "features/conversation_tools/reference_files/support/reference_files_log.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_notifier.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/services/public_error_message.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/layout/fitting_scroll_area.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/dialogs/self_deleting_dialog.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/dialogs/titled_dialog_settings.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QUuid>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kFieldGap = 12;
constexpr int kMinDetailLines = 4;
constexpr int kMaxDetailLines = 8;

// `suffix` completes the translation key: "fraud" is shown as support.report.reason.fraud.
struct Reason {
    support::FileReportReason reason;
    const char* suffix;
};

// The order here is the order in the list, and the first entry is preselected.
constexpr Reason kReasons[] = {
    {support::FILE_REPORT_REASON_MALWARE, "malware"},
    {support::FILE_REPORT_REASON_ILLEGAL_CONTENT, "illegal"},
    {support::FILE_REPORT_REASON_COPYRIGHT, "copyright"},
    {support::FILE_REPORT_REASON_PRIVACY, "privacy"},
    {support::FILE_REPORT_REASON_FRAUD, "fraud"},
    {support::FILE_REPORT_REASON_MISLEADING, "misleading"},
    {support::FILE_REPORT_REASON_OTHER, "other"},
};

QWidget* fieldLabel(const char* key)
{
    return themedLabel(t(key), styleLook(&TextTheme::labelMedium, onSurfaceVariant()));
}

// Runs while the base class is being constructed, before the dialog has members of its own, so
// everything comes in as arguments. `body` is still empty at this point; the constructor fills it
// afterwards.
ResponsiveDialogSettings frameFor(QWidget* body, QPushButton* cancel, QPushButton* submit)
{
    // Scrolls only when the window is too short for it.
    ResponsiveDialogSettings frame = titledDialogSettings(t("support.report.title"),
        new FittingScrollArea(body), {cancel, submit});
    return frame;
}

QString newRequestId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace

// Delegates so that the body and both buttons exist before the base class, which needs them for
// its frame, and can still be reached by name in the second constructor.
FileReportDialog::FileReportDialog(QWidget* parent, AppFeedbackNotifier& feedback, QString transferId,
    QStringList providerPeerIds, std::optional<brivanta::facade::lan_share::LANDeliveryReceipt> receipt,
    const SupportRepository& repository)
    : FileReportDialog(parent, feedback, std::move(transferId), std::move(providerPeerIds), std::move(receipt),
          repository, new QWidget,
          appButton(ButtonVariant::text, t("support.report.cancel"), QStringLiteral("file_report_cancel")),
          appButton(ButtonVariant::filled, t("support.report.submit"), QStringLiteral("file_report_submit")))
{
}

// providerPeerId_ is read from the member list because the parameter has been moved from by then.
// This needs providerPeerIds_ to be declared before it in the class.
FileReportDialog::FileReportDialog(QWidget* parent, AppFeedbackNotifier& feedback, QString transferId,
    QStringList providerPeerIds, std::optional<brivanta::facade::lan_share::LANDeliveryReceipt> receipt,
    const SupportRepository& repository, QWidget* body, QPushButton* cancel, QPushButton* submit)
    : ResponsiveDialog(parent, frameFor(body, cancel, submit))
    , feedback_(feedback)
    , transferId_(std::move(transferId))
    , providerPeerIds_(std::move(providerPeerIds))
    , receipt_(std::move(receipt))
    , repository_(repository)
    , providerPeerId_(providerPeerIds_.isEmpty() ? QString() : providerPeerIds_.first())
    , cancel_(cancel)
    , submit_(submit)
{
    auto* column = columnLayout(body, {0, 0, 0, 0}, 4);
    // With a receipt there is no provider to choose, which is why setSubmitting tests provider_
    // before using it.
    if (!receipt_) {
        column->addWidget(fieldLabel("support.report.provider"));
        provider_ = new QComboBox;
        provider_->setObjectName(QStringLiteral("file_report_provider"));
        provider_->setAccessibleName(t("support.report.provider"));
        provider_->addItems(providerPeerIds_);
        provider_->setCurrentIndex(providerPeerIds_.indexOf(providerPeerId_));
        applyInputLook(provider_);
        column->addWidget(provider_);
        column->addSpacing(kFieldGap);
        // Connected after the initial selection, so filling the box does not trigger it. QComboBox
        // reports -1 when nothing is selected; the range check then keeps the previous peer id.
        connect(provider_, &QComboBox::currentIndexChanged, this, [this](int index) {
            if (index >= 0 && index < providerPeerIds_.size())
                providerPeerId_ = providerPeerIds_.at(index);
        });
    }
    column->addWidget(fieldLabel("support.report.reason"));
    reason_ = new QComboBox;
    reason_->setObjectName(QStringLiteral("file_report_reason"));
    reason_->setAccessibleName(t("support.report.reason"));
    // The enum value travels as item data and submit casts it back, so translating or reordering
    // the labels cannot change which reason is sent.
    for (const auto& reason : kReasons)
        reason_->addItem(tolvane::tr(QStringLiteral("support.report.reason.") + QString::fromLatin1(reason.suffix)),
            static_cast<int>(reason.reason));
    reason_->setCurrentIndex(0);
    applyInputLook(reason_);
    column->addWidget(reason_);
    column->addSpacing(kFieldGap);
    column->addWidget(fieldLabel("support.report.details"));
    details_ = new QPlainTextEdit;
    details_->setObjectName(QStringLiteral("file_report_details"));
    details_->setAccessibleName(t("support.report.details"));
    details_->setPlaceholderText(t("support.report.details"));
    const int line = QFontMetrics(details_->font()).lineSpacing();
    // With a line spacing of 16 pixels the box may be between 4 * 16 + 16 = 80 and 8 * 16 + 16 =
    // 144 pixels high.
    details_->setMinimumHeight(line * kMinDetailLines + 16);
    details_->setMaximumHeight(line * kMaxDetailLines + 16);
    applyInputLook(details_);
    column->addWidget(details_);
    connect(details_, &QPlainTextEdit::textChanged, this, [this] { limitDetails(); });

    // Push buttons in a QDialog are auto-default, so Enter pressed in another field could
    // otherwise trigger one of them.
    cancel->setAutoDefault(false);
    submit->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, [this] { finishWith(false); });
    // `this->` is required: inside the constructor the button parameter `submit` hides the method
    // of the same name.
    connect(submit, &QPushButton::clicked, this, [this] { launchGuarded([this] { return this->submit(); }); });
}

// Trims the ids and drops blanks and repeats while keeping the first-seen order, so {" a", "a",
// "", "b"} becomes {"a", "b"}. The first one left becomes the dialog's preselected provider.
QStringList FileReportDialog::cleanPeerIds(const QStringList& ids)
{
    QStringList cleaned;
    for (const auto& id : ids) {
        const QString trimmed = id.trimmed();
        if (!trimmed.isEmpty() && !cleaned.contains(trimmed))
            cleaned.append(trimmed);
    }
    return cleaned;
}

// Cuts from the end, so an insertion in the middle of a full text pushes the last characters out.
void FileReportDialog::limitDetails()
{
    const QString current = details_->toPlainText();
    if (current.size() <= kMaxDetailsLength)
        return;
    // setPlainText would emit textChanged and enter this method again. It also puts the cursor at
    // the start, hence the move to the end below.
    QSignalBlocker block(details_);
    details_->setPlainText(current.left(kMaxDetailsLength));
    details_->moveCursor(QTextCursor::End);
}

// The details box is left enabled; submit has already read its text, so typing during the call
// does not alter the report being sent.
void FileReportDialog::setSubmitting(bool submitting)
{
    submitting_ = submitting;
    if (provider_)
        provider_->setEnabled(!submitting);
    reason_->setEnabled(!submitting);
    cancel_->setEnabled(!submitting);
    submit_->setEnabled(!submitting);
}

// Does nothing while a report is under way or when the details are only whitespace.
QCoro::Task<void> FileReportDialog::submit()
{
    const QString details = details_->toPlainText().trimmed();
    if (submitting_ || details.isEmpty())
        co_return;
    setSubmitting(true);
    // The dialog can be destroyed while the call is awaited, so members may be touched after the
    // await only once this pointer has been tested.
    QPointer<FileReportDialog> self(this);
    const auto reason = static_cast<support::FileReportReason>(reason_->currentData().toInt());
    // A fresh id per attempt: a retry after a failure is a new report.
    const QString requestId = newRequestId();
    try {
        if (receipt_) {
            auto call = repository_.submitLANFileReport(*receipt_, details, requestId, reason);
            co_await call;
        } else {
            auto call = repository_.submitFileReport(details, requestId, providerPeerId_, reason, transferId_);
            co_await call;
        }
    } catch (...) {
        // Logged before the check because it needs no member, so a failure is recorded even when
        // the dialog is gone.
        logReferenceFileFailure(QStringLiteral("file report submission failed"), std::current_exception());
        if (!self)
            co_return;
        feedback_.error(publicErrorMessage(std::current_exception()));
        // Makes the fields usable again with their contents kept, so the user can retry.
        setSubmitting(false);
        co_return;
    }
    if (!self)
        co_return;
    feedback_.success(t("support.report.success"));
    finishWith(true);
}

namespace {

// A dialog that ends without an answer counts as not reported.
QCoro::Task<bool> runReportDialog(FileReportDialog* opened)
{
    QPointer<FileReportDialog> dialog = opened;
    auto answered = showSelfDeletingDialog(dialog);
    const std::optional<bool> answer = co_await std::move(answered);
    co_return answer.value_or(false);
}

// A null repository selects the shared gRPC one.
const SupportRepository& repositoryOr(const SupportRepository* repository)
{
    return repository ? *repository : GrpcSupportRepository::instance();
}

} // namespace

// Returns false without opening a dialog when the transfer id is blank or cleaning leaves no peer,
// as with {" ", ""}.
QCoro::Task<bool> showFileReportDialog(QWidget* parent, AppFeedbackNotifier& feedback, QStringList providerPeerIds,
    QString transferId, const SupportRepository* repository)
{
    const QStringList peers = FileReportDialog::cleanPeerIds(providerPeerIds);
    const QString transfer = transferId.trimmed();
    if (transfer.isEmpty() || peers.isEmpty())
        co_return false;
    // The transfer id goes on as the peer named it; only its emptiness is judged trimmed.
    auto shown = runReportDialog(
        new FileReportDialog(parent, feedback, transferId, peers, std::nullopt, repositoryOr(repository)));
    co_return co_await shown;
}

// Needs a payload with a non-blank delivery id, otherwise no dialog opens. The transfer id and
// peer list are passed empty because submit sends the receipt in their place.
QCoro::Task<bool> showLANFileReportDialog(QWidget* parent, AppFeedbackNotifier& feedback,
    brivanta::facade::lan_share::LANDeliveryReceipt receipt, const SupportRepository* repository)
{
    if (!receipt.has_payload() || QString::fromStdString(receipt.payload().delivery_id()).trimmed().isEmpty())
        co_return false;
    auto shown = runReportDialog(
        new FileReportDialog(parent, feedback, {}, {}, std::move(receipt), repositoryOr(repository)));
    co_return co_await shown;
}

} // namespace tolvane
