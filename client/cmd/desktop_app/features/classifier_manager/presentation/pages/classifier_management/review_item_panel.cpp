/*
 * Lists the review items from reviewItemsProvider as tiles, with loading, failed and empty views
 * in their place when there is nothing to list. A press on a tile opens the detail dialog for the
 * item it shows. The panel can also be given a review id, by the constructor or setReviewId, and
 * then fetches that item by id and opens it without waiting for the list. openedReviewId_
 * remembers the last id handled, so that the many state changes of the list do not open it again.
 */
#include "features/classifier_manager/presentation/pages/classifier_management/review_item_panel.h"

#include "features/classifier_manager/presentation/pages/classifier_management/classifier_panel_states.h"
#include "features/classifier_manager/presentation/pages/classifier_management/review_item_tile.h"
#include "features/classifier_manager/presentation/widgets/classifier_texts.h"
#include "features/classifier_manager/presentation/widgets/review_detail_dialog.h"
#include "features/classifier_manager/state/classifier_providers.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr_literal.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/theme/theme_data.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/layout/scrolling_column.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace tolvane {

ReviewItemPanel::ReviewItemPanel(ProviderContainer& scope, std::optional<QString> reviewId, QWidget* parent)
    : QWidget(parent), scope_(scope), reviewId_(std::move(reviewId))
{
    setObjectName(QStringLiteral("classifier_review_panel"));
    auto* outer = columnLayout(this, {0, 0, 0, 0});
    QVBoxLayout* list = addScrollingColumn(outer, 8, {16, 12, 16, 16});
    const Follow follow(scope_, reviewItemsProvider);
    const auto shows = [this](Showing view) { return [this, view] { return showing() == view; }; };
    // Shared by the error view's retry, the empty view's button and the row above the list, so all
    // three reload in the same way.
    auto refresh = [this] { scope_.read(reviewItemsProvider).refresh(); };

    QWidget* skeleton = classifierSkeleton();
    bindShown(skeleton, follow, shows(Showing::loading));
    list->addWidget(skeleton);
    QWidget* failed = classifierErrorView(QStringLiteral("cloud_off"), follow, [] { return t("review.listFailed", "审核条目读取失败"); },
        [this] {
            const auto& state = scope_.read(reviewItemsProvider).state();
            return state.hasError() ? publicErrorMessage(state.error()) : QString();
        },
        refresh, false);
    bindShown(failed, follow, shows(Showing::failed));
    list->addWidget(failed);
    QWidget* empty = classifierEmptyView(QStringLiteral("rate_review"), [] { return t("review.emptyTitle", "暂无审核条目"); },
        [] { return t("review.emptyHint", "新的共享分类审核会通过通知提醒，打开页面后按需拉取详情。"); },
        [] { return t("common.refresh", "刷新"); }, QStringLiteral("review_refresh_button"), refresh);
    bindShown(empty, follow, shows(Showing::empty));
    list->addWidget(empty);

    // No pull gesture on the desktop: the list carries its own refresh button.
    auto* items = new QWidget;
    tileColumn_ = columnLayout(items, {0, 0, 0, 0}, 8);
    // Stands first in the same column as the tiles, so it scrolls and hides with them; showItems
    // relies on this position.
    tileColumn_->addWidget(classifierRefreshRow(refresh));
    bindShown(items, follow, shows(Showing::items));
    list->addWidget(items);
    list->addStretch(1);
    tiles_ = std::make_unique<KeyedWidgets<ReviewItem, ReviewItemTile>>(KeyedWidgets<ReviewItem, ReviewItemTile>::Parts{
        .keyOf = [](const ReviewItem& item) { return item.reviewId; },
        .make = [this](const ReviewItem& item) {
            auto* tile = new ReviewItemTile([this](const ReviewItem& shown) { openReview(shown); });
            tile->setItem(item);
            return tile;
        },
        .update = [](ReviewItemTile* tile, const ReviewItem& item) { tile->setItem(item); }});
    // Needs the column and tiles_ in place. The direct call shows items already loaded and also
    // handles a review id given to the constructor.
    itemsWatch_ = scope_.listen(reviewItemsProvider, this, [this] { showItems(); });
    showItems();
}

void ReviewItemPanel::setReviewId(std::optional<QString> reviewId)
{
    // Clearing the id does not clear openedReviewId_: "r7", then none, then "r7" opens it once,
    // while "r7", "r8", "r7" opens three times.
    reviewId_ = std::move(reviewId);
    maybeOpenInitialReview();
}

ReviewItemPanel::Showing ReviewItemPanel::showing() const
{
    const auto& state = scope_.read(reviewItemsProvider).state();
    // During a refresh the earlier items stay visible, since loading counts only without a value.
    // value() is read only once an error has been ruled out.
    if (state.isLoading() && !state.hasValue())
        return Showing::loading;
    if (state.hasError())
        return Showing::failed;
    return state.value().isEmpty() ? Showing::empty : Showing::items;
}

void ReviewItemPanel::showItems()
{
    // The 1 leaves place 0 to the refresh row, so the first tile comes below it.
    if (showing() == Showing::items)
        placeInOrder(tileColumn_, tiles_->sync(scope_.read(reviewItemsProvider).state().value()), 1);
    maybeOpenInitialReview();
}

void ReviewItemPanel::maybeOpenInitialReview()
{
    // Surrounding spaces are dropped first, so " r7 " and "r7" count as the same id, and a missing
    // or blank one does nothing.
    const QString id = reviewId_.value_or(QString()).trimmed();
    if (id.isEmpty() || openedReviewId_ == id)
        return;
    // Marked before the fetch, not after: showItems can run again while it is under way and would
    // start a second one. The mark stays after a failure, so list changes do not repeat the error
    // message.
    openedReviewId_ = id;
    // Deferred to the event loop because this can be reached from the constructor, before the
    // panel has been placed in its window. With the panel as context, the call is dropped if the
    // panel is destroyed first.
    QTimer::singleShot(0, this, [this, id] {
        auto run = [](QPointer<ReviewItemPanel> self, QString id) -> QCoro::Task<void> {
            try {
                // `self` needs no test here, as the timer has just run on a live panel and nothing
                // has been awaited yet; after the co_await it must be tested.
                ReviewItem item = co_await self->scope_.read(reviewItemsProvider).getById(id);
                if (self)
                    self->openReview(item);
            } catch (...) {
                if (self) {
                    self->scope_.read(appFeedbackProvider).error(t("review.load_failed",
                        "审核条目读取失败：{error}", {{QStringLiteral("error"), publicErrorMessage(std::current_exception())}}));
                }
            }
        };
        launchGuarded(run(QPointer<ReviewItemPanel>(this), id));
    });
}

void ReviewItemPanel::openReview(const ReviewItem& item)
{
    openReviewDetailDialog(window(), scope_, item);
}

} // namespace tolvane
