#pragma once

// The category form's state and its submission. Validation stops at the first failing rule
// (label, sample, model, scope) and calls nothing; a save that lands after the profile or space
// changed leaves the (already reset) form alone.
//
//   auto& form = scope.read(categoryFormProvider);
//   form.updateLabelName(0, QStringLiteral("人工智能"));
//   const bool saved = co_await form.submit(std::nullopt);

#include "features/classifier_manager/state/category_form_state.h"
#include "features/classifier_manager/state/scope_guard.h"

#include "core/state/notifier.h"

#include <QCoro/QCoroTask>

#include <functional>

namespace tolvane {

class ClassifierListNotifier;

class CategoryFormNotifier final : public Notifier<CategoryFormState> {
    Q_OBJECT
public:
    CategoryFormNotifier(std::function<ClassifierListNotifier&()> categories, ClassifierScopeGuard guard)
        : Notifier(CategoryFormState::initial()), categories_(std::move(categories)), guard_(std::move(guard))
    {
    }

    void reset() { setState(CategoryFormState::initial()); }
    void loadForEdit(const CategoryEntry& entry);
    void addLabel();
    void removeLabel(int index);
    void updateLabelName(int index, const QString& name);
    void addTextField();
    void removeTextField(int index);
    void updateTextField(int index, const QString& text);
    void setEmbeddingModel(const EmbeddingModelRef& model);
    void setShared(bool shared);
    // True when saved; `editIndex` is the edited entry's place in the category list.
    QCoro::Task<bool> submit(std::optional<int> editIndex);

private:
    void fail(QString message);

    std::function<ClassifierListNotifier&()> categories_;
    ClassifierScopeGuard guard_;
};

} // namespace tolvane
