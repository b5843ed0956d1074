/*
 * Holds the category form and saves it through the list notifier. Each edit copies the current
 * state, changes the copy and hands it to setState(), so listeners get whole states. submit()
 * gathers the usable rows, checks them, remembers the scope and waits for the list notifier to add
 * or update the entry. After the wait the scope is compared before anything is written back, and
 * the form is then either reset or given an error message.
 */
#include "features/classifier_manager/state/category_form_notifier.h"

#include "features/classifier_manager/state/classifier_list_notifier.h"

#include "core/i18n/tr.h"
#include "core/services/public_error_message.h"

#include <QPointer>

namespace tolvane {

void CategoryFormNotifier::loadForEdit(const CategoryEntry& entry)
{
    CategoryFormState next;
    // A new state starts with one blank label row, which would otherwise stay above the loaded
    // labels. The sample texts need no clearing, as they are replaced as a whole.
    next.labels.clear();
    for (const LabelNode& label : entry.labels)
        next.labels.append({label.code, label.name, label.parentCode, label.level});
    next.sampleTexts = entry.sampleTexts;
    next.embeddingModel = entry.embeddingModel;
    next.shared = entry.shared;
    setState(std::move(next));
}

void CategoryFormNotifier::addLabel()
{
    CategoryFormState next = state();
    next.labels.append(LabelFormState::create());
    setState(std::move(next));
}

void CategoryFormNotifier::removeLabel(int index)
{
    // The last row cannot be removed, so the form always keeps a label row to type in. An index
    // out of range is ignored.
    if (state().labels.size() <= 1 || index < 0 || index >= state().labels.size())
        return;
    CategoryFormState next = state();
    next.labels.removeAt(index);
    setState(std::move(next));
}

void CategoryFormNotifier::updateLabelName(int index, const QString& name)
{
    if (index < 0 || index >= state().labels.size())
        return;
    CategoryFormState next = state();
    // Only the name changes; the row keeps its code, so renaming a loaded label does not turn it
    // into a new one.
    next.labels[index] = next.labels.at(index).withName(name);
    setState(std::move(next));
}

void CategoryFormNotifier::addTextField()
{
    CategoryFormState next = state();
    next.sampleTexts.append(QString());
    setState(std::move(next));
}

void CategoryFormNotifier::removeTextField(int index)
{
    // As with labels, one text field always remains, even if it is blank.
    if (state().sampleTexts.size() <= 1 || index < 0 || index >= state().sampleTexts.size())
        return;
    CategoryFormState next = state();
    next.sampleTexts.removeAt(index);
    setState(std::move(next));
}

void CategoryFormNotifier::updateTextField(int index, const QString& text)
{
    if (index < 0 || index >= state().sampleTexts.size())
        return;
    CategoryFormState next = state();
    next.sampleTexts[index] = text;
    setState(std::move(next));
}

void CategoryFormNotifier::setEmbeddingModel(const EmbeddingModelRef& model)
{
    CategoryFormState next = state();
    next.embeddingModel = model;
    // Choosing a model clears the shown error, such as the one asking for a model. The other edits
    // leave the message in place.
    next.errorMessage.reset();
    setState(std::move(next));
}

void CategoryFormNotifier::setShared(bool shared)
{
    CategoryFormState next = state();
    next.shared = shared;
    setState(std::move(next));
}

// Ends a submission as well as reporting it: the submitting flag is cleared, while labels, texts
// and model stay for another try.
void CategoryFormNotifier::fail(QString message)
{
    CategoryFormState next = state();
    next.isSubmitting = false;
    next.errorMessage = std::move(message);
    setState(std::move(next));
}

// The result is false both for a shown error and for a save whose scope changed meanwhile; in the
// second case no message is set.
QCoro::Task<bool> CategoryFormNotifier::submit(std::optional<int> editIndex)
{
    QList<LabelNode> labels;
    for (const LabelFormState& label : state().labels) {
        // Rows with a blank name are skipped rather than rejected, so one filled row among several
        // is enough.
        if (label.isValid())
            labels.append(label.toLabelNode());
    }
    if (labels.isEmpty()) {
        fail(tolvane::tr(QStringLiteral("classifier.validation.label_required"), QStringLiteral("请至少填写一个标签名称")));
        co_return false;
    }
    QStringList texts;
    // Texts are trimmed and blank ones dropped: " a ", "" and "  " are sent as just "a".
    for (const QString& text : state().sampleTexts) {
        if (!text.trimmed().isEmpty())
            texts.append(text.trimmed());
    }
    if (texts.isEmpty()) {
        fail(tolvane::tr(QStringLiteral("classifier.validation.sample_required"), QStringLiteral("请至少输入一条示例文本")));
        co_return false;
    }
    if (!state().embeddingModel || !state().embeddingModel->isValid()) {
        fail(tolvane::tr(QStringLiteral("classifier.validation.embedding_required"), QStringLiteral("请选择文本向量化模型")));
        co_return false;
    }
    // A guard that is no longer alive, or that has no scope reader, counts as having no scope.
    const std::optional<CapabilityRoutingScope> scope =
        guard_.isAlive() && guard_.currentScope ? guard_.currentScope() : std::nullopt;
    if (!scope) {
        fail(QStringLiteral("分类操作缺少有效作用域"));
        co_return false;
    }
    // Model and share flag are copied before the wait, so edits made while the save runs do not
    // affect what is sent.
    const EmbeddingModelRef model = *state().embeddingModel;
    const bool shared = state().shared;
    CategoryFormState submitting = state();
    submitting.isSubmitting = true;
    submitting.errorMessage.reset();
    setState(std::move(submitting));

    // Both checks after the wait rest on locals: the QPointer tells whether this notifier still
    // exists, and the guard copy stays in the coroutine frame.
    QPointer<CategoryFormNotifier> self(this);
    const ClassifierScopeGuard guard = guard_;
    std::exception_ptr failure;
    try {
        // Looked up inside the try block, so an exception from the lookup or from a bad edit index
        // also ends as a form error instead of leaving the form submitting.
        ClassifierListNotifier& categories = categories_();
        if (editIndex)
            co_await categories.updateCategory(model, *editIndex, labels, texts, shared);
        else
            co_await categories.addCategory(model, labels, texts, shared);
    } catch (...) {
        // The exception is only stored here, because the scope check below has to come first for
        // failures too. An error from the old scope must not appear in a form that now belongs to
        // another one.
        failure = std::current_exception();
    }
    if (!self || !guard.unchanged(*scope))
        co_return false;
    if (failure) {
        self->fail(publicErrorMessage(failure));
        co_return false;
    }
    self->reset();
    co_return true;
}

} // namespace tolvane
