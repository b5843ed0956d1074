#pragma once

// The box a model tile shows when the model does not suit this machine: the advice lines and,
// for a model held back by its device or GPU memory, the CPU-capable model to use instead (its
// in-use or installing line, or a button that installs or enables it). Made once and set to each
// later reading in place: its lines follow a switch of language.

#include "features/plugins/presentation/models/model_compatibility.h"

#include "core/widgets/cards/inset_outlined_box.h"

#include <QList>

#include <functional>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace tolvane {

struct ModelFallbackActions {
    std::function<void(const brivanta::client::plugins::common::ModelSnapshot&)> install;
    std::function<void(const brivanta::client::plugins::common::ModelSnapshot&)> enable;
};

class ModelCompatibilityNotice : public InsetOutlinedBox {
    Q_OBJECT
public:
    explicit ModelCompatibilityNotice(ModelFallbackActions actions, QWidget* parent = nullptr);

    // Shows the advice for `snapshot` and the fallback `models` offer for it.
    void setSnapshot(const brivanta::client::plugins::common::ModelSnapshot& snapshot, const ModelSnapshotList& models);

signals:
    // After each setSnapshot(): what the parts are bound to.
    void changed();

private:
    brivanta::client::plugins::common::ModelSnapshot snapshot_;
    std::optional<brivanta::client::plugins::common::ModelSnapshot> fallback_;
    QVBoxLayout* advice_ = nullptr;
    QList<QLabel*> adviceLines_;   // the text of each line in advice_, in its order
};

// A notice made and shown at once.
QWidget* modelCompatibilityNotice(const brivanta::client::plugins::common::ModelSnapshot& snapshot,
    const ModelSnapshotList& models, ModelFallbackActions actions);

} // namespace tolvane
