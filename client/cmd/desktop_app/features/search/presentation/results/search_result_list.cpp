/*
 * Shows one search state as a column of notices, a count line, scrolling hit cards and an
 * indicator at the bottom. Each changed state passed to setState replaces state_ and rebuilds the
 * whole body, so the widgets hold nothing that must survive an update. User actions leave through
 * the handlers, and their effect is seen when the owner passes in a new state. The scroll area
 * exists only while there are results, so code that uses scroll_ has to allow for null.
 */
#include "features/search/presentation/results/search_result_list.h"

#include "features/search/presentation/results/search_reason_views.h"
#include "features/search/presentation/results/search_result_card.h"
#include "features/search/presentation/results/search_tint.h"

#include "core/i18n/tr_literal.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/feedback/empty_state.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace tolvane {

namespace {


constexpr int kCardSpacing = 10;
// Shared by the notices, the error row, the count line and the card column, so that their left and
// right edges line up.
constexpr int kListPadding = 16;
constexpr int kMoreSpace = 24;

// The key becomes the object name, by which the label can be found in the widget tree; the label
// has no parent until it is added to a layout.
QLabel* notice(const QString& message, const QString& key)
{
    QLabel* label = themedLabel(message, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    label->setObjectName(key);
    label->setContentsMargins(kListPadding, 6, kListPadding, 6);
    return label;
}

} // namespace

SearchResultList::SearchResultList(Handlers handlers, QWidget* parent)
    : QWidget(parent), handlers_(std::move(handlers)), column_(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("search_result_list"));
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    // Builds the body for the default state, so body_ is set before the first setState.
    rebuild();
}

void SearchResultList::setState(SearchState state)
{
    // An equal state keeps the existing widgets, which spares a rebuild and leaves the scroll area
    // untouched.
    if (state == state_ && body_)
        return;
    // Read before rebuild(), which replaces scroll_ with a new area whose bar starts at 0.
    const int position = scroll_ ? scroll_->verticalScrollBar()->value() : 0;
    // An equal impressionId on the first hit marks both states as the same search, as when a
    // further page was appended. This has to be worked out before state_ is overwritten by the
    // move below.
    const bool sameSearch = !state_.results.empty() && !state.results.empty()
        && state.results.front().impressionId == state_.results.front().impressionId;
    state_ = std::move(state);
    rebuild();
    if (scroll_ && sameSearch)
        scroll_->verticalScrollBar()->setValue(position);
}

// False while there is no execution record, so a search whose scope isn't known yet isn't
// described as LAN-bounded.
bool SearchResultList::boundedLan() const
{
    return state_.execution && state_.execution->effectiveScope == SearchScope::lan;
}

void SearchResultList::rebuild()
{
    clearLayout(column_);
    // Cleared before the empty-result branch can return early; otherwise scrollArea() and
    // onScrolled() would still see the previous scroll area.
    scroll_ = nullptr;
    body_ = new QWidget;
    column_->addWidget(body_, 1);
    auto* layout = columnLayout(body_, {0, 0, 0, 0}, 0);
    const bool degraded = state_.execution && state_.execution->degraded();

    // Without hits there is no count line, page error, scroll area or bottom indicator, only the
    // empty message with at most one notice above it. The degradation banner takes precedence over
    // the truncation notice.
    if (state_.results.empty()) {
        if (degraded)
            layout->addWidget(buildDegradationBanner(*state_.execution));
        else if (state_.truncated)
            layout->addWidget(notice(t("search.lan.bounded"), QStringLiteral("search_lan_bounded")));
        EmptyState* empty = EmptyState::search(t("search.empty.title", "未找到结果"),
            t("search.empty.description", "可以更换关键词或缩小知识库范围后重试。"));
        empty->setObjectName(QStringLiteral("search_empty"));
        layout->addWidget(empty, 1);
        return;
    }
    // Truncated results get the notice in any scope; otherwise it takes both an authority and an
    // effective LAN scope.
    if (state_.truncated || (state_.authority && boundedLan()))
        layout->addWidget(notice(t("search.lan.bounded"), QStringLiteral("search_lan_bounded")));
    // The hits already loaded stay below this row, so a failed next page doesn't cost the user the
    // earlier ones.
    if (state_.error) {
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("search_page_error"));
        auto* line = rowLayout(row, {kListPadding, 4, kListPadding, 4});
        QLabel* message = themedLabel(t("search.lan.page_error"),
            styleLook(&TextTheme::bodySmall, [](const ThemeData& t) { return t.colorScheme.error; }));
        line->addWidget(message, 1);
        QPushButton* retry = appButton(ButtonVariant::text, t("common.retry"), QStringLiteral("search_page_retry"));
        // Handlers are optional, and calling an empty std::function would throw, hence the test
        // inside the slot.
        connect(retry, &QPushButton::clicked, this, [this] {
            if (handlers_.retry)
                handlers_.retry();
        });
        line->addWidget(retry);
        layout->addWidget(row);
        // Raises an accessibility event for the new label, so that assistive technology can report
        // the error without the focus moving to it.
        QAccessibleEvent announce(message, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&announce);
    }
    layout->addWidget(statsBar());
    if (degraded)
        layout->addWidget(buildDegradationBanner(*state_.execution));

    scroll_ = new QScrollArea;
    scroll_->setObjectName(QStringLiteral("search_result_scroll"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    auto* cards = new QWidget;
    auto* list = columnLayout(cards, {kListPadding, kListPadding, kListPadding, kListPadding}, kCardSpacing);
    const SearchState held = state_;
    for (const SearchResult& result : state_.results) {
        list->addWidget(new SearchResultCard(result, [this](const SearchResult& hit) {
            if (handlers_.open)
                handlers_.open(hit, state_);
        }));
    }
    // Added before the stretch, so the indicator sits right under the last card and spare height
    // falls below it.
    list->addWidget(bottomIndicator());
    list->addStretch();
    scroll_->setWidget(cards);
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { onScrolled(); });
    // A first page shorter than the viewport can't be scrolled and gives no valueChanged. The
    // range change covers that case: with maximum 0 and value 0 the distance is 0, inside the
    // band, so the next page is requested.
    connect(scroll_->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { onScrolled(); });
    layout->addWidget(scroll_, 1);
}

// Measures the distance left to the end: at maximum 1500, value 1300 leaves 200 and asks for a
// page, while 1299 leaves 201 and doesn't. Neither hasMore nor isLoadingMore is checked here, so
// loadMore can be called repeatedly while the bar stays in the band, and the handler has to allow
// for that.
void SearchResultList::onScrolled()
{
    // Range changes also arrive while the widget is hidden or not yet shown; those don't request
    // pages.
    if (!scroll_ || !scroll_->isVisible())
        return;
    const QScrollBar* bar = scroll_->verticalScrollBar();
    if (bar->maximum() - bar->value() <= kLoadMoreBand && handlers_.loadMore)
        handlers_.loadMore();
}

QWidget* SearchResultList::statsBar() const
{
    auto* bar = new TintedBox([](const ThemeData& t) {
        return TintedBox::Look{Qt::transparent, {t.colorScheme.outlineVariant, 0}, 0, {}, 0};
    });
    bar->setObjectName(QStringLiteral("search_stats_bar"));
    auto* row = rowLayout(bar, {kListPadding, 8, kListPadding, 8}, 6);
    row->addWidget(glyphLabel(QStringLiteral("description"), 14, schemeColorOf(&ColorScheme::outline)));
    const qsizetype loaded = static_cast<qsizetype>(state_.results.size());
    // A total below 1 counts as unknown and is left out. With 20 loaded and a total of 135, the
    // default text reads "20 files loaded (~135 total matches)".
    const QString line = state_.totalCount < 1
        ? t("search.loaded_count", "{loaded} files loaded", {{QStringLiteral("loaded"), loaded}})
        : t("search.loaded_with_total", "{loaded} files loaded (~{total} total matches)",
            {{QStringLiteral("loaded"), loaded}, {QStringLiteral("total"), state_.totalCount}});
    QLabel* label = themedLabel(line, styleLook(&TextTheme::bodySmall, schemeColorOf(&ColorScheme::outline)));
    label->setObjectName(QStringLiteral("search_stats_text"));
    row->addWidget(label, 1);
    return bar;
}

// The order of the tests is the priority: the depth limit hides a running load, a running load
// hides the spacer, and the closing line appears only when none of the three applies.
QWidget* SearchResultList::bottomIndicator() const
{
    if (state_.reachedDepthLimit) {
        auto* box = new TintedBox([](const ThemeData& t) {
            const StatusVisualTheme& s = statusVisualOf(t);
            return TintedBox::Look{s.warningSurface, {s.warningBorder, 1}, 8};
        });
        box->setObjectName(QStringLiteral("search_limit_reached"));
        auto* row = rowLayout(box, {12, 10, 12, 10}, 10);
        row->addWidget(glyphLabel(QStringLiteral("warning"), 20, [](const ThemeData& t) { return statusVisualOf(t).warning; }),
            0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        const ColorFn warningText = [](const ThemeData& t) { return statusVisualOf(t).warningText; };
        texts->addWidget(themedLabel(t("search.limit_reached"), styleLook(&TextTheme::bodyMedium, warningText, 1.0, QFont::Bold)));
        // The null fallback only fills its position, so that the arguments can follow; the count
        // shown is the constant from SearchState.
        texts->addWidget(themedLabel(t("search.limit_hint", nullptr, {{QStringLiteral("count"), SearchState::kDepthLimit}}),
            styleLook(&TextTheme::bodySmall, warningText)));
        row->addLayout(texts, 1);
        return box;
    }
    if (state_.isLoadingMore) {
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("search_loading_more"));
        auto* line = new QHBoxLayout(row);
        line->addStretch();
        line->addWidget(new CircularProgress(16, 2, schemeColorOf(&ColorScheme::primary)));
        line->addWidget(themedLabel(t("search.loading_more"), styleLook(&TextTheme::bodySmall, schemeColorOf(&ColorScheme::outline))));
        line->addStretch();
        return row;
    }
    // An empty strip that keeps room under the last card while another page can be requested but
    // none is loading.
    if (state_.hasMore) {
        auto* space = new QWidget;
        space->setObjectName(QStringLiteral("search_has_more"));
        space->setFixedHeight(kMoreSpace);
        return space;
    }
    // A LAN-bounded search ends with the bounded notice, not with the claim that all results are
    // shown.
    QLabel* end = themedLabel(boundedLan() ? t("search.lan.bounded") : t("search.all_results_shown"),
        styleLook(&TextTheme::bodySmall, schemeColorOf(&ColorScheme::outline)));
    end->setObjectName(QStringLiteral("search_all_shown"));
    end->setAlignment(Qt::AlignCenter);
    return end;
}

} // namespace tolvane
