#pragma once

// A line in edit mode: its role, emotion, emotion description and text in a form that sends only
// what changed, and its own speech settings behind the tuning button. Built once for its line: the
// form and the speech settings the first time they are opened, shown or hidden from then on, and
// every part set to the line's later states where it stands (setLine).

#include "features/voice_production/domain/models/dialogue_line.h"

#include <QFrame>

#include <functional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;

namespace tolvane {
class ProviderContainer;
}

namespace tolvane::voice_production {

struct LineUpdate;

// The update of a form save: the line id, and each value only when it differs (role and
// description trimmed, the text as typed).
LineUpdate lineFormUpdate(const DialogueLine& line, const QString& role, SpeechEmotion emotion, const QString& description,
    const QString& text);

class LineEditorTile : public QFrame {
    Q_OBJECT
public:
    LineEditorTile(ProviderContainer& scope, DialogueLine line, QString projectId, std::function<void()> onChanged,
        QWidget* parent = nullptr);

    // The line as listed now (same id); an open form keeps what is typed in it.
    void setLine(const DialogueLine& line);
    const DialogueLine& line() const { return line_; }
    void setEditing(bool editing);
    void setSpeechPanelShown(bool shown);
    void save();

signals:
    // The tile took another state (of its line, its form or its panel): its parts set what changed.
    void lineSet();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QWidget* header();
    QWidget* form();
    // Opens the form with the line's values, built the first time.
    void openForm();
    void showSpeechPanel();

    ProviderContainer& scope_;
    DialogueLine line_;
    QString projectId_;
    std::function<void()> onChanged_;
    bool editing_ = false;
    bool speechPanelShown_ = false;
    QVBoxLayout* column_ = nullptr;
    QWidget* form_ = nullptr;
    QWidget* speechPanel_ = nullptr;
    QLineEdit* role_ = nullptr;
    QComboBox* emotion_ = nullptr;
    QLineEdit* description_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
};

} // namespace tolvane::voice_production
