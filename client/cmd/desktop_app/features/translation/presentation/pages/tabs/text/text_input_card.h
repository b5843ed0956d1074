#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QToolButton;
class QHBoxLayout;
class QVBoxLayout;

namespace tolvane {

class ProviderContainer;

// One numbered input card of the text tab: the number, the detected language chip, the remove
// button, the text field (two lines, growing to four) and the card's own translation, if any.
// It keeps its field while the tab redraws, so typing is never interrupted.
class TextInputCard : public QWidget {
    Q_OBJECT
public:
    TextInputCard(ProviderContainer& scope, QWidget* parent = nullptr);

    struct Content {
        int index = 0;
        QString text;
        std::optional<QString> translation;
        std::optional<QString> detectedLanguage;
        bool removable = false;
        bool translating = false;
    };
    void show(const Content& content);

signals:
    void edited(int index, const QString& text);
    void removeRequested(int index);

private:
    void fitHeight();

    ProviderContainer& scope_;
    int index_ = 0;
    QLabel* number_;
    QHBoxLayout* chipSlot_;
    QToolButton* remove_;
    QPlainTextEdit* field_;
    QWidget* result_;
    QLabel* resultText_;
    QString shownChip_;
};

} // namespace tolvane
