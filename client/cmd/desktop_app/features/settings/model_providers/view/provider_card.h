#pragma once

// One provider under one capability on the provider settings page: backend icon, name, boundary
// badge, default star or badge, model, capability chips, round-robin badge, health chip (a progress
// ring while an action runs on it), the action menu and the compact validation report. The page
// acts on what the card asks for; the card holds no state of its own.

#include "features/model_providers/data/provider_detail.h"

#include <QWidget>

class QMenu;

namespace tolvane {

struct ProviderCardModel {
    ProviderDetail provider;
    ProviderCapability category = ProviderCapability::llm;
    bool isDefault = false;
    bool isOperating = false;
};

class ProviderCard : public QWidget {
    Q_OBJECT
public:
    explicit ProviderCard(ProviderCardModel model, QWidget* parent = nullptr);

    const ProviderCardModel& model() const { return model_; }
    QMenu* menu() const { return menu_; }
    // Whether "default" is offered at all (not the default, not translation).
    bool offersDefault() const;

signals:
    // "test", "default", "toggle" or "delete".
    void actionChosen(const QString& action);
    void editRequested();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildStatusChip();

    ProviderCardModel model_;
    QMenu* menu_;
    QWidget* cover_ = nullptr;
};

} // namespace tolvane
