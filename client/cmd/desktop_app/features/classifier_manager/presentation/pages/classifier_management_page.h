#pragma once

// The classifier tab of the text-analysis page: a header with the add button, then the user's own
// categories and the shared categories waiting for review as two inner tabs. A review id (from a
// notification link) opens that item once, over whichever tab is shown.
//
//   auto* page = new ClassifierManagementPage(reviewId, scope);
//   page->setReviewId(QStringLiteral("r-42"));   // a later link

#include <QWidget>

#include <optional>

class QStackedWidget;
class QTabBar;

namespace tolvane {

class ProviderContainer;
class ReviewItemPanel;

class ClassifierManagementPage : public QWidget {
    Q_OBJECT
public:
    ClassifierManagementPage(std::optional<QString> reviewId, ProviderContainer& scope, QWidget* parent = nullptr);

    void setReviewId(std::optional<QString> reviewId);

private:
    ProviderContainer& scope_;
    QTabBar* tabs_;
    QStackedWidget* panels_;
    ReviewItemPanel* reviews_;
};

} // namespace tolvane
