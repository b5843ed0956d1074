#pragma once

// The chat toolbar's AI workspace button: a folder icon whose tooltip names the configured
// workspace (or asks to configure one) and which opens the workspace dialog.
//
//   toolbar->addWidget(new WorkspaceSettingsButton(scope, /*compact=*/true));

#include "core/state/subscription.h"

#include <QToolButton>

namespace tolvane {

class ProviderContainer;

class WorkspaceSettingsButton : public QToolButton {
    Q_OBJECT
public:
    WorkspaceSettingsButton(ProviderContainer& scope, bool compact, QWidget* parent = nullptr);

private:
    void followRoot();

    ProviderContainer& scope_;
    Subscription rootWatch_;
};

} // namespace tolvane
