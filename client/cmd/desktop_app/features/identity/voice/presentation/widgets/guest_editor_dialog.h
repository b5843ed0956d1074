#pragma once

// The guest editor: name and remark, and for a new guest the consent box that must be ticked
// before saving. A blank name after trimming discards the input; failures show on the page.

#include "brivanta/facade/identity/guest/guest.pb.h"

#include <optional>

class QWidget;

namespace tolvane {

class VoiceIdentityPageController;

void showGuestEditor(QWidget* parent, VoiceIdentityPageController& page,
    std::optional<brivanta::facade::identity::guest::ProfileGuest> existing);

} // namespace tolvane
