#pragma once

// A notification in full: its title, its whole content and the identifying rows (source, id and
// the payload's ids), each value selectable. One close button.

#include "brivanta/facade/notification/notification.pb.h"

#include "core/widgets/dialogs/responsive_dialog.h"

namespace tolvane {

class NotificationDetailDialog : public ResponsiveDialog {
    Q_OBJECT
public:
    static constexpr int kStackedBelowWidth = 420;
    static constexpr int kLabelColumnWidth = 120;

    NotificationDetailDialog(QWidget* parent, const brivanta::facade::notification::Notification& notification);
};

} // namespace tolvane
