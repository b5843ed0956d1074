#pragma once

// The developer page behind the settings page's analysis-quality row (shown only in developer
// mode): four informational rows on how analysis quality is judged.

#include "core/settings_rows/settings_sub_page.h"

namespace tolvane {

class DeveloperSettingsPage : public SettingsSubPage {
    Q_OBJECT
public:
    explicit DeveloperSettingsPage(QWidget* parent = nullptr);
};

} // namespace tolvane
