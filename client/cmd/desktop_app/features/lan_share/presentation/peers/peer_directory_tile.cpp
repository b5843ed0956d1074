/*
 * Shows one peer of the directory as a clickable row with a status avatar, name, badges, detail
 * line and action buttons. The constructor builds the widgets once and binds them to functions
 * that read shown_, detail_ and texts_; show() replaces the state and emits shownChanged, on which
 * the bound parts read it again. State therefore has to be written before that signal. Clicks on
 * the row, its buttons and its menu entries that ask for something of the peer leave as signals
 * for the owner to act on.
 */
#include "features/lan_share/presentation/peers/peer_directory_tile.h"

#include "core/widgets/binding/bound_part.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/theme/color_lerp.h"

#include "core/widgets/input/app_buttons.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr int kPeerTileMinHeight = 62;
constexpr int kActionButton = 34;

// A tinted badge whose text follows what its tile shows, and its colour what `tone` tells.
QWidget* badge(const Follow& follow, std::function<QString()> text, std::function<QColor(const ThemeData&)> color, int maxWidth,
    std::function<bool()> tone = [] { return false; })
{
    // Fill and border are the same colour at different strengths: 24/255 is about 9 %, 70/255
    // about 27 %.
    auto* box = new TintedBox([color](const ThemeData& t) {
        const QColor c = color(t);
        return TintedBox::Look{scaledAlpha(c, 24 / 255.0), {scaledAlpha(c, 70 / 255.0), 1}, 6};
    });
    auto* row = rowLayout(box, {6, 1, 6, 1});
    const TextLookFn look = sizeLook(10, QFont::DemiBold, color);
    // The first text is taken here, ahead of the std::move below, after which `text` must not be
    // called.
    QLabel* label = themedLabel(text(), look);
    label->setWordWrap(false);
    bindText(label, follow, std::move(text));
    // The colour is read where painted; a change of it repaints the box and polishes the label again.
    bindValue(box, follow, std::move(tone), [label, look](TintedBox* tinted, bool) {
        setThemedLook(label, look);
        tinted->update();
    });
    row->addWidget(label);
    box->setMaximumWidth(maxWidth);
    return box;
}

} // namespace

// Unlike peerContextMenuKeys() this list has no "info". `showBrowse` is not enough by itself: with
// true and an offline peer the result is still nickname and access_control.
QStringList peerMenuValues(const LanPeerInfo& peer, bool showBrowse)
{
    QStringList values{QStringLiteral("nickname"), QStringLiteral("access_control")};
    if (showBrowse && peer.online)
        values.append(QStringLiteral("browse"));
    return values;
}

PeerDirectoryTile::PeerDirectoryTile(Shown shown, QWidget* parent)
    : QWidget(parent), shown_(std::move(shown)), texts_(LanPeerTexts::lookUp())
{
    const Follow changed(this, &PeerDirectoryTile::shownChanged);
    setObjectName(QStringLiteral("lan_peer_tile_") + peer().peerId);
    setMinimumHeight(kPeerTileMinHeight);
    setCursor(Qt::PointingHandCursor);
    auto* row = rowLayout(this, {12, 8, 8, 8}, 10);
    row->addWidget(statusAvatar());
    auto* lines = columnLayout(2);
    auto* first = rowLayout(6);
    auto* name = themedElidedLabel(peer().displayNameWithAddress(), 1,
        styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, QFont::DemiBold), QStringLiteral("lan_peer_name"));
    bindText(name, changed, [this] { return peer().displayNameWithAddress(); });
    first->addWidget(name, 1);
    first->addWidget(badges());
    lines->addLayout(first);
    // The detail line is in the primary colour when it shows a subtitle, and in the tertiary text
    // colour for the address or the fallback. As that depends on shown_ and not just on the theme,
    // the look is set again when shown_ changes.
    const auto fromSubtitle = [this] { return !shown_.subtitle.isEmpty(); };
    const TextLookFn detailLook = styleLook(&TextTheme::labelSmall, [fromSubtitle](const ThemeData& t) {
        return fromSubtitle() ? t.colorScheme.primary : semanticColorsOf(t).textTertiary;
    });
    auto* detail = themedElidedLabel(QString(), 1, detailLook, QStringLiteral("lan_peer_detail"));
    bindText(detail, changed, [this] { return detail_; });
    bindValue(detail, changed, fromSubtitle, [detailLook](ElidedLabel* label, bool) { setThemedLook(label, detailLook); });
    lines->addWidget(detail);
    row->addLayout(lines, 1);
    row->addWidget(actions(), 0, Qt::AlignRight | Qt::AlignVCenter);
    // The first pass through show() works out detail_, the accessible name and the menu entries,
    // which the steps above leave unset, and has the bound parts read them.
    show(shown_);
}

void PeerDirectoryTile::show(const Shown& shown)
{
    shown_ = shown;
    const LanPeerInfo& peer = shown_.item.peer;
    // The first non-empty text wins: subtitle, then address, then the fixed wording. It comes
    // before the accessible name and the signal because both depend on it.
    detail_ = !shown_.subtitle.isEmpty() ? shown_.subtitle : !peer.address.isEmpty() ? peer.address : texts_.noOpenCapabilities;
    setAccessibleName(texts_.peerTileSemantics(detail_, peer.displayNameWithAddress(), peer.online));
    // False in one case: an offline peer whose primary action is something other than info.
    setProperty("semanticsEnabled", peer.online || shown_.primary == LanPeerPrimaryAction::info);
    fillMenu();
    emit shownChanged();
    update();
}

void PeerDirectoryTile::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // The new texts have to be in place first: show() takes the fallback detail and the menu
        // labels from texts_, and the tooltips are read from it on shownChanged. The peer itself
        // stays the same.
        texts_ = LanPeerTexts::lookUp();
        show(Shown(shown_));
    }
}

QWidget* PeerDirectoryTile::statusAvatar()
{
    auto* holder = new QWidget;
    holder->setFixedSize(36, 36);
    // Reads the peer on each call instead of capturing its state, so one function serves the tile
    // through later changes.
    const ColorFn tint = [this](const ThemeData& t) { return peer().online ? statusVisualOf(t).success : statusVisualOf(t).neutral; };
    auto* circle = new TintedBox([tint](const ThemeData& t) { return TintedBox::Look{scaledAlpha(tint(t), 0.16), {}, 17}; }, holder);
    // The holder has no layout, so both shapes are placed by hand. The radii 17 and 5 are half of
    // 34 and 10, which makes them round; the dot ends at 25 + 10 = 35, inside the 36 pixel holder,
    // and its border in the surface colour sets it off from the circle.
    circle->setGeometry(1, 1, 34, 34);
    auto* layout = columnLayout(circle, {0, 0, 0, 0});
    auto* glyph = glyphLabel(QStringLiteral("computer"), 18, tint);
    layout->addWidget(glyph, 0, Qt::AlignCenter);
    auto* dot = new TintedBox([tint](const ThemeData& t) {
        return TintedBox::Look{tint(t), {t.colorScheme.surface, 2}, 5};
    }, holder);
    dot->setGeometry(25, 25, 10, 10);
    // A flip of `online` changes what `tint` returns but makes nothing repaint, so the glyph is
    // set again and the holder and its children are updated explicitly.
    bindValue(holder, {this, &PeerDirectoryTile::shownChanged}, [this] { return peer().online; }, [glyph, tint](QWidget* avatar, bool) {
        setLabelGlyph(glyph, QStringLiteral("computer"), tint);
        avatar->update();
        for (QWidget* part : avatar->findChildren<QWidget*>()) {
            part->update();
        }
    });
    return holder;
}

QWidget* PeerDirectoryTile::badges()
{
    const Follow changed(this, &PeerDirectoryTile::shownChanged);
    auto* box = new QWidget;
    auto* row = rowLayout(box, {0, 0, 0, 0}, 6);
    // The unit stands for knowledge bases, not kilobytes: three of them read "3 KB". With none the
    // badge is hidden.
    QWidget* kbs = badge(changed, [this] { return QString::number(peer().knowledgeBases.size()) + QStringLiteral(" KB"); },
        [](const ThemeData& t) { return statusVisualOf(t).info; }, 72);
    bindShown(kbs, changed, [this] { return !peer().knowledgeBases.isEmpty(); });
    row->addWidget(kbs);
    // Used in the colour and also passed as the tone, which tells badge() that this colour changes
    // with the tile's state. The badge above keeps the default tone, as its colour comes from the
    // theme alone.
    const auto current = [this] { return shown_.item.currentSpaceAvailable; };
    QWidget* space = badge(changed, [this] {
        // The order matters: a peer available in the current space is labelled so even if
        // activeInOtherSpace is set too, and the unknown text remains when neither holds.
        return shown_.item.currentSpaceAvailable ? texts_.currentSpace : shown_.item.activeInOtherSpace ? texts_.otherSpace : texts_.unknownSpace;
    }, [current](const ThemeData& t) { return current() ? statusVisualOf(t).success : semanticColorsOf(t).textTertiary; }, 96, current);
    bindShown(space, changed, [this] { return shown_.showSpaceState; });
    row->addWidget(space);
    return box;
}

QWidget* PeerDirectoryTile::actions()
{
    const Follow changed(this, &PeerDirectoryTile::shownChanged);
    const auto browsing = [this] { return shown_.primary == LanPeerPrimaryAction::browse; };
    auto* box = new QWidget;
    auto* row = rowLayout(box, {0, 0, 0, 0}, 0);
    browse_ = appIconButton(IconButtonVariant::standard, QStringLiteral("folder_open"), texts_.browseFiles, QStringLiteral("lan_peer_browse"));
    browse_->setFixedSize(kActionButton, kActionButton);
    // Being offline disables the button without hiding it, so the row keeps its shape; hiding
    // depends on the view alone.
    bindEnabled(browse_, changed, [this] { return peer().online; });
    bindShown(browse_, changed, [this, browsing] { return !shown_.compact && browsing(); });
    bindValue(browse_, changed, [this] { return texts_.browseFiles; }, [](QToolButton* button, const QString& tip) {
        setIconButtonGlyph(button, QStringLiteral("folder_open"), tip);
    });
    connect(browse_, &QToolButton::clicked, this, &PeerDirectoryTile::browseRequested);
    row->addWidget(browse_);
    QToolButton* info = appIconButton(IconButtonVariant::standard, QStringLiteral("info_outline"), texts_.nodeInfo, QStringLiteral("lan_peer_info"));
    info->setFixedSize(kActionButton, kActionButton);
    bindShown(info, changed, [this] { return !shown_.compact; });
    bindValue(info, changed, [this] { return texts_.nodeInfo; }, [](QToolButton* button, const QString& tip) {
        setIconButtonGlyph(button, QStringLiteral("info_outline"), tip);
    });
    connect(info, &QToolButton::clicked, this, &PeerDirectoryTile::infoRequested);
    row->addWidget(info);
    more_ = appIconButton(IconButtonVariant::standard, QStringLiteral("more_vert"), texts_.moreActions, QStringLiteral("lan_peer_more"));
    more_->setFixedSize(kActionButton, kActionButton);
    bindValue(more_, changed, [this] { return texts_.moreActions; }, [](QToolButton* button, const QString& tip) {
        setIconButtonGlyph(button, QStringLiteral("more_vert"), tip);
    });
    menu_ = new QMenu(more_);
    menu_->setObjectName(QStringLiteral("lan_peer_menu"));
    menu_->setMinimumWidth(148);
    menu_->setMaximumWidth(220);
    // Opens at the button's lower left corner, converted because popup() takes global coordinates.
    connect(more_, &QToolButton::clicked, this, [this] { menu_->popup(more_->mapToGlobal(QPoint(0, more_->height()))); });
    row->addWidget(more_);
    // The width follows the buttons in sight: 3 × 34 = 102 with browse, info and more, 2 × 34 = 68
    // without browse, and 40 for the single button of a compact tile. A change to kActionButton or
    // to the number of buttons has to be carried over here.
    bindValue(box, changed, [this, browsing] { return shown_.compact ? 40 : browsing() ? 102 : 68; }, &QWidget::setFixedWidth);
    return box;
}

// The menu's entries follow the peer and the view; they are actions, not widgets, set anew.
void PeerDirectoryTile::fillMenu()
{
    if (!menu_) {
        return;
    }
    // clear() also deletes the actions the menu owns, and their connections go with them, so
    // repeated calls do not pile up handlers.
    menu_->clear();
    for (const QString& value : peerMenuValues(peer(), shown_.primary == LanPeerPrimaryAction::browse)) {
        // Whatever is not one of the two tested values gets the browse label, so a new entry in
        // peerMenuValues() needs a branch here.
        const QString label = value == QLatin1String("nickname") ? texts_.setNickname
            : value == QLatin1String("access_control")           ? texts_.accessControl
                                                                 : texts_.browseFiles;
        QAction* action = menu_->addAction(label);
        action->setData(value);
        connect(action, &QAction::triggered, this, [this, value] { emit menuChosen(value); });
    }
}

void PeerDirectoryTile::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt sends the release to the widget that took the press, even if the pointer has left it; the
    // bounds test lets the user cancel by dragging off the row.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    // An offline peer's row leads to its information even in a browsing view.
    if (shown_.primary == LanPeerPrimaryAction::browse && peer().online)
        emit browseRequested();
    else
        emit infoRequested();
}

void PeerDirectoryTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The divider is the bottom pixel line, inset by 12 on both sides: a tile 300 wide gets a line
    // of 276 starting at x = 12.
    painter.fillRect(QRect(12, height() - 1, width() - 24, 1), semanticColorsOf(themeOf(this)).divider);
}

} // namespace tolvane
