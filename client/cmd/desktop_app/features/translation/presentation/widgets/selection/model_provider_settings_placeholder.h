#pragma once

#include <QWidget>

namespace tolvane {

// Stands in, as a full page over the window, for the model provider settings page until that
// page is built; closed by its back button.
class ModelProviderSettingsPlaceholder : public QWidget {
    Q_OBJECT
public:
    explicit ModelProviderSettingsPlaceholder(QWidget* window);

signals:
    void left();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace tolvane
