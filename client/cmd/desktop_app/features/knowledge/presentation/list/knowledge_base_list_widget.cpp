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
#include <QVBoxLayout>

namespace tolvane {

namespace {

QScrollArea* scrolling(QWidget* inner)
{
    auto* scroll = framelessScrollArea();
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(inner);
    return scroll;
}

} // namespace

KnowledgeBaseListWidget::KnowledgeBaseListWidget(ProviderContainer& scope, std::function<void()> onCreate, QWidget* parent)
    : QWidget(parent)
    , scope_(scope)
    , onCreate_(std::move(onCreate))
    , column_(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("knowledge_base_list"));
    column_->setContentsMargins(0, 0, 0, 0);
    watching_ = scope_.listen(knowledgeBaseListProvider, this, [this] { sync(); });
    sync();
}

void KnowledgeBaseListWidget::sync()
{
    const KnowledgeBaseListNotifier& list = scope_.read(knowledgeBaseListProvider);
    const bool fresh = notifier_ != nullptr && notifier_ != &list;
    notifier_ = &list;
    const KnowledgeBaseListState& state = list.state();
    if (state.isLoading() && !state.hasValue()) {
        // An invalidated list loads anew: what was shown stays until the answer.
        if (fresh && (shown_ == Shown::grid || shown_ == Shown::failure || shown_ == Shown::empty))
            return;
        if (shown_ != Shown::skeleton) {
            auto* grid = new SquareCardGrid;
            QList<QWidget*> placeholders;
            for (int i = 0; i < kSkeletonCards; ++i)
                placeholders.append(new ShimmerGridCard);
            grid->setCards(placeholders);
            present(Shown::skeleton, new ShimmerLoading(scrolling(grid)));
        }
        return;
    }
    if (state.isLoading())
        return;  // a patch or reload keeps the grid
    if (state.hasError()) {
        auto* retry = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("common.retry"), QStringLiteral("重试")),
            QStringLiteral("knowledge_list_retry"));
        setButtonGlyph(retry, QStringLiteral("refresh"));
        connect(retry, &QPushButton::clicked, this, [this] { scope_.invalidate(knowledgeBaseListProvider); });
        // A service's failure is worded at length: in a short window it scrolls rather than cut.
        present(Shown::failure, scrolling(new CenteredNotice({.glyph = QStringLiteral("error_outline"), .glyphSize = 64,
            .glyphColor = kbErrorColor(), .title = tolvane::tr(QStringLiteral("common.load_failed"), QStringLiteral("加载失败")),
            .message = publicErrorMessage(state.error())}, retry)));
        return;
    }
    if (state.value().empty()) {
        auto* create = appButton(ButtonVariant::filled,
            tolvane::tr(QStringLiteral("kb.empty.create_action"), QStringLiteral("创建第一个知识库")),
            QStringLiteral("knowledge_create_empty"));
        setButtonGlyph(create, QStringLiteral("add"));
        connect(create, &QPushButton::clicked, this, [this] { if (onCreate_) onCreate_(); });
        present(Shown::empty, new CenteredNotice({.glyph = QStringLiteral("folder_open"), .glyphSize = 80,
            .glyphColor = kbOutlineColor(), .title = tolvane::tr(QStringLiteral("kb.empty"), QStringLiteral("暂无知识库")),
            .message = tolvane::tr(QStringLiteral("kb.empty.create_hint"),
                QStringLiteral("先创建一个知识库，然后即可选择文件或文件夹导入。"))}, create));
        return;
    }
    present(Shown::grid, buildGrid());
}

QWidget* KnowledgeBaseListWidget::buildGrid()
{
    auto* grid = new SquareCardGrid;
    grid->setObjectName(QStringLiteral("knowledge_base_grid"));
    QList<QWidget*> cards;
    ProviderContainer* scope = &scope_;
    for (const KnowledgeBase& base : scope_.read(knowledgeBaseListProvider).state().value()) {
        const KnowledgeBase kept = base;
        KnowledgeBaseCardActions actions{
            .open = [scope, kept] { scope->read(selectedKnowledgeBaseProvider).setState(kept); },
            .edit = [this, scope, kept] { launchGuarded(editKnowledgeBase(window(), scope, kept)); },
            .remove = [this, scope, kept] { launchGuarded(confirmDeleteKnowledgeBase(window(), scope, kept)); },
        };
        cards.append(new KnowledgeBaseCard(base, std::move(actions)));
    }
    grid->setCards(cards);
    grid_ = grid;
    if (!scope_.read(knowledgeBaseListProvider).listCutShort())
        return scrolling(grid);
    auto* holder = new QWidget;
    auto* column = columnLayout(holder, {0, 0, 0, 16}, 12);
    column->addWidget(grid);
    column->addWidget(listCutNotice(t("kb.list.cut_short", nullptr, {{QStringLiteral("count"), qint64(cards.size())}}),
        QStringLiteral("knowledge_list_cut_short")));
    return scrolling(holder);
}

void KnowledgeBaseListWidget::present(Shown shown, QWidget* content)
{
    if (content_) {
        column_->removeWidget(content_);
        content_->deleteLater();
    }
    if (shown != Shown::grid)
        grid_ = nullptr;
    shown_ = shown;
    content_ = content;
    column_->addWidget(content_, 1);
}

} // namespace tolvane
