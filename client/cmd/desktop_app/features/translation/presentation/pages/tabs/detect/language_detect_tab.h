#pragma once

// The language-detection tab: the text to examine with paste, clear and detect, and the
// candidates with their confidence; "去翻译" makes the top candidate the text tab's source.

#include "core/state/subscription.h"

#include <QWidget>

class QBoxLayout;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace tolvane {

class ProviderContainer;

class LanguageDetectTab : public QWidget {
    Q_OBJECT
public:
    explicit LanguageDetectTab(ProviderContainer& scope, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void render();
    void renderResults();

    ProviderContainer& scope_;
    QPlainTextEdit* field_;
    QWidget* clear_;
    QPushButton* detect_;
    QVBoxLayout* errorSlot_;
    QVBoxLayout* results_;
    QBoxLayout* root_;
    QString shownError_;
    bool built_ = false;
    Subscription watch_;
};

} // namespace tolvane
