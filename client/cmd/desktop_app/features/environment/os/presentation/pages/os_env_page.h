#pragma once

// The operating system page ("/environment/os" and the first tab): the system, kernel, host and
// architecture, then uptime, users, time zone and language.

#include "features/environment/os/state/os_provider.h"
#include "features/environment/presentation/widgets/environment_page_frame.h"

namespace tolvane {

// The brand glyph of an OS family ("linux", "darwin", "windows", any case), else a desktop.
char32_t osIconGlyph(const QString& os);

class OsEnvPage : public EnvironmentHolderPage<OsEnvNotifier> {
    Q_OBJECT
public:
    explicit OsEnvPage(ProviderContainer& scope, QWidget* parent = nullptr);

protected:
    QWidget* buildContent() override;
};

} // namespace tolvane
