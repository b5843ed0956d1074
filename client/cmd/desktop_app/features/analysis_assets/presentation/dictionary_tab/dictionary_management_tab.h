#pragma once

// The language-resources tab: the analysis language (kept for the life of the process) and the
// eleven views of what the node agent keeps per space and language: custom dictionaries,
// stopwords, synonyms, five kinds of text assets and three kinds of extraction rules.

#include "core/state/subscription.h"

#include <QList>
#include <QWidget>

class QComboBox;
class QHBoxLayout;
class QStackedWidget;
class QTabBar;

namespace tolvane {

class LanguageView;
class ProviderContainer;

class DictionaryManagementTab : public QWidget {
    Q_OBJECT
public:
    explicit DictionaryManagementTab(ProviderContainer& scope, QWidget* parent = nullptr);

    QTabBar* subTabBar() const { return subTabs_; }

private:
    void buildLanguageChoice();
    void showLanguages();
    void followSelectedLanguage();

    ProviderContainer& scope_;
    QHBoxLayout* languageRow_;
    QWidget* languagesLoading_ = nullptr;
    QWidget* languagesFailed_ = nullptr;
    QComboBox* languageBox_ = nullptr;
    QTabBar* subTabs_;
    QStackedWidget* views_;
    QList<LanguageView*> languageViews_;
    Subscription languagesWatch_;
    Subscription selectedWatch_;
};

} // namespace tolvane
