#pragma once

// The synthesis tab of a project: its chapter counts and progress, the audio output folder (shown,
// edited, browsed, opened), the output language, the speech model, and the annotate, start and
// export actions.

#include "core/state/subscription.h"

#include <QWidget>

class QLineEdit;
class QVBoxLayout;

namespace tolvane {
class ProviderContainer;
}

namespace tolvane::voice_production {

struct VoiceProductionProject;

class SynthesisPanel : public QWidget {
    Q_OBJECT
public:
    SynthesisPanel(ProviderContainer& scope, QString projectId, QWidget* parent = nullptr);

    // Synthesis can start once the project is ready (and after, also when it failed).
    static bool canStartSynthesis(const VoiceProductionProject& project);

private:
    void rebuild();
    QWidget* statusCard(const VoiceProductionProject& project);
    QWidget* outputCard(const VoiceProductionProject& project);
    QWidget* actions(const VoiceProductionProject& project);
    void saveOutputDir();
    void startSynthesis();
    // The annotation of all chapters, with the settings of its dialog.
    void processAll();
    void exportProject(QString projectId);

    ProviderContainer& scope_;
    QString projectId_;
    bool editing_ = false;
    QString typedDir_;
    QVBoxLayout* column_ = nullptr;
    QWidget* modelCard_ = nullptr;
    QWidget* languageCard_ = nullptr;
    Subscription projectWatch_;
};

} // namespace tolvane::voice_production
