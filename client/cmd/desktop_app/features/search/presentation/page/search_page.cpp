/*
 * Builds the knowledge search page and keeps it in step with state held in providers. The page has
 * a text and a visual channel and shows one at a time. Typing changes only the field; submitting
 * stores the trimmed query and starts the search, and the results listener then picks one of four
 * stacked views. A scope change rebuilds the area under the controls, and a change to the search
 * context or the locale gives the promotion region a new key. The render methods use widgets made
 * by the constructor, so they first run at its end.
 */
#include "features/search/presentation/page/search_page.h"

#include "core/router/leave_guard.h"
#include "core/router/page_focus.h"
#include "core/widgets/layout/scroll_tab_stop.h"
#include "features/search/presentation/controls/search_controls.h"
#include "features/search/presentation/results/search_result_dialogs.h"
#include "features/search/presentation/results/search_result_list.h"
#include "features/search/presentation/results/search_tint.h"
#include "features/search/presentation/visual/visual_search_panel.h"
#include "features/search/state/search_click_reporter.h"
#include "features/search/state/search_authority.h"
#include "features/search/state/search_providers.h"

#include "features/promotion/presentation/region/search_promotion_region.h"
#include "features/promotion/presentation/settings/promotion_settings_button.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/i18n_providers.h"
#include "core/i18n/tr_literal.h"
#include "core/identity/scope/profile_identity_scope.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/button_busy_icon.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/feedback/shimmer.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/widgets/input/search_lens.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {


// Compared with the width of the search bar, not of the window: at 599 the title is stacked above
// the field, at 600 both share one row.
constexpr int kSearchCompactWidth = 600;
constexpr int kBarPadding = 16;
constexpr int kShimmerTiles = 4;
constexpr double kShimmerHeight = 72;
constexpr int kQuickTipWidth = 200;
constexpr double kWelcomeIcon = 72;

class BarSurface : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        const ColorScheme& colors = themeOf(this).colorScheme;
        QPainter painter(this);
        painter.fillRect(rect(), colors.surface);
        // Drawn after the fill, which would otherwise cover it. In a bar 60 pixels high the
        // divider is row 59, the last one inside the widget.
        painter.fillRect(QRect(0, height() - 1, width(), 1), colors.outlineVariant);
    }
};

// The colours are passed as functions of the theme, not as values, so none is fixed when the card
// is built.
QWidget* quickTip(const QString& glyph, const QString& title, const QString& description)
{
    auto* tip = new TintedBox([](const ThemeData& t) {
        return TintedBox::Look{t.colorScheme.surfaceContainerLow, {t.colorScheme.outlineVariant, 1}, 12};
    });
    tip->setFixedWidth(kQuickTipWidth);
    auto* column = columnLayout(tip, {16, 16, 16, 16}, 6);
    column->addWidget(glyphLabel(glyph, 28, [](const ThemeData& t) { return t.colorScheme.primary; }), 0, Qt::AlignHCenter);
    QLabel* name = themedLabel(title, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, QFont::Bold));
    name->setAlignment(Qt::AlignCenter);
    column->addWidget(name);
    QLabel* about = themedLabel(description, styleLook(&TextTheme::bodySmall, [](const ThemeData& t) { return t.colorScheme.outline; }));
    about->setAlignment(Qt::AlignCenter);
    column->addWidget(about);
    return tip;
}

// Takes no state, so the page builds it once and only raises it again. The stretches at both ends
// of the column share the spare height and hold the content in the middle; when the page is too
// short, the scroll area takes over.
QWidget* buildWelcome()
{
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("search_welcome"));
    followContentForTabStop(scroll);
    // Lets the body grow with the viewport. Without this it would stay at its size hint and the
    // stretches would have no spare height to share.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget;
    auto* column = columnLayout(body, {24, 32, 24, 32}, 10);
    column->addStretch();
    column->addWidget(glyphLabel(QStringLiteral("search"), kWelcomeIcon,
        [](const ThemeData& t) { return alpha255(t.colorScheme.onSurfaceVariant, 80); }), 0, Qt::AlignHCenter);
    QLabel* title = themedLabel(t("search.welcome", "Search knowledge base"), styleLook(&TextTheme::titleLarge, onSurface()));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    QLabel* description = themedLabel(t("search.welcome.desc", "Enter keywords to find related content"),
        styleLook(&TextTheme::bodyMedium, onSurfaceVariant()));
    description->setAlignment(Qt::AlignCenter);
    column->addWidget(description);
    auto* tips = new QWidget;
    auto* flow = new FlowLayout(12, 12, tips);
    flow->setContentsMargins(0, 16, 0, 0);
    flow->addWidget(quickTip(QStringLiteral("text_fields"), t("search.fulltext", "Full-text Search"),
        t("search.fulltext.desc", "BM25 algorithm")));
    flow->addWidget(quickTip(QStringLiteral("merge_type"), t("search.hybrid", "Hybrid search"),
        t("search.hybrid.desc", "Tokenization + vectors")));
    flow->addWidget(quickTip(QStringLiteral("psychology"), t("search.semantic", "Semantic search"),
        t("search.semantic.desc", "Natural language understanding")));
    // Three cards of 200 and two gaps of 12 make 624, so a wide page shows the three tips in one
    // row and a fourth would wrap. On a narrower page the flow layout breaks the row earlier.
    tips->setMaximumWidth(3 * kQuickTipWidth + 2 * 12);
    column->addWidget(tips, 0, Qt::AlignHCenter);
    column->addStretch();
    // The body has its layout before it is handed over, as QScrollArea requires; the scroll area
    // owns it from here.
    scroll->setWidget(body);
    return scroll;
}

QWidget* buildLoading()
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("search_loading"));
    auto* column = columnLayout(box, {16, 16, 16, 16}, 10);
    for (int i = 0; i < kShimmerTiles; ++i)
        column->addWidget(new ShimmerLoading(new ShimmerCardTile(kShimmerHeight)));
    // Takes the spare height, so the tiles keep to the top instead of spreading over the page.
    column->addStretch();
    return box;
}

// LAN gets a plain line of text, local a neutral box with a lock, and any other scope an info box
// with a border. The name search_scope_hint sits on the returned label for LAN but on the inner
// box otherwise, so in those cases a lookup by name does not give the returned widget.
QWidget* scopeHint(SearchScope scope)
{
    if (scope == SearchScope::lan) {
        QLabel* hint = themedLabel(t("search.lan.hint"), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
        hint->setObjectName(QStringLiteral("search_scope_hint"));
        hint->setContentsMargins(kBarPadding, 6, kBarPadding, 6);
        return hint;
    }
    const bool local = scope == SearchScope::local;
    auto* box = new TintedBox([local](const ThemeData& t) {
        const StatusVisualTheme& s = statusVisualOf(t);
        return local ? TintedBox::Look{s.neutralSurface, {}, 8} : TintedBox::Look{s.infoSurface, {s.infoBorder, 1}, 8};
    });
    box->setObjectName(QStringLiteral("search_scope_hint"));
    // The gap to the page edge comes from this wrapper around the box. Margins on the box's own
    // layout only move the icon and text inside its tinted surface.
    auto* outer = new QWidget;
    auto* margin = columnLayout(outer, {kBarPadding, 8, kBarPadding, 8});
    margin->addWidget(box);
    auto* row = rowLayout(box, {12, 8, 12, 8}, 8);
    const ColorFn color = [local](const ThemeData& t) {
        return local ? statusVisualOf(t).neutral : statusVisualOf(t).infoText;
    };
    // Top alignment keeps the icon level with the start of the message when the text is taller
    // than the icon.
    row->addWidget(glyphLabel(local ? QStringLiteral("lock") : QStringLiteral("info"), 16, color), 0, Qt::AlignTop);
    const QString message = local
        ? t("search.scope.local_only_hint",
            "当前入口仅搜索本机资料；局域网与Quelta共享网络搜索将在权限和计费规则就绪后开放。")
        : t("search.scope.remote_unavailable", "远端搜索尚未在此入口开放，请先使用本地知识库搜索。");
    row->addWidget(themedLabel(message, styleLook(&TextTheme::bodySmall, color)), 1);
    return outer;
}

} // namespace

SearchPage::SearchPage(ProviderContainer& scope, QWidget* parent)
    : QWidget(parent), scope_(scope), column_(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("search_page"));
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    column_->addWidget(buildChannels());

    textChannel_ = new QWidget;
    auto* text = columnLayout(textChannel_, {0, 0, 0, 0}, 0);
    // Must come before the promotion region is made: buildSearchBar creates promotionSettings_,
    // and the region is given its button().
    text->addWidget(buildSearchBar());
    text->addWidget(new SearchControlBar(scope_));
    // An empty holder with a fixed place in the column, so renderScope can swap what is inside
    // without having to find the position again.
    scopeArea_ = new QWidget;
    scopeLayout_ = columnLayout(scopeArea_, {0, 0, 0, 0}, 0);
    text->addWidget(scopeArea_);
    // Hidden while it has nothing to show, so it takes no room and the page looks the same.
    promotion_ = new SearchPromotionRegion(scope_, promotionSettings_->button());
    promotion_->layout()->setContentsMargins(kBarPadding, 8, kBarPadding, 0);
    text->addWidget(promotion_);
    auto* resultsBox = new QWidget;
    results_ = new QStackedLayout(resultsBox);
    welcome_ = buildWelcome();
    loading_ = buildLoading();
    failure_ = new QWidget;
    failure_->setObjectName(QStringLiteral("search_failure"));
    auto* failure = new QVBoxLayout(failure_);
    failure->addStretch();
    failure->addWidget(glyphLabel(QStringLiteral("error_outline"), 48, [](const ThemeData& t) { return t.colorScheme.error; }),
        0, Qt::AlignHCenter);
    QLabel* failed = themedLabel(t("search.failed", "Search failed"), styleLook(&TextTheme::titleMedium, onSurface()));
    failed->setAlignment(Qt::AlignCenter);
    failure->addWidget(failed);
    QPushButton* retry = appButton(ButtonVariant::tonal, t("common.retry"), QStringLiteral("search_retry"));
    // Submits what the field holds now, so an edited query is what gets retried, and a blank field
    // does nothing. The result list's retry below calls search() directly and does not look at the
    // field.
    connect(retry, &QPushButton::clicked, this, [this] { onSearch(); });
    failure->addWidget(retry, 0, Qt::AlignHCenter);
    failure->addStretch();
    list_ = new SearchResultList({
        .loadMore = [this] { scope_.read(searchResultsProvider).loadMore(); },
        .retry = [this] { scope_.read(searchResultsProvider).search(); },
        .open = [this](const SearchResult& hit, const SearchState& state) { openHit(hit, state); },
    });
    results_->addWidget(welcome_);
    results_->addWidget(loading_);
    results_->addWidget(failure_);
    results_->addWidget(list_);
    // The one stretch in this column, so spare height goes to the results and not to the bar, the
    // controls or the promotion.
    text->addWidget(resultsBox, 1);
    column_->addWidget(textChannel_, 1);

    visualChannel_ = new VisualSearchBranch(scope_);
    // Matches visual_, which starts as false, and the text chip that buildChannels checks.
    visualChannel_->hide();
    column_->addWidget(visualChannel_, 1);

    watchingResults_ = scope_.listen(searchResultsProvider, this, [this] { renderResults(); });
    watchingScope_ = scope_.listen(searchScopeProvider, this, [this] { renderScope(); });
    // These are the providers renderPromotionKey reads. A value added to the key needs its
    // provider here too, or a change to it alone would leave the old key in place. The
    // subscriptions are kept in a member so that they outlast the constructor.
    for (const ProviderBase* input : std::initializer_list<const ProviderBase*>{&searchQueryProvider, &searchScopeProvider,
             &searchModeProvider, &selectedSearchKbIdsProvider, &profileIdentityScopeProvider, &searchAuthorityProvider,
             &localeProvider})
        watchingPromotionKey_.push_back(scope_.listen(*input, this, [this] { renderPromotionKey(); }));
    // Draws from what the providers hold now; the listeners above serve later changes.
    renderPromotionKey();
    renderScope();
    renderResults();
}

SearchPage::~SearchPage() = default;

void SearchPage::renderPromotionKey()
{
    // Every new search context (query, scope, mode, chosen bases, profile, space) is a new request.
    const std::optional<ProfileIdentityScope> profile = scope_.read(profileIdentityScopeProvider);
    const std::optional<SearchAuthority> authority = scope_.read(searchAuthorityProvider);
    // A missing profile or authority still gives empty parts, so there are always seven and each
    // keeps its place. The base ids form one part, joined with a null character; the same ids in
    // another order make a different key.
    const QStringList parts{scope_.read(searchQueryProvider).state(),
        QString::number(int(scope_.read(searchScopeProvider).state())),
        QString::number(int(scope_.read(searchModeProvider).state())),
        scope_.read(selectedSearchKbIdsProvider).state().join(QChar(u'\0')),
        profile ? profile->profileId : QString(),
        profile ? QString::number(profile->profileGeneration) : QString(),
        authority ? authority->spaceId : QString()};
    // Each part carries its length, so no typed text can make two contexts read the same.
    QString identity;
    // Without the lengths, "a1" followed by "2" and "a" followed by "12" would both read "a12";
    // with them they give "2:a11:2" and "1:a2:12". An empty part becomes "0:".
    for (const QString& part : parts)
        identity += QString::number(part.size()) + u':' + part;
    promotion_->setKey(PromotionRequestKey{identity, scope_.read(localeProvider).bcp47Name(), PromotionPage::search});
}

QWidget* SearchPage::buildChannels()
{
    auto* bar = new QWidget;
    auto* row = rowLayout(bar, {kBarPadding, 10, kBarPadding, 4}, 8);
    textChip_ = appButton(ButtonVariant::filterChip, t("vision.channel.text", "文本检索"), QStringLiteral("search_text_channel"));
    visualChip_ = appButton(ButtonVariant::filterChip, t("vision.channel.visual", "图片与 PDF 页面"),
        QStringLiteral("search_visual_channel"));
    for (QPushButton* chip : {textChip_, visualChip_}) {
        chip->setCheckable(true);
        row->addWidget(chip);
    }
    row->addStretch();
    // setChecked emits toggled, not clicked, so setVisualChannel does not run here, while the
    // channel widgets it shows and hides are still null.
    textChip_->setChecked(true);
    connect(textChip_, &QPushButton::clicked, this, [this] { setVisualChannel(false); });
    connect(visualChip_, &QPushButton::clicked, this, [this] { setVisualChannel(true); });
    return bar;
}

// Sets both chips on every call, because a click on a checkable button toggles it: clicking the
// active text chip unchecks it, and this checks it again, so exactly one stays checked. The
// channel left behind is hidden, not destroyed, and its widgets are there on return.
void SearchPage::setVisualChannel(bool visual)
{
    visual_ = visual;
    textChip_->setChecked(!visual);
    visualChip_->setChecked(visual);
    textChannel_->setVisible(!visual);
    visualChannel_->setVisible(visual);
}

QWidget* SearchPage::buildSearchBar()
{
    searchBar_ = new BarSurface;
    searchBar_->setObjectName(QStringLiteral("search_bar"));
    barLayout_ = new QBoxLayout(QBoxLayout::LeftToRight, searchBar_);
    barLayout_->setContentsMargins(kBarPadding, 12, kBarPadding, 12);
    barLayout_->setSpacing(16);
    QLabel* title = themedLabel(t("search.title", "Knowledge search"),
        styleLook(&TextTheme::headlineSmall, onSurface(), 1.0, QFont::Bold));
    title->setObjectName(QStringLiteral("search_title"));
    barLayout_->addWidget(title);
    auto* row = rowLayout(8);
    promotionSettings_ = new PromotionSettingsButton(scope_);
    row->addWidget(promotionSettings_);
    query_ = new QLineEdit;
    query_->setObjectName(QStringLiteral("search_query_input"));
    // The page is for searching: it opens with the focus in its query, which leaving loses nothing of.
    markFirstControl(query_);
    markLeavingLosesNothing(query_);
    query_->setPlaceholderText(t("search.hint", "Enter keywords..."));
    query_->setAccessibleName(t("search.hint", "Enter keywords"));
    applyInputLook(query_);
    addSearchLens(query_, 18);
    query_->installEventFilter(this);
    clear_ = appIconButton(IconButtonVariant::standard, QStringLiteral("clear"), t("search.clear", "Clear"),
        QStringLiteral("search_clear"));
    // Hidden by hand, because textChanged fires only on a change and the field starts empty.
    // Afterwards the signal does it all: onClear empties the field, and that hides the button.
    clear_->hide();
    connect(query_, &QLineEdit::textChanged, this, [this](const QString& typed) { clear_->setVisible(!typed.isEmpty()); });
    connect(query_, &QLineEdit::returnPressed, this, [this] { onSearch(); });
    connect(clear_, &QToolButton::clicked, this, [this] { onClear(); });
    row->addWidget(query_, 1);
    row->addWidget(clear_);
    submit_ = appButton(ButtonVariant::filled, t("search.btn", "Search"), QStringLiteral("search_submit"));
    busy_ = new ButtonBusyIcon(submit_, AppIcon::search);
    connect(submit_, &QPushButton::clicked, this, [this] { onSearch(); });
    row->addWidget(submit_);
    // The row's widgets were made without a parent. Adding the row to the bar's layout makes
    // searchBar_ their parent, which deletes them with itself.
    barLayout_->addLayout(row, 1);
    return searchBar_;
}

bool SearchPage::eventFilter(QObject* watched, QEvent* event)
{
    // Enter on the field already submits through returnPressed; the keypad's Enter as well.
    return QWidget::eventFilter(watched, event);
}

// Runs on a resize of the page but measures the bar. The null check covers a call before
// buildSearchBar has set barLayout_. Changing the direction rearranges the same widgets, so the
// typed text stays.
void SearchPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (barLayout_)
        barLayout_->setDirection(searchBar_->width() < kSearchCompactWidth ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

// Reached from the Search button, Enter in the field and the failure view's retry. The text "  cat
// " is stored as "cat" while the field keeps its spaces. Blank text returns early and leaves the
// last query and its results as they are.
void SearchPage::onSearch()
{
    const QString typed = query_->text().trimmed();
    if (typed.isEmpty())
        return;
    // Stored before the search starts, as renderResults falls back to the welcome view when a
    // search has finished but the stored query is empty.
    scope_.read(searchQueryProvider).setState(typed);
    scope_.read(searchResultsProvider).search();
}

void SearchPage::onClear()
{
    query_->clear();
    // Emptied before the results are cleared, so a renderResults call set off by clear() already
    // finds no query and does not raise the list again.
    scope_.read(searchQueryProvider).setState(QString());
    scope_.read(searchResultsProvider).clear();
    // The clear button has just been hidden, so the focus goes back to the field, ready for the
    // next query.
    query_->setFocus();
}

void SearchPage::renderScope()
{
    // addWidget only appends, so without clearing first a change from local to LAN would leave the
    // filter chips above the target picker. A scope other than these two gets the hint alone.
    clearLayout(scopeLayout_);
    const SearchScope scope = scope_.read(searchScopeProvider).state();
    if (scope == SearchScope::local)
        scopeLayout_->addWidget(new KnowledgeBaseFilterChips(scope_));
    if (scope == SearchScope::lan)
        scopeLayout_->addWidget(new LanTargetPicker(scope_));
    scopeLayout_->addWidget(scopeHint(scope));
}

// The order of the checks decides the view: loading comes before an error, an error before a
// value, and the list needs both a stored query and a value. The button and its busy icon are set
// ahead of the early returns, so they are right on every path.
void SearchPage::renderResults()
{
    const AsyncValue<SearchState>& state = scope_.read(searchResultsProvider).state();
    const bool searching = state.isLoading();
    submit_->setEnabled(!searching);
    busy_->setBusy(searching);
    if (searching) {
        results_->setCurrentWidget(loading_);
        return;
    }
    if (state.hasError()) {
        results_->setCurrentWidget(failure_);
        return;
    }
    // The stored query counts here, not the text in the field: deleting the text by hand leaves
    // the list in place until the results or the query are changed by a search or by onClear.
    if (scope_.read(searchQueryProvider).state().isEmpty() || !state.hasValue()) {
        results_->setCurrentWidget(welcome_);
        return;
    }
    list_->setState(state.value());
    results_->setCurrentWidget(list_);
}

// The profile and authority come from the state passed with the hit, not from their providers,
// which may have moved on since the search. Without a profile no click is recorded, but the hit
// still opens.
void SearchPage::openHit(const SearchResult& hit, const SearchState& state)
{
    if (state.profile)
        launchGuarded(scope_.read(searchClickReporterProvider)->record(*state.profile, hit.impressionId));
    // A LAN hit opens in the LAN dialog only with an authority to pass on; without one it falls
    // through to the ordinary detail.
    if (hit.source == SearchResultSource::lan && state.authority) {
        openLanResultDialog(this, scope_, hit, *state.authority);
        return;
    }
    openSearchResultDetail(this, hit);
}

} // namespace tolvane
