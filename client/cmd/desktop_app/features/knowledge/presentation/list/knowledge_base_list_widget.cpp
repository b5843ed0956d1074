/*
 * Shows the knowledge-base list as one of four views in a stack: skeleton, failure, empty or grid.
 * Each change of the list provider runs sync(), which picks the view from the state and passes it
 * to present(). A view is built when first needed and then kept in the stack. The grid reuses its
 * cards by knowledge-base id, and the cards' actions lead to the selection or to the edit and
 * delete flows.
 */
#include "features/knowledge/presentation/list/knowledge_base_list_widget.h"

#include "features/knowledge/presentation/common/centered_notice.h"
#include "features/knowledge/presentation/common/list_cut_notice.h"
#include "features/knowledge/presentation/list/knowledge_base_card.h"
#include "features/knowledge/presentation/list/knowledge_base_card_flows.h"
#include "features/knowledge/presentation/list/square_card_grid.h"

#include "features/knowledge/state/knowledge_base_providers.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/feedback/shimmer.h"

#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// Scrolls vertically only, so `inner` has to fit the width it is given. The scroll area takes
// ownership of `inner`, and its viewport is left unfilled so that the background behind shows
// through.
QScrollArea* scrolling(QWidget* inner)
{
    auto* scroll = framelessScrollArea();
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(inner);
    return scroll;
}

} // namespace

// `cards_` matches cards to knowledge bases by id: a known id has its card updated through
// setBase(), a new one gets a card from makeCard(). The id must therefore be unique within the
// list.
KnowledgeBaseListWidget::KnowledgeBaseListWidget(ProviderContainer& scope, std::function<void()> onCreate, QWidget* parent)
    : QWidget(parent)
    , scope_(scope)
    , onCreate_(std::move(onCreate))
    , cards_({.keyOf = [](const KnowledgeBase& base) { return base.id; },
          .make = [this](const KnowledgeBase& base) { return makeCard(base); },
          .update = [](KnowledgeBaseCard* card, const KnowledgeBase& base) { card->setBase(base); }})
{
    setObjectName(QStringLiteral("knowledge_base_list"));
    auto* column = columnLayout(this, {0, 0, 0, 0}, 0);
    states_ = new QStackedWidget;
    column->addWidget(states_, 1);
    // A blank page. The first widget added to a stack becomes current, so this one shows if the
    // first sync() returns without presenting anything, as when a reload is already running.
    nothing_ = new QWidget;
    states_->addWidget(nothing_);
    watching_ = scope_.listen(knowledgeBaseListProvider, this, [this] { sync(); });
    sync();
}

void KnowledgeBaseListWidget::sync()
{
    const KnowledgeBaseListNotifier& list = scope_.read(knowledgeBaseListProvider);
    // Compares addresses only: another notifier object behind the provider means that the list was
    // invalidated. On the first call there is no earlier one, so it does not count as fresh.
    const bool fresh = notifier_ != nullptr && notifier_ != &list;
    notifier_ = &list;
    const KnowledgeBaseListState& state = list.state();
    // Loading is handled before errors and values, so an older error or value found during a
    // reload does not switch the view. The skeleton is for a list that has no value yet.
    if (state.isLoading() && !state.hasValue()) {
        // An invalidated list loads anew: what was shown stays until the answer.
        if (fresh && (shown_ == Shown::grid || shown_ == Shown::failure || shown_ == Shown::empty))
            return;
        present(Shown::skeleton, skeleton());
        return;
    }
    if (state.isLoading())
        return;  // a patch or reload keeps the grid
    if (state.hasError()) {
        // Must run before the next line, since the first call is what creates failure_.
        QWidget* shown = failure();
        failure_->messageLabel()->setText(publicErrorMessage(state.error()));
        present(Shown::failure, shown);
        return;
    }
    if (state.value().empty()) {
        present(Shown::empty, empty());
        return;
    }
    present(Shown::grid, showGrid());
}

// Builds its page on the first call and returns the same one afterwards, as do failure(), empty()
// and showGrid(); adding it to the stack gives it its parent.
QWidget* KnowledgeBaseListWidget::skeleton()
{
    if (!skeleton_) {
        auto* grid = new SquareCardGrid;
        QList<QWidget*> placeholders;
        for (int i = 0; i < kSkeletonCards; ++i)
            placeholders.append(new ShimmerGridCard);
        grid->setCards(placeholders);
        skeleton_ = new ShimmerLoading(scrolling(grid));
        states_->addWidget(skeleton_);
    }
    return skeleton_;
}

QWidget* KnowledgeBaseListWidget::failure()
{
    if (!failureView_) {
        auto* retry = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("common.retry"), QStringLiteral("重试")),
            QStringLiteral("knowledge_list_retry"));
        setButtonGlyph(retry, QStringLiteral("refresh"));
        // Invalidating makes the list load anew; the listener set in the constructor then brings
        // the answer back through sync().
        connect(retry, &QPushButton::clicked, this, [this] { scope_.invalidate(knowledgeBaseListProvider); });
        // A service's failure is worded at length: in a short window it scrolls rather than cut.
        failure_ = new CenteredNotice({.glyph = QStringLiteral("error_outline"), .glyphSize = 64, .glyphColor = kbErrorColor(),
                                          .title = tolvane::tr(QStringLiteral("common.load_failed"), QStringLiteral("加载失败")),
                                          .message = QString()},
            retry);
        failureView_ = scrolling(failure_);
        states_->addWidget(failureView_);
    }
    return failureView_;
}

QWidget* KnowledgeBaseListWidget::empty()
{
    if (!empty_) {
        auto* create = appButton(ButtonVariant::filled,
            tolvane::tr(QStringLiteral("kb.empty.create_action"), QStringLiteral("创建第一个知识库")),
            QStringLiteral("knowledge_create_empty"));
        setButtonGlyph(create, QStringLiteral("add"));
        connect(create, &QPushButton::clicked, this, [this] { if (onCreate_) onCreate_(); });
        empty_ = new CenteredNotice({.glyph = QStringLiteral("folder_open"), .glyphSize = 80,
            .glyphColor = kbOutlineColor(), .title = tolvane::tr(QStringLiteral("kb.empty"), QStringLiteral("暂无知识库")),
            .message = tolvane::tr(QStringLiteral("kb.empty.create_hint"),
                QStringLiteral("先创建一个知识库，然后即可选择文件或文件夹导入。"))}, create);
        states_->addWidget(empty_);
    }
    return empty_;
}

// The callbacks hold no pointer to the card, which may be gone before a flow ends. Dialogs get
// window() as parent, looked up at the click: a dialog parented to the card would be destroyed
// along with it.
KnowledgeBaseCard* KnowledgeBaseListWidget::makeCard(const KnowledgeBase& base)
{
    ProviderContainer* scope = &scope_;
    KnowledgeBaseCardActions actions{
        .open = [scope](const KnowledgeBase& shown) { scope->read(selectedKnowledgeBaseProvider).setState(shown); },
        .edit = [this, scope](const KnowledgeBase& shown) { launchGuarded(editKnowledgeBase(window(), scope, shown)); },
        .remove = [this, scope](const KnowledgeBase& shown) { launchGuarded(confirmDeleteKnowledgeBase(window(), scope, shown)); },
    };
    return new KnowledgeBaseCard(base, std::move(actions));
}

// Unlike the other views, this one is filled again on every call, so that the cards follow the
// list. It reads the state's value directly, so sync() calls it only once loading, error and empty
// list are ruled out.
QWidget* KnowledgeBaseListWidget::showGrid()
{
    if (!gridView_) {
        grid_ = new SquareCardGrid;
        grid_->setObjectName(QStringLiteral("knowledge_base_grid"));
        auto* holder = new QWidget;
        auto* column = columnLayout(holder, {0, 0, 0, 16}, 12);
        column->addWidget(grid_);
        cutShort_ = listCutNotice(QString(), QStringLiteral("knowledge_list_cut_short"));
        column->addWidget(cutShort_);
        gridView_ = scrolling(holder);
        states_->addWidget(gridView_);
    }
    const std::vector<KnowledgeBase>& bases = scope_.read(knowledgeBaseListProvider).state().value();
    const QList<KnowledgeBaseCard*>& cards = cards_.sync(QList<KnowledgeBase>(bases.begin(), bases.end()));
    grid_->setCards(QList<QWidget*>(cards.begin(), cards.end()));
    const bool cut = scope_.read(knowledgeBaseListProvider).listCutShort();
    cutShort_->setVisible(cut);
    // The number is that of the cards shown, not of all the knowledge bases that exist.
    cutShort_->setText(t("kb.list.cut_short", nullptr, {{QStringLiteral("count"), qint64(cards.size())}}));
    // Without the line under it, the grid's holder keeps no margin below.
    gridView_->widget()->layout()->setContentsMargins(0, 0, 0, cut ? 16 : 0);
    return gridView_;
}

// `content` must already be in the stack, which the view builders see to. The recorded view lets
// the next sync() decide whether to keep it during a fresh load.
void KnowledgeBaseListWidget::present(Shown shown, QWidget* content)
{
    shown_ = shown;
    states_->setCurrentWidget(content);
}

} // namespace tolvane
