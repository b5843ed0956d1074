#pragma once

// Everything the node agent keeps for a role, in a bottom sheet: description, accent, voice, tone
// instruction, default emotion and speaking speed, volume and pitch (0 = the speech service's
// default). Copied from the role when it opens; the save button sends every field.

#include "features/voice_production/domain/models/role_info.h"

#include "core/widgets/dialogs/responsive_dialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QToolButton;

namespace tolvane {
class ButtonBusyIcon;
class ProviderContainer;
}

namespace tolvane::voice_production {

class RoleProfileSheet : public ResponsiveDialog {
    Q_OBJECT
public:
    enum Parameter { speed, volume, pitch };

    RoleProfileSheet(QWidget* parent, ProviderContainer& scope, QString projectId, RoleInfo role);
    // Shows the sheet and returns at once; a save refreshes the project's role list.
    static RoleProfileSheet* open(QWidget* parent, ProviderContainer& scope, QString projectId, RoleInfo role);

    double parameter(Parameter which) const { return values_[which]; }
    void setParameter(Parameter which, double value);
    QSlider* slider(Parameter which) const { return sliders_[which]; }
    QString parameterText(Parameter which) const;
    bool canReset(Parameter which) const;
    const QString& voiceId() const { return voiceId_; }
    void setVoiceId(const QString& voiceId);
    void save();

private:
    struct Parts;
    RoleProfileSheet(QWidget* parent, ProviderContainer& scope, QString projectId, RoleInfo role, Parts parts);
    static Parts buildParts(const RoleInfo& role);
    void showParameter(Parameter which);
    void showVoice();
    void chooseVoice();
    void setSaving(bool saving);

    ProviderContainer& scope_;
    QString projectId_;
    QString roleName_;
    QString voiceId_;
    double values_[3];
    bool saving_ = false;
    QPlainTextEdit* description_;
    QLineEdit* accent_;
    QLineEdit* instruct_;
    QComboBox* emotion_;
    QLabel* voice_;
    QLabel* unbound_;
    QSlider* sliders_[3];
    QLabel* texts_[3];
    QToolButton* resets_[3];
    QPushButton* save_;
    ButtonBusyIcon* busy_;
};

} // namespace tolvane::voice_production
