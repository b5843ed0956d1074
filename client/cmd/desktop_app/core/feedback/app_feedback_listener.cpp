/*
 * Turns the current feedback event into a snack bar in two steps: a state change only records the
 * event's id, and a queued call shows it if that id is still the one waiting. The last seen id
 * keeps an event from being shown twice. A change of location clears the waiting id, so a call
 * already queued finds nothing to do.
 */
#include "core/feedback/app_feedback_listener.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/feedback/app_shell_layout_metrics.h"
#include "core/feedback/feedback_guidance.h"
#include "core/feedback/route_location_source.h"
#include "core/state/provider_container.h"
#include "core/widgets/feedback/app_snack_bar.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/snack_bar_view.h"

#include <QVBoxLayout>

namespace tolvane {

AppFeedbackListener::AppFeedbackListener(QWidget* child, RouteLocationSource* routes,
                                         ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container), host_(new SnackBarHost(this))
{
    setObjectName(QStringLiteral("app_feedback_listener"));
    auto* layout = columnLayout(this, {0, 0, 0, 0});
    if (child != nullptr) {
        layout->addWidget(child);
    }
    setRouteSource(routes);
    const auto& current = container_.read(appFeedbackProvider).state();
    if (current) {
        lastSeenId_ = current->id;  // an old event is not shown again
    }
    feedback_ = container_.listen(appFeedbackProvider, this, [this] { onFeedbackChanged(); });
}

AppFeedbackListener::~AppFeedbackListener() = default;

void AppFeedbackListener::setRouteSource(RouteLocationSource* routes)
{
    // Without this, binding a second source would leave the first one still reporting. On the call
    // from the constructor the connection is empty and nothing is disconnected.
    disconnect(routeConnection_);
    routes_ = routes;
    lastLocation_ = routes ? routes->location() : QString();
    if (routes) {
        routeConnection_ = connect(routes, &RouteLocationSource::locationChanged, this,
                                   &AppFeedbackListener::onLocationChanged);
    }
}

void AppFeedbackListener::onFeedbackChanged()
{
    const auto& next = container_.read(appFeedbackProvider).state();
    if (!next || next->id == lastSeenId_) {
        return;
    }
    lastSeenId_ = next->id;
    // If events 4 and 5 arrive before the queue runs, two calls are queued but 5 is waiting: the
    // call for 4 returns and the call for 5 shows its bar.
    waitingId_ = next->id;
    const int id = next->id;
    // After the current frame: later events in the same turn supersede this one.
    QMetaObject::invokeMethod(this, [this, id] { showIfStillWaiting(id); }, Qt::QueuedConnection);
}

void AppFeedbackListener::showIfStillWaiting(int id)
{
    if (waitingId_ != id) {
        return;
    }
    waitingId_.reset();
    const auto& event = container_.read(appFeedbackProvider).state();
    // Only the id travelled through the queue, so the event is read again here and must still be
    // the same one.
    if (!event || event->id != id) {
        return;
    }
    const double inset = container_.read(appShellLayoutMetricsProvider).state().contentLeftInset;
    host_->hideCurrent();
    host_->show(describe(this, *event, inset));
}

void AppFeedbackListener::onLocationChanged()
{
    const QString location = routes_ ? routes_->location() : QString();
    // A signal that leaves the text unchanged is no navigation; the waiting event and the bar
    // stay.
    if (location == lastLocation_) {
        return;
    }
    lastLocation_ = location;
    waitingId_.reset();  // an event published just before the navigation is dropped
    // Queued calls to one object run in the order they were posted, so an event that arrives after
    // the navigation is shown after this hide and is not removed by it.
    QMetaObject::invokeMethod(this, [this] { host_->hideCurrent(); }, Qt::QueuedConnection);
}

SnackBarDescription AppFeedbackListener::describe(const QWidget* context,
                                                  const AppFeedbackEvent& event, double leftInset)
{
    std::optional<SnackBarAction> action;
    // A button needs both a label and something to run; with either missing the bar has none.
    if (event.actionLabel && event.onAction) {
        action = SnackBarAction{*event.actionLabel, event.onAction};
    }
    const QMarginsF margin = AppSnackBar::marginForContext(context, leftInset);
    switch (event.severity) {
    case AppFeedbackSeverity::success:
        return AppSnackBar::success(context, event.message, event.title, action, margin);
    case AppFeedbackSeverity::info:
        return AppSnackBar::info(context, event.message, event.title, action, margin);
    case AppFeedbackSeverity::warning:
        return AppSnackBar::warning(context, event.message, std::nullopt, action, margin);
    case AppFeedbackSeverity::error:
        // Errors leave the switch because they alone carry a diagnostic id and guidance lines.
        break;
    }
    const QStringList guidance = event.errorGuidance ? feedbackGuidanceLines(*event.errorGuidance)
                                                     : QStringList();
    return AppSnackBar::error(context, event.message, event.title, action, margin,
                              event.diagnosticId, guidance);
}

}  // namespace tolvane
