/*
 * Assembles the home page in one scrolling column and keeps it in step with the search text and
 * the theme. Typing, clearing and theme changes all end in sync(), which derives titles, styles,
 * visible cards and the no-result state from query_ and the current theme. The section head takes
 * a second path: its resize events reach applySectionLayout() through the event filter. After new
 * cards may have appeared, the tab order is chained again.
 */
#include "features/home/presentation/pages/home_page.h"

#include "core/router/leave_guard.h"
#include "core/i18n/tr.h"
#include "core/layout/app_layout_constraints.h"
#include "core/theme/app_icons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/empty_state.h"
#include "core/widgets/focus/focus_order.h"
#include "core/widgets/input/search_lens.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "features/home/presentation/models/home_feature_item.h"
#include "features/home/presentation/widgets/home_feature_grid.h"
#include "features/home/presentation/widgets/home_header.h"

#include <QAction>
#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QToolButton>

namespace tolvane {

namespace {
constexpr int kPagePadding = 24;
constexpr int kSearchHeight = 40;
constexpr double kSearchFactor = 0.32;
constexpr double kSearchMax = 320;
constexpr double kSearchMin = 220;
constexpr int kBottomSpace = 48;
constexpr int kSearchTextSize = 13;
}  // namespace

// The initialiser list relies on the declaration order in the class: guidance_ comes before
// guidanceLayout_, which is built on it. The widgets made here without a parent get one when they
// are put into the layouts below.
HomePage::HomePage(Go go, QWidget* parent)
    : QWidget(parent), go_(std::move(go)), header_(new HomeHeader), guidance_(new QWidget),
      guidanceLayout_(new QVBoxLayout(guidance_)), sectionTitle_(new QLabel), search_(new QLineEdit),
      clear_(new QToolButton), grid_(new HomeFeatureGrid([this](const QString& route) { go_(route); }))
{
    setObjectName(QStringLiteral("home_page"));
    guidance_->setObjectName(QStringLiteral("home_guidance"));
    guidanceLayout_->setContentsMargins(0, 0, 0, 0);
    guidanceLayout_->setSpacing(0);

    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("home_page_body"));
    auto* column = columnLayout(body, {0, 0, 0, 0}, 0);
    column->addWidget(header_);
    column->addWidget(guidance_);
    // buildSectionHead() fills the title, field and clear button made in the initialiser list, and
    // its result is needed by the event filter and by sync().
    sectionHead_ = buildSectionHead();
    // The head's form follows its own width, which is final only after the page's layouts ran
    // (the page's resize comes first, while the head still has its old width).
    sectionHead_->installEventFilter(this);
    column->addWidget(sectionHead_);
    auto* resultArea = new QWidget;
    // Kept as a member because sync() later appends the no-result state to this layout, below the
    // grid.
    results_ = columnLayout(resultArea, {kPagePadding, 0, kPagePadding, 0});
    results_->addWidget(grid_);
    column->addWidget(resultArea);
    column->addSpacing(kBottomSpace);
    // Takes up spare height when the window is taller than the content, so the sections stay at
    // the top instead of spreading out.
    column->addStretch(1);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("home_scroll"));
    scroll->setWidget(body);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Not a stop of its own: the keyboard moves between the page's controls, and the area brings
    // the one with the focus into sight.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, #home_page_body { background: transparent; }"));
    auto* page = columnLayout(this, {0, 0, 0, 0});
    page->addWidget(scroll);

    watchTheme(this, [this] { sync(); });
    // Has to come last: it uses the section head, the results layout and the grid, and gives the
    // title, the field and the clear button their first texts and styles.
    sync();
}

QWidget* HomePage::buildSectionHead()
{
    auto* head = new QWidget;
    head->setObjectName(QStringLiteral("home_section_head"));
    // The title repeats what the user typed, so markup in a query must show as plain characters.
    sectionTitle_->setTextFormat(Qt::PlainText);
    // An explicit minimum replaces the label's own size hint, so a long query in the title is cut
    // off instead of forcing the head wider.
    sectionTitle_->setMinimumWidth(1);
    QFont font = sectionTitle_->font();
    font.setBold(true);
    font.setPixelSize(20);
    sectionTitle_->setFont(font);
    search_->setObjectName(QStringLiteral("home_search_field"));
    markLeavingLosesNothing(search_);
    search_->setFixedHeight(kSearchHeight);
    QFont searchFont = search_->font();
    searchFont.setPixelSize(kSearchTextSize);
    search_->setFont(searchFont);
    addSearchLens(search_, QIcon(iconPixmap(AppIcon::search, 18, palette().text().color())));
    clear_->setObjectName(QStringLiteral("home_search_clear"));
    clear_->setAutoRaise(true);
    clear_->setCursor(Qt::PointingHandCursor);
    // A layout on the line edit itself holds the clear button at the right end. The style sheet
    // set in sync() pads the text by 28 pixels on that side to leave room for it.
    auto* inField = rowLayout(search_, {0, 0, 8, 0});
    inField->addStretch(1);
    inField->addWidget(clear_);
    connect(search_, &QLineEdit::textChanged, this, &HomePage::setQuery);
    // Clearing emits textChanged, so it reaches setQuery() the same way as typing does.
    connect(clear_, &QToolButton::clicked, this, [this] { search_->clear(); });
    // A plain QBoxLayout, because applySectionLayout() casts to this type and switches its
    // direction.
    auto* layout = new QBoxLayout(QBoxLayout::LeftToRight, head);
    layout->setContentsMargins(kPagePadding, 0, kPagePadding, kPagePadding);
    layout->addWidget(sectionTitle_, 1);
    layout->addWidget(search_);
    return head;
}

void HomePage::addGuidanceCard(QWidget* card)
{
    // The layout makes the card a child of guidance_, so it is hidden with the others during a
    // search and deleted with the page.
    guidanceLayout_->addWidget(card);
    orderTabStops();
}

// Tab reads the page top to bottom. The cards come in after the search field and the tool cards
// were built (and the tool cards again on every change), so the focus chain alone would reach
// them last.
void HomePage::orderTabStops()
{
    // Listed in the order seen on screen; the last entry is the area that holds both the grid and
    // the no-result state.
    chainTabOrder({header_, guidance_, sectionHead_, results_->parentWidget()});
}

void HomePage::setQuery(const QString& query)
{
    // Stored as typed. A single space therefore already counts as a search and hides the guidance
    // cards.
    query_ = query;
    sync();
}

// Can be run at any time after construction, since it sets the state from scratch instead of
// building on the previous one.
void HomePage::sync()
{
    const bool searching = !query_.isEmpty();
    guidance_->setVisible(!searching);
    sectionTitle_->setText(searching ? tolvane::tr(QStringLiteral("common.search")) + QStringLiteral(" \"")
                                           + query_ + QLatin1Char('"')
                                     : tolvane::tr(QStringLiteral("home.more_tools"), QStringLiteral("更多工具")));
    // A screen reader reads the field by the hint, which no longer shows once typed into.
    search_->setPlaceholderText(tolvane::tr(QStringLiteral("home.search.hint")));
    search_->setAccessibleName(search_->placeholderText());
    clear_->setVisible(searching);
    clear_->setToolTip(tolvane::tr(QStringLiteral("common.clear")));
    clear_->setAccessibleName(clear_->toolTip());
    clear_->setIcon(QIcon(iconPixmap(AppIcon::close, 18, palette().text().color())));
    const auto& scheme = themeOf(this).colorScheme;
    QColor border = palette().mid().color();
    border.setAlphaF(0.2);
    // The border is written with its alpha channel, as the plain colour name would lose the 0.2
    // opacity. A radius of 20 is half the field's height of 40, which gives fully round ends.
    search_->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 20px; "
                                          "background: %2; color: %3; padding: 0 28px 0 0; } "
                                          "QLineEdit:focus { border-color: %4; }")
                               .arg(border.name(QColor::HexArgb), scheme.surfaceContainerLow.name(),
                                    scheme.onSurface.name(), scheme.primary.name()));

    // Items are rebuilt on each run so that accents follow the theme; the grid matches them to its
    // existing cards by route.
    const auto items = filterHomeFeatureItems(buildHomeFeatureItems(themeOf(this)), query_);
    grid_->setVisible(!items.isEmpty());
    grid_->setItems(items);
    if (items.isEmpty()) {
        // Made the first time a search finds nothing, then set to each query.
        if (!empty_) {
            empty_ = new EmptyState(AppIcon::searchOff, tolvane::tr(QStringLiteral("home.search.no_results")), QString());
            empty_->setObjectName(QStringLiteral("home_search_empty"));
            results_->addWidget(empty_);
        }
        empty_->setSubtitle(tolvane::tr(QStringLiteral("home.search.no_results.desc"), std::nullopt,
                                        {{QStringLiteral("query"), query_}}));
    }
    // Still null until a search has found nothing. Afterwards the widget is kept and only hidden,
    // which emptyState() reports as null.
    if (empty_) {
        empty_->setVisible(items.isEmpty());
    }
    applySectionLayout();
    orderTabStops();
}

// Stacks title and field when the head is compact and sets them side by side otherwise. It
// measures the head, not the page, so it must run again whenever the head is resized.
void HomePage::applySectionLayout()
{
    const double width = sectionHead_->width();
    auto* layout = static_cast<QBoxLayout*>(sectionHead_->layout());
    if (Breakpoints::isCompact(width)) {
        layout->setDirection(QBoxLayout::TopToBottom);
        layout->setSpacing(12);
        // Undoes the fixed width of the wide form. setFixedWidth() sets both minimum and maximum,
        // so both have to be released before the field can fill the row.
        search_->setMaximumWidth(QWIDGETSIZE_MAX);
        search_->setMinimumWidth(0);
    } else {
        layout->setDirection(QBoxLayout::LeftToRight);
        layout->setSpacing(16);
        // For a head 900 wide the factor gives 288, which lies between the bounds of 220 and 320
        // passed along.
        const int fieldWidth = qRound(AppLayoutConstraints::proportionalWidth(width, kSearchFactor,
                                                                              kSearchMax, kSearchMin));
        search_->setFixedWidth(fieldWidth);
    }
}

bool HomePage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == sectionHead_ && event->type() == QEvent::Resize) {
        applySectionLayout();
    }
    // The resize is only observed, not consumed, so the head still handles it itself.
    return QWidget::eventFilter(watched, event);
}

}  // namespace tolvane
