#pragma once

// The software page (the last tab of the environment screen, no route of its own): what the node
// agent found, the setup guide, one card per component and the overview; the repair flow runs
// from its buttons and fetches the page again when an install ends. Its parts are built once and
// set to each reading in place; the cards and the overview's rows are kept by component.

#include "features/environment/presentation/widgets/environment_page_frame.h"
#include "features/environment/software/presentation/pages/parts/software_page_actions.h"
#include "features/environment/software/state/software_provider.h"
#include "core/widgets/layout/keyed_widgets.h"

#include <memory>

namespace tolvane {

class SoftwareComponentCard;

class SoftwareEnvPage : public EnvironmentHolderPage<SoftwareEnvNotifier> {
    Q_OBJECT
public:
    explicit SoftwareEnvPage(ProviderContainer& scope, QWidget* parent = nullptr);
    ~SoftwareEnvPage() override;

protected:
    QWidget* buildContent() override;

private:
    SoftwarePageActions actions();
    bool ready() const { return record().state == SoftwareEnvironmentState::ready; }
    QWidget* noticeCard();
    QWidget* overviewCard();

    std::unique_ptr<KeyedWidgets<SoftwareItem, SoftwareComponentCard>> cards_;
    std::unique_ptr<KeyedWidgets<SoftwareItem>> overviewRows_;
};

} // namespace tolvane
