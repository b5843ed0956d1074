#pragma once

// The chat toolbar's computer-use entry: follows the current project's thread and the active
// space, and shows a ComputerControlButton of that scope (none without a thread). A change of
// scope is set on the same button, which closes an open panel.
//
//   toolbarRow->addWidget(new ComputerButton(scope));   // after the speech button, before project files

#include "features/computer_use/state/computer_scope.h"

#include "core/state/subscription.h"

#include <QWidget>

#include <optional>

namespace tolvane {

class ComputerControlButton;
class ProviderContainer;

class ComputerButton : public QWidget {
    Q_OBJECT
public:
    explicit ComputerButton(ProviderContainer& container, QWidget* parent = nullptr);

    ComputerControlButton* controlButton() const { return button_; }

private:
    void sync();

    ProviderContainer& container_;
    ComputerControlButton* button_;
    Subscription projectWatch_, spaceWatch_;
};

} // namespace tolvane
