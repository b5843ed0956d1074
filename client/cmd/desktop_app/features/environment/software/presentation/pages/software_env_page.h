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
    // The list is composed of many texts at once: a switch of language builds it again.
    void changeEvent(QEvent* event) override;

private:
    SoftwarePageActions actions();
    // The list of the shown record, made anew on each change of the holder.
    QWidget* buildList();
    void renewList();

    QWidget* content_ = nullptr;
    QWidget* list_ = nullptr;
};

} // namespace tolvane
