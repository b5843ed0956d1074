#pragma once

// Shows each new feedback event as a snack bar over the routed content, beside the shell's sidebar.
// Events published within one turn of the event loop collapse to the last one; navigating to
// another location drops a waiting event and hides the bar on screen.
//
//   auto* listener = new AppFeedbackListener(routedContent, &routeSource, container, window);

#include "core/feedback/app_feedback.h"
#include "core/state/subscription.h"

#include <QPointer>
#include <QWidget>

#include <optional>

namespace tolvane {

class ProviderContainer;
class RouteLocationSource;
class SnackBarHost;
struct SnackBarDescription;

class AppFeedbackListener : public QWidget {
    Q_OBJECT
public:
    AppFeedbackListener(QWidget* child, RouteLocationSource* routes, ProviderContainer& container,
                        QWidget* parent = nullptr);
    ~AppFeedbackListener() override;

    // Binds to another route source, remembering its location afresh.
    void setRouteSource(RouteLocationSource* routes);
    SnackBarHost& snackBarHost() const { return *host_; }

    // The snack bar an event becomes, for a content area `leftInset` from the window's left edge.
    static SnackBarDescription describe(const QWidget* context, const AppFeedbackEvent& event,
                                        double leftInset);

private:
    void onFeedbackChanged();
    void showIfStillWaiting(int id);
    void onLocationChanged();

    ProviderContainer& container_;
    QPointer<RouteLocationSource> routes_;
    QMetaObject::Connection routeConnection_;
    QString lastLocation_;
    std::optional<int> lastSeenId_;
    std::optional<int> waitingId_;
    SnackBarHost* host_;
    Subscription feedback_;
};

}  // namespace tolvane
