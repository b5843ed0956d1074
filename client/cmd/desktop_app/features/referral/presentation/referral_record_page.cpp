/*
 * Reads one binding by its id and shows the outcome as one of three parts in the same column. The
 * constructor, a change of the account scope and the retry button all go through reload(), which
 * starts load() with a fresh number. load() asks the repository, drops an answer that is no longer
 * the latest, and ends in showRecord() or in the failed state. showState() decides which of the
 * three parts is visible.
 */
#include "features/referral/presentation/referral_record_page.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"
#include "features/referral/data/referral_grpc_repository.h"
#include "features/referral/domain/referral_failure.h"
#include "features/referral/presentation/referral_texts.h"
#include "features/referral/state/referral_controller.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// `part` centred under the 48 high gap the loading and failed states leave above it.
QWidget* centredBelowGap(QWidget* part)
{
    auto* holder = new QWidget;
    auto* column = columnLayout(holder, {0, 48, 0, 0}, 0);
    column->addWidget(part, 0, Qt::AlignHCenter);
    return holder;
}

}  // namespace

ReferralRecordPage::ReferralRecordPage(ProviderContainer& scope, QString bindingId, QWidget* parent)
    : SettingsSubPage(tolvane::tr(QStringLiteral("referral.record_title")), parent), scope_(scope),
      bindingId_(std::move(bindingId))
{
    setObjectName(QStringLiteral("referral_record_page"));
    loading_ = centredBelowGap(new CircularProgress(32, 3, schemeColorOf(&ColorScheme::primary)));
    QPushButton* retry = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("referral.record_failed")),
                                   QStringLiteral("referral_record_retry"));
    bindText(retry, Follow(), [] { return tolvane::tr(QStringLiteral("referral.record_failed")); });
    connect(retry, &QPushButton::clicked, this, [this] { reload(); });
    failed_ = centredBelowGap(retry);
    column()->addWidget(loading_);
    column()->addWidget(failed_);
    column()->addStretch(1);
    scopeSubscription_ = scope_.listen(referralAccountScopeProvider, this, [this] { reload(); });
    // Chooses the first visible state: until here the loading and failed parts are both in the
    // column and neither has been hidden.
    reload();
}

void ReferralRecordPage::reload()
{
    showState(State::loading);
    // Raising request_ makes a read still under way stale: of two quick reloads numbered 1 and 2,
    // only the answer to 2 is shown, even if 1 comes back last.
    launchGuarded(load(++request_));
}

void ReferralRecordPage::showState(State state)
{
    loading_->setVisible(state == State::loading);
    failed_->setVisible(state == State::failed);
    // The card does not exist before the first successful read, so loading and failed have to work
    // without it.
    if (record_ != nullptr) {
        record_->card->setVisible(state == State::ready);
    }
}

// The record's card, built the first time a record is read and set to each one read after.
void ReferralRecordPage::showRecord(const ReferralEntry& entry)
{
    if (record_ == nullptr) {
        record_ = std::make_unique<RecordParts>();
        record_->card = new TintedBox([](const ThemeData& theme) {
            return TintedBox::Look{theme.colorScheme.surfaceContainerLow, {theme.colorScheme.outlineVariant, 1}, 12};
        });
        auto* lines = columnLayout(record_->card, {24, 24, 24, 24}, 12);
        record_->name = themedLabel(QString(), styleLook(&TextTheme::headlineSmall, onSurface(), 1.0, 600));
        record_->boundAt = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurfaceVariant()));
        record_->reward = themedLabel(QString(), styleLook(&TextTheme::bodyLarge, onSurface()));
        record_->ledgerTitle = themedLabel(tolvane::tr(QStringLiteral("referral.ledger_id")), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
        bindText(record_->ledgerTitle, Follow(), [] { return tolvane::tr(QStringLiteral("referral.ledger_id")); });
        record_->ledgerId = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurface()), QStringLiteral("referral_record_ledger_id"));
        record_->ledgerId->setTextInteractionFlags(Qt::TextSelectableByMouse);
        for (QLabel* line : {record_->name, record_->boundAt, record_->reward, record_->ledgerTitle, record_->ledgerId}) {
            lines->addWidget(line);
        }
        // Placed right after failed_, which keeps the card above the stretch that ends the column.
        column()->insertWidget(column()->indexOf(failed_) + 1, record_->card);
    }
    record_->name->setText(entry.maskedName);
    record_->boundAt->setText(referralLocalTime(entry.boundAt));
    record_->reward->setText(referralRewardText(entry));
    record_->ledgerId->setText(entry.ledgerEntryId);
    // Title and value are hidden together when there is no ledger id. Both are set on each call
    // because the labels are reused: a later record with an id has to bring them back.
    record_->ledgerTitle->setVisible(!entry.ledgerEntryId.isEmpty());
    record_->ledgerId->setVisible(!entry.ledgerEntryId.isEmpty());
    showState(State::ready);
}

// Any exception, including the one for a missing account, leaves `entry` empty, so a single test
// after the wait covers all failures. After the wait the page is reached only through `self`,
// since it may have been destroyed in the meantime.
QCoro::Task<void> ReferralRecordPage::load(quint64 request)
{
    QPointer<ReferralRecordPage> self(this);
    std::optional<ReferralEntry> entry;
    try {
        if (!scope_.read(referralAccountScopeProvider)) {
            throw ReferralFailure(QString(), false);
        }
        auto repository = scope_.read(referralRepositoryProvider);
        auto reading = repository->record(bindingId_);
        entry = co_await std::move(reading);
    } catch (...) {
    }
    // `self` is tested first, because request_ can only be read while the page exists. A stale
    // answer leaves card and state alone; the newer reload() has already set them to loading.
    if (!self || self->request_ != request) {
        co_return;
    }
    if (!entry) {
        self->showState(State::failed);
        co_return;
    }
    self->showRecord(*entry);
}

}  // namespace tolvane
