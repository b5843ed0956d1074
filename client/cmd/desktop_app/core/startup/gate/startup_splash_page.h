#pragma once

// The splash shown while start-up prepares the app: the brand panel with the AI-core emblem.

#include <QWidget>

namespace tolvane {

class StartupBrandPanel : public QWidget {
    Q_OBJECT
public:
    explicit StartupBrandPanel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class StartupSplashPage : public QWidget {
    Q_OBJECT
public:
    explicit StartupSplashPage(QWidget* parent = nullptr);
};

}  // namespace tolvane
