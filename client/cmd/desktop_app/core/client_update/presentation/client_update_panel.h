#pragma once

// The update dialog: the automatic schedule, the check and installation progress, the failure
// text and one card per available update, with "check" and "close" actions. It redraws on every
// change of the application-wide update controller.
//
//   auto* panel = new ClientUpdatePanel(window, container);
//   panel->show();

#include "core/client_update/client_update_controller.h"
#include "core/widgets/dialogs/responsive_dialog.h"

#include <QCoro/QCoroTask>

class QPushButton;
class QVBoxLayout;

namespace tolvane {

class ProviderContainer;

class ClientUpdatePanel : public ResponsiveDialog {
    Q_OBJECT

public:
    ClientUpdatePanel(QWidget* parent, ProviderContainer& container);

    QPushButton* checkButton() const { return m_check; }

private:
    struct Parts {
        ResponsiveDialogSettings frame;
        QWidget* body;
        QPushButton* check;
        QPushButton* close;
    };
    static Parts buildParts();
    ClientUpdatePanel(QWidget* parent, ProviderContainer& container, Parts parts);

    void render();
    QWidget* checkCard(const ComponentUpdateCheckPtr& check, bool busy);
    QWidget* progressSection(ClientComponent component, const UpdateProgress& progress);
    QCoro::Task<void> confirmInstall(ComponentUpdateCheckPtr check);

    ProviderContainer& m_container;
    ClientUpdateController& m_controller;
    QVBoxLayout* m_body;
    QPushButton* m_check;
};

}  // namespace tolvane
