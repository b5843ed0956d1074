/*
 * Shows one entry's translation operation and keeps a consent dialog in step with it. State
 * changes arrive in changed, which closes a dialog that no longer applies and rebuilds the
 * contents; build requests a dialog when consent is awaited. Opening and closing are put off to
 * the event loop, so a request counter and a recorded pointer tell whether a late step still
 * counts. Leaving an entry cancels its busy operation through a callback captured at the last
 * build.
 */
#include "features/translation/presentation/widgets/translation_operation_panel.h"

#include "core/widgets/layout/clear_layout.h"
#include "features/translation/presentation/widgets/translation_consent_card.h"
#include "features/translation/presentation/widgets/translation_status_view.h"
#include "features/translation/state/operation/translation_operation_provider.h"

#include "core/async/guarded_launch.h"
#include "features/translation/presentation/widgets/tinted_box.h"

#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/layout/fitting_scroll_area.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tolvane {

TranslationOperationPanel::TranslationOperationPanel(ProviderContainer& scope, TranslationEntry entry, QWidget* parent)
    : QWidget(parent), scope_(scope), entry_(entry), layout_(new QVBoxLayout(this))
{
    layout_->setContentsMargins(0, 0, 0, 0);
    watch();
}

TranslationOperationPanel::~TranslationOperationPanel()
{
    leaveEntry();
}

void TranslationOperationPanel::watch()
{
    // The listener reports later changes; the direct build call shows the state the entry already
    // has.
    operationWatch_ = scope_.listen(translationOperationProvider(entry_), this, [this] { changed(); });
    build();
}

void TranslationOperationPanel::setEntry(TranslationEntry entry)
{
    // Going on with the same entry would cancel the very operation being shown.
    if (entry == entry_) {
        return;
    }
    // busy_ and capturedCancel_ describe the old entry until watch rebuilds them, so leaving must
    // come first.
    leaveEntry();
    entry_ = entry;
    watch();
}

void TranslationOperationPanel::leaveEntry()
{
    if (busy_ && capturedCancel_) {
        // Next turn: the old entry's holders may be in the middle of telling us about a change.
        QTimer::singleShot(0, QCoreApplication::instance(), capturedCancel_);
    }
    busy_ = false;
    closeDialog();
}

void TranslationOperationPanel::build()
{
    clearLayout(layout_);
    TranslationOperationController& operation = scope_.read(translationOperationProvider(entry_));
    const TranslationOperationState& state = operation.state();
    busy_ = state.busy();
    // Bound to the run that is current now, so using it later cannot cancel a newer run of the
    // same entry.
    capturedCancel_ = operation.captureCancel();
    if (state.phase == TranslationPhase::unknown) {
        layout_->addWidget(new TranslationStatusView(entry_, state, [this] {
            launchGuarded(scope_.read(translationOperationProvider(entry_)).refreshStatus());
        }));
    } else if (busy_) {
        auto* row = new QHBoxLayout;
        auto* bar = new QProgressBar;
        // A range of 0 to 0 makes Qt show a moving bar without a percentage.
        bar->setRange(0, 0);
        bar->setTextVisible(false);
        bar->setMaximumHeight(4);
        bar->setObjectName(translationControlKey(entry_, QStringLiteral("progress")));
        row->addWidget(bar, 1, Qt::AlignVCenter);
        auto* cancel = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.cancel"), QStringLiteral("取消")),
            translationControlKey(entry_, QStringLiteral("cancel")));
        connect(cancel, &QPushButton::clicked, this, [this] { scope_.read(translationOperationProvider(entry_)).cancel(); });
        row->addWidget(cancel);
        layout_->addLayout(row);
    }
    // Phases with nothing to show, such as idle, leave the layout empty, and the hidden panel then
    // takes no space.
    setVisible(layout_->count() > 0);
    if (state.phase == TranslationPhase::awaitingConsent) {
        // An open card gets the new plans in place, so a second dialog never opens over it.
        if (card_) {
            card_->setPlans(state.plans);
        } else if (!dialog_) {
            requestDialog();
        }
    }
}

void TranslationOperationPanel::changed()
{
    const TranslationPhase phase = scope_.read(translationOperationProvider(entry_)).state().phase;
    // Accepting ends up here as well: the operation moves on to executing, and that closes the
    // dialog.
    if (phase != TranslationPhase::awaitingConsent) {
        closeDialog();
    }
    build();
}

void TranslationOperationPanel::requestDialog()
{
    // closeDialog raises the counter too, which voids a pending opening: request 3 is dropped once
    // the counter stands at 4.
    const int request = ++dialogRequests_;
    QPointer<TranslationOperationPanel> self(this);
    QTimer::singleShot(0, this, [self, request] {
        if (!self || self->dialogRequests_ != request || self->dialog_) {
            return;
        }
        if (self->scope_.read(translationOperationProvider(self->entry_)).state().phase == TranslationPhase::awaitingConsent) {
            self->openDialog();
        }
    });
}

void TranslationOperationPanel::openDialog()
{
    // The card's callbacks capture this copy, so they keep addressing the entry the dialog was
    // opened for after setEntry.
    const TranslationEntry entry = entry_;
    auto& operation = scope_.read(translationOperationProvider(entry));
    auto* card = new TranslationConsentCard(
        entry, operation.state().plans,
        [this, entry](bool text, bool billing) { scope_.read(translationOperationProvider(entry)).accept(text, billing); },
        [this, entry] { scope_.read(translationOperationProvider(entry)).cancel(); });
    card_ = card;
    ResponsiveDialogSettings settings;
    settings.content = new FittingScrollArea(card);
    settings.semanticLabel = tolvane::tr(QStringLiteral("translation.consent.title"), QStringLiteral("确认本次翻译"));
    // Closing without an answer cancels the operation, so a stray click beside the dialog must not
    // do it.
    settings.barrierDismissible = false;
    auto* dialog = new ResponsiveDialog(window(), settings);
    dialog->setObjectName(translationControlKey(entry, QStringLiteral("consent_dialog")));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog_ = dialog;
    // dialog_ is a QPointer and already null when destroyed is emitted; only a raw pointer can
    // still be compared then.
    recorded_ = dialog;
    // An answer is followed by destruction, so dialogGone can run twice; the first call clears
    // recorded_ and the second returns.
    connect(dialog, &ResponsiveDialog::answered, this, [this, dialog](std::optional<bool>) { dialogGone(dialog); });
    connect(dialog, &QObject::destroyed, this, [this, dialog] { dialogGone(dialog); });
    dialog->show();
}

void TranslationOperationPanel::dialogGone(ResponsiveDialog* dialog)
{
    // Identity only: the dialog may be half destroyed here.
    if (recorded_ != dialog) {
        return;
    }
    recorded_ = nullptr;
    dialog_ = nullptr;
    card_ = nullptr;
    auto& operation = scope_.read(translationOperationProvider(entry_));
    // Consent is still awaited, so the dialog closed without acceptance, which counts as a
    // refusal.
    if (operation.state().phase == TranslationPhase::awaitingConsent) {
        operation.cancel();
    }
}

void TranslationOperationPanel::closeDialog()
{
    ++dialogRequests_;
    QPointer<ResponsiveDialog> dialog = dialog_;
    dialog_ = nullptr;
    // Cleared before the dialog finishes, so that its answered signal is not taken for a refusal
    // by the user.
    recorded_ = nullptr;
    card_ = nullptr;
    if (dialog) {
        // The call may come from inside the dialog's own button click, so it finishes on a later
        // turn. The application object as context lets this happen even when the panel is gone.
        QTimer::singleShot(0, QCoreApplication::instance(), [dialog] {
            if (dialog) {
                dialog->finishWith(std::nullopt);
            }
        });
    }
}

} // namespace tolvane
