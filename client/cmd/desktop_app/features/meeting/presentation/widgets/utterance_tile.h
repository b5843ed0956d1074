#pragma once

// One utterance of the transcript: time, a bar in the speaker's colour, the speaker, "#sequence",
// marks for edits, live text and speaker attribution, then the text and its translation. A live
// partial subtitle is typed out one UTF-16 code unit every 25 ms behind a blinking cursor; a
// final one shows whole, with copy and edit. The list reuses tiles by position (setItem).

#include "features/meeting/domain/models/utterance_item.h"

#include "core/async/timer.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QVBoxLayout;

namespace tolvane {

class ProviderContainer;

class UtteranceTile : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTypewriterTickMs = 25;
    using EditHandler = std::function<QCoro::Task<bool>(QString utteranceId, QString text)>;

    UtteranceTile(ProviderContainer& scope, UtteranceItem item, EditHandler onEdit, QWidget* parent = nullptr);

    void setItem(UtteranceItem item);
    const UtteranceItem& item() const { return item_; }
    bool isEditing() const { return editing_; }
    int revealed() const { return revealed_; }
    QPlainTextEdit* editField() const { return editField_; }

private:
    void rebuild();
    void buildHeader(QHBoxLayout* header);
    void buildText(QVBoxLayout* column);
    void buildEditor(QVBoxLayout* column);
    void startTypewriter();
    void stopTypewriter();
    void tick();
    static QCoro::Task<void> confirmEdit(QPointer<UtteranceTile> self);

    ProviderContainer& scope_;
    UtteranceItem item_;
    EditHandler onEdit_;
    bool editing_ = false;
    QString editText_;
    int revealed_ = 0;
    Timer typewriter_;
    QHBoxLayout* row_;
    QLabel* partialText_ = nullptr;
    QPlainTextEdit* editField_ = nullptr;
};

} // namespace tolvane
