#pragma once

// Covers the manager page's tabs while a plug-in operation runs: a scrim at 30 % and a centred
// card with a spinner over the stage line (see pluginOverlayLabel). It follows its parent's size.

#include "features/plugins/domain/plugin_operation_state.h"

#include <QWidget>

class QLabel;

namespace tolvane {

class PluginOperationOverlay : public QWidget {
    Q_OBJECT
public:
    explicit PluginOperationOverlay(QWidget* parent);
    void showState(const PluginOperationState& state);
    QString label() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* label_;
};

} // namespace tolvane
