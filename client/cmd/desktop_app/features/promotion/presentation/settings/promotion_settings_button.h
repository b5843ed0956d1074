#pragma once

// The app-bar button that opens the promotion settings over the page. The host page keeps it as
// the place focus returns to: after the settings close, and when a promotion tile goes away.

#include <QWidget>

class QToolButton;

namespace tolvane {

class ProviderContainer;

class PromotionSettingsButton : public QWidget {
    Q_OBJECT
public:
    explicit PromotionSettingsButton(ProviderContainer& scope, QWidget* parent = nullptr);

    // Opens the settings; focus comes back here when they close while the button is shown.
    void openSettings();
    // The icon button itself: the focus target the host page hands to its promotion region.
    QToolButton* button() const { return button_; }

private:
    ProviderContainer& scope_;
    QToolButton* button_;
};

}  // namespace tolvane
