#pragma once

// What a list, grid or pane shows when there is nothing to show: a large symbol, a title, an
// optional quieter line and an optional action, centred.

#include "core/theme/app_icons.h"

#include <QWidget>

#include <optional>

class QLabel;

namespace tolvane {

class EmptyState : public QWidget {
    Q_OBJECT

public:
    EmptyState(AppIcon icon, const QString& title, std::optional<QString> subtitle = {},
               QWidget* action = nullptr, QWidget* parent = nullptr);

    // A search without hits: "请尝试其他关键词" unless a subtitle is given.
    static EmptyState* search(const QString& title, std::optional<QString> subtitle = {},
                              QWidget* parent = nullptr);
    // A failed load: always "请检查网络连接后重试".
    static EmptyState* error(const QString& title, QWidget* parent = nullptr);
    static EmptyState* list(const QString& title, QWidget* action = nullptr,
                            QWidget* parent = nullptr);

    AppIcon icon() const { return icon_; }
    // The lines, for a view that keeps the state and sets them again (null: no subtitle given).
    QLabel* titleLabel() const { return title_; }
    QLabel* subtitleLabel() const { return subtitle_; }
    // Another quieter line in place (a search's query); none when the state was made without one.
    void setSubtitle(const QString& subtitle);

private:
    AppIcon icon_;
    QLabel* title_ = nullptr;
    QLabel* subtitle_ = nullptr;
};

}  // namespace tolvane
