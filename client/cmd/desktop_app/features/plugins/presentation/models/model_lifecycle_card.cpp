/*
 * Builds the model management panel of one plug-in and keeps it in step with a
 * ModelLifecycleController. The constructor makes the controller, then header, banner and body,
 * then the keyed tiles, and starts the controller last. From there the controller's changed()
 * drives everything: bound texts and visibility are read again, and showModels() matches the tiles
 * to the current models. Sign-in changes go the other way, from the auth provider into the
 * controller. Deleting a quarantined snapshot runs through two dialogs in a coroutine that has to
 * cope with the card being destroyed while it waits.
 */
#include "features/plugins/presentation/models/model_lifecycle_card.h"

#include "features/plugins/presentation/models/model_compatibility.h"
#include "features/plugins/presentation/models/model_labels.h"
#include "features/plugins/presentation/models/model_tile.h"
#include "features/plugins/presentation/plugin_card_frame.h"
#include "features/plugins/presentation/tinted_panel.h"

#include "features/plugins/state/plugin_model_providers.h"
#include "features/plugins/state/plugin_providers.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/widgets/binding/bound_part.h"
#include "core/router/route_sources.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/divider_line.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace pc = brivanta::client::plugins::common;

namespace {

// Protobuf strings are UTF-8, which is what fromStdString() expects.
QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

} // namespace

// The order of the body matters. The controller comes first because the bindings name it,
// buildBody() sets tileColumn_, tiles_ needs to exist before showModels() uses both, and start()
// follows once all listeners are connected.
ModelLifecycleCard::ModelLifecycleCard(ProviderContainer& scope, ModelLifecycleCardSettings settings, QWidget* parent)
    : QWidget(parent), settings_(std::move(settings))
{
    setObjectName(QStringLiteral("model_lifecycle_card"));
    const PluginSession session = scope.read(pluginSessionProvider);
    // The error callback keeps this pointer, so the scope has to outlive the controller. The
    // feedback provider is read when an error is reported, not here.
    ProviderContainer* feedbackScope = &scope;
    controller_ = new ModelLifecycleController(scope.read(pluginModelManagementClientProvider), settings_.workerType,
        session.isLoggedIn, [feedbackScope](const QString& message) { feedbackScope->read(appFeedbackProvider).error(message); },
        this);
    // Set before start(), so the controller knows whose quarantined snapshots are meant from the
    // beginning.
    controller_->setQuarantineOwner(settings_.pluginId);
    // Taken before listening begins, so that the first notification is compared with the real
    // state and not with the member's default false.
    signedIn_ = session.isLoggedIn();
    // The session is local to the constructor; the listener needs its own copy of the function
    // because it runs later.
    const std::function<bool()> isLoggedIn = session.isLoggedIn;
    authWatch_ = scope.listen(authStatusProvider, this, [this, isLoggedIn] {
        const bool now = isLoggedIn();
        // Passes on just the changes between signed in and signed out. A status notification that
        // leaves the answer the same, such as true after true, does not reach the controller.
        if (now != signedIn_) {
            signedIn_ = now;
            controller_->signedInChanged(now);
        }
    });

    const Follow follow(controller_, &ModelLifecycleController::changed);
    auto* column = columnLayout(this, {0, 0, 0, 0}, 0);
    auto* header = rowLayout({16, 8, 16, 8}, 8);
    header->addWidget(glyphLabel(settings_.glyph, 20, settings_.color));
    auto* title = themedLabel(QString(), styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 600));
    // Follows nothing in the controller, as the plug-in's name is fixed in settings_.
    bindText(title, {}, [this] {
        return tolvane::tr(QStringLiteral("plugin_manager.model.title"), QStringLiteral("{plugin} 模型管理"),
            {{QStringLiteral("plugin"), settings_.pluginName}});
    });
    header->addWidget(title);
    header->addStretch(1);
    auto* active = themedElidedLabel(QString(), 1, styleLook(&TextTheme::bodySmall, [](const ThemeData& theme) {
        return statusVisualOf(theme).success;
    }));
    // Collects the display names of the models whose runtime is active, in the controller's order.
    // With none active the text is empty, so the prefix does not stand there alone.
    bindText(active, follow, [this] {
        QStringList names;
        for (const auto& snapshot : controller_->models()) {
            if (snapshot.runtime().is_active()) {
                names << text(snapshot.definition().display_name());
            }
        }
        return names.isEmpty() ? QString()
                               : tolvane::tr(QStringLiteral("plugin_manager.model.active"), QStringLiteral("已启用：{models}"),
                                     {{QStringLiteral("models"), joinedList(names)}});
    });
    header->addWidget(active, 0, Qt::AlignVCenter);
    auto* refresh = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"),
        tolvane::tr(QStringLiteral("plugin_manager.model.refresh"), QStringLiteral("刷新")), QStringLiteral("model_refresh"));
    connect(refresh, &QToolButton::clicked, this, [this] { launchGuarded(controller_->loadModels()); });
    header->addWidget(refresh);
    column->addLayout(header);
    banner_ = buildBanner();
    column->addWidget(banner_);
    column->addWidget(dividerLine());
    column->addWidget(buildBody(), 1);

    // Tiles are matched by model id: a known id gets the new snapshot through setSnapshot(), a new
    // id gets a new tile. Ids therefore have to be unique within the list, and a tile's own state
    // survives a change in its model's status.
    tiles_ = std::make_unique<KeyedWidgets<pc::ModelSnapshot, ModelTile>>(KeyedWidgets<pc::ModelSnapshot, ModelTile>::Parts{
        .keyOf = [](const pc::ModelSnapshot& snapshot) { return text(snapshot.definition().model_id()); },
        .make = [this](const pc::ModelSnapshot& snapshot) {
            return new ModelTile(controller_, {.glyph = settings_.glyph, .color = settings_.color}, snapshot);
        },
        .update = [](ModelTile* tile, const pc::ModelSnapshot& snapshot) { tile->setSnapshot(snapshot); }});
    // Connected ahead of start(), so a change reported while it starts is not missed. The direct
    // call that follows lays out what the controller already holds.
    connect(controller_, &ModelLifecycleController::changed, this, [this] { showModels(); });
    showModels();
    controller_->start();
}

// Made once and then shown or hidden, so banner_ stays valid whether or not there are quarantined
// snapshots.
QWidget* ModelLifecycleCard::buildBanner()
{
    const Follow follow(controller_, &ModelLifecycleController::changed);
    auto* strip = new TintedPanel([](const ThemeData& theme) { return theme.colorScheme.errorContainer; }, 1.0, 0);
    strip->setObjectName(QStringLiteral("model_quarantine_banner"));
    bindShown(strip, follow, [this] { return !controller_->quarantines().empty(); });
    auto* row = rowLayout(strip, {16, 6, 8, 6}, 8);
    const ColorFn onContainer = [](const ThemeData& theme) { return theme.colorScheme.onErrorContainer; };
    row->addWidget(glyphLabel(QStringLiteral("shield"), 18, onContainer));
    auto* summary = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onContainer));
    bindText(summary, follow, [this] {
        return tolvane::tr(QStringLiteral("plugin_manager.model.quarantine_summary"), QStringLiteral("发现 {count} 个安全检查拒绝的模型快照"),
            {{QStringLiteral("count"), QString::number(controller_->quarantines().size())}});
    });
    row->addWidget(summary, 1);
    auto* manage = appButton(ButtonVariant::text,
        tolvane::tr(QStringLiteral("plugin_manager.model.quarantine_manage"), QStringLiteral("查看并清理")),
        QStringLiteral("model_quarantine_manage"));
    connect(manage, &QPushButton::clicked, this, [this] { showQuarantines(); });
    row->addWidget(manage);
    return strip;
}

// The spinner while the models load, the empty line when there are none, else the tiles: each
// made once and shown by the controller's state.
QWidget* ModelLifecycleCard::buildBody()
{
    const Follow follow(controller_, &ModelLifecycleController::changed);
    auto* body = new QWidget;
    auto* stack = columnLayout(body, {0, 0, 0, 0}, 0);

    auto* loading = new QWidget;
    auto* loadingColumn = new QVBoxLayout(loading);
    loadingColumn->addWidget(new CircularProgress(32, 3, schemeColorOf(&ColorScheme::primary)), 0, Qt::AlignCenter);
    // This condition and the two below exclude each other and cover all cases, so one of the three
    // widgets is in sight at a time. Loading wins: a reload that reports isLoading() hides tiles
    // already there behind the spinner without destroying them.
    bindShown(loading, follow, [this] { return controller_->isLoading(); });
    stack->addWidget(loading, 1);

    auto* empty = new QWidget;
    auto* emptyColumn = new QVBoxLayout(empty);
    auto* emptyLine = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurfaceVariant()));
    bindText(emptyLine, {}, [] { return tolvane::tr(QStringLiteral("plugin_manager.model.empty"), QStringLiteral("暂无可用模型")); });
    addAlignedText(emptyColumn, emptyLine, Qt::AlignCenter);
    bindShown(empty, follow, [this] { return !controller_->isLoading() && controller_->models().empty(); });
    stack->addWidget(empty, 1);

    auto* scroll = framelessScrollArea();
    auto* content = new QWidget;
    tileColumn_ = columnLayout(content, {16, 16, 16, 16}, 12);
    // Takes up the spare height, so that a few tiles keep their size instead of being spread over
    // the whole column.
    tileColumn_->addStretch(1);
    scroll->setWidget(content);
    bindShown(scroll, follow, [this] { return !controller_->isLoading() && !controller_->models().empty(); });
    stack->addWidget(scroll, 1);
    return body;
}

// Runs on each changed(). The snapshots are copied into a QList for sync(), whose resulting tiles
// are then put in the models' order. Needs tileColumn_ and tiles_, so it must not be called before
// both are set.
void ModelLifecycleCard::showModels()
{
    const ModelSnapshotList& models = controller_->models();
    placeInOrder(tileColumn_, tiles_->sync(QList<pc::ModelSnapshot>(models.begin(), models.end())));
}

// Returns at once; the rest happens in the coroutine as the dialogs are answered. The QPointer
// turns null if the card is destroyed meanwhile, and the shared `chosen` carries the row's
// snapshot from the button handler to the coroutine.
void ModelLifecycleCard::showQuarantines()
{
    QPointer self(this);
    auto chosen = std::make_shared<std::optional<pm::QuarantinedModelSnapshot>>();
    ResponsiveDialog* list = openModelQuarantineDialog(this, controller_->quarantines(), chosen);
    // The captures live in the lambda object and not in the coroutine's frame, so the lambda has
    // to stay alive across each co_await.
    launchGuarded([self, list, chosen]() -> QCoro::Task<void> {
        co_await AppDialog::answerOf(list);
        // The dialog's answer is ignored because `chosen` says more: it is empty when no row was
        // picked. The card is tested too, as it serves as parent of the next dialog.
        if (!*chosen || !self) {
            co_return;
        }
        const pm::QuarantinedModelSnapshot snapshot = **chosen;
        const std::optional<bool> confirmed = co_await AppDialog::answerOf(openModelQuarantineDeleteDialog(self, snapshot));
        // The answer is an optional, so comparing with true rejects both a refusal and a dialog
        // closed without an answer. The card is tested again because it can vanish during this
        // second wait as well.
        if (confirmed == true && self) {
            co_await self->controller_->deleteQuarantine(snapshot);
        }
    });
}

// The rows are built from the list as it is now and do not follow later changes. `chosen` is
// shared with the caller and is written before the dialog finishes, so it can be read once the
// answer arrives.
ResponsiveDialog* openModelQuarantineDialog(QWidget* parent, const std::vector<pm::QuarantinedModelSnapshot>& snapshots,
    std::shared_ptr<std::optional<pm::QuarantinedModelSnapshot>> chosen)
{
    auto* content = new QWidget;
    content->setFixedWidth(560);
    auto* column = columnLayout(content, {0, 0, 0, 0}, 0);
    for (std::size_t i = 0; i < snapshots.size(); ++i) {
        const pm::QuarantinedModelSnapshot& snapshot = snapshots[i];
        // Dividers go between rows, not above the first: three snapshots get two.
        if (i > 0) {
            column->addWidget(dividerLine());
        }
        auto* row = rowLayout({0, 8, 0, 8});
        auto* texts = columnLayout(2);
        texts->addWidget(themedLabel(text(snapshot.original_name()), styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 500)));
        // The size stands alone when no reason was given; otherwise a dot separates the two.
        QString detail = modelSizeText(snapshot.size_bytes());
        if (!snapshot.reason().empty()) {
            detail += QStringLiteral(" · ") + text(snapshot.reason());
        }
        auto* detailLabel = themedLabel(detail, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
        detailLabel->setWordWrap(true);
        texts->addWidget(detailLabel);
        row->addLayout(texts, 1);
        // The quarantine id in the button's key tells the rows apart even when two snapshots have
        // the same original name.
        auto* remove = appIconButton(IconButtonVariant::standard, QStringLiteral("delete"),
            tolvane::tr(QStringLiteral("plugin_manager.model.quarantine_delete"), QStringLiteral("永久删除")),
            QStringLiteral("model_quarantine_delete_") + text(snapshot.quarantine_id()));
        row->addWidget(remove, 0, Qt::AlignVCenter);
        column->addLayout(row);
        // Connected before the dialog's own close below, so the choice is made first.
        QObject::connect(remove, &QToolButton::clicked, content, [chosen, snapshot] { *chosen = snapshot; });
    }
    auto* close = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.close"), QStringLiteral("关闭")),
        QStringLiteral("model_quarantine_close"));
    ResponsiveDialogSettings settings;
    settings.title = new DialogTitle(tolvane::tr(QStringLiteral("plugin_manager.model.quarantine_title"), QStringLiteral("已隔离模型快照")));
    settings.content = content;
    settings.actions = {close};
    settings.scrollable = true;
    auto* dialog = new ResponsiveDialog(parent, std::move(settings));
    dialog->setObjectName(QStringLiteral("model_quarantine_dialog"));
    // Clears `chosen` before finishing, so the waiting caller finds no snapshot and stops.
    QObject::connect(close, &QPushButton::clicked, dialog, [dialog, chosen] {
        chosen->reset();
        dialog->finishWith(false);
    });
    // A second pass, because the dialog did not exist while the rows were built. Qt runs slots in
    // the order they were connected, so the row's snapshot is stored before this one finishes the
    // dialog. It catches each QToolButton inside the content: another tool button added there
    // would close the dialog too. The close button is not affected, being a QPushButton among the
    // actions.
    for (QToolButton* remove : content->findChildren<QToolButton*>()) {
        QObject::connect(remove, &QToolButton::clicked, dialog, [dialog] { dialog->finishWith(true); });
    }
    dialog->open();
    return dialog;
}

// Only asks. The deletion is left to showQuarantines(), which awaits the answer. Name and size are
// put into the message so that the user can check which snapshot is meant.
ResponsiveDialog* openModelQuarantineDeleteDialog(QWidget* parent, const pm::QuarantinedModelSnapshot& snapshot)
{
    return AppDialog::openConfirm(parent,
        tolvane::tr(QStringLiteral("plugin_manager.model.quarantine_delete_title"), QStringLiteral("删除隔离模型？")),
        tolvane::tr(QStringLiteral("plugin_manager.model.quarantine_delete_message"),
            QStringLiteral("将永久删除 {name}（{size}）。安全检查拒绝的模型不会自动恢复。"),
            {{QStringLiteral("name"), text(snapshot.original_name())}, {QStringLiteral("size"), modelSizeText(snapshot.size_bytes())}}),
        tolvane::tr(QStringLiteral("plugin_manager.model.quarantine_delete"), QStringLiteral("永久删除")),
        {.confirmKey = QStringLiteral("model_quarantine_delete_confirm")});
}

} // namespace tolvane
