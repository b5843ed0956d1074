#pragma once

// The top bar's update button: nothing while updates are not configured; otherwise an icon
// button that opens the update dialog, showing a spinner while checking or installing and a
// badge with the number of available updates ("!" after a failure).

#include "core/client_update/client_update_controller.h"

#include <QWidget>

class QLabel;
class QProgressBar;
class QToolButton;

namespace tolvane {

class CircularProgress;
class IconLabel;
class ProviderContainer;

class ClientUpdateButton : public QWidget {
    Q_OBJECT

public:
    static constexpr int kIndicatorSize = 20;
    static constexpr int kIndicatorStroke = 2;

    ClientUpdateButton(ProviderContainer& container, QWidget* parent = nullptr);

    QToolButton* button() const { return m_button; }
    // The badge text; empty when no badge shows.
    QString badgeText() const;

private:
    void render();

    ProviderContainer& m_container;
    ClientUpdateController& m_controller;
    QToolButton* m_button;
    IconLabel* m_icon;
    CircularProgress* m_spinner;
    QProgressBar* m_share;
    QLabel* m_badge;
};

}  // namespace tolvane
