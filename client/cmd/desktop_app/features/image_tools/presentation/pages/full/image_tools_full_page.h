#pragma once

// The image tools' catalogue: a search field, the quick actions (while the query is empty) and
// the categories that survive the search as grids of tool cards. A card or quick action asks
// `onOpenTool` to open its tool by id. Its only state is the query: everything is made once, and
// a search shows what it names.

#include "features/image_tools/presentation/pages/full/image_tool_catalogue.h"

#include <QHash>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QToolButton;
class QVBoxLayout;

namespace tolvane {

class EmptyState;
class ImageToolQuickActionCard;
class TileGrid;

class ImageToolsFullPage : public QWidget {
    Q_OBJECT
public:
    explicit ImageToolsFullPage(std::function<void(const QString&)> onOpenTool, QWidget* parent = nullptr);

    void setSearchQuery(const QString& query);
    QLineEdit* searchField() const { return search_; }
    QToolButton* clearButton() const { return clear_; }
    // The sections on screen: each category's title with its shown tools' ids.
    QList<QPair<QString, QStringList>> shownSections() const;
    bool showsQuickActions() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void showQuery();
    int widthMode() const;
    void takeForm(int mode);

    std::function<void(const QString&)> onOpenTool_;
    QString query_;
    QLineEdit* search_;
    QToolButton* clear_;
    QVBoxLayout* list_;
    struct Section {
        QWidget* box = nullptr;
        QLabel* count = nullptr;
        TileGrid* grid = nullptr;
        QHash<QString, QWidget*> cards;  // by tool id
    };

    QWidget* quick_ = nullptr;
    QWidget* quickGap_ = nullptr;
    QHash<QString, ImageToolQuickActionCard*> quickCards_;  // by action id
    QList<Section> sectionViews_;  // in the order of the full list
    EmptyState* none_ = nullptr;
    QList<QPair<QString, QStringList>> sections_;
    int mode_ = -1;
};

}  // namespace tolvane
