/*
 * Builds the brand block, a scrolling list of grouped rows and a toggle laid over the right edge,
 * and keeps them in step with the current page. The fraction t_, 0 for closed and 1 for open,
 * drives the geometry: the animation, setExpanded and setReducedMotion pass it through
 * setAnimationValue to applyWidth. Texts, colours and the selected row are renewed separately by
 * sync, on navigation, theme and language changes. A click on the toggle only reports to the
 * callback; the sidebar moves when setExpanded is called.
 */
#include "features/shell/presentation/widgets/navigation_sidebar.h"

#include "core/i18n/tr.h"
#include "core/platform/motion/reduced_motion.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/focus/desktop_focus_outline.h"
#include "core/widgets/cards/gradient_glyph_tile.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "features/shell/presentation/widgets/glyph_painter.h"
#include "features/shell/presentation/widgets/navigation_sidebar_item.h"
#include "features/shell/presentation/widgets/sidebar_animation_rules.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QToolButton>

namespace tolvane {

namespace {
constexpr int kToggleWidth = 32;
constexpr int kToggleHeight = 48;
constexpr int kLogoSize = 40;
constexpr double kLogoRadius = 12;
const QString kLogoGlyph = QStringLiteral("folder_special");
const QString kChevronLeft = QStringLiteral("chevron_left");
const QString kChevronRight = QStringLiteral("chevron_right");
constexpr int kPadding = 12;
constexpr int kRowSpacing = 4;
constexpr double kRowRadius = 12;  // the rows' own corners, which the focus ring follows

QPixmap logoPixmap(const ThemeData& theme, qreal ratio)
{
    // The glyph takes 0.6 of the tile, 24 of its 40 pixels.
    return gradientGlyphTilePixmap({kLogoSize, kLogoRadius, theme.colorScheme.primary, theme.colorScheme.tertiary,
                                       kLogoGlyph, kLogoSize * 0.6, theme.colorScheme.onPrimary},
        ratio);
}

QPixmap chevronPixmap(bool collapsed, const QColor& color, qreal ratio)
{
    constexpr int size = 20;
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintGlyph(painter, collapsed ? kChevronRight : kChevronLeft, QRectF(0, 0, size, size), size, color);
    return pixmap;
}
}  // namespace

NavigationSidebar::NavigationSidebar(ShellNavigation& navigation, std::function<void(bool)> onToggle,
                                     QWidget* parent)
    : QWidget(parent), navigation_(navigation), onToggle_(std::move(onToggle)),
      content_(new QWidget(this)), toggle_(new QToolButton(this))
{
    setObjectName(QStringLiteral("navigation_sidebar"));
    auto* layout = columnLayout(content_, {kPadding, kPadding, kPadding, kPadding}, kRowSpacing);
    buildBrand(layout);

    auto* list = new QWidget;
    auto* rows = columnLayout(list, {0, 0, 0, 0}, kRowSpacing);
    const auto table = getNavigationItems();
    // Groups in the order of their first row, rows in table order within a group.
    QList<NavGroup> groups;
    for (const auto& row : table) {
        if (!groups.contains(row.group)) {
            groups.append(row.group);
        }
    }
    for (int g = 0; g < groups.size(); ++g) {
        // Dividers go between groups only, so three groups get two.
        if (g > 0) {
            auto* divider = new QWidget;
            divider->setFixedHeight(1);
            divider->setObjectName(QStringLiteral("sidebar_group_divider"));
            dividers_.append(divider);
            rows->addWidget(divider);
        }
        for (int i = 0; i < table.size(); ++i) {
            if (table[i].group != groups[g]) {
                continue;
            }
            auto* row = new NavigationSidebarItem(table[i]);
            // The index is the row's place in the table, not in the visible list; onItemTapped
            // relies on the sort below to find the same row in items_. It is captured by value
            // because both the loop and the table end before any click.
            connect(row, &QAbstractButton::clicked, this, [this, i] { onItemTapped(i); });
            items_.append(row);
            // The layout holds the outline wrapped around the row, while items_ keeps the bare row
            // for labels and selection.
            rows->addWidget(new DesktopFocusOutline(row, row, kRowRadius));
        }
    }
    // Keep the table order in items_, whatever the visible grouping.
    std::sort(items_.begin(), items_.end(), [&table](NavigationSidebarItem* a, NavigationSidebarItem* b) {
        // Rows are matched by route, so routes must be unique in the table. With a table of A1,
        // B1, A2 the loops above create A1, A2, B1, and the sort brings back A1, B1, A2.
        auto pos = [&table](NavigationSidebarItem* x) {
            for (int i = 0; i < table.size(); ++i) {
                if (table[i].route == x->item().route) {
                    return i;
                }
            }
            return -1;
        };
        return pos(a) < pos(b);
    });
    // Takes up the spare height, so a short list stays at the top instead of spreading out.
    rows->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setWidget(list);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Every row is a stop of its own, brought into sight when focused; the list is none.
    scroll->setFocusPolicy(Qt::NoFocus);
    // The child selectors reach the viewport and the list widget but stop before the rows, which
    // keep their own backgrounds.
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    layout->addWidget(scroll, 1);

    toggle_->setObjectName(QStringLiteral("sidebar_collapse_toggle"));
    toggle_->setFixedSize(kToggleWidth, kToggleHeight);
    toggle_->setAutoRaise(true);
    toggle_->setCursor(Qt::PointingHandCursor);
    connect(toggle_, &QToolButton::clicked, this, [this] {
        if (onToggle_) {
            // Passes the state as it is now, not the wanted one: true means the sidebar is open
            // and the click asks to close it.
            onToggle_(expanded_);
        }
    });

    animation_.setDuration(SidebarAnimationRules::durationMs);
    connect(&animation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setAnimationValue(value.toDouble()); });
    connect(&navigation_, &ShellNavigation::changed, this, &NavigationSidebar::sync);
    watchTheme(this, [this] { sync(); });
    applyWidth();
    sync();
    // Decoration that moves follows the desktop's reduced-motion setting.
    followReducedMotion(this, [this](bool reduced) { setReducedMotion(reduced); });
}

void NavigationSidebar::buildBrand(QVBoxLayout* layout)
{
    auto* brand = new QWidget;
    auto* row = rowLayout(brand, {4, 4, 4, 12}, kPadding);
    brandIcon_ = new QLabel;
    brandIcon_->setObjectName(QStringLiteral("navigation_brand_icon"));
    brandIcon_->setFixedSize(kLogoSize, kLogoSize);
    row->addWidget(brandIcon_);
    auto* texts = columnLayout(0);
    brandTitle_ = new QLabel;
    brandTitle_->setTextFormat(Qt::PlainText);
    QFont titleFont = brandTitle_->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.15);
    brandTitle_->setFont(titleFont);
    // One line, cut with an ellipsis where the sidebar is narrower than the slogan.
    brandSlogan_ = new ElidedLabel(QString(), 1);
    brandSlogan_->setObjectName(QStringLiteral("navigation_brand_slogan"));
    texts->addWidget(brandTitle_);
    texts->addWidget(brandSlogan_);
    row->addLayout(texts, 1);
    layout->addWidget(brand);
}

void NavigationSidebar::setExpanded(bool expanded, bool animate)
{
    // Repeating the current state starts nothing, but with animate off it cuts a running move
    // short and jumps to its end.
    if (expanded == expanded_) {
        if (!animate && animation_.state() == QAbstractAnimation::Running) {
            animation_.stop();
            setAnimationValue(expanded ? 1.0 : 0.0);
        }
        return;
    }
    expanded_ = expanded;
    expanding_ = expanded;
    const double target = expanded ? 1.0 : 0.0;
    animation_.stop();
    // Run before the move, so the toggle's chevron and text change as it starts rather than when
    // it ends.
    sync();
    if (reducedMotion_ || !animate) {
        setAnimationValue(target);
        return;
    }
    // Starts from wherever the last move stopped: reopening at 0.4 runs from 0.4 to 1, without a
    // jump back to 0, and still takes the full duration.
    animation_.setStartValue(t_);
    animation_.setEndValue(target);
    animation_.start();
}

// Applies the new width at the current t_ and leaves the animation alone, so a move under way
// carries on towards the new width.
void NavigationSidebar::setExpandedWidth(double width)
{
    expandedWidth_ = width;
    applyWidth();
}

void NavigationSidebar::setReducedMotion(bool reduced)
{
    reducedMotion_ = reduced;
    // Turning the setting on finishes a running move at once; turning it off changes nothing until
    // the next setExpanded.
    if (reduced) {
        animation_.stop();
        setAnimationValue(expanded_ ? 1.0 : 0.0);
    }
}

void NavigationSidebar::setAnimationValue(double t)
{
    t_ = t;
    applyWidth();
}

void NavigationSidebar::applyWidth()
{
    const int width = qRound(SidebarAnimationRules::width(expandedWidth_, t_));
    setFixedWidth(width);
    // The content is placed by hand, as no layout of the sidebar holds it. The height is the
    // present one; later changes of height come through the Resize event.
    content_->setGeometry(0, 0, width, height());
    const bool labels = SidebarAnimationRules::labelsShown(expandedWidth_, t_);
    // Opacity depends on the direction as well as on t_, which is why setExpanded updates
    // expanding_ before any value is applied.
    const double opacity = SidebarAnimationRules::labelOpacity(t_, expanding_);
    for (auto* row : items_) {
        row->setLabelsShown(labels);
        row->setLabelOpacity(opacity);
    }
    brandTitle_->setVisible(labels);
    brandSlogan_->setVisible(labels);
    placeToggle();
}

void NavigationSidebar::placeToggle()
{
    // Flush with the right edge and centred vertically: in a sidebar 240 wide and 700 high it sits
    // at x 208, y 326. It overlaps the content, so it is raised above it.
    toggle_->move(width() - kToggleWidth, (height() - kToggleHeight) / 2);
    toggle_->raise();
}

bool NavigationSidebar::event(QEvent* event)
{
    // Covers changes of height, which do not pass through applyWidth.
    if (event->type() == QEvent::Resize) {
        content_->setGeometry(0, 0, width(), height());
        placeToggle();
    }
    // The rows' names looked up again by their own keys: the shared retranslation of shown texts
    // can only guess the key of a name that another key gives too ("格式转换", "会议记录").
    if (event->type() == QEvent::LanguageChange) {
        sync();
    }
    return QWidget::event(event);
}

void NavigationSidebar::sync()
{
    const QString path = navigation_.locationPath();
    selected_ = selectedNavigationIndex(path, navigation_.currentBranch());
    for (int i = 0; i < items_.size(); ++i) {
        items_[i]->setLabel(items_[i]->item().translatedLabel());
        // Compares a table index with a position in items_, which works only while items_ keeps
        // the table order.
        items_[i]->setSelected(i == selected_);
    }
    const bool hasTable = effectiveTranslationTable() != nullptr;
    brandIcon_->setAccessibleName(
        hasTable ? tolvane::tr(QStringLiteral("app.logo_label"), QStringLiteral("Tolvane标志"))
                 : tolvane::tr(QStringLiteral("app.title"), QStringLiteral("Tolvane")));
    brandIcon_->setPixmap(logoPixmap(themeOf(this), devicePixelRatioF()));
    brandTitle_->setText(tolvane::tr(QStringLiteral("app.title"), QStringLiteral("Tolvane")));
    const QString slogan = tolvane::tr(QStringLiteral("app.slogan"), QStringLiteral("端侧智能体运行与编排平台"));
    brandSlogan_->setText(slogan);
    brandSlogan_->setToolTip(QString());
    const QColor muted = themeOf(this).colorScheme.onSurfaceVariant;
    for (auto* divider : dividers_) {
        // The colour is written into the style sheet as a fixed value, so it has to be set again
        // after a theme change. HexArgb keeps the separator's transparency, which the plain colour
        // name would drop.
        divider->setStyleSheet(QStringLiteral("background: %1;").arg(appVisual(this).separator.name(QColor::HexArgb)));
    }
    brandSlogan_->setColor(muted);
    const QString toggleText = expanded_ ? tolvane::tr(QStringLiteral("sidebar.collapse"), QStringLiteral("收起侧边栏"))
                                         : tolvane::tr(QStringLiteral("sidebar.expand"), QStringLiteral("展开侧边栏"));
    toggle_->setToolTip(toggleText);
    // An icon alone: a screen reader says what the tooltip says.
    toggle_->setAccessibleName(toggleText);
    // The helper expects the collapsed state, hence the negation: an open sidebar shows the left
    // chevron.
    toggle_->setIcon(QIcon(chevronPixmap(!expanded_, muted, devicePixelRatioF())));
}

void NavigationSidebar::onItemTapped(int index)
{
    const auto& item = items_.at(index)->item();
    // Only an exact match counts as already being there. With a row for /a and the page at /a/5,
    // the paths differ and go leads back to /a; at /a itself the row's branch is activated
    // instead.
    if (navigation_.locationPath() == item.route) {
        navigation_.goBranch(branchIndexForRoute(item.route));
    } else {
        navigation_.go(item.route);
    }
}

}  // namespace tolvane
