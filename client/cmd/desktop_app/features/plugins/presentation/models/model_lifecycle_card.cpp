#include "features/plugins/presentation/models/model_lifecycle_card.h"

#include "features/plugins/presentation/models/model_compatibility.h"
#include "features/plugins/presentation/models/model_compatibility_notice.h"
#include "features/plugins/presentation/models/model_labels.h"
#include "features/plugins/presentation/plugin_card_frame.h"
#include "features/plugins/presentation/tinted_panel.h"

#include "features/plugins/state/plugin_model_providers.h"
#include "features/plugins/state/plugin_providers.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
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

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

// A compact chip: the glyph at 14 and the label at 11 on a faint tint.
QWidget* chip(const QString& label, const QString& glyph, int glyphSize = 14, ColorFn color = onSurfaceVariant())
{
    auto* box = new TintedPanel([](const ThemeData& theme) { return theme.colorScheme.surfaceContainerHighest; }, 0.8, 8);
    auto* row = rowLayout(box, {6, 2, 8, 2}, 4);
    row->addWidget(glyphLabel(glyph, glyphSize, color));
    row->addWidget(themedLabel(label, sizeLook(11, 500, color)));
    return box;
}

QWidget* statusChip(const pc::ModelRuntimeState& runtime)
{
    auto* box = new TintedPanel([](const ThemeData& theme) { return theme.colorScheme.surfaceContainerHighest; }, 0.8, 8);
    box->setObjectName(QStringLiteral("model_status_chip"));
    auto* row = rowLayout(box, {6, 2, 8, 2}, 4);
    const ColorFn color = runtime.is_active() ? ColorFn([](const ThemeData& t) { return statusVisualOf(t).success; })
                                              : onSurfaceVariant();
    if (runtime.is_active()) {
        row->addWidget(glyphLabel(QStringLiteral("check"), 16, color));
    }
    row->addWidget(themedLabel(modelRuntimeStatusLabel(runtime.status()), sizeLook(11, 600, color)));
    return box;
}

} // namespace

ModelLifecycleCard::ModelLifecycleCard(ProviderContainer& scope, ModelLifecycleCardSettings settings, QWidget* parent)
    : QWidget(parent), settings_(std::move(settings)), active_(themedElidedLabel(QString(), 1,
                                                           styleLook(&TextTheme::bodySmall, [](const ThemeData& theme) {
                                                               return statusVisualOf(theme).success;
                                                           })))
{
    setObjectName(QStringLiteral("model_lifecycle_card"));
    const PluginSession session = scope.read(pluginSessionProvider);
    ProviderContainer* feedbackScope = &scope;
    controller_ = new ModelLifecycleController(scope.read(pluginModelManagementClientProvider), settings_.workerType,
        session.isLoggedIn, [feedbackScope](const QString& message) { feedbackScope->read(appFeedbackProvider).error(message); },
        this);
    controller_->setQuarantineOwner(settings_.pluginId);
    signedIn_ = session.isLoggedIn();
    const std::function<bool()> isLoggedIn = session.isLoggedIn;
    authWatch_ = scope.listen(authStatusProvider, this, [this, isLoggedIn] {
        const bool now = isLoggedIn();
        if (now != signedIn_) {
            signedIn_ = now;
            controller_->signedInChanged(now);
        }
    });

    auto* column = columnLayout(this, {0, 0, 0, 0}, 0);
    auto* header = rowLayout({16, 8, 16, 8}, 8);
    header->addWidget(glyphLabel(settings_.glyph, 20, settings_.color));
    header->addWidget(themedLabel(tolvane::tr(QStringLiteral("plugin_manager.model.title"), QStringLiteral("{plugin} 模型管理"),
                                      {{QStringLiteral("plugin"), settings_.pluginName}}),
        styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 600)));
    header->addStretch(1);
    header->addWidget(active_, 0, Qt::AlignVCenter);
    auto* refresh = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"),
        tolvane::tr(QStringLiteral("plugin_manager.model.refresh"), QStringLiteral("刷新")), QStringLiteral("model_refresh"));
    connect(refresh, &QToolButton::clicked, this, [this] { launchGuarded(controller_->loadModels()); });
    header->addWidget(refresh);
    column->addLayout(header);
    bannerColumn_ = columnLayout({0, 0, 0, 0});
    column->addLayout(bannerColumn_);
    column->addWidget(dividerLine());
    bodyColumn_ = columnLayout({0, 0, 0, 0});
    column->addLayout(bodyColumn_, 1);

    connect(controller_, &ModelLifecycleController::changed, this, [this] { rebuild(); });
    rebuild();
    controller_->start();
}

void ModelLifecycleCard::rebuildBanner()
{
    if (banner_) {
        banner_->hide();
        banner_->deleteLater();
        banner_ = nullptr;
    }
    const auto count = controller_->quarantines().size();
    if (count == 0) {
        return;
    }
    auto* strip = new TintedPanel([](const ThemeData& theme) { return theme.colorScheme.errorContainer; }, 1.0, 0);
    strip->setObjectName(QStringLiteral("model_quarantine_banner"));
    auto* row = rowLayout(strip, {16, 6, 8, 6}, 8);
    const ColorFn onContainer = [](const ThemeData& theme) { return theme.colorScheme.onErrorContainer; };
    row->addWidget(glyphLabel(QStringLiteral("shield"), 18, onContainer));
    row->addWidget(themedLabel(tolvane::tr(QStringLiteral("plugin_manager.model.quarantine_summary"),
                                   QStringLiteral("发现 {count} 个安全检查拒绝的模型快照"),
                                   {{QStringLiteral("count"), QString::number(count)}}),
                       styleLook(&TextTheme::bodyMedium, onContainer)),
        1);
    auto* manage = appButton(ButtonVariant::text,
        tolvane::tr(QStringLiteral("plugin_manager.model.quarantine_manage"), QStringLiteral("查看并清理")),
        QStringLiteral("model_quarantine_manage"));
    connect(manage, &QPushButton::clicked, this, [this] { showQuarantines(); });
    row->addWidget(manage);
    banner_ = strip;
    bannerColumn_->addWidget(banner_);
}

void ModelLifecycleCard::showQuarantines()
{
    QPointer self(this);
    auto chosen = std::make_shared<std::optional<pm::QuarantinedModelSnapshot>>();
    ResponsiveDialog* list = openModelQuarantineDialog(this, controller_->quarantines(), chosen);
    launchGuarded([self, list, chosen]() -> QCoro::Task<void> {
        co_await AppDialog::answerOf(list);
        if (!*chosen || !self) {
            co_return;
        }
        const pm::QuarantinedModelSnapshot snapshot = **chosen;
        const std::optional<bool> confirmed = co_await AppDialog::answerOf(openModelQuarantineDeleteDialog(self, snapshot));
        if (confirmed == true && self) {
            co_await self->controller_->deleteQuarantine(snapshot);
        }
    });
}

void ModelLifecycleCard::rebuild()
{
    rebuildBanner();
    if (body_) {
        body_->hide();
        body_->deleteLater();
    }
    QStringList active;
    for (const auto& snapshot : controller_->models()) {
        if (snapshot.runtime().is_active()) {
            active << text(snapshot.definition().display_name());
        }
    }
    active_->setText(active.isEmpty() ? QString()
                                      : tolvane::tr(QStringLiteral("plugin_manager.model.active"), QStringLiteral("已启用：{models}"),
                                            {{QStringLiteral("models"), joinedList(active)}}));
    if (controller_->isLoading()) {
        auto* box = new QWidget;
        auto* centre = new QVBoxLayout(box);
        centre->addWidget(new CircularProgress(32, 3, schemeColorOf(&ColorScheme::primary)), 0, Qt::AlignCenter);
        body_ = box;
    } else if (controller_->models().empty()) {
        auto* box = new QWidget;
        auto* centre = new QVBoxLayout(box);
        addAlignedText(centre, themedLabel(tolvane::tr(QStringLiteral("plugin_manager.model.empty"), QStringLiteral("暂无可用模型")),
                              styleLook(&TextTheme::bodyMedium, onSurfaceVariant())), Qt::AlignCenter);
        body_ = box;
    } else {
        auto* scroll = framelessScrollArea();
        auto* content = new QWidget;
        auto* tiles = columnLayout(content, {16, 16, 16, 16}, 12);
        for (const auto& snapshot : controller_->models()) {
            tiles->addWidget(tile(snapshot));
        }
        tiles->addStretch(1);
        scroll->setWidget(content);
        body_ = scroll;
    }
    bodyColumn_->addWidget(body_);
}

QWidget* ModelLifecycleCard::tile(const pc::ModelSnapshot& snapshot)
{
    const auto& definition = snapshot.definition();
    const auto& runtime = snapshot.runtime();
    const std::string modelId = definition.model_id();
    const QString id = text(modelId);
    auto* frame = new PluginCardFrame;
    frame->setObjectName(QStringLiteral("model_tile_") + id);
    auto* column = columnLayout(frame, {16, 16, 16, 16}, 8);
    auto* row = rowLayout(10);
    if (runtime.is_active()) {
        row->addWidget(glyphLabel(QStringLiteral("check_circle"), 22, [](const ThemeData& t) { return statusVisualOf(t).success; }));
    } else {
        row->addWidget(glyphLabel(settings_.glyph, 22, settings_.color));
    }
    auto* names = columnLayout(2);
    names->addWidget(themedLabel(text(definition.display_name()), styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600)));
    names->addWidget(themedLabel(id, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    row->addLayout(names, 1);
    row->addWidget(statusChip(runtime), 0, Qt::AlignTop);
    column->addLayout(row);
    if (!definition.description().empty()) {
        auto* description = themedLabel(text(definition.description()), styleLook(&TextTheme::bodyMedium, onSurfaceVariant()));
        description->setWordWrap(true);
        column->addWidget(description);
    }
    auto* chips = new QWidget;
    chips->setObjectName(QStringLiteral("model_chips"));
    auto* flow = new FlowLayout(8, 4, chips);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const ModelChip& entry : modelChips(snapshot)) {
        flow->addWidget(chip(entry.label, entry.glyph));
    }
    column->addWidget(chips);
    if (const QString dependencies = modelDependencyLine(definition); !dependencies.isEmpty()) {
        auto* line = themedLabel(dependencies, styleLook(&TextTheme::bodySmall, onSurfaceVariant()),
            QStringLiteral("model_dependencies"));
        line->setWordWrap(true);
        column->addWidget(line);
    }

    auto* actions = rowLayout(8);
    actions->addStretch(1);
    const bool compatible = !snapshot.has_compatibility() || snapshot.compatibility().compatible();
    const bool installable = !snapshot.has_compatibility() || canInstallModel(snapshot.compatibility());
    if (!compatible) {
        ModelLifecycleController* owner = controller_;
        column->addSpacing(4);
        column->addWidget(modelCompatibilityNotice(snapshot, controller_->models(),
            {.install = [owner](const pc::ModelSnapshot& fallback) { launchGuarded(owner->install(fallback)); },
                .enable = [owner](const pc::ModelSnapshot& fallback) {
                    launchGuarded(owner->operate(fallback, QStringLiteral("enable")));
                }}));
    }
    if (runtime.status() == pc::MODEL_RUNTIME_STATUS_DOWNLOADING) {
        auto* bar = new QProgressBar;
        bar->setObjectName(QStringLiteral("model_download_progress"));
        bar->setTextVisible(false);
        bar->setFixedHeight(4);
        bar->setRange(0, 1000);
        bar->setValue(static_cast<int>(std::clamp(runtime.download_progress(), 0.0, 1.0) * 1000));
        column->addSpacing(4);
        column->addWidget(bar);
    }
    auto button = [&](ButtonVariant variant, const QString& label, const QString& key, std::function<void()> run) {
        auto* b = appButton(variant, label, key + id);
        // The theme's button height, also when the tile is laid out before the button is polished.
        b->setMinimumHeight(36);
        connect(b, &QPushButton::clicked, this, std::move(run));
        actions->addWidget(b);
        return b;
    };
    ModelLifecycleController* models = controller_;
    switch (runtime.status()) {
    case pc::MODEL_RUNTIME_STATUS_NOT_INSTALLED:
    case pc::MODEL_RUNTIME_STATUS_ERROR:
        button(ButtonVariant::filled, tolvane::tr(QStringLiteral("plugin_manager.model.install"), QStringLiteral("安装")),
            QStringLiteral("model_install_"), [models, snapshot] { launchGuarded(models->install(snapshot)); })
            ->setEnabled(installable && !models->isInstalling(modelId));
        break;
    case pc::MODEL_RUNTIME_STATUS_DOWNLOADING:
        if (models->hasOperation(modelId)) {
            button(ButtonVariant::text, tolvane::tr(QStringLiteral("plugin_manager.model.cancel_install"), QStringLiteral("取消安装")),
                QStringLiteral("model_cancel_"), [models, snapshot] { launchGuarded(models->cancel(snapshot)); });
        } else {
            actions->addWidget(themedLabel(tolvane::tr(QStringLiteral("plugin_manager.model.installing"), QStringLiteral("安装中…")),
                styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
        }
        break;
    default:
        if (runtime.is_active()) {
            button(ButtonVariant::outlined, tolvane::tr(QStringLiteral("plugin_manager.model.disable"), QStringLiteral("禁用")),
                QStringLiteral("model_disable_"),
                [models, snapshot] { launchGuarded(models->operate(snapshot, QStringLiteral("disable"))); });
        } else {
            button(ButtonVariant::filled, tolvane::tr(QStringLiteral("plugin_manager.model.enable"), QStringLiteral("启用")),
                QStringLiteral("model_enable_"),
                [models, snapshot] { launchGuarded(models->operate(snapshot, QStringLiteral("enable"))); })
                ->setEnabled(definition.selectable() && compatible);
            button(ButtonVariant::outlined, tolvane::tr(QStringLiteral("plugin_manager.model.uninstall"), QStringLiteral("卸载")),
                QStringLiteral("model_uninstall_"),
                [models, snapshot] { launchGuarded(models->operate(snapshot, QStringLiteral("uninstall"))); });
        }
        break;
    }
    column->addLayout(actions);
    return frame;
}

ResponsiveDialog* openModelQuarantineDialog(QWidget* parent, const std::vector<pm::QuarantinedModelSnapshot>& snapshots,
    std::shared_ptr<std::optional<pm::QuarantinedModelSnapshot>> chosen)
{
    auto* content = new QWidget;
    content->setFixedWidth(560);
    auto* column = columnLayout(content, {0, 0, 0, 0}, 0);
    for (std::size_t i = 0; i < snapshots.size(); ++i) {
        const pm::QuarantinedModelSnapshot& snapshot = snapshots[i];
        if (i > 0) {
            column->addWidget(dividerLine());
        }
        auto* row = rowLayout({0, 8, 0, 8});
        auto* texts = columnLayout(2);
        texts->addWidget(themedLabel(text(snapshot.original_name()), styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 500)));
        QString detail = modelSizeText(snapshot.size_bytes());
        if (!snapshot.reason().empty()) {
            detail += QStringLiteral(" · ") + text(snapshot.reason());
        }
        auto* detailLabel = themedLabel(detail, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
        detailLabel->setWordWrap(true);
        texts->addWidget(detailLabel);
        row->addLayout(texts, 1);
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
    QObject::connect(close, &QPushButton::clicked, dialog, [dialog, chosen] {
        chosen->reset();
        dialog->finishWith(false);
    });
    for (QToolButton* remove : content->findChildren<QToolButton*>()) {
        QObject::connect(remove, &QToolButton::clicked, dialog, [dialog] { dialog->finishWith(true); });
    }
    dialog->open();
    return dialog;
}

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
