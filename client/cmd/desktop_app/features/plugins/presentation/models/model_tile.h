#pragma once

// One model of the model card: its sign, names, state chip, description, chips, dependencies,
// the box of a model this machine does not suit, the download bar and the actions its state
// offers. Made once per model and set to each new reading of it in place, so an install, a
// cancel or a disable keeps the tile (and the focus on it) and only changes what it shows. Only
// the actions in sight carry their keys.
//
//   auto* tile = new ModelTile(controller, {.glyph = settings.glyph, .color = settings.color}, snapshot);
//   tile->setSnapshot(later);

#include "features/plugins/presentation/models/model_compatibility.h"
#include "features/plugins/presentation/plugin_card_frame.h"

#include "core/widgets/text/themed_text.h"

#include <memory>

namespace tolvane {

class ModelLifecycleController;
class ModelChipView;
class ModelCompatibilityNotice;
struct ModelChip;
template <class Item, class Part>
class KeyedWidgets;

struct ModelTileLook {
    QString glyph;   // the plug-in's sign, shown while the model is not in use
    ColorFn color;
};

class ModelTile : public PluginCardFrame {
    Q_OBJECT
public:
    ModelTile(ModelLifecycleController* models, ModelTileLook look, const brivanta::client::plugins::common::ModelSnapshot& snapshot,
        QWidget* parent = nullptr);
    ~ModelTile() override;

    // Shows `snapshot`, read with the controller's operations and its other models as they are now.
    void setSnapshot(const brivanta::client::plugins::common::ModelSnapshot& snapshot);

signals:
    // After each setSnapshot: what the parts are bound to.
    void changed();

private:
    void buildHead(const ModelTileLook& look);
    void buildActions();

    ModelLifecycleController* models_;
    brivanta::client::plugins::common::ModelSnapshot snapshot_;
    ModelCompatibilityNotice* notice_ = nullptr;
    std::unique_ptr<KeyedWidgets<ModelChip, ModelChipView>> chips_;
};

} // namespace tolvane
