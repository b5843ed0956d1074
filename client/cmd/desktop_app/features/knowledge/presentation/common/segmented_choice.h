#pragma once

// A single-choice row of segments (the knowledge screens' mode, policy and view switches): filter
// chips of which exactly one is checked, without a tick. `chosen` follows user clicks only.
//
//   auto* modes = new SegmentedChoice;
//   modes->addSegment(int(ChunkSplitMode::paragraph), QStringLiteral("notes"), tr("kb.chunk_config.paragraph"));
//   modes->setValue(int(config.mode));
//   connect(modes, &SegmentedChoice::chosen, this, [this](int mode) { ... });

#include <QHash>
#include <QWidget>

class QButtonGroup;
class QHBoxLayout;
class QPushButton;

namespace tolvane {

class SegmentedChoice : public QWidget {
    Q_OBJECT
public:
    explicit SegmentedChoice(QWidget* parent = nullptr);

    // `glyph` is an icon font name; `key` names the segment's button.
    QPushButton* addSegment(int value, const QString& glyph, const QString& label, const QString& key = {});
    void setValue(int value);
    int value() const { return value_; }
    QPushButton* segment(int value) const { return buttons_.value(value); }

signals:
    void chosen(int value);

private:
    QHBoxLayout* row_;
    QButtonGroup* group_;
    QHash<int, QPushButton*> buttons_;
    int value_ = -1;
};

} // namespace tolvane
