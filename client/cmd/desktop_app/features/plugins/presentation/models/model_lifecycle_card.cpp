#include "features/plugins/presentation/models/model_lifecycle_card.h"

#include "features/plugins/presentation/models/model_compatibility_notice.h"

#include "features/plugins/state/plugin_model_providers.h"
#include "features/plugins/state/plugin_providers.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/theme/color_lerp.h"
#include "core/state/provider_container.h"
#include "core/widgets/app_buttons.h"
#include "core/widgets/circular_progress.h"
#include "core/widgets/glyph_icon.h"
#include "core/widgets/rounded_box.h"
#include "core/widgets/theme_context.h"
#include "core/widgets/theme_watch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace pc = brivanta::client::plugins::common;

namespace {

class TileFrame : public QFrame {
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const ThemeData& theme = themeOf(this);
        paintRoundedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, theme.colorScheme.surfaceContainerLow,
            BorderSide{withAlpha(theme.colorScheme.outlineVariant, 0.6), 1});
    }
};

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

} // namespace

QString modelStatusText(int runtimeStatus)
{
    switch (runtimeStatus) {
    case pc::MODEL_RUNTIME_STATUS_NOT_INSTALLED:
        return tolvane::tr(QStringLiteral("plugin_manager.model.status.not_installed"), QStringLiteral("未安装"));
    case pc::MODEL_RUNTIME_STATUS_DOWNLOADING:
        return tolvane::tr(QStringLiteral("plugin_manager.model.status.downloading"), QStringLiteral("下载中"));
    case pc::MODEL_RUNTIME_STATUS_INSTALLED:
        return tolvane::tr(QStringLiteral("plugin_manager.model.status.installed"), QStringLiteral("已安装"));
    case pc::MODEL_RUNTIME_STATUS_ACTIVATING:
        return tolvane::tr(QStringLiteral("plugin_manager.model.status.activating"), QStringLiteral("启用中"));
    case pc::MODEL_RUNTIME_STATUS_ACTIVE:
        return tolvane::tr(QStringLiteral("plugin_manager.model.status.active"), QStringLiteral("已启用"));
    case pc::MODEL_RUNTIME_STATUS_DEACTIVATING:
        return tolvane::tr(QStringLiteral("plugin_manager.model.status.deactivating"), QStringLiteral("停用中"));
    case pc::MODEL_RUNTIME_STATUS_ERROR:
        return tolvane::tr(QStringLiteral("plugin_manager.model.status.error"), QStringLiteral("错误"));
    case pc::MODEL_RUNTIME_STATUS_UNINSTALLING:
        return tolvane::tr(QStringLiteral("plugin_manager.model.status.uninstalling"), QStringLiteral("卸载中"));
    default:
        return tolvane::tr(QStringLiteral("plugin_manager.model.status.unknown"), QStringLiteral("未知"));
    }
}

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

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(16, 8, 16, 8);
    header->setSpacing(8);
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
    auto* line = new QWidget;
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    watchTheme(line, [line] {
        QPalette palette = line->palette();
        palette.setColor(QPalette::Window, themeOf(line).colorScheme.outlineVariant);
        line->setPalette(palette);
    });
    column->addWidget(line);
    bodyColumn_ = new QVBoxLayout;
    bodyColumn_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(bodyColumn_, 1);

    connect(controller_, &ModelLifecycleController::changed, this, [this] { rebuild(); });
    rebuild();
    controller_->start();
}

void ModelLifecycleCard::rebuild()
{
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
                                            {{QStringLiteral("models"), active.join(QStringLiteral("、"))}}));
    if (controller_->isLoading()) {
        auto* box = new QWidget;
        auto* centre = new QVBoxLayout(box);
        centre->addWidget(new CircularProgress(32, 3, themeOf(this).colorScheme.primary), 0, Qt::AlignCenter);
        body_ = box;
    } else if (controller_->models().empty()) {
        auto* box = new QWidget;
        auto* centre = new QVBoxLayout(box);
        centre->addWidget(themedLabel(tolvane::tr(QStringLiteral("plugin_manager.model.empty"), QStringLiteral("暂无可用模型")),
                              styleLook(&TextTheme::bodyMedium, onSurfaceVariant())),
            0, Qt::AlignCenter);
        body_ = box;
    } else {
        auto* scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto* content = new QWidget;
        auto* tiles = new QVBoxLayout(content);
        tiles->setContentsMargins(16, 16, 16, 16);
        tiles->setSpacing(12);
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
    auto* frame = new TileFrame;
    frame->setObjectName(QStringLiteral("model_tile_") + id);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    if (runtime.is_active()) {
        row->addWidget(glyphLabel(QStringLiteral("check_circle"), 22, [](const ThemeData& t) { return statusVisualOf(t).success; }));
    } else {
        row->addWidget(glyphLabel(settings_.glyph, 22, settings_.color));
    }
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    names->addWidget(themedLabel(text(definition.display_name()), styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600)));
    names->addWidget(themedLabel(id, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    row->addLayout(names, 1);
    row->addWidget(themedLabel(modelStatusText(runtime.status()), styleLook(&TextTheme::labelMedium, onSurfaceVariant())), 0,
        Qt::AlignTop);
    column->addLayout(row);
    if (!definition.description().empty()) {
        column->addWidget(themedLabel(text(definition.description()), styleLook(&TextTheme::bodyMedium, onSurfaceVariant())));
    }

    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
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

} // namespace tolvane
