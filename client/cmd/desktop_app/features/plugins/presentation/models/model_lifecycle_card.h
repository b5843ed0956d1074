#pragma once

// The model tab of a plug-in's settings: the models of one worker with their state and actions
// (install, cancel, enable, disable, uninstall), kept current from the model status stream.
//
//   auto* card = new ModelLifecycleCard(scope, {plugin.info.pluginId, plugin.info.workerType,
//       QStringLiteral("OCR"), QStringLiteral("document_scanner"), infoColour});

#include "features/plugins/presentation/models/model_lifecycle_controller.h"

#include "core/widgets/themed_text.h"

#include <QWidget>

class QVBoxLayout;
class QLabel;

namespace tolvane {

class ProviderContainer;

struct ModelLifecycleCardSettings {
    QString pluginId;
    WorkerType workerType = brivanta::client::common::WORKER_TYPE_UNSPECIFIED;
    QString pluginName;
    QString glyph;
    ColorFn color;
};

// The runtime status chip's text.
QString modelStatusText(int runtimeStatus);

class ModelLifecycleCard : public QWidget {
    Q_OBJECT
public:
    ModelLifecycleCard(ProviderContainer& scope, ModelLifecycleCardSettings settings, QWidget* parent = nullptr);

    ModelLifecycleController* controller() const { return controller_; }

private:
    void rebuild();
    QWidget* tile(const brivanta::client::plugins::common::ModelSnapshot& snapshot);

    ModelLifecycleCardSettings settings_;
    ModelLifecycleController* controller_;
    ElidedLabel* active_;
    QVBoxLayout* bodyColumn_;
    QWidget* body_ = nullptr;
};

} // namespace tolvane
