#pragma once

// Stands in for the provider selector when no model provider is configured: a tinted row that
// leads to the settings.

#include <QPushButton>

class QLabel;

namespace tolvane {

class ElidedLabel;

class NoProviderButton : public QPushButton {
    Q_OBJECT
public:
    explicit NoProviderButton(QWidget* parent = nullptr);

    // Its row, not a button's text, decides its size.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    void restyle();

    QLabel* warning_;
    ElidedLabel* text_;
    QLabel* arrow_;
};

} // namespace tolvane
