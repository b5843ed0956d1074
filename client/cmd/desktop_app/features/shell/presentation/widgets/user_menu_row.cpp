#include "features/shell/presentation/widgets/user_menu_row.h"

#include "core/widgets/layout/box_layout.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "features/shell/presentation/widgets/glyph_painter.h"
#include "features/shell/presentation/widgets/user_menu_badges.h"

#include <QEnterEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tolvane {

namespace {
constexpr int kHorizontalPadding = 16;
constexpr int kIconGap = 12;
constexpr double kExpiredOpacity = 0.5;
constexpr double kSubtitleScale = 0.85;
constexpr int kHoverRadius = 8;

}  // namespace

UserMenuRow::UserMenuRow(const UserMenuEntry& entry, QWidget* parent)
    : QAbstractButton(parent), entry_(entry), title_(new QLabel(entry.title))
{
    if (!entry_.automationKey.isEmpty()) {
        setObjectName(entry_.automationKey);
    }
    const bool section = entry_.kind == UserMenuEntry::Kind::sectionTitle;
    setFixedHeight(section ? kSectionHeight : kItemHeight);
    setEnabled(section || (entry_.enabled && !entry_.value.isEmpty()));
    setFocusPolicy(section ? Qt::NoFocus : Qt::StrongFocus);
    setAccessibleName(entry_.subtitle.isEmpty() ? entry_.title
                                                : entry_.title + QLatin1Char('\n') + entry_.subtitle);

    auto* row = rowLayout(this, {kHorizontalPadding, 0, kHorizontalPadding, 0}, kIconGap);
    row->addWidget(new GlyphWidget(
        entry_.icon, kIconSize, [tone = entry_.iconTone](const QWidget* w) { return userMenuToneColor(w, tone); },
        this));

    auto* texts = columnLayout({0, 0, 0, 0}, 0);
    title_->setTextFormat(Qt::PlainText);
    title_->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (entry_.active) {
        QFont font = title_->font();
        font.setWeight(QFont::DemiBold);
        title_->setFont(font);
    }
    if (entry_.titleTone != UserMenuTone::normal) {
        setLabelColor(title_, userMenuToneColor(this, entry_.titleTone));
    }
    texts->addStretch(1);
    texts->addWidget(title_);
    if (!entry_.subtitle.isEmpty()) {
        subtitle_ = new QLabel(entry_.subtitle);
        subtitle_->setTextFormat(Qt::PlainText);
        subtitle_->setAttribute(Qt::WA_TransparentForMouseEvents);
        QFont font = subtitle_->font();
        font.setPointSizeF(font.pointSizeF() * kSubtitleScale);
        subtitle_->setFont(font);
        setLabelColor(subtitle_, userMenuToneColor(this, entry_.subtitleTone));
        texts->addWidget(subtitle_);
    }
    texts->addStretch(1);
    row->addLayout(texts, 1);
    if (entry_.trustBadge) {
        row->addWidget(new WorkspaceTrustBadge(*entry_.trustBadge, entry_.spaceId, !entry_.expired, this));
    }
    if (entry_.expired) {
        auto* fade = new QGraphicsOpacityEffect(this);
        fade->setOpacity(kExpiredOpacity);
        setGraphicsEffect(fade);
    }
}

void UserMenuRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if ((hovered_ || hasFocus()) && isEnabled() && entry_.kind == UserMenuEntry::Kind::item) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(themeOf(this).hoverColor);
        painter.drawRoundedRect(rect().adjusted(4, 0, -4, 0), kHoverRadius, kHoverRadius);
    }
}

void UserMenuRow::enterEvent(QEnterEvent* event)
{
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void UserMenuRow::leaveEvent(QEvent* event)
{
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

}  // namespace tolvane
