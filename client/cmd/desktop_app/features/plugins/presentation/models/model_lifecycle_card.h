#pragma once

// The model tab of a plug-in's settings: the models of one worker with their state, chips and
// actions (install, cancel, enable, disable, uninstall), kept current from the model status
// stream, and the plug-in's quarantined snapshots behind a banner, each deleted after a second ask.
//
//   auto* card = new ModelLifecycleCard(scope, {plugin.info.pluginId, plugin.info.workerType,
//       QStringLiteral("OCR"), QStringLiteral("document_scanner"), infoColour});

#include "features/plugins/presentation/models/model_lifecycle_controller.h"

#include "core/state/subscription.h"
#include "core/widgets/layout/keyed_widgets.h"
#include "core/widgets/text/themed_text.h"

#include <QWidget>

#include <memory>

class QVBoxLayout;
class QLabel;

namespace tolvane {

class ModelTile;
class ProviderContainer;

struct ModelLifecycleCardSettings {
    QString pluginId;
    WorkerType workerType = brivanta::client::common::WORKER_TYPE_UNSPECIFIED;
    QString pluginName;
    QString glyph;
    ColorFn color;
};

class ResponsiveDialog;

// The dialog of quarantined snapshots: each row's delete button closes it with that snapshot in
// `chosen`; "关闭" closes it with none.
ResponsiveDialog* openModelQuarantineDialog(QWidget* parent, const std::vector<pm::QuarantinedModelSnapshot>& snapshots,
    std::shared_ptr<std::optional<pm::QuarantinedModelSnapshot>> chosen);
// "删除隔离模型？" with the snapshot's name and size; true only for "永久删除".
ResponsiveDialog* openModelQuarantineDeleteDialog(QWidget* parent, const pm::QuarantinedModelSnapshot& snapshot);

class ModelLifecycleCard : public QWidget {
    Q_OBJECT
public:
    ModelLifecycleCard(ProviderContainer& scope, ModelLifecycleCardSettings settings, QWidget* parent = nullptr);

    ModelLifecycleController* controller() const { return controller_; }
    // The strip above the list, in sight while the plug-in has quarantined snapshots.
    QWidget* quarantineBanner() const { return banner_; }
    // Opens the quarantine list; a chosen row is deleted after its confirmation.
    void showQuarantines();

private:
    QWidget* buildBanner();
    QWidget* buildBody();
    void showModels();

    ModelLifecycleCardSettings settings_;
    ModelLifecycleController* controller_;
    QWidget* banner_ = nullptr;
    Subscription authWatch_;
    bool signedIn_ = false;
    QVBoxLayout* tileColumn_ = nullptr;
    // One tile per model, kept by the model's id.
    std::unique_ptr<KeyedWidgets<brivanta::client::plugins::common::ModelSnapshot, ModelTile>> tiles_;
};

} // namespace tolvane
