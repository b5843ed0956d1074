#pragma once

// The image tools' catalogue: a search field, the quick actions (while the query is empty) and
// the categories that survive the search as grids of tool cards. A card or quick action asks
// `onOpenTool` to open its tool by id. Its only state is the query.

#include "features/image_tools/presentation/pages/full/image_tool_catalogue.h"

#include <QWidget>

#include <functional>

class QLineEdit;
class QToolButton;
class QVBoxLayout;

namespace tolvane {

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
    void rebuild();
    int widthMode() const;
    void takeForm(int mode);

    std::function<void(const QString&)> onOpenTool_;
    QString query_;
    QLineEdit* search_;
    QToolButton* clear_;
    QWidget* searchBox_;
    QVBoxLayout* list_;
    QWidget* listBody_;
    QWidget* quick_ = nullptr;
    QList<TileGrid*> grids_;
    QList<QPair<QString, QStringList>> sections_;
    int mode_ = -1;
};

}  // namespace tolvane
