#pragma once

// The text-analysis page behind "/text-analysis" (language resources first) and
// "/text-analysis/classifier" (classifier first; "?review=<id>" hands the review to that tab).
// It is where the outcome of every dictionary and asset operation reaches the user.
//
//   registerTextAnalysisScreen(scope);   // the router then builds the page for both routes

#include "core/state/subscription.h"

#include <QWidget>

#include <optional>

class QStackedWidget;
class QTabBar;

namespace tolvane {

class ProviderContainer;

enum class TextAnalysisInitialTab { resources = 0, classifier = 1 };

class TextAnalysisPage : public QWidget {
    Q_OBJECT
public:
    TextAnalysisPage(ProviderContainer& scope, TextAnalysisInitialTab initialTab, std::optional<QString> reviewId,
        QWidget* parent = nullptr);

    QTabBar* tabBar() const { return tabs_; }

private:
    void showOperationFeedback();

    ProviderContainer& scope_;
    QTabBar* tabs_;
    QStackedWidget* contents_;
    Subscription operationWatch_;
};

void registerTextAnalysisScreen(ProviderContainer& scope);

} // namespace tolvane
