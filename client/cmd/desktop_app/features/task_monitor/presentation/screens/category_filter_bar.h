#pragma once

// The nine category chips above both tabs, each with the count of its tasks in the bar's scope
// (active or finished); choosing a chip selects its category, so the selected chip stays on when
// tapped again.

#include "features/task_monitor/domain/models/task_lists.h"

#include "core/state/subscription.h"

#include <QAbstractButton>

#include <vector>

namespace tolvane {

class ProviderContainer;

class CategoryChip : public QAbstractButton {
    Q_OBJECT
public:
    explicit CategoryChip(TaskCategory category, QWidget* parent = nullptr);

    TaskCategory category() const { return category_; }
    void setCount(int count);
    int count() const { return count_; }
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString badgeText() const;

    TaskCategory category_;
    QString glyph_;
    int count_ = 0;
    bool selected_ = false;
};

class CategoryFilterBar : public QWidget {
    Q_OBJECT
public:
    static const QList<TaskCategory>& chipCategories();

    CategoryFilterBar(ProviderContainer& scope, TaskCountScope countScope, QWidget* parent = nullptr);

    void setCountScope(TaskCountScope countScope);
    TaskCountScope countScope() const { return countScope_; }
    CategoryChip* chip(TaskCategory category) const;

private:
    void refresh();

    ProviderContainer& scope_;
    TaskCountScope countScope_;
    QList<CategoryChip*> chips_;
    std::vector<Subscription> subscriptions_;
    Subscription counts_;
};

} // namespace tolvane
