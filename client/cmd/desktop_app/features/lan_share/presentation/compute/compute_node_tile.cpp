/*
 * Builds the view of one compute node and keeps it current without rebuilding it. The name and the
 * changing badges are bound to the tile's nodeSet signal: setNode stores the new reading, hands it
 * to the strips and then emits, so the bindings read the stored values. A change of compactness
 * only runs arrange again, which puts the same child views into another layout. The strips paint
 * their own bars and look up the theme's colours while painting.
 */
#include "features/lan_share/presentation/compute/compute_node_tile.h"

#include "features/lan_share/presentation/common/lan_looks.h"
#include "core/i18n/tr_literal.h"
#include "core/i18n/joined_text.h"

#include "core/theme/color_lerp.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/cards/tinted_box.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace tolvane {

namespace {

QColor withAlpha(QColor color, int alpha)
{
    // Replaces the alpha instead of scaling it, on Qt's range of 0 to 255: 30 is about 12 %
    // opaque.
    color.setAlpha(alpha);
    return color;
}

constexpr int kCompactIconSide = 28;
constexpr int kIconSide = 30;

// A badge its binding hid; one not yet shown at all still counts as shown.
bool hiddenByHand(const QWidget* badge)
{
    // isHidden() alone is also true for a widget that was never shown; the attribute tells that an
    // explicit show or hide took place.
    return badge->isHidden() && badge->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

ColorFn secondaryText()
{
    return [](const ThemeData& t) { return semanticColorsOf(t).textSecondary; };
}

} // namespace

QWidget* computeBadge(const QString& text, ColorFn color, int maxWidth, const QString& key)
{
    return computeBadge({}, [text] { return text; }, std::move(color), maxWidth, key);
}

QWidget* computeBadge(const Follow& follow, std::function<QString()> text, ColorFn color, int maxWidth, const QString& key,
    std::function<int()> tone)
{
    auto* box = new TintedBox([color](const ThemeData& t) {
        const QColor c = color(t);
        return TintedBox::Look{withAlpha(c, 30), {withAlpha(c, 80), 1}, 6};
    });
    if (!key.isEmpty())
        box->setObjectName(key);
    box->setMaximumWidth(maxWidth);
    auto* row = rowLayout(box, {6, 1, 6, 1});
    const TextLookFn look = sizeLook(11, QFont::Medium, color);
    // The text function is called here for the first text, before the next statement moves it into
    // the binding.
    ElidedLabel* label = themedElidedLabel(text(), 1, look);
    bindValue(label, follow, std::move(text), [](ElidedLabel* shown, const QString& now) {
        shown->setText(now);
        shown->setAccessibleName(now);
    });
    // The tone's number itself is not used. A change of it only sets the label's look again and
    // repaints the box, which serves a colour function that depends on more than the theme.
    bindValue(box, follow, std::move(tone), [label, look](TintedBox* tinted, int) {
        setThemedLook(label, look);
        tinted->update();
    });
    row->addWidget(label);
    // Maximum lets the badge shrink below its size hint but not grow past it, so it hugs a short
    // text and gives way in a narrow row.
    box->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return box;
}

MetricStrip::MetricStrip(const QString& label, const MetricReading& reading, QWidget* parent)
    : QWidget(parent), label_(label)
{
    // The 7 points kept free at the bottom belong to the bar drawn in paintEvent: a gap of 3 under
    // the text, the bar's 3, and 1 below it.
    auto* column = columnLayout(this, {0, 0, 0, 7}, 0);
    auto* row = rowLayout(6);
    row->addWidget(themedElidedLabel(label, 1, sizeLook(11, QFont::Normal, lanMutedText())));
    value_ = themedElidedLabel(reading.text, 1, sizeLook(11, QFont::Medium, secondaryText()));
    value_->setObjectName(QStringLiteral("lan_compute_metric_value"));
    value_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(value_, 1);
    column->addLayout(row);
    setReading(reading);
}

void MetricStrip::setReading(const MetricReading& reading)
{
    reading_ = reading;
    if (value_->text() != reading.text)
        value_->setText(reading.text);
    setToolTip(reading.tooltip);
    // The bar exists only as paint, so the label and value are joined into one name for assistive
    // tools.
    setAccessibleName(joinedParts({label_, reading.text}, QStringLiteral(" ")));
    update();
}

QColor MetricStrip::fillColor() const
{
    const ThemeData& theme = themeOf(this);
    // Without a default branch the compiler can warn when MetricBand gains a value; the return
    // after the switch serves only a value outside the enum.
    switch (metricBand(reading_.fraction)) {
    case MetricBand::muted:
        return semanticColorsOf(theme).textTertiary;
    case MetricBand::error:
        return statusVisualOf(theme).error;
    case MetricBand::warning:
        return statusVisualOf(theme).warning;
    case MetricBand::success:
        return statusVisualOf(theme).success;
    }
    return {};
}

void MetricStrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF track(0, height() - 4, width(), 3);
    painter.setBrush(semanticColorsOf(themeOf(this)).surfaceMuted);
    painter.drawRoundedRect(track, 1.5, 1.5);
    // A missing reading leaves the bare track, just as a fraction of zero does; only the value
    // text tells the two apart.
    if (!reading_.fraction)
        return;
    // Clamped for drawing only: 1.2 fills the whole track and a negative fraction draws nothing,
    // while the stored reading and its band keep the raw number.
    const double fraction = std::clamp(*reading_.fraction, 0.0, 1.0);
    if (fraction <= 0)
        return;
    painter.setBrush(fillColor());
    painter.drawRoundedRect(QRectF(track.left(), track.top(), track.width() * fraction, track.height()), 1.5, 1.5);
}

ComputeNodeTile::ComputeNodeTile(const ComputeNodeInfo& node, bool isLocal, const QString& title, bool compact,
    QWidget* parent)
    : QWidget(parent), compact_(compact)
{
    setObjectName(isLocal ? QStringLiteral("lan_compute_local_node") : QStringLiteral("lan_compute_node_") + node.nodeId);
    icon_ = new TintedBox([isLocal](const ThemeData& t) {
        return TintedBox::Look{isLocal ? t.colorScheme.primaryContainer : t.colorScheme.secondaryContainer, {}, 8};
    });
    auto* iconRow = rowLayout(icon_, {0, 0, 0, 0});
    const ColorFn glyphColour = [isLocal](const ThemeData& t) {
        return isLocal ? t.colorScheme.onPrimaryContainer : t.colorScheme.onSecondaryContainer;
    };
    const QString glyph = isLocal ? QStringLiteral("computer") : QStringLiteral("devices");
    // Both sizes are made once, 28 × 0.55 = 15.4 and 30 × 0.55 = 16.5; arrange only switches which
    // of them shows.
    compactGlyph_ = glyphLabel(glyph, kCompactIconSide * 0.55, glyphColour);
    glyph_ = glyphLabel(glyph, kIconSide * 0.55, glyphColour);
    iconRow->addWidget(compactGlyph_, 0, Qt::AlignCenter);
    iconRow->addWidget(glyph_, 0, Qt::AlignCenter);

    const Follow nodeSet(this, &ComputeNodeTile::nodeSet);
    // Stored before the badges and the name are made, because their functions read node_ and
    // title_, and computeBadge calls its text function while it builds.
    node_ = node;
    title_ = title;
    if (isLocal)
        badges_.append({computeBadge(t("lan.local_machine", "本机"),
                            [](const ThemeData& t) { return t.colorScheme.primary; }, 72),
            72, 72});
    if (!isLocal) {
        QWidget* allowed = computeBadge(t("lan.compute_sharing_allowed", "允许共享"),
            [](const ThemeData& t) { return statusVisualOf(t).info; }, 80);
        bindShown(allowed, nodeSet, [this] { return node_.allowRemoteInfer; });
        // The compact limit comes first: 88 where the badges have a line of their own, 80 where
        // they share the title's row.
        badges_.append({allowed, 88, 80});
    }
    QWidget* plugins = computeBadge(nodeSet, [this] {
        return t("lan.plugin_count", "{count} 个插件", {{QStringLiteral("count"), QString::number(node_.runningPluginCount())}});
    }, tertiaryOrSecondary, 96);
    bindShown(plugins, nodeSet, [this] { return node_.runningPluginCount() > 0; });
    badges_.append({plugins, 104, 96});
    ElidedLabel* name = themedElidedLabel(title, 1, sizeLook(13, QFont::DemiBold, onSurface()));
    name->setObjectName(QStringLiteral("lan_compute_node_title"));
    bindText(name, nodeSet, [this] { return title_; });
    name_ = name;
    badgeFlow_ = new QWidget(this);
    new FlowLayout(6, 4, badgeFlow_);   // the badges wrap under the title
    const ComputeHardwareStatus& hardware = node.hardware;
    // The order CPU, memory, GPU is relied on by setNode, which addresses the strips by index.
    strips_ = {new MetricStrip(QStringLiteral("CPU"), cpuReading(hardware)),
        new MetricStrip(t("lan.memory", "内存"), memoryReading(hardware)),
        new MetricStrip(QStringLiteral("GPU"), gpuReading(hardware.gpu))};
    // Comes last, since arrange uses the icon, name, badges and strips made above.
    arrange();
}

void ComputeNodeTile::setNode(const ComputeNodeInfo& node, const QString& title)
{
    node_ = node;
    title_ = title;
    const ComputeHardwareStatus& hardware = node_.hardware;
    strips_.at(0)->setReading(cpuReading(hardware));
    strips_.at(1)->setReading(memoryReading(hardware));
    strips_.at(2)->setReading(gpuReading(hardware.gpu));
    // Emitted only after node_ and title_ are stored, as the bound functions read them. The check
    // below relies in turn on the badges having been shown or hidden by then.
    emit nodeSet();
    // The compact form's line of badges shows while one of them does.
    if (compact_)
        badgeFlow_->setVisible(std::any_of(badges_.cbegin(), badges_.cend(), [](const Badge& b) { return !hiddenByHand(b.view); }));
}

void ComputeNodeTile::setCompact(bool compact)
{
    if (compact == compact_)
        return;
    compact_ = compact;
    // arrange gives the tile a new top-level layout, and a QWidget takes one only while it has
    // none, so it is run through layOutAgain and not called directly. compact_ is already set, as
    // arrange picks its form from it.
    layOutAgain(this, [this] { arrange(); });
}

void ComputeNodeTile::arrange()
{
    auto* row = rowLayout(this, {12, 8, 12, 8}, 10);
    const int side = compact_ ? kCompactIconSide : kIconSide;
    icon_->setFixedSize(side, side);
    compactGlyph_->setVisible(compact_);
    glyph_->setVisible(!compact_);
    row->addWidget(icon_, 0, Qt::AlignTop);

    auto* column = columnLayout(6);
    for (const Badge& badge : std::as_const(badges_))
        badge.view->setMaximumWidth(compact_ ? badge.compactMaxWidth : badge.maxWidth);
    if (compact_) {
        column->addWidget(name_);
        for (const Badge& badge : std::as_const(badges_))
            badgeFlow_->layout()->addWidget(badge.view);
        column->addWidget(badgeFlow_);
        badgeFlow_->setVisible(std::any_of(badges_.cbegin(), badges_.cend(), [](const Badge& b) { return !hiddenByHand(b.view); }));
    } else {
        auto* titleRow = rowLayout(6);
        titleRow->addWidget(name_, 1);
        for (const Badge& badge : std::as_const(badges_))
            titleRow->addWidget(badge.view);
        column->addLayout(titleRow);
        // The badges sit beside the title in this form, so their own line has nothing to hold.
        badgeFlow_->hide();
    }
    // The two layout classes are siblings, so one branch is cast to their base to give the
    // conditional a common type.
    QBoxLayout* bars = compact_ ? static_cast<QBoxLayout*>(new QVBoxLayout) : new QHBoxLayout;
    bars->setSpacing(compact_ ? 4 : 12);
    for (MetricStrip* strip : std::as_const(strips_))
        bars->addWidget(strip, 1);
    column->addLayout(bars);
    row->addLayout(column, 1);
}

} // namespace tolvane
