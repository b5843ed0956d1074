/*
 * Paints the category chips and keeps their counts and selection in step with the providers. A
 * click merely writes selectedCategoryProvider; the listener on it runs refresh, which hands each
 * chip its count and selected state, and a change of the scoped counts takes the same path.
 * sizeHint and paintEvent add up the same paddings, gaps and text widths separately, so a change
 * to one has to be made in the other.
 */
#include "features/task_monitor/presentation/screens/category_filter_bar.h"

#include "features/task_monitor/state/filter_providers.h"
#include "features/task_monitor/state/task_providers.h"
#include "features/task_monitor/presentation/screens/task_monitor_texts.h"

#include "core/state/provider_container.h"
#include "core/theme/app_icons.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"

#include <QPainter>

namespace tolvane {

namespace {

constexpr double kIconSize = 16;
constexpr int kChipHeight = 32;
constexpr int kPaddingH = 10;
constexpr int kGap = 6;
constexpr double kChipRadius = 8;
constexpr double kBadgeRadius = 8;
constexpr int kBadgePointSize = 10;
constexpr int kBadgePaddingH = 6;
constexpr double kSelectedBadgeOpacity = 0.20;
constexpr double kBadgeOpacity = 0.10;

QFont labelFont(const QWidget* widget)
{
    QFont font = widget->font();
    // The theme's size is cut to a whole number, as pixel sizes are integers: 14.5 becomes 14.
    font.setPixelSize(int(themeOf(widget).textTheme.labelLarge.size));
    font.setWeight(QFont::Medium);
    return font;
}

QFont badgeFont(const QWidget* widget)
{
    QFont font = widget->font();
    // Set in points, so its height in pixels follows the screen's logical resolution, while the
    // label's size is fixed in pixels.
    font.setPointSize(kBadgePointSize);
    font.setBold(true);
    return font;
}

QColor alpha(QColor color, double opacity)
{
    // The colour came by value, so the theme's own stays as it was.
    color.setAlphaF(opacity);
    return color;
}

} // namespace

CategoryChip::CategoryChip(TaskCategory category, QWidget* parent)
    : QAbstractButton(parent), category_(category), glyph_(taskCategoryChipGlyph(category))
{
    setObjectName(QStringLiteral("task_monitor_category_") + taskCategorySnakeName(category));
    // The label is the chip's text, which a switch of language words anew: painted, measured and
    // spoken from there.
    setText(taskCategoryLabel(category));
    setCursor(Qt::PointingHandCursor);
    // The Tab key can focus the chip, a mouse click does not.
    setFocusPolicy(Qt::TabFocus);
    // A new theme may bring another label size, so the width is asked for again as well as the
    // colours repainted.
    watchTheme(this, [this] {
        updateGeometry();
        update();
    });
}

void CategoryChip::setCount(int count)
{
    // refresh calls this on all chips at each change, so an equal count returns early and spares a
    // new layout.
    if (count == count_)
        return;
    count_ = count;
    updateGeometry();
    update();
}

void CategoryChip::setSelected(bool selected)
{
    if (selected == selected_)
        return;
    // A repaint is enough, since neither the label nor the badge changes width with the selection.
    selected_ = selected;
    update();
}

QString CategoryChip::badgeText() const
{
    return count_ > 0 ? QString::number(count_) : QString();
}

QSize CategoryChip::sizeHint() const
{
    // A label 60 wide gives 10 + 16 + 6 + 60 + 10 = 102; a badge text 12 wide adds 6 + 12 + 2 * 6
    // = 30, which makes 132.
    int width = kPaddingH + int(kIconSize) + kGap + QFontMetrics(labelFont(this)).horizontalAdvance(text()) + kPaddingH;
    if (count_ > 0)
        width += kGap + QFontMetrics(badgeFont(this)).horizontalAdvance(badgeText()) + 2 * kBadgePaddingH;
    return {width, kChipHeight};
}

void CategoryChip::paintEvent(QPaintEvent*)
{
    const ColorScheme& colors = themeOf(this).colorScheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Moved in by half a pixel, so the outline of width 1 falls on whole pixels and is not cut at
    // the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(selected_ ? Qt::NoPen : QPen(colors.outlineVariant, 1));
    painter.setBrush(selected_ ? colors.primary : QColor(Qt::transparent));
    // Hovering tints just the unselected chip; on the selected one it would replace the primary
    // fill that the light foreground needs.
    if (underMouse() && !selected_)
        painter.setBrush(alpha(colors.onSurface, 0.06));
    painter.drawRoundedRect(box, kChipRadius, kChipRadius);

    const QColor foreground = selected_ ? colors.onPrimary : colors.onSurfaceVariant;
    double x = kPaddingH;
    painter.setFont(iconFont(kIconSize));
    painter.setPen(selected_ ? colors.onPrimary : colors.primary);
    painter.drawText(QRectF(x, (height() - kIconSize) / 2, kIconSize, kIconSize), Qt::AlignCenter, glyph_);
    x += kIconSize + kGap;
    painter.setFont(labelFont(this));
    painter.setPen(foreground);
    const int labelWidth = QFontMetrics(labelFont(this)).horizontalAdvance(text());
    // The label starts at 10 + 16 + 6 = 32; the extra pixel of width leaves room for rounding.
    painter.drawText(QRectF(x, 0, labelWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    x += labelWidth;
    // The same condition as in sizeHint, which reserves no room for a badge at zero.
    if (count_ <= 0)
        return;
    x += kGap;
    const QFont font = badgeFont(this);
    const QFontMetrics metrics(font);
    // Dividing by 2.0 keeps the half pixel: a font height of 13 in a chip of 32 puts the top at
    // 8.5.
    const QRectF badge(x, (height() - metrics.height() - 2) / 2.0,
                       metrics.horizontalAdvance(badgeText()) + 2 * kBadgePaddingH, metrics.height() + 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(selected_ ? alpha(colors.onPrimary, kSelectedBadgeOpacity) : alpha(colors.primary, kBadgeOpacity));
    painter.drawRoundedRect(badge, kBadgeRadius, kBadgeRadius);
    painter.setFont(font);
    painter.setPen(selected_ ? colors.onPrimary : colors.primary);
    painter.drawText(badge, Qt::AlignCenter, badgeText());
}

const QList<TaskCategory>& CategoryFilterBar::chipCategories()
{
    // The order here is the order of the chips on screen.
    static const QList<TaskCategory> categories{TaskCategory::unspecified, TaskCategory::knowledgeBase,
        TaskCategory::fileSplitting, TaskCategory::embedding, TaskCategory::ocr, TaskCategory::visualIndex,
        TaskCategory::lanDownload, TaskCategory::lanUpload, TaskCategory::other};
    return categories;
}

CategoryFilterBar::CategoryFilterBar(ProviderContainer& scope, TaskCountScope countScope, QWidget* parent)
    : QWidget(parent), scope_(scope), countScope_(countScope)
{
    setObjectName(QStringLiteral("task_monitor_category_filter_bar"));
    auto* flow = new FlowLayout(6, 6, this);
    flow->setContentsMargins(16, 8, 16, 8);
    for (TaskCategory category : chipCategories()) {
        auto* chip = new CategoryChip(category, this);
        flow->addWidget(chip);
        chips_.append(chip);
        // The category is captured by value, since the loop variable is gone when the click comes.
        connect(chip, &QAbstractButton::clicked, this,
                [this, category] { scope_.read(selectedCategoryProvider).setState(category); });
    }
    subscriptions_.push_back(scope_.listen(selectedCategoryProvider, this, [this] { refresh(); }));
    // Sets up the counts and does the first refresh, so it must come after the chips exist.
    setCountScope(countScope);
}

void CategoryFilterBar::setCountScope(TaskCountScope countScope)
{
    countScope_ = countScope;
    // Takes the place of the former scope's subscription. countScope_ is set before this because
    // refresh reads the counts through it.
    counts_ = scope_.listen(scopedTaskCountsProvider(countScope_), this, [this] { refresh(); });
    refresh();
}

CategoryChip* CategoryFilterBar::chip(TaskCategory category) const
{
    for (CategoryChip* chip : chips_) {
        if (chip->category() == category)
            return chip;
    }
    // A category without a chip gives null, which the caller has to check.
    return nullptr;
}

void CategoryFilterBar::refresh()
{
    const ScopedTaskCounts& counts = scope_.read(scopedTaskCountsProvider(countScope_));
    const TaskCategory selected = scope_.read(selectedCategoryProvider).state();
    for (CategoryChip* chip : chips_) {
        const TaskCategory category = chip->category();
        const auto found = counts.categories.find(category);
        // The unspecified chip stands for all categories and shows the total; a category missing
        // from the map counts as 0.
        chip->setCount(category == TaskCategory::unspecified ? counts.total
                                                              : (found == counts.categories.end() ? 0 : found->second));
        chip->setSelected(category == selected);
    }
    // Changed counts change chip widths, so the flow has to work out its rows again.
    if (layout() != nullptr)
        layout()->invalidate();
}

} // namespace tolvane
