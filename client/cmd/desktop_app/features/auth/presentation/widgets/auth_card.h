#pragma once

// A card in the theme's card look (fill, radius, border), repainted on theme changes; its
// content goes into its layout.

#include <QFrame>

namespace tolvane {

class AuthCard : public QFrame {
    Q_OBJECT
public:
    explicit AuthCard(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tolvane
