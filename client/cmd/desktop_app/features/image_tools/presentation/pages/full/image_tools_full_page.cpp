/*
 * Lays out the searchable catalogue page and keeps it in step with the query and the page's width.
 * The constructor makes the field and the list, then build() makes every card once, and
 * showQuery() only shows, hides and regroups those widgets. Typing, the clear button and
 * setSearchQuery() all end in showQuery(), which compares a freshly made catalogue with the
 * widgets by position and id. Width acts separately: takeForm() sets padding and grid measures for
 * a mode, while resizeEvent() sizes the quick action cards.
 */
#include "features/image_tools/presentation/pages/full/image_tools_full_page.h"

#include "core/router/leave_guard.h"

#include "features/image_tools/presentation/pages/full/full_image_tool_card.h"
#include "features/image_tools/presentation/widgets/tile_grid.h"

#include "core/i18n/tr_literal.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/empty_state.h"
#include "core/widgets/layout/width_form.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_surface.h"
#include "core/widgets/text/themed_text.h"

#include <QSet>
#include <QLinearGradient>
#include <QLineEdit>
#include <QPainter>
#include <QEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QToolButton>

namespace tolvane {

namespace {

// Widths below 600 are compact (mode 0), 600 to 1199 medium (mode 1), and 1200 upwards wide (mode
// 2).
constexpr int kCompact = 600;
constexpr int kWide = 1200;
constexpr int kSectionGap = 32;

// The filled, borderless search box.
class SearchBox : public QWidget {
public:
    // The field whose focus the box's border shows.
    void watch(QWidget* field)
    {
        field_ = field;
        field->installEventFilter(this);
    }

protected:
    // Focus moves on the field, not on this box, so the box has to be told to repaint its border.
    // Returning false lets the field handle the event as well.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            update();
        }
        return false;
    }

    // The theme's input field, as the other catalogues draw their search box.
    void paintEvent(QPaintEvent*) override
    {
        const auto& input = themeOf(this).components.input;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintRoundedBox(painter, rect(), input.radius, input.fill,
                        field_ && field_->hasFocus() ? input.focusedBorder : input.border);
    }

private:
    // Becomes null by itself when the field is destroyed, which is why painting tests it before
    // asking for the focus.
    QPointer<QWidget> field_;
};

// The accent badge of a category heading: the accent from 15 % to 8 %.
class CategoryBadge : public QWidget {
public:
    // The 22 px glyph drawn at offset 10 leaves 10 px on the far side too, which centres it in 42.
    CategoryBadge(QString glyph, QColor color) : glyph_(std::move(glyph)), color_(color) { setFixedSize(42, 42); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient gradient(0, 0, width(), height());
        QColor from = color_;
        from.setAlphaF(0.15);
        QColor to = color_;
        to.setAlphaF(0.08);
        gradient.setColorAt(0, from);
        gradient.setColorAt(1, to);
        paintRoundedBox(painter, rect(), 12, gradient);
        // The pixmap is made for the widget's pixel ratio so that the glyph stays sharp on scaled
        // displays.
        painter.drawPixmap(QPointF(10, 10), glyphPixmap(glyph_, 22, color_, devicePixelRatioF()));
    }

private:
    QString glyph_;
    QColor color_;
};

}  // namespace

// `onOpenTool` has to hold a callable, because the cards invoke it without testing it.
ImageToolsFullPage::ImageToolsFullPage(std::function<void(const QString&)> onOpenTool, QWidget* parent)
    : QWidget(parent), onOpenTool_(std::move(onOpenTool))
{
    setObjectName(QStringLiteral("image_tools_full_page"));
    fillWithThemeSurface(this);
    auto* column = columnLayout(this, {0, 0, 0, 0}, 0);

    auto* bar = new QWidget;
    auto* barRow = rowLayout(bar, {20, 14, 20, 6});
    barRow->addWidget(themedLabel(t("image_tools.full.title", "图片工具"),
                                  styleLook(&TextTheme::titleLarge, onSurface(), 1.0, 700), QStringLiteral("image_tools_title")));
    column->addWidget(bar);

    auto* scroll = framelessScrollArea();
    scroll->setObjectName(QStringLiteral("image_tools_scroll"));
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Always shown, so the viewport does not change width, and the grids do not reflow, when a
    // search makes the list short enough to need no scrolling.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* listBody = new QWidget;
    list_ = columnLayout(listBody, 0);
    scroll->setWidget(listBody);
    scroll->viewport()->setAutoFillBackground(false);
    listBody->setAutoFillBackground(false);
    column->addWidget(scroll, 1);

    auto* searchBox = new SearchBox;
    auto* searchRow = rowLayout(searchBox, {12, 4, 6, 4}, 8);
    searchRow->addWidget(glyphLabel(QStringLiteral("search"), 20, onSurfaceVariant()));
    search_ = new QLineEdit;
    search_->setObjectName(QStringLiteral("image_tools_search"));
    markLeavingLosesNothing(search_);
    search_->setFrame(false);
    search_->setPlaceholderText(t("image_tools.full.search_hint", "搜索图片工具..."));
    search_->setAccessibleName(search_->placeholderText());
    search_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; padding: 8px 0; }"));
    searchBox->watch(search_);
    searchRow->addWidget(search_, 1);
    clear_ = appIconButton(IconButtonVariant::standard, QStringLiteral("clear"),
                           t("image_tools.common.clear", "清除"),
                           QStringLiteral("image_tools_search_clear"));
    clear_->setVisible(false);
    searchRow->addWidget(clear_);
    // The comparison with query_ keeps an unchanged text from running the whole update again.
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text != query_) {
            query_ = text;
            showQuery();
        }
    });
    // Clearing goes through the same path as typing, so the field, the query and the list change
    // together.
    connect(clear_, &QToolButton::clicked, this, [this] { setSearchQuery(QString()); });
    list_->addWidget(searchBox);
    // takeForm() may run before build(): sectionViews_ is then still empty, so it sets only the
    // mode and the list's margins, and build() reads the mode for the grids it makes.
    auto* form = new WidthForm(this, [this](const QWidget&) { return widthMode(); });
    form->follow(this, [this](int mode) { takeForm(mode); });
    // build() has to come first, since showQuery() uses quick_, quickGap_ and none_, which are
    // null until then.
    build();
    showQuery();
}

void ImageToolsFullPage::setSearchQuery(const QString& query)
{
    search_->setText(query);  // textChanged shows it
    // Usually false, as the handler has already taken the text over. It covers a field that did
    // not report the change, for instance while its signals are blocked.
    if (query != query_) {
        query_ = query;
        showQuery();
    }
}

int ImageToolsFullPage::widthMode() const
{
    // A page without a width yet is treated as 1000 px, which gives the medium form instead of the
    // compact one that zero would select.
    const int w = width() > 0 ? width() : 1000;
    return w < kCompact ? 0 : (w >= kWide ? 2 : 1);
}

void ImageToolsFullPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The quick actions take a share of the width, not a width of their mode.
    const int cardWidth = int(quickActionCardWidth(width(), mode_ == 0));
    for (ImageToolQuickActionCard* card : std::as_const(quickCards_)) {
        card->setFixedWidth(cardWidth);
    }
}

bool ImageToolsFullPage::showsQuickActions() const
{
    // isHidden() tells only whether the block itself was hidden, so the answer is right even
    // before the page is on screen, when isVisible() would be false.
    return !quick_->isHidden();
}

QList<QPair<QString, QStringList>> ImageToolsFullPage::shownSections() const
{
    // The result recorded by the last showQuery(), not one worked out from the widgets.
    return sections_;
}

// The compact, medium or wide form, taken by the list as it is: its padding and the sections'
// grids.
void ImageToolsFullPage::takeForm(int mode)
{
    mode_ = mode;
    const int padding = mode_ == 0 ? 12 : 20;
    list_->setContentsMargins(padding, 8, padding, 24);
    for (const Section& section : std::as_const(sectionViews_)) {
        // These measures are repeated in build() for the grids' first state, so the two places
        // have to change together.
        section.grid->setMaxTileWidth(mode_ == 2 ? 240 : 220);
        section.grid->setAspect(mode_ == 0 ? 1.65 : 1.95);
    }
}

// Every quick action, section and tool card is made once; a search shows those it names.
void ImageToolsFullPage::build()
{
    // mode_ is -1 until a form is taken, which counts as not compact and not wide and so gives the
    // medium measures.
    const bool compact = mode_ == 0;
    const ThemeData& theme = themeOf(this);
    quick_ = new QWidget;
    quick_->setObjectName(QStringLiteral("image_tools_quick_actions"));
    auto* quickColumn = columnLayout(quick_, {0, 20, 0, 0}, 12);
    quickColumn->addWidget(themedLabel(t("image_tools.full.quick_tools", "常用工具"),
                                       styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 700)));
    auto* cards = new QWidget;
    auto* flow = new FlowLayout(12, 12, cards);
    const double cardWidth = quickActionCardWidth(width() > 0 ? width() : 1000, compact);
    for (const ImageToolQuickAction& action : imageToolQuickActions(theme)) {
        const QString id = action.id;
        // The id is captured by value because `action` ends with its loop pass, while the card may
        // be tapped much later. The callback is reached through `this`, so the page keeps the one
        // copy of it.
        auto* card = new ImageToolQuickActionCard(action, quickActionLabel(action), cardWidth, [this, id] { onOpenTool_(id); });
        quickCards_.insert(id, card);
        flow->addWidget(card);
    }
    quickColumn->addWidget(cards);
    list_->addWidget(quick_);
    // The gap under the quick actions, or the smaller one above the sections without them.
    quickGap_ = new QWidget;
    list_->addWidget(quickGap_);

    for (const ImageToolCategory& category : fullImageToolCategories(theme)) {
        Section shown;
        shown.box = new QWidget;
        shown.box->setObjectName(QStringLiteral("image_tools_section"));
        shown.box->setAccessibleName(category.title);
        auto* column = columnLayout(shown.box, {0, 0, 0, kSectionGap}, 20);
        auto* heading = rowLayout(12);
        heading->addWidget(new CategoryBadge(category.glyph, category.color));
        auto* texts = columnLayout(2);
        texts->addWidget(themedLabel(category.title, styleLook(&TextTheme::titleLarge, onSurface(), 1.0, 700)));
        texts->addWidget(themedLabel(category.description, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
        heading->addLayout(texts, 1);
        // Left empty here; showQuery() writes the number, which depends on the query.
        shown.count = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()), QStringLiteral("image_tools_section_count"));
        heading->addWidget(shown.count, 0, Qt::AlignVCenter);
        column->addLayout(heading);
        QList<QWidget*> tiles;
        for (const ImageToolItem& item : category.tools) {
            const QString id = item.id;
            auto* card = new FullImageToolCard(item, category.color, [this, id] { onOpenTool_(id); });
            // Kept by id so that a search can find the existing card for a tool in a newly made
            // list.
            shown.cards.insert(id, card);
            tiles.append(card);
        }
        shown.grid = new TileGrid(tiles, mode_ == 2 ? 240 : 220, 12, compact ? 1.65 : 1.95);
        // A card whose title wraps (English, on narrow cards) makes its row taller, not its title cut.
        shown.grid->setGrowsToTiles(true);
        column->addWidget(shown.grid);
        list_->addWidget(shown.box);
        // The order of appending is the link to the catalogue: showQuery() takes the section at an
        // index to be the category at the same index.
        sectionViews_.append(shown);
    }
    // A query no tool matches says so, as the other catalogues do, instead of a blank page.
    none_ = EmptyState::search(tolvane::tr(QStringLiteral("home.search.no_results")), QString());
    none_->setObjectName(QStringLiteral("tool_catalog_no_match"));
    list_->addWidget(none_);
    // Takes up the spare height, so a short result stays at the top instead of being spread down
    // the page.
    list_->addStretch(1);
}

// The catalogue lists are made anew on each call, in the theme and language in force, but serve
// only to decide what is shown. The cards are those from build().
void ImageToolsFullPage::showQuery()
{
    // The untrimmed query decides here, so a field holding only spaces can still be cleared
    // although it filters nothing.
    clear_->setVisible(!query_.isEmpty());
    const ThemeData& theme = themeOf(this);
    // The quick actions stand while nothing is searched; a search shows those it names, as it
    // shows the sections and tools it names.
    QSet<QString> quickShown;
    for (const ImageToolQuickAction& action : filterImageToolQuickActions(imageToolQuickActions(theme), query_)) {
        quickShown.insert(action.id);
    }
    for (auto card = quickCards_.cbegin(); card != quickCards_.cend(); ++card) {
        card.value()->setVisible(quickShown.contains(card.key()));
    }
    quick_->setVisible(!quickShown.isEmpty());
    quickGap_->setFixedHeight(quickShown.isEmpty() ? 20 : kSectionGap);

    // A filtered category is its category of the full list, in the same order, with fewer tools.
    const QList<ImageToolCategory> all = fullImageToolCategories(theme);
    const QList<ImageToolCategory> matching = filterImageToolCategories(all, query_);
    sections_.clear();
    int next = 0;
    for (int index = 0; index < all.size() && index < sectionViews_.size(); ++index) {
        const Section& section = sectionViews_.at(index);
        // `next` points at the first match not yet placed and moves on only when a section is
        // shown. If "gif" leaves just the compose section, indexes 0 to 4 fail on the title, index
        // 5 takes the match, and 6 and 7 fail because `next` has reached the end.
        const bool shown = next < matching.size() && matching.at(next).title == all.at(index).title;
        section.box->setVisible(shown);
        if (!shown) {
            continue;
        }
        const ImageToolCategory& category = matching.at(next++);
        QList<QWidget*> tiles;
        QStringList ids;
        for (const ImageToolItem& item : category.tools) {
            // An id without a card gives a null pointer and is passed over, so the grid receives
            // only existing widgets.
            if (QWidget* card = section.cards.value(item.id)) {
                tiles.append(card);
                ids.append(item.id);
            }
        }
        section.grid->setTiles(tiles);
        // Shown explicitly, so a card that is hidden at this point appears again when a later
        // query names it.
        for (QWidget* tile : std::as_const(tiles)) {
            tile->show();
        }
        // Counts the tools left by the query, not all those of the section.
        section.count->setText(t("image_tools.common.tool_count", "{count} 个工具", {{QStringLiteral("count"), int(category.tools.size())}}));
        sections_.append({category.title, ids});
    }
    // A matching quick action is enough to hold the message back: with the fallback texts, the
    // label of the convert action matches no section or tool, yet its card is a result.
    const bool nothing = !query_.isEmpty() && sections_.isEmpty() && quickShown.isEmpty();
    if (nothing) {
        none_->setSubtitle(tolvane::tr(QStringLiteral("home.search.no_results.desc"), std::nullopt,
                                       {{QStringLiteral("query"), query_.trimmed()}}));
    }
    none_->setVisible(nothing);
}

}  // namespace tolvane
