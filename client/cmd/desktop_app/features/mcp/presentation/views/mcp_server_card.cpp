/*
 * Lays out one server row once and then keeps it current through bindings instead of building it
 * again. What the row shows is computed from server_, and setServer() replaces that copy and emits
 * serverChanged, which has the bindings read it anew. Presses leave as signals and do not change
 * server_, so the row goes on showing the stored values until setServer() brings others.
 */
#include "features/mcp/presentation/views/mcp_server_card.h"

#include "features/mcp/presentation/views/mcp_card.h"

#include "core/widgets/binding/bound_part.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/theme/status_visual_theme.h"
#include "core/theme/theme_data.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/input/danger_menu_entry.h"
#include "core/widgets/input/app_switch.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// Used for the delete entry only; edit is a plain menu action.
constexpr int kMenuEntryHeight = 40;

} // namespace

MCPServerCard::MCPServerCard(const MCPServer& server, QWidget* parent) : QWidget(parent), server_(server), menu_(new QMenu(this))
{
    // Taken once, so the object names keep the id given at construction, even after setServer().
    const QString slug = MCPDebugKeys::_slug(server.serverId);
    setObjectName(QStringLiteral("mcp_server_card_") + slug);
    const Follow shown(this, &MCPServerCard::serverChanged);
    auto* outer = columnLayout(this, {0, 0, 0, 0});
    auto* card = new MCPCard;
    outer->addWidget(card);
    auto* row = rowLayout(12);
    auto* glyph = glyphLabel(QString(), 24, onSurfaceVariant());
    // Transport and enabled state are bound as one pair because glyph and colour are set in a
    // single call, so a change in either updates both. The flag is copied into the colour
    // function, which takes the theme as its argument.
    bindValue(glyph, shown, [this] { return std::pair(transportGlyph(server_.transportType), server_.isEnabled); },
        [](QLabel* label, const std::pair<QString, bool>& look) {
            setLabelGlyph(label, look.first, [enabled = look.second](const ThemeData& theme) {
                return enabled ? statusVisualOf(theme).success : statusVisualOf(theme).neutral;
            });
        });
    row->addWidget(glyph);
    auto* texts = columnLayout(2);
    auto* name = themedLabel(QString(), sizeLook(14, 600, onSurface()));
    bindText(name, shown, [this] { return server_.name; });
    texts->addWidget(name);
    QLabel* detail = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()), QStringLiteral("mcp_server_subtitle_") + slug);
    bindText(detail, shown, [this] { return subtitle(server_); });
    detail->setWordWrap(true);
    texts->addWidget(detail);
    row->addLayout(texts, 1);

    QToolButton* refresh = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"),
        tolvane::tr(QStringLiteral("settings.mcp.refresh_tools"), QStringLiteral("刷新工具")), QStringLiteral("mcp_server_refresh_") + slug);
    connect(refresh, &QToolButton::clicked, this, &MCPServerCard::refreshToolsRequested);
    row->addWidget(refresh);
    auto* toggle = new AppSwitch;
    toggle->setObjectName(QStringLiteral("mcp_server_enabled_") + slug);
    bindValue(toggle, shown, [this] { return server_.name; }, &QWidget::setAccessibleName);
    // What the node agent keeps: a turn it refused goes back with the next list.
    bindChecked(toggle, shown, [this] { return server_.isEnabled; });
    // Passes on only a turn that differs from the stored value. With false stored, a press gives
    // true and is emitted; when the binding later turns the switch back to false, that equals
    // server_.isEnabled and is not sent out as a new request.
    connect(toggle, &AppSwitch::toggled, this, [this](bool on) {
        if (on != server_.isEnabled) {
            emit enabledChanged(on);
        }
    });
    row->addWidget(toggle);
    QToolButton* more = appIconButton(IconButtonVariant::standard, QStringLiteral("more_vert"), QString(),
        QStringLiteral("mcp_server_menu_") + slug);
    // The words "edit" and "delete" are both the entries' object names and what actionChosen
    // carries, so a receiver has to compare with exactly these.
    menu_->addAction(tolvane::tr(QStringLiteral("common.edit"), QStringLiteral("编辑")), this, [this] { emit actionChosen(QStringLiteral("edit")); })
        ->setObjectName(QStringLiteral("edit"));
    addDangerMenuEntry(menu_, tolvane::tr(QStringLiteral("common.delete"), QStringLiteral("删除")), QStringLiteral("delete"),
        kMenuEntryHeight, [this] { emit actionChosen(QStringLiteral("delete")); });
    // popup() takes screen coordinates, so the button's lower left corner is mapped to them and
    // the menu opens right below it.
    connect(more, &QToolButton::clicked, this, [this, more] { menu_->popup(more->mapToGlobal(QPoint(0, more->height()))); });
    row->addWidget(more);
    card->column()->addLayout(row);
}

// The copy is replaced before the signal goes out, because the bindings and the switch's handler
// read server_ while it is delivered.
void MCPServerCard::setServer(const MCPServer& server)
{
    server_ = server;
    emit serverChanged();
}

// The match is exact and case-sensitive: "sse" gives "wifi", while "SSE" or an unknown transport
// gets the general "hub".
QString MCPServerCard::transportGlyph(const QString& transportType)
{
    if (transportType == QLatin1String("stdio"))
        return QStringLiteral("terminal");
    if (transportType == QLatin1String("sse"))
        return QStringLiteral("wifi");
    if (transportType == QLatin1String("streamable_http"))
        return QStringLiteral("http");
    return QStringLiteral("hub");
}

// A stdio server with 3 tools and no endpoint reads "stdio · 3 工具" in the fallback wording; an
// endpoint is added after one more " · ". The transport is shown as stored, untranslated.
QString MCPServerCard::subtitle(const MCPServer& server)
{
    QString text = tolvane::tr(QStringLiteral("settings.mcp.transport_tools"), QStringLiteral("{transport} · {count} 工具"),
        {{QStringLiteral("transport"), server.transportType}, {QStringLiteral("count"), QString::number(server.toolCount)}});
    if (!server.endpoint.isEmpty())
        text = joinedParts({text, server.endpoint}, QStringLiteral(" · "));
    return text;
}

} // namespace tolvane
