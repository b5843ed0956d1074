/*
 * Shows a bordered block whose header opens and closes the body below it. The constructor builds
 * both parts once; later calls change only text and visibility. A click on the header or the
 * chevron ends in setExpanded, which brings body, chevron and tooltip into line and then tells
 * listeners. Contents margin and painted border share one constant for the gap under the tile.
 */
#include "features/run_workspace/presentation/common/workspace_expansion_tile.h"

#include "features/run_workspace/presentation/common/workspace_glyph.h"

#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/theme/theme_context.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {
constexpr int kPadding = 12;
constexpr int kGap = 12;
constexpr double kIconSize = 22;
constexpr double kRadius = 12;
constexpr int kSpacingBelow = 8;
} // namespace

WorkspaceExpansionTile::WorkspaceExpansionTile(WorkspaceExpansionSettings settings, QWidget* parent)
    : QFrame(parent)
{
    if (!settings.key.isEmpty())
        setObjectName(settings.key);
    setContentsMargins(0, 0, 0, kSpacingBelow);
    // As tall as its width needs: capped at the hint of an unwrapped text, a longer line (another
    // language, a long notice) would lose its last wrapped line below the edge.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    auto* column = columnLayout(this, {0, 0, 0, 0}, 0);

    header_ = new QWidget;
    header_->setObjectName(QStringLiteral("run_workspace_expansion_header"));
    header_->setCursor(Qt::PointingHandCursor);
    auto* row = rowLayout(header_, {kPadding, kPadding, kPadding / 2, kPadding}, kGap);
    row->addWidget(glyphLabel(settings.glyph, kIconSize, settings.primaryIcon ? primaryColor() : onSurfaceVariant()),
                   0, Qt::AlignTop);
    auto* texts = columnLayout(2);
    texts->addWidget(themedElidedLabel(settings.title, 2,
        styleLook(&TextTheme::titleSmall, onSurface(), 1.0, settings.boldTitle ? std::optional<int>(700) : std::nullopt),
        QStringLiteral("run_workspace_expansion_title")));
    // The label is made even for an empty subtitle, so setSubtitle can fill and show it later
    // without touching the layout.
    subtitle_ = themedElidedLabel(settings.subtitle, 2, styleLook(&TextTheme::bodySmall, onSurfaceVariant()),
                                  QStringLiteral("run_workspace_expansion_subtitle"));
    subtitle_->setVisible(!settings.subtitle.isEmpty());
    texts->addWidget(subtitle_);
    row->addLayout(texts, 1);
    chevron_ = appIconButton(IconButtonVariant::standard, QStringLiteral("expand_more"),
                             tolvane::tr(QStringLiteral("common.expand"), QStringLiteral("展开")));
    // The button takes its own left click, so the release does not travel on to mouseReleaseEvent
    // and one click toggles once.
    connect(chevron_, &QToolButton::clicked, this, [this] { setExpanded(!expanded_); });
    row->addWidget(chevron_, 0, Qt::AlignTop);
    column->addWidget(header_);

    body_ = new QWidget;
    body_->setObjectName(QStringLiteral("run_workspace_expansion_body"));
    children_ = columnLayout(body_, {kPadding, 0, kPadding, kPadding}, 6);
    for (QWidget* child : settings.children)
        children_->addWidget(child);
    // Matches expanded_, which starts false. Hidden explicitly, the body stays hidden when the
    // tile itself is shown.
    body_->setVisible(false);
    column->addWidget(body_);
}

// Applies the state on each call but emits only on a real change, so setExpanded(true) on an open
// tile is silent. The signal comes last: a listener that calls isExpanded finds the new state.
void WorkspaceExpansionTile::setExpanded(bool expanded)
{
    const bool changed = expanded_ != expanded;
    expanded_ = expanded;
    body_->setVisible(expanded);
    chevron_->setText(expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"));
    const QString tip = expanded ? tolvane::tr(QStringLiteral("common.collapse"), QStringLiteral("收起"))
                                 : tolvane::tr(QStringLiteral("common.expand"), QStringLiteral("展开"));
    chevron_->setToolTip(tip);
    chevron_->setAccessibleName(tip);
    if (changed)
        emit expandedChanged(expanded);
}

void WorkspaceExpansionTile::setSubtitle(const QString& subtitle)
{
    if (subtitle_->text() != subtitle)
        subtitle_->setText(subtitle);
    subtitle_->setVisible(!subtitle.isEmpty());
}

void WorkspaceExpansionTile::mouseReleaseEvent(QMouseEvent* event)
{
    // The header is a plain widget that ignores mouse events, so they come up to the tile with the
    // position in its coordinates, the same ones geometry() uses. A release over the body, or
    // dragged off the header, toggles nothing.
    if (event->button() == Qt::LeftButton && header_->geometry().contains(event->position().toPoint()))
        setExpanded(!expanded_);
    QFrame::mouseReleaseEvent(event);
}

void WorkspaceExpansionTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ColorScheme& colors = themeOf(this).colorScheme;
    // A tile 100 high gets a box 92 high; the last 8 are the gap that the bottom contents margin
    // keeps the children out of.
    paintRoundedBox(painter, QRectF(rect()).adjusted(0, 0, 0, -kSpacingBelow), kRadius, Qt::transparent,
                    BorderSide{colors.outlineVariant, 1});
}

} // namespace tolvane
