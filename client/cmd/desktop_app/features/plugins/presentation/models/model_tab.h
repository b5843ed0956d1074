#pragma once

// The model tab of the image text-recognition plug-in's settings: its model lifecycle card.

#include "features/plugins/domain/installed_plugin.h"

#include <QWidget>

namespace tolvane {

class ModelLifecycleCard;
class ProviderContainer;

class ModelTab : public QWidget {
    Q_OBJECT
public:
    ModelTab(ProviderContainer& scope, const InstalledPlugin& plugin, QWidget* parent = nullptr);

    ModelLifecycleCard* card() const { return card_; }

private:
    ModelLifecycleCard* card_;
};

} // namespace tolvane
