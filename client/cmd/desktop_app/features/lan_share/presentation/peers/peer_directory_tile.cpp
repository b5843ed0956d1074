#include "features/lan_share/presentation/peers/peer_directory_tile.h"

#include "core/widgets/layout/box_layout.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/theme/color_lerp.h"

#include "core/widgets/input/app_buttons.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kTileMinHeight = 62;
constexpr int kActionButton = 34;

QWidget* badge(const QString& text, std::function<QColor(const ThemeData&)> color, int maxWidth)
{
    auto* box = new TintedBox([color](const ThemeData& t) {
        const QColor c = color(t);
        return TintedBox::Look{scaledAlpha(c, 24 / 255.0), {scaledAlpha(c, 70 / 255.0), 1}, 6};
    });
    auto* row = rowLayout(box, {6, 1, 6, 1});
    QLabel* label = themedLabel(text, sizeLook(10, QFont::DemiBold, color));
    label->setWordWrap(false);
    row->addWidget(label);
    box->setMaximumWidth(maxWidth);
    return box;
}

QWidget* statusAvatar(bool online)
{
    auto* holder = new QWidget;
    holder->setFixedSize(36, 36);
    const ColorFn tint = [online](const ThemeData& t) { return online ? statusVisualOf(t).success : statusVisualOf(t).neutral; };
    auto* circle = new TintedBox([tint](const ThemeData& t) { return TintedBox::Look{scaledAlpha(tint(t), 0.16), {}, 17}; }, holder);
    circle->setGeometry(1, 1, 34, 34);
    auto* layout = columnLayout(circle, {0, 0, 0, 0});
    layout->addWidget(glyphLabel(QStringLiteral("computer"), 18, tint), 0, Qt::AlignCenter);
    auto* dot = new TintedBox([tint](const ThemeData& t) {
        return TintedBox::Look{tint(t), {t.colorScheme.surface, 2}, 5};
    }, holder);
    dot->setGeometry(25, 25, 10, 10);
    return holder;
}

} // namespace

QStringList peerMenuValues(const LanPeerInfo& peer, bool showBrowse)
{
    QStringList values{QStringLiteral("nickname"), QStringLiteral("access_control")};
    if (showBrowse && peer.online)
        values.append(QStringLiteral("browse"));
    return values;
}

PeerDirectoryTile::PeerDirectoryTile(const LanPeerListItem& item, const LanPeerTexts& texts, const QString& subtitle,
    bool showSpaceState, LanPeerPrimaryAction primary, bool compact, QWidget* parent)
    : QWidget(parent), item_(item), primary_(primary)
{
    const LanPeerInfo& peer = item_.peer;
    setObjectName(QStringLiteral("lan_peer_tile_") + peer.peerId);
    setMinimumHeight(kTileMinHeight);
    setCursor(Qt::PointingHandCursor);
    detail_ = !subtitle.isEmpty() ? subtitle : !peer.address.isEmpty() ? peer.address : texts.noOpenCapabilities;
    setAccessibleName(texts.peerTileSemantics(detail_, peer.displayNameWithAddress(), peer.online));
    setEnabled(true);
    setProperty("semanticsEnabled", peer.online || primary == LanPeerPrimaryAction::info);

    auto* row = rowLayout(this, {12, 8, 8, 8}, 10);
    row->addWidget(statusAvatar(peer.online));
    auto* lines = columnLayout(2);
    auto* first = rowLayout(6);
    first->addWidget(themedElidedLabel(peer.displayNameWithAddress(), 1,
        styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, QFont::DemiBold), QStringLiteral("lan_peer_name")), 1);
    if (!peer.knowledgeBases.isEmpty())
        first->addWidget(badge(QString::number(peer.knowledgeBases.size()) + QStringLiteral(" KB"),
            [](const ThemeData& t) { return statusVisualOf(t).info; }, 72));
    if (showSpaceState) {
        const bool current = item_.currentSpaceAvailable;
        const QString text = current ? texts.currentSpace : item_.activeInOtherSpace ? texts.otherSpace : texts.unknownSpace;
        first->addWidget(badge(text, [current](const ThemeData& t) {
            return current ? statusVisualOf(t).success : semanticColorsOf(t).textTertiary;
        }, 96));
    }
    lines->addLayout(first);
    const bool fromSubtitle = !subtitle.isEmpty();
    lines->addWidget(themedElidedLabel(detail_, 1, styleLook(&TextTheme::labelSmall, [fromSubtitle](const ThemeData& t) {
        return fromSubtitle ? t.colorScheme.primary : semanticColorsOf(t).textTertiary;
    }), QStringLiteral("lan_peer_detail")));
    row->addLayout(lines, 1);

    const bool showBrowse = primary == LanPeerPrimaryAction::browse;
    auto* actions = rowLayout(0);
    if (!compact) {
        if (showBrowse) {
            browse_ = appIconButton(IconButtonVariant::standard, QStringLiteral("folder_open"), texts.browseFiles,
                QStringLiteral("lan_peer_browse"));
            browse_->setFixedSize(kActionButton, kActionButton);
            browse_->setEnabled(peer.online);
            connect(browse_, &QToolButton::clicked, this, &PeerDirectoryTile::browseRequested);
            actions->addWidget(browse_);
        }
        QToolButton* info = appIconButton(IconButtonVariant::standard, QStringLiteral("info_outline"), texts.nodeInfo,
            QStringLiteral("lan_peer_info"));
        info->setFixedSize(kActionButton, kActionButton);
        connect(info, &QToolButton::clicked, this, &PeerDirectoryTile::infoRequested);
        actions->addWidget(info);
    }
    more_ = appIconButton(IconButtonVariant::standard, QStringLiteral("more_vert"), texts.moreActions, QStringLiteral("lan_peer_more"));
    more_->setFixedSize(kActionButton, kActionButton);
    auto* menu = new QMenu(more_);
    menu->setObjectName(QStringLiteral("lan_peer_menu"));
    menu->setMinimumWidth(148);
    menu->setMaximumWidth(220);
    for (const QString& value : peerMenuValues(peer, showBrowse)) {
        const QString label = value == QLatin1String("nickname") ? texts.setNickname
            : value == QLatin1String("access_control")           ? texts.accessControl
                                                                 : texts.browseFiles;
        QAction* action = menu->addAction(label);
        action->setData(value);
        connect(action, &QAction::triggered, this, [this, value] { emit menuChosen(value); });
    }
    connect(more_, &QToolButton::clicked, this, [this, menu] { menu->popup(more_->mapToGlobal(QPoint(0, more_->height()))); });
    actions->addWidget(more_);
    auto* actionBox = new QWidget;
    actionBox->setLayout(actions);
    actionBox->setFixedWidth(compact ? 40 : showBrowse ? 102 : 68);
    row->addWidget(actionBox, 0, Qt::AlignRight | Qt::AlignVCenter);
}

void PeerDirectoryTile::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    if (primary_ == LanPeerPrimaryAction::browse && item_.peer.online)
        emit browseRequested();
    else
        emit infoRequested();
}

void PeerDirectoryTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(QRect(12, height() - 1, width() - 24, 1), semanticColorsOf(themeOf(this)).divider);
}

} // namespace tolvane
