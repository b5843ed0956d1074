#pragma once

// The open-source notices: the application's name and version, then each library it is built
// on with its licence.

#include "core/settings_rows/settings_sub_page.h"

namespace tolvane {

class OpenSourceLicensesPage : public SettingsSubPage {
    Q_OBJECT
public:
    OpenSourceLicensesPage(const QString& applicationName, const QString& version, QWidget* parent = nullptr);
};

} // namespace tolvane
