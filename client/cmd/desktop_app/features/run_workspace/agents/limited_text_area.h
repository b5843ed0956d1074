#pragma once

// A labelled multi-line field that holds at most a number of characters: what would pass the
// limit is not inserted (typed or pasted), and a counter below shows the length against it.
// Grows from its least to its most visible lines.
//
//   auto* area = new LimitedTextArea({.label = caption, .key = "llm_guide_sub_agent_input", .maxLength = 16000});
//   send(area->text());

#include <QString>
#include <QWidget>

class QLabel;
class QPlainTextEdit;

namespace tolvane {

struct LimitedTextAreaSettings {
    QString label;
    QString key;          // names the editor
    int maxLength = 0;    // UTF-16 units; a surrogate pair is never split
    int minLines = 3;
    int maxLines = 7;
    QString hint;         // a line below the field, when given
};

class LimitedTextArea : public QWidget {
    Q_OBJECT
public:
    static constexpr int kGap = 4;

    explicit LimitedTextArea(LimitedTextAreaSettings settings, QWidget* parent = nullptr);

    QPlainTextEdit* edit() const { return edit_; }
    QString text() const;
    void setText(const QString& text);
    int maxLength() const { return settings_.maxLength; }

private:
    void enforceLimit(int position, int added);
    void showCount();

    LimitedTextAreaSettings settings_;
    QPlainTextEdit* edit_ = nullptr;
    QLabel* counter_ = nullptr;
    bool trimming_ = false;
    int lastPosition_ = 0;
    int lastAdded_ = 0;
};

} // namespace tolvane
