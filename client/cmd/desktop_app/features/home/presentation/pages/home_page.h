#pragma once

// The page at "/": the welcome header, the guidance cards, and the section of more tools with a
// search field over the feature grid. A query hides the guidance cards and filters the grid.
//
//   auto* home = new HomePage([&router](const QString& location) { router.go(location); });

#include "core/widgets/feedback/empty_state.h"

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QToolButton;
class QVBoxLayout;

namespace tolvane {

class HomeFeatureGrid;
class HomeHeader;

class HomePage : public QWidget {
    Q_OBJECT
public:
    using Go = std::function<void(const QString& location)>;

    explicit HomePage(Go go, QWidget* parent = nullptr);

    // Cards shown above the tools section while no query is typed (first task, readiness).
    void addGuidanceCard(QWidget* card);

    QString query() const { return query_; }
    QLineEdit* searchField() const { return search_; }
    QLabel* sectionTitle() const { return sectionTitle_; }
    HomeFeatureGrid* grid() const { return grid_; }
    QWidget* guidance() const { return guidance_; }
    // The no-result state while it is shown.
    QWidget* emptyState() const { return empty_ && !empty_->isHidden() ? empty_ : nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildSectionHead();
    void setQuery(const QString& query);
    void sync();
    void applySectionLayout();
    void orderTabStops();

    Go go_;
    QString query_;
    HomeHeader* header_;
    QWidget* guidance_;
    QVBoxLayout* guidanceLayout_;
    QWidget* sectionHead_;
    QLabel* sectionTitle_;
    QLineEdit* search_;
    QToolButton* clear_;
    HomeFeatureGrid* grid_;
    EmptyState* empty_ = nullptr;
    QVBoxLayout* results_;
};

}  // namespace tolvane
