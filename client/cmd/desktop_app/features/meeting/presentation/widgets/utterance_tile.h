#pragma once

// One utterance of the transcript: time, a bar in the speaker's colour, the speaker, "#sequence",
// marks for edits, live text and speaker attribution, then the text and its translation. A live
// partial subtitle is typed out one UTF-16 code unit every 25 ms behind a blinking cursor; a
// final one shows whole, with copy and edit. Its parts are built once; setItem (the utterance
// growing, translated, edited, given a speaker) shows each in place, and reuseFor gives the row
// to another utterance.

#include "features/meeting/domain/models/utterance_item.h"

#include "core/async/timer.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <initializer_list>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QToolButton;
class QVBoxLayout;

namespace tolvane {

class CircularProgress;
class ProviderContainer;
class TintedBox;

class UtteranceTile : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTypewriterTickMs = 25;
    using EditHandler = std::function<QCoro::Task<bool>(QString utteranceId, QString text)>;

    UtteranceTile(ProviderContainer& scope, UtteranceItem item, EditHandler onEdit, QWidget* parent = nullptr);

    // The same utterance, as it grows, is translated, edited or given its speaker.
    void setItem(UtteranceItem item);
    // Another utterance takes the row (the transcript of another meeting shown): nothing held for
    // the one before stays, neither its edit and draft, nor its typing, nor an edit of it still
    // being stored.
    void reuseFor(UtteranceItem item);
    const UtteranceItem& item() const { return item_; }
    bool isEditing() const { return editing_; }
    int revealed() const { return revealed_; }
    QPlainTextEdit* editField() const { return editField_; }

private:
    void buildHeader(QHBoxLayout* header);
    void buildText(QVBoxLayout* column);
    void showMarks();
    void showText();
    static void placeMade(QBoxLayout* layout, QWidget* part, int first, std::initializer_list<const QWidget*> earlier);
    // Shows `part` when `shown`, made by `make` (which places it) as it is first to show, and
    // kept after: the parts only some utterances need cost the others nothing.
    template <class Part, class Make>
    static void showMade(Part*& part, bool shown, Make make)
    {
        if (part == nullptr && !shown)
            return;
        if (part == nullptr)
            part = make();
        part->setVisible(shown);
    }
    void makeEditor();
    // Sets every part from the utterance, the edit and the typewriter's place.
    void apply();
    void startTypewriter();
    void stopTypewriter();
    void tick();
    static QCoro::Task<void> confirmEdit(QPointer<UtteranceTile> self);

    ProviderContainer& scope_;
    UtteranceItem item_;
    // Counts the utterances the row has shown: an edit stored for one before leaves the row be.
    int itemTurn_ = 0;
    EditHandler onEdit_;
    bool editing_ = false;
    QString editText_;
    int revealed_ = 0;
    Timer typewriter_;
    QHBoxLayout* header_;
    QLabel* time_;
    TintedBox* bar_;
    QLabel* speaker_;
    QColor speakerColor_;
    QLabel* sequence_;
    QLabel* editedMark_ = nullptr;
    CircularProgress* liveRing_ = nullptr;
    CircularProgress* speakerRing_ = nullptr;
    QLabel* speakerOff_ = nullptr;
    QWidget* partialLine_ = nullptr;
    QLabel* partialText_ = nullptr;
    QLabel* text_;
    QWidget* translating_ = nullptr;
    QLabel* translated_ = nullptr;
    QLabel* translationFailed_ = nullptr;
    QVBoxLayout* body_;
    QWidget* editorLine_ = nullptr;
    QPlainTextEdit* editField_ = nullptr;
    QToolButton* confirm_ = nullptr;
    QToolButton* cancel_ = nullptr;
    QToolButton* copy_;
    QToolButton* edit_;
};

} // namespace tolvane
