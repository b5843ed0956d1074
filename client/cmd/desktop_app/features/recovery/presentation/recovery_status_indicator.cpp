/*
 * Shows the recovery phase in a pill and marks the widget as a live region for a short time after
 * the phase changes. Setters store their value and call rebuild, which redraws the pill and then
 * schedules the end of the announcement. Several rebuilds can happen in one turn of the event
 * loop, so a flag keeps them to one announcement and a token ties the delayed clear to the phase
 * change it belongs to.
 */
#include "features/recovery/presentation/recovery_status_indicator.h"

#include "core/i18n/tr.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "features/recovery/presentation/status_pill.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace tolvane {

// projection_ is declared before presentedPhase_ and announce_, which read the moved-in value from
// it and not from the parameter.
RecoveryStatusIndicator::RecoveryStatusIndicator(RecoveryShellProjection projection, QWidget* parent)
    : RetryingIndicator(parent), pill_(new StatusPill), projection_(std::move(projection)),
      presentedPhase_(projection_.phase), announce_(projection_.phase != RecoveryShellPhase::online)
{
    setObjectName(QStringLiteral("recovery_status"));
    auto* row = rowLayout(this, {0, 0, 0, 0});
    row->addWidget(pill_);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    connect(pill_, &StatusPill::buttonClicked, this, [this] { retry(); });
    watchTheme(this, [this] { rebuild(); });
    rebuild();
}

void RecoveryStatusIndicator::setExtended(bool extended)
{
    extended_ = extended;
    rebuild();
}

void RecoveryStatusIndicator::setProjection(const RecoveryShellProjection& projection)
{
    projection_ = projection;
    if (projection.phase != presentedPhase_) {
        presentedPhase_ = projection.phase;
        announce_ = true;
        // Lets rebuild schedule a new clear while an older one is still pending. If the older
        // timer holds token 0 and the token is now 1, that timer does nothing, and the new
        // announcement lasts until its own timer fires.
        clearScheduled_ = false;
        ++clearToken_;
    }
    rebuild();
}

void RecoveryStatusIndicator::rebuild()
{
    const StatusPhaseLook look = recoveryPhaseLook(presentedPhase_, statusVisual(this));
    pill_->setLook(look, extended_);
    pill_->label()->setAccessibleName(QString());
    if (hasRetry()) {
        pill_->setButton(QStringLiteral("recovery_retry"),
                         isRetrying() ? tolvane::tr(QStringLiteral("connectivity.action.retrying"), QStringLiteral("Checking"))
                                      : tolvane::tr(QStringLiteral("connectivity.action.check_now"), QStringLiteral("Try now")),
                         !isRetrying());
    } else {
        pill_->setButton(QStringLiteral("recovery_retry"), QString(), false);
    }
    const QString name = tolvane::tr(QStringLiteral("connectivity.status"), QStringLiteral("Connectivity status: {status}"),
                            {{QStringLiteral("status"), look.label}});
    if (name != accessibleName()) {
        setAccessibleName(name);
    }
    setProperty("liveRegion", announce_);
    scheduleAnnouncementClear();
}

void RecoveryStatusIndicator::scheduleAnnouncementClear()
{
    // Redraws for a width, theme or retry change stop here, so they do not repeat the
    // announcement.
    if (!announce_ || clearScheduled_) {
        return;
    }
    clearScheduled_ = true;
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    // A zero delay runs the clear once control is back in the event loop, after the current
    // redraws. With this as the context object, the timer is dropped if the widget is destroyed
    // first.
    QTimer::singleShot(0, this, [this, token = clearToken_] {
        if (token == clearToken_ && announce_ && clearScheduled_) {
            announce_ = false;
            clearScheduled_ = false;
            setProperty("liveRegion", false);
        }
    });
}

}  // namespace tolvane
