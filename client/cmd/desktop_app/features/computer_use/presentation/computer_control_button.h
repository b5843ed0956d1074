#pragma once

// The computer-use icon of the chat toolbar and the overlay it opens: the panel of its scope,
// floating 8 pixels in from the window's top right corner, a dialog's width wide and 65% of the
// window high, without blocking the rest of the window. Without a scope the icon is disabled.
// Another scope, or destroying the button, takes the open panel with it.

#include "features/computer_use/state/computer_scope.h"
#include "features/computer_use/presentation/computer_panel.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QToolButton;

namespace tolvane {

class ProviderContainer;

class ComputerControlButton : public QWidget {
    Q_OBJECT
public:
    static constexpr int kOverlayInset = 8;
    static constexpr double kHeightFactor = 0.65;

    ComputerControlButton(ProviderContainer& container, std::optional<ComputerScope> scope, QWidget* parent = nullptr);
    ~ComputerControlButton() override;

    const std::optional<ComputerScope>& scope() const { return scope_; }
    // The scope the icon opens from now on; a panel open on another one closes.
    void setScope(std::optional<ComputerScope> scope);
    QToolButton* icon() const { return icon_; }
    // The panel while the overlay shows it.
    ComputerPanel* panel() const { return panel_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showOverlay();
    void hideOverlay();
    void placePanel();

    ProviderContainer& container_;
    std::optional<ComputerScope> scope_;
    std::optional<ComputerScope> openScope_;
    QToolButton* icon_;
    QPointer<QWidget> overlay_;
    QPointer<ComputerPanel> panel_;
    QPointer<QWidget> window_;
};

} // namespace tolvane
