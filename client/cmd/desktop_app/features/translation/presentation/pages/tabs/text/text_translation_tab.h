#pragma once

// The text tab: numbered input cards with the translate button, the translations and the
// history, side by side from 900 wide, one scrolling column below that.

#include "core/state/subscription.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace tolvane {

class ProviderContainer;
class TextInputCard;
class TranslationHistoryPanel;

class TextTranslationTab : public QWidget {
    Q_OBJECT
public:
    explicit TextTranslationTab(ProviderContainer& scope, QWidget* parent = nullptr);

private:
    void render();
    void renderResults();
    void buildArrangements();
    void arrange(bool wide);

    ProviderContainer& scope_;
    QWidget* inputColumn_;
    QLabel* inputHeader_;
    QVBoxLayout* cards_;
    QList<TextInputCard*> cardViews_;
    QPointer<TextInputCard> removing_;  // the card whose removal was asked, until the texts follow
    QVBoxLayout* errorSlot_;
    QString shownError_;
    QPushButton* translate_;
    QWidget* resultColumn_;
    QLabel* resultHeader_;
    QWidget* copyAll_;
    QVBoxLayout* resultList_;
    QStringList shownResults_;
    bool shownTranslating_ = false;
    TranslationHistoryPanel* history_;
    QWidget* historyBox_;
    QBoxLayout* root_;
    QWidget* wideDivider_ = nullptr;
    QWidget* right_ = nullptr;
    QVBoxLayout* rightColumn_ = nullptr;
    QWidget* historyDivider_ = nullptr;
    QScrollArea* narrow_ = nullptr;
    QVBoxLayout* narrowColumn_ = nullptr;
    std::optional<bool> wide_;
    Subscription watch_;
};

} // namespace tolvane
