#pragma once

// The subtitle tab: the loaded file's name and cue count, re-pick, start/cancel/re-translate,
// export; the progress bar during a run; the error strip; and the cues (or the drop zone).

#include "core/state/subscription.h"

#include <QWidget>

class QVBoxLayout;

namespace tolvane {

class ProviderContainer;

class SubtitleTranslationTab : public QWidget {
    Q_OBJECT
public:
    explicit SubtitleTranslationTab(ProviderContainer& scope, QWidget* parent = nullptr);

private:
    void render();
    void pickFile();
    void loadFile(const QString& path);
    void exportSrt();

    ProviderContainer& scope_;
    QVBoxLayout* layout_;
    Subscription watch_;
};

} // namespace tolvane
