#pragma once

// The card in both provider forms that says where a model's tool-calling facts come from and,
// where the preset allows it, lets the user set them by hand. It holds no values of its own: the
// form owns them, hands them in with setValues and applies the rules of ManualToolCapability.
//
//   auto* editor = new ModelToolCapabilityEditor;
//   editor->setValues({presetId == "custom_openai", source, override.on, override.toolCalls, override.parallelToolCalls});
//   connect(editor, &ModelToolCapabilityEditor::overrideChanged, form, ...);

#include "features/model_providers/data/model_tool_capability_facts.h"

#include <QWidget>

class QLabel;

namespace tolvane {

class SwitchSettingTile;

class ModelToolCapabilityEditor : public QWidget {
    Q_OBJECT
public:
    struct Values {
        bool editable = false;
        ModelToolCapabilitySource source = ModelToolCapabilitySource::unspecified;
        bool overrideOn = false;
        bool supportsToolCalls = false;
        bool supportsParallelToolCalls = false;
    };

    explicit ModelToolCapabilityEditor(QWidget* parent = nullptr);

    void setValues(const Values& values);
    QString sourceText() const;

signals:
    void overrideChanged(bool on);
    void toolCallsChanged(bool on);
    void parallelChanged(bool on);

private:
    QLabel* source_;
    SwitchSettingTile* override_;
    SwitchSettingTile* toolCalls_;
    SwitchSettingTile* parallel_;
};

} // namespace tolvane
