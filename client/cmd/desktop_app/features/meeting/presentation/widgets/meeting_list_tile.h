#pragma once

// One row of the meeting list: a status mark, the title, the date and duration, and a menu with
// delete. The selected row sits on the primary container colour.

#include "features/meeting/domain/models/meeting_info.h"

#include "core/widgets/cards/tinted_box.h"

#include <functional>

namespace tolvane {

class MeetingListTile : public TintedBox {
    Q_OBJECT
public:
    MeetingListTile(const MeetingInfo& meeting, bool selected, std::function<void()> onTap,
        std::function<void()> onDelete, QWidget* parent = nullptr);
};

} // namespace tolvane
