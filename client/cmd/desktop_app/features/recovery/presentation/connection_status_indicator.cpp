/*
 * Shows the connection phase either as a full pill or as a bare tool button, both created once and
 * switched by visibility. Setters store their value and call rebuild, which derives texts, colours
 * and button states afresh from the stored phase, the width mode and the base class's retry state.
 * Clicks from either form end in the base class's retry, which calls rebuild again when the action
 * starts and ends.
 */
#include "features/recovery/presentation/connection_status_indicator.h"

#include "core/i18n/tr.h"
#include "core/theme/app_icons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "features/recovery/presentation/status_pill.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace tolvane {

namespace {
constexpr int kCompactIconSize = 16;
}  // namespace

// presentedPhase_ is declared before announce_, so the phase is known when announce_ is derived
// from it. A widget that starts online is not a live region until its phase changes.
ConnectionStatusIndicator::ConnectionStatusIndicator(NodeAgentConnectionState state, QWidget* parent)
    : RetryingIndicator(parent), pill_(new StatusPill), compact_(new QToolButton),
      presentedPhase_(connectionPresentationPhase(state.status)),
      announce_(presentedPhase_ != ConnectionPresentationPhase::online)
{
    setObjectName(QStringLiteral("connection_status"));
    auto* row = rowLayout(this, {0, 0, 0, 0});
    row->addWidget(pill_);
    row->addWidget(compact_);
    compact_->setAutoRaise(true);
    compact_->setFont(iconFont(kCompactIconSize));
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    connect(pill_, &StatusPill::buttonClicked, this, [this] { retry(); });
    // Without a retry the button stays enabled and can still be clicked from the keyboard, so the
    // offer is checked again here.
    connect(compact_, &QToolButton::clicked, this, [this] {
        if (offersRetry()) {
            retry();
        }
    });
    watchTheme(this, [this] { rebuild(); });
    rebuild();
}

void ConnectionStatusIndicator::setExtended(bool extended)
{
    extended_ = extended;
    rebuild();
}

void ConnectionStatusIndicator::setConnectionState(const NodeAgentConnectionState& state)
{
    const ConnectionPresentationPhase phase = connectionPresentationPhase(state.status);
    if (phase != presentedPhase_) {
        presentedPhase_ = phase;
        // Never cleared: the node stays a live region from the first change on.
        announce_ = true;
    }
    rebuild();
}

void ConnectionStatusIndicator::rebuild()
{
    // The colours are looked up on each rebuild, which is how a theme change reaches the icon and
    // the pill.
    const StatusPhaseLook look = connectionPhaseLook(presentedPhase_, statusVisual(this));
    const bool withRetry = offersRetry();
    const QString retryText = isRetrying()
        ? tolvane::tr(QStringLiteral("status_bar.retrying_connection"), QStringLiteral("Retrying"))
        : tolvane::tr(QStringLiteral("status_bar.retry_connection"), QStringLiteral("Retry"));

    pill_->setVisible(extended_);
    compact_->setVisible(!extended_);
    if (extended_) {
        pill_->setLook(look, true);
        pill_->setButton(QStringLiteral("connection_retry"), withRetry ? retryText : QString(), !isRetrying());
        // The name "connection_retry" moves with the visible form; clearing it here keeps a hidden
        // button from being found under it.
        compact_->setObjectName(QString());
    } else {
        pill_->setButton(QString(), QString(), false);
        compact_->setText(look.glyph);
        compact_->setStyleSheet(QStringLiteral("QToolButton { color: %1; border: none; }").arg(look.color.name()));
        compact_->setObjectName(withRetry ? QStringLiteral("connection_retry") : QString());
        compact_->setToolTip(withRetry ? tolvane::tr(QStringLiteral("status_bar.retry_connection"), QStringLiteral("Retry"))
                                       : look.label);
        // Disabled only while a retry runs. With nothing to retry it stays enabled, so the icon is
        // not drawn greyed out, and mouse events are let through instead.
        compact_->setEnabled(!withRetry || !isRetrying());
        compact_->setAttribute(Qt::WA_TransparentForMouseEvents, !withRetry);
    }
    setAccessibleName(tolvane::tr(QStringLiteral("status_bar.connection_status"), QStringLiteral("Connection status: {status}"),
                         {{QStringLiteral("status"), look.label}}));
    setProperty("liveRegion", announce_);
}

}  // namespace tolvane
