#pragma once

// A line in select mode: ticked for batch actions by its box or a tap anywhere; a playable line
// plays or deletes its audio. Highlighted when selected, else while it plays. Built once for its
// line and set to the line's later states where it stands (setLine).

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
    // `onSelect` is told the line and whether the user ticks it.
    SelectableLineTile(ProviderContainer& scope, const DialogueLine& line, bool selected,
        std::function<void(const QString& lineId, bool on)> onSelect, std::function<void()> onChanged, QWidget* parent = nullptr);

    // The line as listed now (same id), and whether it is ticked.
    void setLine(const DialogueLine& line, bool selected);
    const DialogueLine& line() const { return line_; }

signals:
    // The tile took another state of its line: its parts set what changed.
    void lineSet();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void confirmDeleteAudio();
    bool playing() const;

    ProviderContainer& scope_;
    DialogueLine line_;
    bool selected_;
    std::function<void(const QString&, bool)> onSelect_;
    std::function<void()> onChanged_;
    Subscription playbackWatch_;
};

} // namespace tolvane::voice_production
