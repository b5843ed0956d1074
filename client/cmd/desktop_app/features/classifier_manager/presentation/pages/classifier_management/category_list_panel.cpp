/*
 * Shows the user's categories as a column of tiles, or a loading, failed or empty view in its
 * place, as the state of classifierListProvider decides. A change in that provider reaches the
 * panel twice: the bound views show or hide themselves, and showEntries brings the tiles into line
 * with the list. Add and edit prepare the shared form provider before opening the same dialog,
 * then wait for its answer in a coroutine. Delete asks first and then goes through the list
 * provider. The panel may be destroyed during those waits, so they hold it by QPointer and test it
 * afterwards.
 */
#include "features/classifier_manager/presentation/pages/classifier_management/category_list_panel.h"

#include "features/classifier_manager/presentation/pages/classifier_management/classifier_category_tile.h"
#include "features/classifier_manager/presentation/pages/classifier_management/classifier_panel_states.h"
#include "features/classifier_manager/presentation/widgets/category_form_dialog.h"
#include "features/classifier_manager/presentation/widgets/classifier_texts.h"
#include "features/classifier_manager/state/classifier_providers.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr_literal.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/dialogs/app_dialog.h"

#include <QPointer>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// Shows the dialog and, when it saved while `host` still exists, the success message.
void awaitSaved(QWidget* host, ProviderContainer& scope, ResponsiveDialog* dialog, QString success)
{
    // The lambda captures nothing on purpose: a coroutine's parameters are kept in its frame,
    // while captures would go with the closure as soon as this function returns.
    auto run = [](QPointer<QWidget> host, ProviderContainer& scope, ResponsiveDialog* dialog,
                   QString success) -> QCoro::Task<void> {
        const std::optional<bool> answer = co_await AppDialog::answerOf(dialog);
        // A dialog closed without an answer gives an empty optional, which compares unequal to
        // true and so ends silently, as false does.
        if (answer == true && host)
            scope.read(appFeedbackProvider).success(success);
    };
    launchGuarded(run(QPointer<QWidget>(host), scope, dialog, std::move(success)));
}

} // namespace

void showAddCategoryDialog(QWidget* host, ProviderContainer& scope)
{
    // The form provider outlives a single dialog, so what an earlier add or edit left in it is
    // cleared before this one opens.
    scope.read(categoryFormProvider).reset();
    ResponsiveDialog* dialog = openCategoryFormDialog(host->window(), scope, std::nullopt, std::nullopt);
    awaitSaved(host, scope, dialog, t("classifier.addSuccess", "分类添加成功"));
}

CategoryListPanel::CategoryListPanel(ProviderContainer& scope, QWidget* parent) : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("classifier_category_panel"));
    auto* outer = columnLayout(this, {0, 0, 0, 0});
    QVBoxLayout* list = addScrollingColumn(outer, 8, {16, 12, 16, 16});
    const Follow follow(scope_, classifierListProvider);
    // Makes one visibility test per view. Since showing() names a single state, just one of the
    // four widgets below is visible at a time, though all of them stay in the column.
    const auto shows = [this](Showing view) { return [this, view] { return showing() == view; }; };

    QWidget* skeleton = classifierSkeleton();
    bindShown(skeleton, follow, shows(Showing::loading));
    list->addWidget(skeleton);
    // The message is read through the provider at each change, including while there is no error,
    // hence the test before error() is called. Retry invalidates the provider rather than calling
    // a method on it.
    QWidget* failed = classifierErrorView(QStringLiteral("error_outline"), follow, [] { return t("classifier.loadFailed", "加载失败"); },
        [this] {
            const auto& state = scope_.read(classifierListProvider).state();
            return state.hasError() ? publicErrorMessage(state.error()) : QString();
        },
        [this] { scope_.invalidate(classifierListProvider); }, true);
    bindShown(failed, follow, shows(Showing::failed));
    list->addWidget(failed);
    QWidget* empty = classifierEmptyView(QStringLiteral("category"), [] { return t("classifier.emptyTitle", "暂无分类"); },
        [] { return t("classifier.emptyHint", "添加自定义分类，丰富文本分类能力"); }, [] { return t("classifier.add", "添加分类"); },
        QStringLiteral("classifier_empty_add_button"), [this] { showAddCategoryDialog(this, scope_); });
    bindShown(empty, follow, shows(Showing::empty));
    list->addWidget(empty);

    auto* tiles = new QWidget;
    tileColumn_ = columnLayout(tiles, {0, 0, 0, 0}, 8);
    bindShown(tiles, follow, shows(Showing::entries));
    list->addWidget(tiles);
    list->addStretch(1);
    tiles_ = std::make_unique<KeyedWidgets<CategoryEntry, ClassifierCategoryTile>>(KeyedWidgets<CategoryEntry, ClassifierCategoryTile>::Parts{
        .keyOf = [](const CategoryEntry& entry) {
            // The key is provider id, model id and then the label codes in their order, joined by
            // U+001F: codes "ab", "c" and codes "a", "bc" stay different. Names, samples and the
            // shared flag are left out, so a change in those updates the tile in place instead of
            // making a new one.
            QStringList codes{entry.embeddingModel.providerId, entry.embeddingModel.modelId};
            for (const LabelNode& label : entry.labels)
                codes.append(label.code);
            return codes.join(QChar(0x1f));
        },
        .make = [this](const CategoryEntry& entry) {
            // A press acts on the category the tile shows now, wherever the list has it.
            auto pressed = std::make_shared<QPointer<ClassifierCategoryTile>>();
            // The callbacks need the tile before it exists, so they share a pointer that is filled
            // in right after construction. Looking up the index at the press, not here, keeps it
            // right after entries above have been added or removed.
            auto* tile = new ClassifierCategoryTile([this, pressed] { edit(tiles_->indexOf(*pressed)); },
                [this, pressed] { remove(tiles_->indexOf(*pressed)); });
            *pressed = tile;
            tile->setEntry(entry);
            return tile;
        },
        .update = [](ClassifierCategoryTile* tile, const CategoryEntry& entry) { tile->setEntry(entry); }});
    // Comes last because showEntries uses tileColumn_ and tiles_. The direct call fills the column
    // from a list that is already loaded, without waiting for the next change.
    entriesWatch_ = scope_.listen(classifierListProvider, this, [this] { showEntries(); });
    showEntries();
}

CategoryListPanel::Showing CategoryListPanel::showing() const
{
    // The order of the tests matters. Loading counts only while there is no value, so a reload
    // keeps the old list on screen; an error outranks a value that was kept; value() is reached
    // only after both are ruled out.
    const auto& state = scope_.read(classifierListProvider).state();
    if (state.isLoading() && !state.hasValue())
        return Showing::loading;
    if (state.hasError())
        return Showing::failed;
    return state.value().isEmpty() ? Showing::empty : Showing::entries;
}

void CategoryListPanel::showEntries()
{
    // In the other states the tiles are left as they are, merely hidden, and are synced again when
    // entries return.
    if (showing() == Showing::entries)
        placeInOrder(tileColumn_, tiles_->sync(scope_.read(classifierListProvider).state().value()));
}

void CategoryListPanel::edit(int index)
{
    const auto& state = scope_.read(classifierListProvider).state();
    // The index comes from a tile lookup and may no longer fit the list, so anything outside 0 to
    // size - 1 is ignored; with 3 entries, 0, 1 and 2 pass.
    if (!state.hasValue() || index < 0 || index >= state.value().size())
        return;
    // A copy, because the provider's list may be replaced while the dialog is open. The form is
    // loaded from it before the dialog is built.
    const CategoryEntry entry = state.value().at(index);
    scope_.read(categoryFormProvider).loadForEdit(entry);
    ResponsiveDialog* dialog = openCategoryFormDialog(window(), scope_, entry, index);
    awaitSaved(this, scope_, dialog, t("classifier.editSuccess", "分类修改成功"));
}

void CategoryListPanel::remove(int index)
{
    const auto& state = scope_.read(classifierListProvider).state();
    if (!state.hasValue() || index < 0 || index >= state.value().size())
        return;
    // The coroutine keeps its own copy of the entry instead of the index: a reload during the
    // confirmation could put another category at that position.
    const CategoryEntry entry = state.value().at(index);
    auto run = [](QPointer<CategoryListPanel> self, ProviderContainer& scope, CategoryEntry entry) -> QCoro::Task<void> {
        DangerOptions options;
        options.confirmLabel = t("common.delete", "删除");
        options.cancelLabel = t("common.cancel", "取消");
        options.confirmKey = QStringLiteral("classifier_delete_confirm");
        const std::optional<bool> answer = co_await AppDialog::confirmDanger(self ? self->window() : nullptr,
            t("classifier.deleteTitle", "删除分类"),
            t("classifier.deleteHint", "删除后该分类将从本地索引中移除。若已共享到知识网络，共享数据不受影响。"),
            options);
        // Only an explicit yes deletes. The panel is tested again here because it may have gone
        // while the question was open.
        if (answer != true || !self)
            co_return;
        // The category has no id of its own, so its model together with these codes tells the
        // provider which one to remove.
        QStringList codes;
        for (const LabelNode& label : entry.labels)
            codes.append(label.code);
        try {
            co_await scope.read(classifierListProvider).removeCategory(entry.embeddingModel, codes);
        } catch (...) {
            // The entry stays listed; say so rather than leave the user guessing.
            if (self)
                scope.read(appFeedbackProvider).error(t("classifier.deleteFailed", "分类删除失败：{error}",
                    {{QStringLiteral("error"), publicErrorMessage(std::current_exception())}}));
            co_return;
        }
        if (self)
            scope.read(appFeedbackProvider).success(t("classifier.deleteSuccess", "分类已删除"));
    };
    launchGuarded(run(QPointer<CategoryListPanel>(this), scope_, entry));
}

} // namespace tolvane
