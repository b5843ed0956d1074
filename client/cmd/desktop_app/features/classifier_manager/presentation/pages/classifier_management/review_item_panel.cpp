#include "features/classifier_manager/presentation/pages/classifier_management/review_item_panel.h"

#include "features/classifier_manager/presentation/pages/classifier_management/classifier_panel_states.h"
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
#include "core/widgets/cards/tappable_card.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace tolvane {

namespace {

QWidget* smallMeta(const QString& glyph, const QString& text)
{
    auto* meta = new QWidget;
    auto* row = rowLayout(meta, {0, 0, 0, 0}, 4);
    row->addWidget(glyphLabel(glyph, 14, onSurfaceVariant()));
    QLabel* label = themedLabel(text, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    label->setTextFormat(Qt::PlainText);
    row->addWidget(label);
    return meta;
}

QWidget* reviewItemTile(const ReviewItem& item, std::function<void()> onTap)
{
    auto* card = new TappableCard(std::move(onTap));
    card->setObjectName(QStringLiteral("review_item_tile_") + item.reviewId);
    auto* row = rowLayout(card, {16, 12, 12, 12}, 12);
    row->addWidget(glyphLabel(QStringLiteral("rate_review"), 24,
        [](const ThemeData& theme) { return theme.colorScheme.primary; }));
    auto* column = columnLayout(4);
    const QString title = item.labelDisplay().isEmpty() ? item.reviewId : item.labelDisplay();
    ElidedLabel* heading = themedElidedLabel(title, 1, styleLook(&TextTheme::titleSmall, onSurface()));
    column->addWidget(heading);
    auto* metas = new QWidget;
    auto* flow = new FlowLayout(12, 4, metas);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->addWidget(smallMeta(QStringLiteral("person"), item.submitterName));
    flow->addWidget(smallMeta(QStringLiteral("memory"), item.embeddingModel.displayLabel()));
    flow->addWidget(smallMeta(QStringLiteral("text_snippet"),
        t("classifier.sampleCount", "{count} 条示例", {{QStringLiteral("count"), item.sampleTexts.size()}})));
    column->addWidget(metas);
    row->addLayout(column, 1);
    row->addWidget(glyphLabel(QStringLiteral("chevron_right"), 20, onSurfaceVariant()));
    return card;
}

} // namespace

ReviewItemPanel::ReviewItemPanel(ProviderContainer& scope, std::optional<QString> reviewId, QWidget* parent)
    : QWidget(parent), scope_(scope), reviewId_(std::move(reviewId))
{
    setObjectName(QStringLiteral("classifier_review_panel"));
    auto* outer = columnLayout(this, {0, 0, 0, 0});
    list_ = addScrollingColumn(outer, 8, {16, 12, 16, 16});
    itemsWatch_ = scope_.listen(reviewItemsProvider, this, [this] { rebuild(); });
    rebuild();
}

void ReviewItemPanel::setReviewId(std::optional<QString> reviewId)
{
    reviewId_ = std::move(reviewId);
    maybeOpenInitialReview();
}

void ReviewItemPanel::rebuild()
{
    clearLayout(list_);
    auto& reviews = scope_.read(reviewItemsProvider);
    const auto& state = reviews.state();
    auto refresh = [this] { scope_.read(reviewItemsProvider).refresh(); };
    if (state.isLoading() && !state.hasValue()) {
        list_->addWidget(classifierSkeleton());
    } else if (state.hasError()) {
        list_->addWidget(classifierErrorView(QStringLiteral("cloud_off"), t("review.listFailed", "审核条目读取失败"),
            publicErrorMessage(state.error()), refresh, false));
    } else if (state.value().isEmpty()) {
        list_->addWidget(classifierEmptyView(QStringLiteral("rate_review"), t("review.emptyTitle", "暂无审核条目"),
            t("review.emptyHint", "新的共享分类审核会通过通知提醒，打开页面后按需拉取详情。"),
            t("common.refresh", "刷新"), QStringLiteral("review_refresh_button"), refresh));
    } else {
        // No pull gesture on the desktop: the list carries its own refresh button.
        list_->addWidget(classifierRefreshRow(refresh));
        for (const ReviewItem& item : state.value())
            list_->addWidget(reviewItemTile(item, [this, item] { openReview(item); }));
    }
    list_->addStretch(1);
    maybeOpenInitialReview();
}

void ReviewItemPanel::maybeOpenInitialReview()
{
    const QString id = reviewId_.value_or(QString()).trimmed();
    if (id.isEmpty() || openedReviewId_ == id)
        return;
    openedReviewId_ = id;
    QTimer::singleShot(0, this, [this, id] {
        auto run = [](QPointer<ReviewItemPanel> self, QString id) -> QCoro::Task<void> {
            try {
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
