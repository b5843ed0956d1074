#pragma once

// A line in select mode: ticked for batch actions by its box or a tap anywhere; a playable line
// plays or deletes its audio. Highlighted when selected, else while it plays.

#include "features/voice_production/domain/models/dialogue_line.h"

#include "core/state/subscription.h"

#include <QFrame>

#include <functional>

namespace tolvane {
class ProviderContainer;
}

namespace tolvane::voice_production {

class SelectableLineTile : public QFrame {
    Q_OBJECT
public:
    SelectableLineTile(ProviderContainer& scope, DialogueLine line, bool selected, std::function<void(bool)> onSelect,
        std::function<void()> onChanged, QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void confirmDeleteAudio();

    ProviderContainer& scope_;
    DialogueLine line_;
    bool selected_;
    std::function<void(bool)> onSelect_;
    std::function<void()> onChanged_;
    Subscription playbackWatch_;
};

} // namespace tolvane::voice_production
