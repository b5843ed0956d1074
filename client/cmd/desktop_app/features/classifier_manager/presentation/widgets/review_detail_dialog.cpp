/*
 * Builds the review dialog and drives its vote. detailContent() lays out the item's fields and
 * sample texts, while openReviewDetailDialog() creates all four action widgets at once and later
 * only switches which are visible or enabled. A click runs a coroutine that locks both vote
 * buttons, waits for the review notifier and then either unlocks them or swaps them for the
 * outcome and Close. The dialog can be closed and destroyed during that wait, so its widgets are
 * touched afterwards only behind a QPointer check.
 */
#include "features/classifier_manager/presentation/widgets/review_detail_dialog.h"

#include "features/classifier_manager/presentation/widgets/classifier_texts.h"
#include "features/classifier_manager/state/classifier_providers.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr_literal.h"
#include "core/state/provider_container.h"
#include "core/theme/theme_data.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/button_busy_icon.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

QLabel* plainLabel(const QString& text, TextLookFn look)
{
    QLabel* label = themedLabel(text, std::move(look));
    // Without wrapping, a long sample text would set the minimum width of the dialog.
    label->setWordWrap(true);
    return label;
}

QWidget* detailContent(const ReviewItem& item)
{
    auto* content = new QWidget;
    auto* column = columnLayout(content, {0, 0, 0, 0}, 12);
    auto* rows = new QGridLayout;
    rows->setHorizontalSpacing(16);
    rows->setVerticalSpacing(10);
    auto addRow = [rows](const QString& name, QWidget* value) {
        // Taken once per pair, because adding the name already raises rowCount(). A new
        // QGridLayout reports one row, so the four pairs land in rows 1 to 4 and row 0 stays empty
        // with no height.
        const int row = rows->rowCount();
        rows->addWidget(themedLabel(name, styleLook(&TextTheme::labelLarge, onSurfaceVariant())), row, 0,
            Qt::AlignTop);
        rows->addWidget(value, row, 1);
    };
    const TextLookFn body = styleLook(&TextTheme::bodyMedium, onSurface());
    addRow(t("review.submitter", "Submitter"), plainLabel(item.submitterName, body));
    addRow(t("review.label", "Category"), labelChips(item.labels));
    addRow(t("review.embeddingModel", "Model"), plainLabel(item.embeddingModel.displayLabel(), body));
    addRow(t("review.submitTime", "Submitted"), plainLabel(formatReviewDate(item.createdAt), body));
    // The value column takes the spare width, so the names keep their natural width.
    rows->setColumnStretch(1, 1);
    column->addLayout(rows);
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    column->addWidget(divider);
    column->addWidget(themedLabel(t("review.sampleTexts", "Sample texts"),
        styleLook(&TextTheme::titleSmall, onSurface())));
    for (const QString& text : item.sampleTexts) {
        auto* box = new TintedBox(
            ColorFn([](const ThemeData& theme) { return theme.colorScheme.surfaceContainerHigh; }), 8);
        auto* inner = columnLayout(box, {12, 10, 12, 10});
        inner->addWidget(plainLabel(text, body));
        column->addWidget(box);
    }
    return content;
}

} // namespace

ResponsiveDialog* openReviewDetailDialog(QWidget* parent, ProviderContainer& scope, const ReviewItem& item)
{
    auto* reject = appButton(ButtonVariant::text, t("review.reject", "Reject"),
        QStringLiteral("review_reject_button"));
    auto* approve = appButton(ButtonVariant::filled, t("review.approve", "Approve"),
        QStringLiteral("review_approve_button"));
    auto* outcome = themedLabel(QString(), styleLook(&TextTheme::labelLarge, onSurface()),
        QStringLiteral("review_outcome"));
    // Outcome and Close stay hidden until a vote has succeeded; they are already in the actions
    // list, so nothing has to be added to the open dialog later.
    outcome->hide();
    auto* close = appButton(ButtonVariant::filled, t("common.close", "Close"),
        QStringLiteral("review_close_button"));
    close->hide();

    ResponsiveDialogSettings settings;
    settings.title = new DialogTitle(t("review.title", "Classification review"));
    settings.icon = glyphLabel(QStringLiteral("rate_review"), 24,
        [](const ThemeData& theme) { return theme.colorScheme.primary; });
    settings.content = detailContent(item);
    settings.scrollable = true;
    settings.actions = {reject, approve, outcome, close};
    auto* dialog = new ResponsiveDialog(parent, settings);
    // Closing destroys the dialog and its child widgets, even while a vote is still running. The
    // vote therefore holds a QPointer to it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setObjectName(QStringLiteral("review_detail_dialog"));
    // Close becomes visible only after a successful vote, so finishing with true from here means
    // that a vote went through.
    QObject::connect(close, &QPushButton::clicked, dialog, [dialog] { dialog->finishWith(true); });

    // The busy icon belongs to Approve, so it also shows there while a rejection is being sent.
    auto* busy = new ButtonBusyIcon(approve, QStringLiteral("check"));
    // The item is captured by value because the caller's reference need not outlive this function.
    // The container is captured by reference and has to outlive the dialog and a vote still
    // running.
    auto vote = [dialog, reject, approve, busy, outcome, close, &scope, item](bool approved) {
        // Both buttons are locked before the coroutine starts, so a second click cannot send
        // another vote for the item.
        reject->setEnabled(false);
        approve->setEnabled(false);
        busy->setBusy(true);
        // The coroutine lambda captures nothing and gets all it needs as parameters. Parameters
        // are kept in the coroutine frame, whereas captures would live in this local lambda
        // object, which is gone once the handler returns at the first wait.
        auto run = [](QPointer<ResponsiveDialog> dialog, ProviderContainer& scope, ReviewItem item, bool approved,
                       QPushButton* reject, QPushButton* approve, ButtonBusyIcon* busy, QLabel* outcome,
                       QPushButton* close) -> QCoro::Task<void> {
            const QString done = approved ? t("review.approved", "Approved")
                                          : t("review.rejected", "Rejected");
            try {
                co_await scope.read(reviewItemsProvider).vote(approved, item);
                // Reported before the dialog check, so the user hears of a successful vote even
                // after closing the dialog.
                scope.read(appFeedbackProvider).success(done);
            } catch (...) {
                // A failure after the dialog was closed ends silently: there are no buttons left
                // to unlock for another try.
                if (!dialog)
                    co_return;
                reject->setEnabled(true);
                approve->setEnabled(true);
                busy->setBusy(false);
                scope.read(appFeedbackProvider).error(t("review.voteFailed", "Operation failed, please retry"));
                co_return;
            }
            // The raw widget pointers below are valid only as long as the dialog is, so this check
            // has to come before the first of them is used.
            if (!dialog)
                co_return;
            busy->setBusy(false);
            reject->hide();
            approve->hide();
            outcome->setText(done);
            // The colour is taken from the theme at the moment the vote ends, green or red as that
            // theme defines success and error.
            setLabelColor(outcome, approved ? statusVisualOf(themeOf(outcome)).success
                                            : statusVisualOf(themeOf(outcome)).error);
            outcome->show();
            close->show();
        };
        launchGuarded(
            run(QPointer<ResponsiveDialog>(dialog), scope, item, approved, reject, approve, busy, outcome, close));
    };
    // With the dialog as context object, both connections and their copies of the vote handler go
    // away with it.
    QObject::connect(reject, &QPushButton::clicked, dialog, [vote] { vote(false); });
    QObject::connect(approve, &QPushButton::clicked, dialog, [vote] { vote(true); });
    dialog->open();
    return dialog;
}

} // namespace tolvane
