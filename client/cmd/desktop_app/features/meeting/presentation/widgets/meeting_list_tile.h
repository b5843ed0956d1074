#pragma once

// One row of the meeting list: a status mark, the title, the date and duration, and a menu with
// delete. The selected row sits on the primary container colour. The list keeps one row per
// meeting and sets it to the meeting's new values and to the selection in place.
//
//   auto* tile = new MeetingListTile(meeting, selected, [](const MeetingInfo& m) { select(m.id); }, confirmDelete);
//   tile->setMeeting(renamed, false);

#include "features/meeting/domain/models/meeting_info.h"

#include "core/widgets/cards/tinted_box.h"

#include <functional>

class QLabel;

namespace tolvane {

class ElidedLabel;

class MeetingListTile : public TintedBox {
    Q_OBJECT
public:
    using Act = std::function<void(const MeetingInfo&)>;

    MeetingListTile(const MeetingInfo& meeting, bool selected, Act onTap, Act onDelete, QWidget* parent = nullptr);

    void setMeeting(const MeetingInfo& meeting, bool selected);
    const MeetingInfo& meeting() const { return meeting_; }
    bool isSelected() const { return selected_; }

signals:
    void meetingChanged();

private:
    QLabel* icon_;
    ElidedLabel* title_;
    MeetingInfo meeting_;
    bool selected_ = false;
};

} // namespace tolvane
