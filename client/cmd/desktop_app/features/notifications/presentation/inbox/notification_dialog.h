#pragma once

// The inbox: a header with the unread badge, mark-all-read and the filters, and below it the
// notifications with load-more, or the empty, error or loading state. Everything shown comes from
// the notification state, so a change from a tile shows at once. A tap outside closes it.
//
//   auto* inbox = new NotificationDialog(window, scope, navigate);
//   inbox->show();

#include "core/state/subscription.h"
#include "core/widgets/dialogs/responsive_dialog.h"

#include <functional>

class QScrollArea;
class QVBoxLayout;

namespace tolvane {

class ProviderContainer;

class NotificationDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    static constexpr int kCompactHeaderBelow = 420;
    static constexpr int kPreferredHeight = 640;
    static constexpr int kShimmerRows = 5;

    using Navigate = std::function<void(const QString&)>;
    NotificationDialog(QWidget* parent, ProviderContainer& scope, Navigate navigate);

private:
    NotificationDialog(QWidget* parent, ProviderContainer& scope, Navigate navigate, QWidget* body);
    void rebuildHeader();
    void rebuildBody();

    ProviderContainer& scope_;
    Navigate navigate_;
    QVBoxLayout* header_ = nullptr;
    QVBoxLayout* body_ = nullptr;
    Subscription list_;
    Subscription unread_;
};

} // namespace tolvane
