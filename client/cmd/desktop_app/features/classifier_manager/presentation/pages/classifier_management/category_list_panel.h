#pragma once

// The user's own categories, with add, edit and delete.

#include "features/classifier_manager/domain/classifier_models.h"

#include "core/state/subscription.h"
#include "core/widgets/layout/keyed_widgets.h"

#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace tolvane {

class ClassifierCategoryTile;
class ProviderContainer;

// Resets the form, opens the add dialog and confirms a saved category.
void showAddCategoryDialog(QWidget* host, ProviderContainer& scope);

class CategoryListPanel : public QWidget {
    Q_OBJECT
public:
    explicit CategoryListPanel(ProviderContainer& scope, QWidget* parent = nullptr);

private:
    enum class Showing { loading, failed, empty, entries };
    Showing showing() const;
    void showEntries();
    void edit(int index);
    void remove(int index);

    ProviderContainer& scope_;
    QVBoxLayout* tileColumn_ = nullptr;
    // One tile per category, kept by its model and label codes.
    std::unique_ptr<KeyedWidgets<CategoryEntry, ClassifierCategoryTile>> tiles_;
    Subscription entriesWatch_;
};

} // namespace tolvane
