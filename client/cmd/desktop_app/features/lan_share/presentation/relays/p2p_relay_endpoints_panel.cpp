/*
 * The relay list is drawn from p2pRelayEndpointsProvider, and no handler edits the tiles to match
 * a change. Switching, deleting or adding calls the endpoint service and then refreshes the
 * provider, whose listener runs render() again. An add refreshes after a success only and keeps
 * its dialog open on a failure, while a switch refreshes either way. The actions are coroutines
 * that may resume once the panel is gone, so they hold a QPointer to it and skip the feedback and
 * the refresh when it is null.
 */
#include "features/lan_share/presentation/relays/p2p_relay_endpoints_panel.h"

#include "features/lan_share/presentation/common/lan_looks.h"
#include "features/lan_share/state/p2p_policy_providers.h"

#include "core/async/guarded_launch.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr_literal.h"
#include "core/log/tagged_logger.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/theme/color_lerp.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/input/app_switch.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/width_form.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/widgets/dialogs/titled_dialog_settings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// The one break given to the WidthForm. A tile gets form 0, the compact one, below it: 599 is
// compact, 600 is not.
constexpr int kCompactWidth = 600;

const TaggedLogger& log()
{
    static const TaggedLogger logger(QStringLiteral("P2PRelayEndpointsPanel"));
    return logger;
}

// Outside the coroutine: GCC 12 cannot keep these string literals in a coroutine frame.
QCoro::Task<std::optional<bool>> confirmRelayDelete(QWidget* parent, const QString& address)
{
    return AppDialog::confirmDanger(parent, t("lan.relay_delete_title", "删除 Relay"),
        t("lan.relay_delete_message", "确定要删除这个 Relay 节点吗？\n\n{address}",
            {{QStringLiteral("address"), address}}),
        DangerOptions{t("lan.relay_delete", "删除 Relay"), t("common.cancel", "取消"),
            QStringLiteral("p2p_relay_delete_confirm")});
}

QString relaySaveFailed(const QString& message)
{
    return t("lan.relay_save_failed", "保存 Relay 失败：{error}", {{QStringLiteral("error"), message}});
}

} // namespace

std::optional<P2PEndpoint> newRelayEndpoint(const QString& typed)
{
    // Blanks and line breaks at the ends go, the rest stays as typed: "  abc" with a line break
    // after it becomes "abc". Input of blanks alone becomes empty and yields no endpoint, which
    // the add dialog turns into its error text.
    const QString address = typed.trimmed();
    if (address.isEmpty())
        return std::nullopt;
    // No id is set here, unlike the endpoints read from the list, whose ids the switch and the
    // delete button send back.
    P2PEndpoint endpoint;
    endpoint.type = P2PEndpointType::relay;
    endpoint.source = P2PEndpointSource::local;
    endpoint.multiaddr = address;
    endpoint.enabled = true;
    endpoint.priority = 100;
    endpoint.weight = 100;
    return endpoint;
}

P2PRelayEndpointsPanel::P2PRelayEndpointsPanel(ProviderContainer& scope, QWidget* parent) : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("p2p_relay_panel"));
    auto* outer = columnLayout(this, {0, 0, 0, 0});
    auto* card = new TintedBox([](const ThemeData& t) {
        // A theme without a valid container colour falls back to the plain surface; the 0.28 alpha
        // is applied to whichever was taken.
        const QColor base = t.colorScheme.surfaceContainerHighest.isValid() ? t.colorScheme.surfaceContainerHighest
                                                                           : t.colorScheme.surface;
        return TintedBox::Look{scaledAlpha(base, 0.28), {}, 10};
    });
    outer->addWidget(card);
    auto* column = columnLayout(card, {12, 8, 8, 10}, 6);
    auto* header = rowLayout(8);
    header->addWidget(glyphLabel(QStringLiteral("cable"), 18, lanNeutralTone()));
    header->addWidget(themedElidedLabel(t("lan.relay_nodes", "Relay 节点"), 1,
                          sizeLook(13, QFont::DemiBold, onSurface()), QStringLiteral("p2p_relay_panel_title")),
        1);
    QToolButton* add = appIconButton(IconButtonVariant::standard, QStringLiteral("add"),
        t("lan.relay_add", "添加 Relay"), QStringLiteral("p2p_relay_add_button"));
    connect(add, &QToolButton::clicked, this, [this] { launchGuarded(showAddRelayDialog()); });
    header->addWidget(add);
    column->addLayout(header);
    auto* body = new QWidget;
    body_ = columnLayout(body, {0, 0, 0, 0}, 6);
    column->addWidget(body);
    // Must exist before the first render(), as buildTile() registers its tiles with it; body_
    // above is needed there for the same reason.
    form_ = new WidthForm(this, {kCompactWidth});
    // The listener redraws on later changes of the list. The direct call after it draws the state
    // held now, so the panel is not blank until a change is reported.
    watching_ = scope_.listen(p2pRelayEndpointsProvider, this, [this] { render(); });
    render();
}

P2PRelayEndpointsPanel::~P2PRelayEndpointsPanel() = default;

// Rebuilds the body for the provider's present state. The loading and failure rows both require
// that no value is held, so a list read earlier stays on screen while it is read again and also
// when that second read fails.
void P2PRelayEndpointsPanel::render()
{
    // The rows of the previous state go first, whichever branch follows; otherwise a loading bar
    // or an old tile would stay above the new contents.
    clearLayout(body_);
    const AsyncValue<QList<P2PEndpoint>>& state = scope_.read(p2pRelayEndpointsProvider).state();
    if (state.isLoading() && !state.hasValue()) {
        auto* bar = new TintedBox([](const ThemeData& t) { return t.colorScheme.primary; }, 1);
        bar->setObjectName(QStringLiteral("p2p_relay_loading"));
        bar->setFixedHeight(2);
        body_->addWidget(bar);
        return;
    }
    if (state.hasError() && !state.hasValue()) {
        body_->addWidget(themedElidedLabel(t("lan.relay_load_failed", "Relay 节点读取失败"), 2,
            styleLook(&TextTheme::bodySmall, [](const ThemeData& t) { return t.colorScheme.error; }),
            QStringLiteral("p2p_relay_load_failed")));
        return;
    }
    // value() is asked for after the branches above have taken the loading and failed states that
    // hold none.
    const QList<P2PEndpoint>& endpoints = state.value();
    if (endpoints.isEmpty()) {
        body_->addWidget(themedElidedLabel(t("lan.relay_empty", "暂无 Relay 节点，可手动添加"), 2,
            styleLook(&TextTheme::bodySmall, lanNeutralTone()), QStringLiteral("p2p_relay_empty")));
        return;
    }
    for (const P2PEndpoint& endpoint : endpoints)
        body_->addWidget(buildTile(endpoint));
}

// Makes the parts of one relay once and leaves their placing to form_. The endpoint refers into
// the provider's list, which a refresh may replace while the tile still stands, so the handlers
// capture copies of the id or of the whole endpoint.
QWidget* P2PRelayEndpointsPanel::buildTile(const P2PEndpoint& endpoint)
{
    auto* tile = new QWidget;
    tile->setObjectName(QStringLiteral("p2p_relay_tile_") + endpoint.id);
    auto* chip = new TintedBox([](const ThemeData& t) { return TintedBox::Look{scaledAlpha(t.colorScheme.primary, 0.10), {}, 6}; });
    auto* chipRow = rowLayout(chip, {6, 1, 6, 1});
    chipRow->addWidget(themedLabel(endpoint.source == P2PEndpointSource::server
                                       ? t("lan.relay_source_server", "服务端下发")
                                       : t("lan.relay_source_local", "本机添加"),
        styleLook(&TextTheme::labelSmall, [](const ThemeData& t) { return t.colorScheme.primary; })));
    const bool enabled = endpoint.enabled;
    QLabel* state = themedLabel(enabled ? t("common.enabled", "已启用")
                                        : t("common.disabled", "已停用"),
        styleLook(&TextTheme::bodySmall, [enabled](const ThemeData& t) {
            return enabled ? t.colorScheme.primary : statusVisualOf(t).neutral;
        }), QStringLiteral("p2p_relay_state"));
    ElidedLabel* address = themedElidedLabel(endpoint.multiaddr, 4,
        [](const ThemeData& t) { return TextLook{lanMonospaceFont(9), t.colorScheme.onSurfaceVariant}; },
        QStringLiteral("p2p_relay_address"));
    auto* toggle = new AppSwitch;
    toggle->setObjectName(MCPDebugKeys::p2pRelayEndpointSwitch(endpoint.id));
    toggle->setChecked(enabled);
    // Named by what it switches; the address, the relay's only name, is read after it.
    toggle->setAccessibleName(t("lan.relay_enable", "启用 Relay"));
    toggle->setAccessibleDescription(endpoint.multiaddr);
    const QString id = endpoint.id;
    // The click hands over the state wanted. A switch showing off reports checked as true, is set
    // back to off, and setEnabled(id, true) goes out; the switch turns on when the refreshed list
    // builds a new tile.
    connect(toggle, &AppSwitch::clicked, this, [this, toggle, id](bool checked) {
        // The switch shows the stored state; it moves when the list is read again.
        toggle->setChecked(!checked);
        launchGuarded(setEnabled(id, checked));
    });
    QToolButton* remove = appIconButton(IconButtonVariant::standard, QStringLiteral("delete"),
        t("lan.relay_delete", "删除 Relay"), MCPDebugKeys::p2pRelayEndpointDelete(endpoint.id));
    remove->setAccessibleDescription(endpoint.multiaddr);
    // The whole endpoint is captured because deleteEndpoint() shows its address in the question
    // and sends its id.
    connect(remove, &QToolButton::clicked, this, [this, endpoint] { launchGuarded(deleteEndpoint(endpoint)); });

    // The same parts, in one row or, compact, the texts over the switch and the delete button.
    form_->follow(tile, [tile, chip, state, address, toggle, remove](int taken) {
        const bool compact = taken == 0;
        // The compact form allows the address two more lines, as less width makes a long
        // multiaddress wrap more often.
        address->setMaxLines(compact ? 6 : 4);
        // The layouts are made anew for the form taken, but the widgets are the same ones, so the
        // switch, the button and their connections outlast a change of width.
        layOutAgain(tile, [&] {
            auto* chipLine = rowLayout(8);
            chipLine->addWidget(chip);
            chipLine->addWidget(state);
            chipLine->addStretch();
            auto* texts = columnLayout(2);
            texts->addLayout(chipLine);
            texts->addWidget(address);
            if (compact) {
                auto* column = columnLayout(tile, {0, 4, 0, 4});
                column->addLayout(texts);
                auto* actions = new QHBoxLayout;
                actions->addStretch();
                actions->addWidget(toggle);
                actions->addWidget(remove);
                column->addLayout(actions);
            } else {
                auto* row = rowLayout(tile, {0, 4, 0, 4}, 10);
                row->addWidget(toggle, 0, Qt::AlignVCenter);
                row->addLayout(texts, 1);
                row->addWidget(remove, 0, Qt::AlignVCenter);
            }
        });
    });
    return tile;
}

// Saves one relay's switch and reads the list again whether or not the call worked. The id is
// taken by value so that it lives in the coroutine's frame after the click handler has returned.
QCoro::Task<void> P2PRelayEndpointsPanel::setEnabled(QString id, bool enabled)
{
    // The panel can be destroyed during the await, which turns self null. The scope is copied to a
    // local pointer so that the code after the await reads no member of the panel.
    QPointer<P2PRelayEndpointsPanel> self(this);
    ProviderContainer* scope = &scope_;
    const P2PEndpointGrpcService* service = scope->read(p2pEndpointServiceProvider);
    try {
        co_await service->setEndpointEnabled(id, enabled);
    } catch (...) {
        const QString message = publicErrorMessage(std::current_exception());
        // Logged even when the panel is gone; the message to the user below needs the panel still
        // there.
        log().w(QStringLiteral("relay switch failed: ") + message);
        if (self)
            scope->read(appFeedbackProvider).error(message);
    }
    if (self)
        scope->read(p2pRelayEndpointsProvider).refresh();
}

// Asks first, then deletes and refreshes. The endpoint is a copy, because its address is needed
// for the question and its id after it, when the tile may already have been rebuilt.
QCoro::Task<void> P2PRelayEndpointsPanel::deleteEndpoint(P2PEndpoint endpoint)
{
    QPointer<P2PRelayEndpointsPanel> self(this);
    ProviderContainer* scope = &scope_;
    const std::optional<bool> answer = co_await confirmRelayDelete(this, endpoint.multiaddr);
    // No answer and false both differ from true, so nothing but a plain yes goes on. The panel is
    // checked too, as it may have closed while the question was open.
    if (answer != true || !self)
        co_return;
    const P2PEndpointGrpcService* service = scope->read(p2pEndpointServiceProvider);
    try {
        co_await service->deleteEndpoint(endpoint.id);
    } catch (...) {
        const QString message = publicErrorMessage(std::current_exception());
        log().w(QStringLiteral("relay delete failed: ") + message);
        if (self)
            scope->read(appFeedbackProvider).error(message);
    }
    if (self)
        scope->read(p2pRelayEndpointsProvider).refresh();
}

// Opens the dialog and waits for it to be answered. The work is in the save handler: it checks the
// text, sends the endpoint, refreshes the list and closes the dialog.
QCoro::Task<void> P2PRelayEndpointsPanel::showAddRelayDialog()
{
    QPointer<P2PRelayEndpointsPanel> self(this);
    ProviderContainer* scope = &scope_;
    const P2PEndpointGrpcService* service = scope->read(p2pEndpointServiceProvider);
    auto* content = new QWidget;
    auto* column = columnLayout(content, {0, 0, 0, 0}, 4);
    const QString label = tolvane::tr(QStringLiteral("lan.relay_address_label"), QStringLiteral("Multiaddr"));
    column->addWidget(themedLabel(label, sizeLook(12, QFont::Medium, onSurfaceVariant())));
    auto* field = new QPlainTextEdit;
    field->setObjectName(QStringLiteral("p2p_relay_address_field"));
    field->setPlaceholderText(QStringLiteral("/ip4/127.0.0.1/tcp/4001/p2p/..."));
    field->setAccessibleName(label);
    // A plain text edit otherwise takes Tab as a typed character, and the keyboard could not move
    // on to the buttons.
    field->setTabChangesFocus(true);
    applyInputLook(field);
    // Three lines of text and 20 pixels over: a line spacing of 16 gives a height of 68.
    field->setFixedHeight(field->fontMetrics().lineSpacing() * 3 + 20);
    column->addWidget(field);
    QLabel* required = themedLabel(t("lan.relay_address_required", "请输入 Relay 的 Multiaddr"),
        sizeLook(11, QFont::Normal, [](const ThemeData& t) { return t.colorScheme.error; }), QStringLiteral("p2p_relay_address_error"));
    required->hide();
    column->addWidget(required);
    content->setMaximumHeight(260);

    const QString title = t("lan.relay_add_title", "添加 Relay 节点");
    auto* cancel = appButton(ButtonVariant::text, t("common.cancel", "取消"), QStringLiteral("p2p_relay_cancel_button"));
    auto* save = appButton(ButtonVariant::filled, t("common.save", "保存"), QStringLiteral("p2p_relay_save_button"));
    QPointer<ResponsiveDialog> dialog = new ResponsiveDialog(this, titledDialogSettings(title, content, {cancel, save}));
    dialog->setObjectName(QStringLiteral("p2p_relay_add_dialog"));
    // The dialog is deleted once closed, which is why the handlers keep a QPointer to it: a save
    // that ends after a cancel finds it null.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->finishWith(false); });
    QObject::connect(save, &QPushButton::clicked, dialog, [=] {
        const std::optional<P2PEndpoint> endpoint = newRelayEndpoint(field->toPlainText());
        // Set on each press of save: a blank address shows the error, and a later one with text
        // hides it before sending.
        required->setVisible(!endpoint);
        if (!endpoint)
            return;
        launchGuarded([=]() -> QCoro::Task<void> {
            try {
                co_await service->upsertEndpoint(*endpoint);
            } catch (...) {
                const QString message = publicErrorMessage(std::current_exception());
                if (self)
                    scope->read(appFeedbackProvider).error(relaySaveFailed(message));
                // Ends without closing the dialog, so the typed address is still there for another
                // try.
                co_return;
            }
            // Panel and dialog are checked apart. If the user cancels while the save is running,
            // the dialog is gone but the relay has been stored, and the list still has to be read
            // again.
            if (self)
                scope->read(p2pRelayEndpointsProvider).refresh();
            if (dialog)
                dialog->finishWith(true);
        });
    });
    dialog->open();
    // The zero timer fires once control is back in the event loop, after open() has shown the
    // dialog. With the field as its context, it is dropped if the field is destroyed first.
    QTimer::singleShot(0, field, [field] { field->setFocus(); });
    // Keeps the coroutine waiting until the dialog is answered; the answer is not used, as the
    // save handler has done the work.
    co_await AppDialog::answerOf(dialog);
}

} // namespace tolvane
