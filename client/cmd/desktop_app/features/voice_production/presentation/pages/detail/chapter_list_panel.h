#pragma once

// The chapters of a project, one tile each (sequence, title, counts, synthesis share, state), with
// a retry on a failed first load. The list is the shared chapter list state.

#include "core/state/subscription.h"
#include "core/widgets/input/app_buttons.h"

#include <QWidget>

#include <functional>

class QPushButton;
class QVBoxLayout;

namespace tolvane {
class ProviderContainer;
}

namespace tolvane::voice_production {

struct VoiceProductionChapter;

class ChapterListPanel : public QWidget {
    Q_OBJECT
public:
    ChapterListPanel(ProviderContainer& scope, QString projectId,
        std::function<void(const VoiceProductionChapter&)> onOpen, QWidget* parent = nullptr);

private:
    void rebuild();
    // A project written by hand: known, without a source file. Only it gets the add buttons.
    bool isManualProject() const;
    QPushButton* addButton(ButtonVariant variant);
    void addChapter(QString title);

    ProviderContainer& scope_;
    QString projectId_;
    std::function<void(const VoiceProductionChapter&)> onOpen_;
    QVBoxLayout* list_ = nullptr;
    Subscription watch_;
    Subscription projectWatch_;
};

// "合成 38%" for 3 of 8 lines; none without lines or synthesised audio.
std::optional<QString> chapterSynthesisText(int synthesizedLines, int totalLines);

} // namespace tolvane::voice_production
