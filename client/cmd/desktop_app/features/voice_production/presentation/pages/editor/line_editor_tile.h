#pragma once

// A line in edit mode: its role, emotion, emotion description and text in a form that sends only
// what changed, and its own speech settings behind the tuning button.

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

    void setEditing(bool editing);
    void setSpeechPanelShown(bool shown);
    void save();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void rebuild();
    QWidget* form();

    ProviderContainer& scope_;
    DialogueLine line_;
    QString projectId_;
    std::function<void()> onChanged_;
    bool editing_ = false;
    bool speechPanel_ = false;
    QVBoxLayout* column_ = nullptr;
    QLineEdit* role_ = nullptr;
    QComboBox* emotion_ = nullptr;
    QLineEdit* description_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
};

} // namespace tolvane::voice_production
