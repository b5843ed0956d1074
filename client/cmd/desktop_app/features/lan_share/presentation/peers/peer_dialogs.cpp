/*
 * Turns one peer into the pieces of UI a page opens for it: a menu at a given position, a
 * read-only details dialog and a prompt for its nickname. The menu and the prompt are coroutines
 * that hand an optional string to the caller and store nothing themselves, while the details
 * dialog opens and returns at once. Which menu entries and detail rows appear is decided by plain
 * functions of the peer, apart from the widgets.
 */
#include "features/lan_share/presentation/peers/peer_dialogs.h"

#include "features/lan_share/presentation/common/lan_text_prompt.h"
#include "features/lan_share/presentation/peers/lan_peer_texts.h"
#include "features/lan_share/presentation/peers/lan_peers_layout.h"

#include "core/i18n/tr_literal.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QCoro/QCoroSignal>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

// Decides which entries appear, not their order on screen: showPeerContextMenu() walks its own
// table and uses this list for membership, so a key added here needs an entry there too. An
// offline peer gives nickname, access_control and info.
QStringList peerContextMenuKeys(const LanPeerInfo& peer)
{
    QStringList keys{QStringLiteral("nickname"), QStringLiteral("access_control")};
    if (peer.online)
        keys.append(QStringLiteral("browse"));
    keys.append(QStringLiteral("info"));
    return keys;
}

// Taken by value, the peer lives in the coroutine's own frame and does not depend on the caller's
// object across a suspension.
QCoro::Task<std::optional<QString>> showPeerContextMenu(QWidget* parent, LanPeerInfo peer, QPoint globalPosition)
{
    QPointer<QMenu> menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("lan_peer_context_menu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QList<QPair<QString, QPair<QString, QString>>> entries = {
        {QStringLiteral("nickname"), {QStringLiteral("edit"), t("lan.set_nickname", "设置备注")}},
        {QStringLiteral("access_control"), {QStringLiteral("shield"), t("lan.peers.access_control", "访问控制")}},
        {QStringLiteral("browse"), {QStringLiteral("folder_open"), t("lan.browse_files", "浏览文件")}},
        {QStringLiteral("info"), {QStringLiteral("info_outline"), t("lan.node_info", "节点信息")}},
    };
    const QStringList keys = peerContextMenuKeys(peer);
    // Written by the action handlers and read by the coroutine; shared ownership keeps it alive
    // for whichever lasts longer. It stays empty when no entry is triggered.
    auto chosen = std::make_shared<std::optional<QString>>();
    // The icons are painted in a fixed colour, so they keep the theme in which the menu was
    // opened.
    const QColor iconColor = themeOf(parent).colorScheme.onSurfaceVariant;
    for (const auto& entry : entries) {
        if (!keys.contains(entry.first))
            continue;
        QAction* action = menu->addAction(QIcon(glyphPixmap(entry.second.first, 20, iconColor)), entry.second.second);
        action->setData(entry.first);
        const QString key = entry.first;
        QObject::connect(action, &QAction::triggered, menu, [chosen, key] { *chosen = key; });
    }
    menu->popup(globalPosition);
    // popup() returns at once; the waiting is done by this suspension, and the event loop keeps
    // running meanwhile.
    co_await qCoro(menu.data(), &QMenu::aboutToHide);
    co_return *chosen;
}

// Status, original name, address and node ID get a row for every peer; nickname, last seen and
// services get one when there is something to show. A peer with none of those three has four rows.
QList<QPair<QString, QString>> peerInfoRows(const LanPeerInfo& peer)
{
    QList<QPair<QString, QString>> rows;
    rows.append({t("lan.status", "状态"),
        peer.online ? t("lan.online", "在线") : t("lan.offline", "离线")});
    if (!peer.nickname.isEmpty())
        rows.append({t("lan.nickname_label", "备注名"), peer.nickname});
    rows.append({t("lan.original_name", "原始名称"),
        peer.displayName.isEmpty() ? t("lan.unknown", "未知") : peer.displayName});
    rows.append({t("lan.address", "地址"), peer.address});
    rows.append({t("lan.node_id", "节点 ID"), peer.peerId});
    if (peer.lastSeenAt)
        rows.append({t("lan.last_seen", "最后在线"), formatPeerDateTime(*peer.lastSeenAt)});
    // The services come joined by " · ", which the row swaps for the language's list separator: "A
    // · B" becomes "A、B" with the default text. replace() edits in place, hence the temporary
    // copy.
    const QString services = lanServiceCapabilitiesText(peer);
    if (!services.isEmpty())
        rows.append({t("lan.channel_capabilities", "通道能力"),
            QString(services).replace(QStringLiteral(" · "), t("lan.list_separator", "、"))});
    return rows;
}

// The rows are filled from the peer as it is at the call, so an open dialog does not follow a peer
// that goes offline or is renamed.
void showPeerInfoDialog(QWidget* parent, const LanPeerInfo& peer)
{
    auto* title = new QWidget;
    auto* titleRow = rowLayout(title, {0, 0, 0, 0}, 8);
    // Copied into a bool because the colour function outlives this call and must not hold a
    // reference to `peer`.
    const bool online = peer.online;
    titleRow->addWidget(glyphLabel(QStringLiteral("computer"), 22,
        [online](const ThemeData& t) { return online ? statusVisualOf(t).success : statusVisualOf(t).neutral; }));
    titleRow->addWidget(themedElidedLabel(peer.displayNameWithAddress(), 1, styleLook(&TextTheme::titleMedium, onSurface())), 1);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("lan_peer_info_content"));
    auto* column = columnLayout(content, {0, 0, 0, 0}, 0);
    for (const auto& [label, value] : peerInfoRows(peer)) {
        auto* row = rowLayout({0, 4, 0, 4}, 8);
        QLabel* name = themedLabel(label, sizeLook(12, QFont::Medium, onSurfaceVariant()));
        // Each row is a layout of its own, so a fixed name width is what lines the values up.
        name->setFixedWidth(96);
        row->addWidget(name, 0, Qt::AlignTop);
        QLabel* text = themedLabel(value, sizeLook(12, QFont::Normal, onSurface()));
        text->setObjectName(QStringLiteral("lan_peer_info_value"));
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        row->addWidget(text, 1);
        column->addLayout(row);
    }
    if (!peer.knowledgeBases.isEmpty()) {
        column->addSpacing(8);
        column->addWidget(themedLabel(t("lan.shared_kbs_title", "共享知识库 ({count})",
                                          {{QStringLiteral("count"), QString::number(peer.knowledgeBases.size())}}),
            sizeLook(12, QFont::DemiBold, onSurface())));
        column->addSpacing(6);
        for (const LanKBInfo& kb : peer.knowledgeBases) {
            auto* row = new QHBoxLayout;
            row->addWidget(glyphLabel(QStringLiteral("menu_book"), 16, [](const ThemeData& t) { return statusVisualOf(t).info; }),
                0, Qt::AlignTop);
            auto* lines = new QVBoxLayout;
            lines->addWidget(themedLabel(kb.name, sizeLook(12, QFont::Medium, onSurface())));
            if (!kb.description.isEmpty())
                lines->addWidget(themedLabel(kb.description, sizeLook(11, QFont::Normal, onSurfaceVariant())));
            // At most five labels are shown: seven give the first five, two give both.
            if (!kb.labels.isEmpty())
                lines->addWidget(themedLabel(kb.labels.mid(0, 5).join(QStringLiteral(" · ")), sizeLook(10, QFont::Normal, onSurfaceVariant())));
            row->addLayout(lines, 1);
            column->addLayout(row);
        }
    }

    ResponsiveDialogSettings frame;
    frame.title = title;
    frame.content = content;
    frame.scrollable = true;
    frame.semanticLabel = peer.displayNameWithAddress();
    frame.barrierDismissible = true;
    auto* close = appButton(ButtonVariant::text, t("lan.close", "关闭"), QStringLiteral("lan_peer_info_close"));
    frame.actions = {close};
    auto* dialog = new ResponsiveDialog(parent, frame);
    dialog->setObjectName(QStringLiteral("lan_peer_info_dialog"));
    // open() does not wait for the user, so the dialog outlives this function and frees itself on
    // closing.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(close, &QPushButton::clicked, dialog, [dialog] { dialog->finishWith(true); });
    dialog->open();
}

QCoro::Task<std::optional<QString>> askPeerNickname(QWidget* parent, LanPeerInfo peer)
{
    LanTextPromptOptions prompt;
    prompt.title = t("lan.set_node_nickname", "设置节点备注");
    prompt.lines = {t("lan.original_name_label", "原始名称：{name}",
                        {{QStringLiteral("name"), peer.displayName.isEmpty() ? t("lan.unknown", "未知") : peer.displayName}}),
        nicknameDialogIdLine(peer.peerId)};
    prompt.label = t("lan.nickname_field", "备注名称");
    prompt.hint = t("lan.nickname_hint", "留空则使用原始名称");
    // The field starts from the nickname, not from the name on display, so confirming it unchanged
    // does not turn the original name into a nickname.
    prompt.initial = peer.nickname;
    prompt.glyph = QStringLiteral("edit");
    prompt.fieldKey = QStringLiteral("lan_nickname_field");
    prompt.cancelLabel = t("lan.cancel", "取消");
    prompt.confirmLabel = t("lan.confirm", "确定");
    // Clearing is offered when there is a nickname to clear; otherwise clearLabel keeps its
    // default.
    if (!peer.nickname.isEmpty())
        prompt.clearLabel = t("lan.clear_nickname", "清除备注");
    co_return co_await askLanText(parent, std::move(prompt));
}

} // namespace tolvane
