/*
 * Builds three search controls: scope and mode, the knowledge base filter, and the LAN target
 * picker. Their state lives in providers, not in the widgets: a choice is written to a provider,
 * and the listener on it redraws the widget through sync() or render(), so changes made elsewhere
 * show up too. The filter and the picker rebuild their items on every render, so a pointer to a
 * chip must not be kept across one. Signals are chosen and connected so that a rebuild is not
 * taken for a user's choice.
 */
#include "features/search/presentation/controls/search_controls.h"

#include "features/search/state/search_kb_list.h"
#include "features/search/state/search_providers.h"

#include "features/knowledge/presentation/common/list_cut_notice.h"
#include "features/knowledge/presentation/common/segmented_choice.h"

#include "core/i18n/tr_literal.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/feedback/indeterminate_bar.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QAccessible>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {


// Below this width the scope and mode groups stand one above the other: 599 stacks them, 600 puts
// them side by side.
constexpr int kCompactWidth = 600;
constexpr int kStripPadding = 16;
constexpr int kLoadingStrip = 48;

// Returns a box without a parent; the layout it is added to gives it one. The control becomes a
// child of the box and is deleted with it.
QWidget* group(const QString& caption, QWidget* control)
{
    auto* box = new QWidget;
    auto* column = columnLayout(box, {0, 0, 0, 0}, 6);
    column->addWidget(themedLabel(caption, styleLook(&TextTheme::labelMedium,
        [](const ThemeData& t) { return t.colorScheme.outline; }, 1.0, QFont::DemiBold)));
    column->addWidget(control);
    return box;
}

// Tells assistive technology that the widget's text has changed, since a label that changes
// without taking the focus may otherwise go unread.
void announce(QWidget* widget)
{
    QAccessibleEvent event(widget, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

} // namespace

SearchControlBar::SearchControlBar(ProviderContainer& scope, QWidget* parent)
    : QWidget(parent), scope_(scope), layout_(new QBoxLayout(QBoxLayout::LeftToRight, this)),
      scopes_(new SegmentedChoice), modes_(new SegmentedChoice)
{
    setObjectName(QStringLiteral("search_controls"));
    layout_->setContentsMargins(kStripPadding, 10, kStripPadding, 10);
    layout_->setSpacing(16);
    // A segment's number is the enum's own, and the handlers below cast it straight back: 1
    // arrives as SearchScope::lan.
    scopes_->addSegment(int(SearchScope::local), QStringLiteral("computer"), t("search.scope.local", "本机"),
        QStringLiteral("search_scope_local"));
    scopes_->addSegment(int(SearchScope::lan), QStringLiteral("lan"), t("search.scope.lan", "LAN"),
        QStringLiteral("search_scope_lan"));
    // Shown but disabled, because buildRequest refuses this scope whatever else is set.
    scopes_->addSegment(int(SearchScope::knowledgeNetwork), QStringLiteral("public"),
        t("search.scope.dht", "Quelta共享网络"), QStringLiteral("search_scope_dht"))->setEnabled(false);
    modes_->addSegment(int(SearchMode::fullText), QStringLiteral("text_fields"), t("search.mode.fulltext", "全文"),
        QStringLiteral("search_mode_fulltext"));
    modes_->addSegment(int(SearchMode::hybrid), QStringLiteral("merge"), t("search.mode.hybrid", "混合"),
        QStringLiteral("search_mode_hybrid"));
    modes_->addSegment(int(SearchMode::semantic), QStringLiteral("psychology"), t("search.mode.semantic", "语义"),
        QStringLiteral("search_mode_semantic"));
    layout_->addWidget(group(t("search.scope.label", "搜索范围"), scopes_), 1, Qt::AlignBottom);
    layout_->addWidget(group(t("search.mode.label", "搜索模式"), modes_), 1, Qt::AlignBottom);
    // The handlers only write the provider. The listeners below bring the new value back to the
    // segments, so a click and a change from elsewhere take the same path.
    connect(scopes_, &SegmentedChoice::chosen, this,
        [this](int value) { scope_.read(searchScopeProvider).setState(SearchScope(value)); });
    connect(modes_, &SegmentedChoice::chosen, this,
        [this](int value) { scope_.read(searchModeProvider).setState(SearchMode(value)); });
    watchingScope_ = scope_.listen(searchScopeProvider, this, [this] { sync(); });
    watchingMode_ = scope_.listen(searchModeProvider, this, [this] { sync(); });
    // The listeners are for later changes; this call shows what the providers already hold.
    sync();
}

// Sets both choices whichever provider changed, so the two listeners can share it.
void SearchControlBar::sync()
{
    scopes_->setValue(int(scope_.read(searchScopeProvider).state()));
    modes_->setValue(int(scope_.read(searchModeProvider).state()));
}

void SearchControlBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layout_->setDirection(width() < kCompactWidth ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

// Fills the strip, then draws its lower border as a line one pixel high inside the widget; at a
// height of 80 that is row 79.
void SearchControlBar::paintEvent(QPaintEvent*)
{
    const ColorScheme& colors = themeOf(this).colorScheme;
    QPainter painter(this);
    painter.fillRect(rect(), colors.surfaceContainerLow);
    painter.fillRect(QRect(0, height() - 1, width(), 1), colors.outlineVariant);
}

KnowledgeBaseFilterChips::KnowledgeBaseFilterChips(ProviderContainer& scope, QWidget* parent)
    : QWidget(parent), scope_(scope), row_(new QHBoxLayout), notice_(new QVBoxLayout)
{
    setObjectName(QStringLiteral("search_kb_filter"));
    auto* column = columnLayout(this, {kStripPadding, 6, kStripPadding, 6}, 4);
    row_->setSpacing(8);
    column->addLayout(row_);
    column->addLayout(notice_);
    // The chips depend on both the list and the selection, so a change of either rebuilds the row.
    watchingList_ = scope_.listen(searchKbListProvider, this, [this] { render(); });
    watchingSelection_ = scope_.listen(selectedSearchKbIdsProvider, this, [this] { render(); });
    render();
}

// Starts from empty layouts, then shows one of four states: loading, failed, nothing to choose
// from, or the chips. Loading and failure return before value() is read, which needs a loaded
// list.
void KnowledgeBaseFilterChips::render()
{
    clearLayout(row_);
    clearLayout(notice_);
    const AsyncValue<SearchKbList>& list = scope_.read(searchKbListProvider).state();
    // Undoes the height set for the loading strip, which would otherwise stay after the list has
    // arrived.
    setMinimumHeight(0);
    if (list.isLoading()) {
        row_->addWidget(indeterminateBar());
        setMinimumHeight(kLoadingStrip);
        setVisible(true);
        return;
    }
    if (list.hasError()) {
        const ColorFn error = [](const ThemeData& t) { return statusVisualOf(t).error; };
        row_->addStretch();
        row_->addWidget(glyphLabel(QStringLiteral("info"), 16, error));
        row_->addWidget(themedLabel(t("search.kb_filter.load_failed"), styleLook(&TextTheme::bodySmall, error)));
        QPushButton* retry = appButton(ButtonVariant::text, t("common.retry", "Retry"), QStringLiteral("search_kb_filter_retry"));
        // Drops the failed list so that it is read anew; the listener renders whatever state
        // follows.
        connect(retry, &QPushButton::clicked, this, [this] { scope_.invalidate(searchKbListProvider); });
        row_->addWidget(retry);
        row_->addStretch();
        setVisible(true);
        return;
    }
    const SearchKbList& bases = list.value();
    // With no knowledge base to choose, the whole strip goes away. The other branches call
    // setVisible(true), since an earlier render may have hidden it.
    if (bases.entries.empty()) {
        setVisible(false);
        return;
    }
    setVisible(true);
    const QStringList selected = scope_.read(selectedSearchKbIdsProvider).state();
    row_->addWidget(themedLabel(t("search.kb_filter.label"), styleLook(&TextTheme::labelMedium, onSurfaceVariant())));
    QPushButton* all = appButton(ButtonVariant::filterChip, t("search.kb_filter.all"), QStringLiteral("search_kb_filter_all"));
    all->setCheckable(true);
    // An empty selection is how choosing no particular base is stored, so this chip is checked
    // exactly when the list of ids is empty.
    all->setChecked(selected.isEmpty());
    // Uses clicked, which setChecked does not emit, so drawing the chip leaves the selection
    // alone.
    connect(all, &QPushButton::clicked, this, [this] { scope_.read(selectedSearchKbIdsProvider).setState({}); });
    row_->addWidget(all);
    // The chips get a widget of their own to scroll in, while the caption and the chip for all
    // stay in place beside it.
    auto* chips = new QWidget;
    auto* chipRow = rowLayout(chips, {0, 0, 0, 0}, 6);
    for (const SearchKbEntry& entry : bases.entries) {
        QPushButton* chip = appButton(ButtonVariant::filterChip, entry.name, QStringLiteral("search_kb_filter_") + entry.id);
        chip->setCheckable(true);
        // Must come before the connection: setChecked(true) emits toggled, which would write the
        // selection again while the row is being built.
        chip->setChecked(selected.contains(entry.id));
        // The id is captured by value because the handler runs long after the loop's entry
        // reference has ended.
        connect(chip, &QPushButton::toggled, this, [this, id = entry.id](bool on) {
            // Reads the selection at the time of the click rather than the copy taken for drawing.
            // Removing the id first keeps it from appearing twice: from [a, b], turning c on gives
            // [a, b, c], and turning b off gives [a].
            QStringList next = scope_.read(selectedSearchKbIdsProvider).state();
            next.removeAll(id);
            if (on)
                next.append(id);
            scope_.read(selectedSearchKbIdsProvider).setState(next);
        });
        chipRow->addWidget(chip);
    }
    chipRow->addStretch();
    auto* scroller = framelessScrollArea();
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setWidget(chips);
    row_->addWidget(scroller, 1);
    // Room for the scroll bar under the chips as well: more chips than the row holds bring it in,
    // and without its height it would take the lower part of the chips.
    QScrollBar* sideways = scroller->horizontalScrollBar();
    // The style's measures apply only once the bar is polished, so this comes before its size hint
    // is read. With hints of 32 for the chips and 10 for the bar, the area is 32 + 10 + 4 = 46
    // high.
    sideways->ensurePolished();
    scroller->setFixedHeight(chips->sizeHint().height() + sideways->sizeHint().height() + 4);
    if (bases.cutShort) {
        // The bases past the reading bound cannot be chosen: the line says why they are missing.
        notice_->addWidget(listCutNotice(t("kb.list.cut_short", nullptr, {{QStringLiteral("count"), qint64(bases.entries.size())}}),
            QStringLiteral("search_kb_filter_cut_short")));
    }
}

LanTargetPicker::LanTargetPicker(ProviderContainer& scope, QWidget* parent)
    : QWidget(parent), scope_(scope), status_(themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()))),
      targets_(new QComboBox), partial_(themedLabel(t("search.lan.partial_directory"), styleLook(&TextTheme::bodySmall, onSurfaceVariant())))
{
    setObjectName(QStringLiteral("search_lan_picker"));
    auto* row = rowLayout(this, {kStripPadding, 6, kStripPadding, 6}, 8);
    auto* column = new QVBoxLayout;
    status_->setObjectName(QStringLiteral("search_lan_status"));
    targets_->setObjectName(QStringLiteral("search_lan_target"));
    applyInputLook(targets_);
    targets_->setAccessibleName(t("search.lan.target"));
    targets_->setPlaceholderText(t("search.lan.target"));
    partial_->setObjectName(QStringLiteral("search_lan_partial"));
    column->addWidget(status_);
    column->addWidget(targets_);
    column->addWidget(partial_);
    row->addLayout(column, 1);
    QToolButton* refresh = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"), t("common.refresh"),
        QStringLiteral("search_lan_refresh"));
    connect(refresh, &QToolButton::clicked, this, [this] {
        // Cleared before the catalogue is dropped, so a target from the old catalogue does not
        // stay selected while the new one loads, or after a catalogue that no longer lists it.
        scope_.read(selectedLanTargetProvider).setState(std::nullopt);
        scope_.invalidate(lanCatalogProvider);
        watchCatalog();
    });
    row->addWidget(refresh, 0, Qt::AlignTop);
    // activated reports only a user's choice, unlike currentIndexChanged, so filling the box in
    // render() does not write the selection.
    connect(targets_, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        const AsyncValue<LanSearchCatalog>& catalog = scope_.read(lanCatalogProvider).state();
        // Items are added in catalogue order, so the item's index is also the entry's index. The
        // check covers a catalogue that has gone back to loading or grown shorter since the box
        // was filled.
        if (!catalog.hasValue() || index < 0 || index >= int(catalog.value().entries.size()))
            return;
        // Stores the whole target, not the index, so the selection keeps its meaning when a later
        // catalogue has another order.
        scope_.read(selectedLanTargetProvider).setState(catalog.value().entries[size_t(index)].target);
    });
    watchingTarget_ = scope_.listen(selectedLanTargetProvider, this, [this] { render(); });
    watchCatalog();
}

LanTargetPicker::~LanTargetPicker() = default;

// Used at construction and after each refresh: it replaces the subscription to the catalogue and
// renders at once, without waiting for the next change.
void LanTargetPicker::watchCatalog()
{
    watchingCatalog_ = scope_.listen(lanCatalogProvider, this, [this] { render(); });
    render();
}

// Counterpart of hideEvent: the catalogue provider is resumed when the picker appears and paused
// when it goes out of sight.
void LanTargetPicker::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    scope_.read(lanCatalogProvider).resume();
}

void LanTargetPicker::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    scope_.read(lanCatalogProvider).pause();
}

// Rebuilds the box from the catalogue and shows either the status line or the box, not both. It
// runs for a catalogue change and for a selection change alike.
void LanTargetPicker::render()
{
    const AsyncValue<LanSearchCatalog>& catalog = scope_.read(lanCatalogProvider).state();
    // A value alone is not enough: while a reload or a failure is reported the picker shows the
    // status line, even if the catalogue still has a value.
    const bool loaded = !catalog.isLoading() && !catalog.hasError() && catalog.hasValue();
    targets_->clear();
    partial_->setVisible(loaded && catalog.value().truncated);
    if (!loaded) {
        status_->setText(catalog.hasError() ? t("search.lan.error") : t("search.lan.loading"));
        status_->setVisible(true);
        targets_->setVisible(false);
        // Announced after the text is set and the label shown, so that a reader finds the new
        // message.
        announce(status_);
        return;
    }
    const auto& entries = catalog.value().entries;
    if (entries.empty()) {
        status_->setText(t("search.lan.empty"));
        status_->setVisible(true);
        targets_->setVisible(false);
        return;
    }
    status_->setVisible(false);
    targets_->setVisible(true);
    const std::optional<LanSearchTarget> selected = scope_.read(selectedLanTargetProvider).state();
    // Stays -1 when nothing is selected or the selected target is not in the catalogue. Whole
    // targets are compared, so the same peer and base with a new digest no longer match.
    int current = -1;
    for (size_t i = 0; i < entries.size(); ++i) {
        // The peer id tells apart bases of the same name on two peers. The tooltip repeats the
        // label for when the box is too narrow to show it in full.
        const QString label = entries[i].name + QStringLiteral(" · ") + entries[i].target.peerNodeId;
        targets_->addItem(label);
        targets_->setItemData(int(i), label, Qt::ToolTipRole);
        if (selected && entries[i].target == *selected)
            current = int(i);
    }
    // Set once all items exist; -1 leaves none chosen, and the box shows its placeholder text.
    targets_->setCurrentIndex(current);
    // isVisible() is true only if the parents are visible too, so a picker that is not on screen
    // does not announce the notice.
    if (partial_->isVisible())
        announce(partial_);
}

} // namespace tolvane
