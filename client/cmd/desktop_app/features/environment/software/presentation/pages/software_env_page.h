#pragma once

// The software page (the last tab of the environment screen, no route of its own): what the node
// agent found, the setup guide, one card per component and the overview; the repair flow runs
// from its buttons and fetches the page again when an install ends.

#include "features/environment/presentation/widgets/environment_page_frame.h"
#include "features/environment/software/presentation/pages/parts/software_page_actions.h"
#include "features/environment/software/state/software_provider.h"

namespace tolvane {

class SoftwareEnvPage : public EnvironmentHolderPage<SoftwareEnvNotifier> {
    Q_OBJECT
public:
    explicit SoftwareEnvPage(ProviderContainer& scope, QWidget* parent = nullptr);

protected:
    QWidget* buildContent() override;

private:
    SoftwarePageActions actions();
};

} // namespace tolvane
