/*
 * Builds a centred column of icon, title, optional subtitle and optional action, once, in the
 * constructor. The static makers only choose the icon and the default texts and hand over to it.
 * Which rows exist is settled there: later calls can change a text but not add a row.
 */
#include "core/widgets/feedback/empty_state.h"

#include "core/theme/color_lerp.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/icon_label.h"
#include "core/widgets/text/themed_text.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int padding = 32;
constexpr double iconSize = 56;
constexpr double iconOpacity = 0.4;
constexpr double subtitleOpacity = 0.7;
constexpr int titleGap = 16;
constexpr int subtitleGap = 8;
constexpr int actionGap = 24;

const char* const searchSubtitle = "请尝试其他关键词";
const char* const errorSubtitle = "请检查网络连接后重试";

// The key names the label; the look supplies its font and colour.
QLabel* centredText(const QString& text, const QString& key, TextLookFn look)
{
    auto* label = themedLabel(text, std::move(look), key);
    label->setAlignment(Qt::AlignHCenter);
    return label;
}

}  // namespace

EmptyState::EmptyState(AppIcon icon, const QString& title, std::optional<QString> subtitle,
                       QWidget* action, QWidget* parent)
    : QWidget(parent), icon_(icon)
{
    setObjectName(QStringLiteral("empty_state"));
    auto* outer = columnLayout(this, {padding, padding, padding, padding});
    // Equal stretches above and below the column keep it in the vertical middle at any height.
    outer->addStretch(1);
    auto* column = columnLayout(0);
    column->addWidget(new IconLabel(icon, iconSize,
                                    [](const ThemeData& t) { return withAlpha(t.colorScheme.onSurfaceVariant, iconOpacity); }),
                      0, Qt::AlignHCenter);
    column->addSpacing(titleGap);
    title_ = centredText(title, QStringLiteral("empty_state_title"), styleLook(&TextTheme::titleMedium, onSurfaceVariant()));
    column->addWidget(title_);
    if (subtitle) {
        // Each gap is added together with the row below it, so a missing subtitle or action leaves
        // no empty space behind.
        column->addSpacing(subtitleGap);
        subtitle_ = centredText(*subtitle, QStringLiteral("empty_state_subtitle"),
                                styleLook(&TextTheme::bodySmall, onSurfaceVariant(), subtitleOpacity));
        column->addWidget(subtitle_);
    }
    if (action) {
        column->addSpacing(actionGap);
        column->addWidget(action, 0, Qt::AlignHCenter);
    }
    // Joining the outer layout makes this widget the parent of everything in the column, so an
    // action passed in is from then on owned by the empty state.
    outer->addLayout(column);
    outer->addStretch(1);
}

void EmptyState::setSubtitle(const QString& subtitle)
{
    // A state made without a subtitle, as list makes it, has no label to fill, and the call does
    // nothing.
    if (subtitle_) {
        subtitle_->setText(subtitle);
    }
}

EmptyState* EmptyState::search(const QString& title, std::optional<QString> subtitle,
                               QWidget* parent)
{
    // Only a missing subtitle brings the default; an empty string counts as given and still takes
    // up its row and gap.
    return new EmptyState(AppIcon::searchOff, title,
                          subtitle.value_or(QString::fromUtf8(searchSubtitle)), nullptr, parent);
}

EmptyState* EmptyState::error(const QString& title, QWidget* parent)
{
    return new EmptyState(AppIcon::error, title, QString::fromUtf8(errorSubtitle), nullptr, parent);
}

EmptyState* EmptyState::list(const QString& title, QWidget* action, QWidget* parent)
{
    return new EmptyState(AppIcon::inbox, title, std::nullopt, action, parent);
}

}  // namespace tolvane
