#pragma once

// What a list, grid or pane shows when there is nothing to show: a large symbol, a title, an
// optional quieter line and an optional action, centred.

#include "core/theme/app_icons.h"

#include <QWidget>

class QLabel;

#include <optional>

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
    // Another quieter line in place (a search's query); none when the state was made without one.
    void setSubtitle(const QString& subtitle);

private:
    AppIcon icon_;
    QLabel* subtitle_ = nullptr;
};

}  // namespace tolvane
