/*
 * Fetches the details of one market entry in a coroutine and shows them in a dialog with a close
 * button and the one action that fits the entry. The body holds one view at a time: a spinner,
 * then the details, a failure with a retry, or a notice that the answer belongs to another
 * plug-in. Views are swapped through setBody, whose signal makes the dialog fit itself to the new
 * content. The action is chosen from the entry when the dialog opens and does not wait for the
 * load.
 */
#include "features/plugins/presentation/market/market_plugin_details_dialog.h"

#include "features/plugins/presentation/tinted_panel.h"

#include "core/async/guarded_launch.h"
#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/log/tagged_logger.h"
#include "core/theme/color_lerp.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// Built on first use, so no QString is created during static initialisation.
const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("MarketPluginDetails"));
    return log;
}

QLabel* selectable(const QString& text, TextLookFn look, const QString& key = {})
{
    QLabel* label = themedLabel(text, std::move(look), key);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return label;
}

// The fixed label width lines the values up across rows. The value takes the remaining width and
// may wrap, and the top alignment keeps the label beside its first line.
QWidget* detailRow(const QString& label, const QString& value, const QString& key)
{
    auto* row = new QWidget;
    auto* line = rowLayout(row, {0, 2, 0, 2}, 12);
    QLabel* name = themedLabel(label, styleLook(&TextTheme::labelMedium, onSurfaceVariant()));
    name->setFixedWidth(88);
    line->addWidget(name, 0, Qt::AlignTop);
    line->addWidget(selectable(value, styleLook(&TextTheme::bodyMedium, onSurface()), key), 1);
    return row;
}

QLabel* heading(const QString& text)
{
    return themedLabel(text, styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600));
}

QWidget* tagChip(const QString& tag)
{
    auto* chip = new TintedPanel([](const ThemeData& theme) { return theme.colorScheme.surfaceContainerHighest; }, 0.9, 8);
    auto* row = rowLayout(chip, {8, 2, 8, 2});
    row->addWidget(themedLabel(tag, sizeLook(11, 500, onSurfaceVariant())));
    return chip;
}

} // namespace

MarketPluginDetailsBody::MarketPluginDetailsBody(MarketPlugin entry, MarketPluginDetailsLoader load, QWidget* parent)
    : QWidget(parent), entry_(std::move(entry)), load_(std::move(load)), column_(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("plugin_market_details_body"));
    column_->setContentsMargins(0, 0, 0, 0);
    // Comes last because setBody needs the column. The bodyChanged emitted in here has no listener
    // yet; the dialog connects afterwards and hears of the later swaps.
    reload();
}

// Replaces the current view; the layout makes the new one a child of this widget.
void MarketPluginDetailsBody::setBody(QWidget* body)
{
    if (body_) {
        body_->hide();
        // Deleted later and not at once, because the retry button that started a reload is itself
        // part of the view being replaced, and its click is still being handled. Hiding it first
        // keeps the old view from showing beside the new one.
        body_->deleteLater();
    }
    body_ = body;
    column_->addWidget(body_);
    // The size hint is renewed before the signal, so a listener that measures the body gets the
    // new one.
    updateGeometry();
    emit bodyChanged();
}

void MarketPluginDetailsBody::reload()
{
    // Numbers each load so that only the latest may change the view. If loads 4 and 5 overlap, the
    // answer to 4 finds generation_ at 5 and is dropped, whichever arrives first.
    const std::uint64_t generation = ++generation_;
    loading_ = true;
    notice_.clear();
    auto* spinner = new QWidget;
    auto* centre = columnLayout(spinner, {0, 24, 0, 24});
    centre->addWidget(new CircularProgress(28, 3, schemeColorOf(&ColorScheme::primary)), 0, Qt::AlignCenter);
    setBody(spinner);
    // The widget can be destroyed while the load is awaited; the guarded pointer then turns null,
    // where a plain this would dangle.
    QPointer self(this);
    // The loader is copied out, so the coroutine does not reach into the widget to call it. The
    // member stays for the next retry.
    MarketPluginDetailsLoader load = load_;
    launchGuarded([self, load, generation]() -> QCoro::Task<void> {
        // Stays empty when the loader throws, so an exception ends in the same failure view as an
        // answer without a value.
        std::optional<MarketPluginDetails> details;
        try {
            details = co_await load();
        } catch (...) {
            logger().w(QStringLiteral("插件详情加载失败"));
        }
        // Must come after the await and before any use of a member. The pointer is tested first
        // because the generation is read through it.
        if (!self || generation != self->generation_) {
            co_return;
        }
        self->loading_ = false;
        if (!details) {
            self->notice_ = tolvane::tr(QStringLiteral("plugin_manager.market.details_error"), QStringLiteral("无法加载官方插件详情"));
            auto* failed = new QWidget;
            auto* column = columnLayout(failed, {0, 12, 0, 12});
            QLabel* text = themedLabel(self->notice_, styleLook(&TextTheme::bodyMedium, onSurfaceVariant()),
                QStringLiteral("plugin_market_details_error"));
            text->setAccessibleName(self->notice_);
            addAlignedText(column, text, Qt::AlignHCenter);
            auto* retry = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.retry"), QStringLiteral("重试")),
                QStringLiteral("plugin_market_details_retry"));
            setButtonGlyph(retry, QStringLiteral("refresh"));
            // The plain pointer is enough here: the widget is also the connection's context, so
            // the handler is dropped when the widget goes.
            QObject::connect(retry, &QPushButton::clicked, self, [body = self.data()] { body->reload(); });
            column->addWidget(retry, 0, Qt::AlignHCenter);
            self->setBody(failed);
            co_return;
        }
        // The title and the action belong to the entry, so an answer whose id or worker type
        // differs is not shown under them.
        if (details->plugin.info.pluginId != self->entry_.info.pluginId
            || details->plugin.info.workerType != self->entry_.info.workerType) {
            self->notice_ = tolvane::tr(QStringLiteral("plugin_manager.market.details_identity_error"),
                QStringLiteral("官方插件详情身份不一致，请重试"));
            QLabel* text = themedLabel(self->notice_, styleLook(&TextTheme::bodyMedium, onSurfaceVariant()),
                QStringLiteral("plugin_market_details_identity_error"));
            text->setAccessibleName(self->notice_);
            self->setBody(text);
            co_return;
        }
        self->setBody(self->detailsView(*details));
    });
}

// Builds the view from the loaded answer, not from the entry the dialog was opened with. The
// version, size and publisher rows are added in every case; description, tags, readme,
// dependencies and changelog appear only when the answer has them.
QWidget* MarketPluginDetailsBody::detailsView(const MarketPluginDetails& details)
{
    const MarketPlugin& plugin = details.plugin;
    auto* view = new QWidget;
    auto* column = columnLayout(view, {0, 0, 0, 0}, 10);
    if (!plugin.info.description.isEmpty()) {
        column->addWidget(selectable(plugin.info.description, styleLook(&TextTheme::bodyLarge, onSurface())));
    }
    column->addWidget(detailRow(tolvane::tr(QStringLiteral("plugin_manager.market.details_version"), QStringLiteral("版本")),
        plugin.info.version, QStringLiteral("plugin_market_details_version")));
    column->addWidget(detailRow(tolvane::tr(QStringLiteral("plugin_manager.market.details_size"), QStringLiteral("下载大小")),
        plugin.formattedPackageSize(), QStringLiteral("plugin_market_details_size")));
    column->addWidget(detailRow(tolvane::tr(QStringLiteral("plugin_manager.market.details_publisher"), QStringLiteral("发布者")),
        plugin.info.author, QStringLiteral("plugin_market_details_publisher")));
    if (!plugin.info.tags.isEmpty()) {
        auto* tags = new QWidget;
        auto* flow = new FlowLayout(6, 6, tags);
        for (const QString& tag : plugin.info.tags) {
            flow->addWidget(tagChip(tag));
        }
        column->addWidget(tags);
    }
    if (!details.readme.isEmpty()) {
        column->addWidget(heading(tolvane::tr(QStringLiteral("plugin_manager.market.details_readme"), QStringLiteral("官方说明"))));
        column->addWidget(selectable(details.readme, styleLook(&TextTheme::bodyMedium, onSurfaceVariant()),
            QStringLiteral("plugin_market_details_readme")));
    }
    if (!details.dependencies.empty()) {
        column->addWidget(heading(tolvane::tr(QStringLiteral("plugin_manager.market.details_dependencies"), QStringLiteral("依赖"))));
        QStringList lines;
        for (const PluginDependency& dependency : details.dependencies) {
            // One line per dependency: the name of its worker type, a colon and the requirement,
            // so ">=1.2" ends up as the part after the colon.
            lines << QString::fromStdString(brivanta::client::common::WorkerType_Name(dependency.workerType))
                    + QStringLiteral(": ") + dependency.versionRequirement;
        }
        column->addWidget(selectable(joinedParts(lines, QStringLiteral("\n")), styleLook(&TextTheme::bodyMedium, onSurfaceVariant()),
            QStringLiteral("plugin_market_details_dependencies")));
    }
    if (plugin.changelog) {
        column->addWidget(heading(tolvane::tr(QStringLiteral("plugin_manager.changelog"), QStringLiteral("更新日志:"))));
        column->addWidget(selectable(*plugin.changelog, styleLook(&TextTheme::bodyMedium, onSurfaceVariant()),
            QStringLiteral("plugin_market_details_changelog")));
    }
    return view;
}

ResponsiveDialog* openMarketPluginDetailsDialog(QWidget* parent, MarketPlugin entry, MarketPluginDetailsLoader load,
    MarketPluginActions actions)
{
    // The entry is copied into the body, not moved, because its state, name and id are read
    // further down.
    auto* body = new MarketPluginDetailsBody(entry, std::move(load));
    auto* close = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.close"), QStringLiteral("关闭")),
        QStringLiteral("plugin_market_details_close"));
    QPushButton* primary = nullptr;
    std::function<void()> act;
    // Not installed is tested first, so an entry that also has updateAvailable set offers install.
    // Each branch sets primary, so it is not null after the chain.
    if (!entry.installed) {
        primary = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("plugin_manager.install"), QStringLiteral("安装")),
            QStringLiteral("plugin_market_details_install"));
        act = actions.onInstall;
    } else if (entry.updateAvailable) {
        primary = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("plugin_manager.update"), QStringLiteral("更新")),
            QStringLiteral("plugin_market_details_update"));
        act = actions.onUpdate;
    } else {
        primary = appButton(ButtonVariant::tonal, tolvane::tr(QStringLiteral("plugin_manager.uninstall"), QStringLiteral("卸载")),
            QStringLiteral("plugin_market_details_uninstall"));
        act = actions.onUninstall;
    }
    // The theme's button height, also before the buttons are polished.
    close->setMinimumHeight(36);
    primary->setMinimumHeight(36);
    ResponsiveDialogSettings settings;
    settings.title = new DialogTitle(entry.info.name);
    settings.content = body;
    settings.actions = {close, primary};
    settings.scrollable = true;
    settings.semanticLabel = tolvane::tr(QStringLiteral("plugin_manager.market.details_semantics"), QStringLiteral("{name} 插件详情"),
        {{QStringLiteral("name"), entry.info.name}});
    auto* dialog = new ResponsiveDialog(parent, std::move(settings));
    dialog->setObjectName(MCPDebugKeys::pluginMarketDetails(entry.info.pluginId));
    QObject::connect(body, &MarketPluginDetailsBody::bodyChanged, dialog, [dialog] {
        // The fit waits for the next turn of the event loop, when the swap that sent the signal
        // has finished. With the dialog as context, the timer does nothing if the dialog is gone
        // by then.
        QTimer::singleShot(0, dialog, [dialog] { dialog->fitToWindow(); });
    });
    QObject::connect(close, &QPushButton::clicked, dialog, [dialog] { dialog->finishWith(false); });
    QObject::connect(primary, &QPushButton::clicked, dialog, [dialog, act] {
        // Closing may release this handler, so the action is kept aside first.
        const std::function<void()> run = act;
        // The dialog finishes before the action starts, so whatever the action opens does not
        // appear on top of it. From here on only the local copy is used, not the captures.
        dialog->finishWith(true);
        // Without a handler for this action the button only closes the dialog.
        if (run) {
            run();
        }
    });
    dialog->open();
    return dialog;
}

} // namespace tolvane
