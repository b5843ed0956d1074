#pragma once

// The user's own categories, with add, edit and delete.

#include "core/state/subscription.h"

#include <QWidget>

class QVBoxLayout;

namespace tolvane {

class ProviderContainer;

// Resets the form, opens the add dialog and confirms a saved category.
void showAddCategoryDialog(QWidget* host, ProviderContainer& scope);

class CategoryListPanel : public QWidget {
    Q_OBJECT
public:
    explicit CategoryListPanel(ProviderContainer& scope, QWidget* parent = nullptr);

private:
    void rebuild();
    void edit(int index);
    void remove(int index);

    ProviderContainer& scope_;
    QVBoxLayout* list_;
    Subscription entriesWatch_;
};

} // namespace tolvane
