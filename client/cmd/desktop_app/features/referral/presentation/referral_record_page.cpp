#include "features/referral/presentation/referral_record_page.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/layout/clear_layout.h"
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

ReferralRecordPage::ReferralRecordPage(ProviderContainer& scope, QString bindingId, QWidget* parent)
    : SettingsSubPage(tolvane::tr(QStringLiteral("referral.record_title")), parent), scope_(scope),
      bindingId_(std::move(bindingId))
{
    setObjectName(QStringLiteral("referral_record_page"));
    scopeSubscription_ = scope_.listen(referralAccountScopeProvider, this, [this] { reload(); });
    reload();
}

void ReferralRecordPage::reload()
{
    clearLayout(column());
    column()->addSpacing(48);
    column()->addWidget(new CircularProgress(32, 3, schemeColorOf(&ColorScheme::primary)), 0, Qt::AlignHCenter);
    column()->addStretch(1);
    launchGuarded(load(++request_));
}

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
    if (!self || self->request_ != request) {
        co_return;
    }
    QVBoxLayout* column = self->column();
    clearLayout(column);
    if (!entry) {
        QPushButton* retry = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("referral.record_failed")),
                                       QStringLiteral("referral_record_retry"));
        connect(retry, &QPushButton::clicked, self, [page = self.data()] { page->reload(); });
        column->addSpacing(48);
        column->addWidget(retry, 0, Qt::AlignHCenter);
        column->addStretch(1);
        co_return;
    }
    auto* card = new TintedBox([](const ThemeData& theme) {
        return TintedBox::Look{theme.colorScheme.surfaceContainerLow, {theme.colorScheme.outlineVariant, 1}, 12};
    });
    auto* lines = columnLayout(card, {24, 24, 24, 24}, 12);
    lines->addWidget(themedLabel(entry->maskedName, styleLook(&TextTheme::headlineSmall, onSurface(), 1.0, 600)));
    lines->addWidget(themedLabel(referralLocalTime(entry->boundAt), styleLook(&TextTheme::bodyMedium, onSurfaceVariant())));
    lines->addWidget(themedLabel(referralRewardText(*entry), styleLook(&TextTheme::bodyLarge, onSurface())));
    if (!entry->ledgerEntryId.isEmpty()) {
        lines->addWidget(themedLabel(tolvane::tr(QStringLiteral("referral.ledger_id")),
                                     styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
        QLabel* id = themedLabel(entry->ledgerEntryId, styleLook(&TextTheme::bodyMedium, onSurface()),
                                 QStringLiteral("referral_record_ledger_id"));
        id->setTextInteractionFlags(Qt::TextSelectableByMouse);
        lines->addWidget(id);
    }
    column->addWidget(card);
    column->addStretch(1);
}

}  // namespace tolvane
