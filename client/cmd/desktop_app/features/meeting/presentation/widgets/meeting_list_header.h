#pragma once

// The meeting list's header: the title, new meeting and refresh.

class QWidget;

namespace tolvane {

class ProviderContainer;

QWidget* meetingListHeader(ProviderContainer& scope, QWidget* dialogParent);

} // namespace tolvane
