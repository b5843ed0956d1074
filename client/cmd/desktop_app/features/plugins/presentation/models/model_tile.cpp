#include "features/plugins/presentation/models/model_tile.h"

#include "features/plugins/presentation/models/model_compatibility_notice.h"
#include "features/plugins/presentation/models/model_labels.h"
#include "features/plugins/presentation/models/model_lifecycle_controller.h"
#include "features/plugins/presentation/tinted_panel.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/layout/keyed_widgets.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tolvane {

namespace pc = brivanta::client::plugins::common;

// A compact chip: the glyph at 14 and the label at 11 on a faint tint.
class ModelChipView : public TintedPanel {
public:
    explicit ModelChipView(const ModelChip& entry)
        : TintedPanel([](const ThemeData& theme) { return theme.colorScheme.surfaceContainerHighest; }, 0.8, 8)
    {
        auto* row = rowLayout(this, {6, 2, 8, 2}, 4);
        row->addWidget(glyphLabel(entry.glyph, 14, onSurfaceVariant()));
        label_ = themedLabel(entry.label, sizeLook(11, 500, onSurfaceVariant()));
        row->addWidget(label_);
    }
    void setLabel(const QString& label) { label_->setText(label); }

private:
    QLabel* label_;
};

namespace {

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

ColorFn success()
{
    return [](const ThemeData& theme) { return statusVisualOf(theme).success; };
}

// A part that stands `top` points below what comes before it, gone with its gap while hidden.
QWidget* spacedAbove(int top, QVBoxLayout*& inside)
{
    auto* holder = new QWidget;
    inside = columnLayout(holder, {0, top, 0, 0}, 0);
    return holder;
}

// Keys `part` while `shown` says it is in sight: an action or a line out of sight answers to no key.
void keyWhileShown(QWidget* part, const Follow& follow, std::function<QString()> key, std::function<bool()> shown)
{
    bindValue(part, follow, [key = std::move(key), shown = std::move(shown)] { return shown() ? key() : QString(); },
        [](QWidget* keyed, const QString& name) { keyed->setObjectName(name); });
}

} // namespace

ModelTile::ModelTile(ModelLifecycleController* models, ModelTileLook look, const pc::ModelSnapshot& snapshot, QWidget* parent)
    : PluginCardFrame(parent), models_(models), snapshot_(snapshot)
{
    setObjectName(QStringLiteral("model_tile_") + text(snapshot_.definition().model_id()));
    columnLayout(this, {16, 16, 16, 16}, 8);
    buildHead(look);
    buildActions();
}

ModelTile::~ModelTile() = default;

void ModelTile::buildHead(const ModelTileLook& look)
{
    auto* column = static_cast<QVBoxLayout*>(layout());
    const Follow follow(this, &ModelTile::changed);
    const auto active = [this] { return snapshot_.runtime().is_active(); };
    auto* row = rowLayout(10);
    auto* activeSign = glyphLabel(QStringLiteral("check_circle"), 22, success());
    bindShown(activeSign, follow, active);
    row->addWidget(activeSign);
    auto* pluginSign = glyphLabel(look.glyph, 22, look.color);
    bindShown(pluginSign, follow, [active] { return !active(); });
    row->addWidget(pluginSign);
    auto* names = columnLayout(2);
    auto* name = themedLabel(QString(), styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600));
    bindText(name, follow, [this] { return text(snapshot_.definition().display_name()); });
    names->addWidget(name);
    auto* id = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    bindText(id, follow, [this] { return text(snapshot_.definition().model_id()); });
    names->addWidget(id);
    row->addLayout(names, 1);

    // The state chip: a check and the state in the success colour while in use, the state alone
    // in the muted colour otherwise.
    auto* status = new TintedPanel([](const ThemeData& theme) { return theme.colorScheme.surfaceContainerHighest; }, 0.8, 8);
    status->setObjectName(QStringLiteral("model_status_chip"));
    auto* statusRow = rowLayout(status, {6, 2, 8, 2}, 4);
    auto* check = glyphLabel(QStringLiteral("check"), 16, success());
    bindShown(check, follow, active);
    statusRow->addWidget(check);
    const auto statusText = [this] { return modelRuntimeStatusLabel(snapshot_.runtime().status()); };
    auto* inUse = themedLabel(QString(), sizeLook(11, 600, success()));
    bindText(inUse, follow, statusText);
    bindShown(inUse, follow, active);
    statusRow->addWidget(inUse);
    auto* notInUse = themedLabel(QString(), sizeLook(11, 600, onSurfaceVariant()));
    bindText(notInUse, follow, statusText);
    bindShown(notInUse, follow, [active] { return !active(); });
    statusRow->addWidget(notInUse);
    row->addWidget(status, 0, Qt::AlignTop);
    column->addLayout(row);

    auto* description = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurfaceVariant()));
    description->setWordWrap(true);
    bindText(description, follow, [this] { return text(snapshot_.definition().description()); });
    bindShown(description, follow, [this] { return !snapshot_.definition().description().empty(); });
    column->addWidget(description);

    auto* chips = new QWidget;
    chips->setObjectName(QStringLiteral("model_chips"));
    auto* flow = new FlowLayout(8, 4, chips);
    // Each chip is kept by its kind (its glyph, and its turn among chips of one kind), so a switch
    // of language sets the labels in place.
    chips_ = std::make_unique<KeyedWidgets<ModelChip, ModelChipView>>(KeyedWidgets<ModelChip, ModelChipView>::Parts{
        .keyOf = [](const ModelChip& entry) { return entry.glyph; },
        .make = [](const ModelChip& entry) { return new ModelChipView(entry); },
        .update = [](ModelChipView* view, const ModelChip& entry) { view->setLabel(entry.label); }});
    bindValue(chips, follow, [this] { return modelChips(snapshot_); }, [this, flow](QWidget*, const std::vector<ModelChip>& entries) {
        const QList<ModelChipView*>& views = chips_->sync(QList<ModelChip>(entries.begin(), entries.end()));
        bool inOrder = flow->count() == views.size();
        for (int index = 0; inOrder && index < views.size(); ++index) {
            inOrder = flow->itemAt(index)->widget() == views.at(index);
        }
        if (!inOrder) {
            for (ModelChipView* view : views) {
                flow->removeWidget(view);
            }
            for (ModelChipView* view : views) {
                flow->addWidget(view);
            }
        }
    });
    column->addWidget(chips);

    auto* dependencies = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    dependencies->setWordWrap(true);
    const auto dependencyLine = [this] { return modelDependencyLine(snapshot_.definition()); };
    bindText(dependencies, follow, dependencyLine);
    const auto hasDependencies = [dependencyLine] { return !dependencyLine().isEmpty(); };
    bindShown(dependencies, follow, hasDependencies);
    keyWhileShown(dependencies, follow, [] { return QStringLiteral("model_dependencies"); }, hasDependencies);
    column->addWidget(dependencies);

    QVBoxLayout* noticeColumn = nullptr;
    auto* noticeHolder = spacedAbove(4, noticeColumn);
    bindShown(noticeHolder, follow, [this] { return snapshot_.has_compatibility() && !snapshot_.compatibility().compatible(); });
    ModelLifecycleController* owner = models_;
    notice_ = new ModelCompatibilityNotice(
        {.install = [owner](const pc::ModelSnapshot& fallback) { launchGuarded(owner->install(fallback)); },
            .enable = [owner](const pc::ModelSnapshot& fallback) { launchGuarded(owner->operate(fallback, QStringLiteral("enable"))); }});
    notice_->setSnapshot(snapshot_, models_->models());
    noticeColumn->addWidget(notice_);
    column->addWidget(noticeHolder);

    QVBoxLayout* barColumn = nullptr;
    auto* barHolder = spacedAbove(4, barColumn);
    const auto downloading = [this] { return snapshot_.runtime().status() == pc::MODEL_RUNTIME_STATUS_DOWNLOADING; };
    bindShown(barHolder, follow, downloading);
    auto* bar = new QProgressBar;
    keyWhileShown(bar, follow, [] { return QStringLiteral("model_download_progress"); }, downloading);
    bar->setTextVisible(false);
    bar->setFixedHeight(4);
    bar->setRange(0, 1000);
    bindValue(bar, follow, [this] { return static_cast<int>(std::clamp(snapshot_.runtime().download_progress(), 0.0, 1.0) * 1000); },
        &QProgressBar::setValue);
    barColumn->addWidget(bar);
    column->addWidget(barHolder);
}

void ModelTile::buildActions()
{
    auto* column = static_cast<QVBoxLayout*>(layout());
    const Follow follow(this, &ModelTile::changed);
    auto* actions = rowLayout(8);
    actions->addStretch(1);
    const auto status = [this] { return snapshot_.runtime().status(); };
    const auto modelId = [this] { return snapshot_.definition().model_id(); };
    const auto compatible = [this] { return !snapshot_.has_compatibility() || snapshot_.compatibility().compatible(); };
    const auto installed = [this, status] {
        return status() != pc::MODEL_RUNTIME_STATUS_NOT_INSTALLED && status() != pc::MODEL_RUNTIME_STATUS_ERROR
            && status() != pc::MODEL_RUNTIME_STATUS_DOWNLOADING;
    };
    // Each action is made once, shown while the state offers it and keyed by the model only then.
    const auto action = [&](ButtonVariant variant, std::function<QString()> label, const QString& key,
                            std::function<bool()> offered, std::function<void(const pc::ModelSnapshot&)> run) {
        auto* button = appButton(variant, QString());
        bindText(button, {}, std::move(label));
        // The theme's button height, also when the tile is laid out before the button is polished.
        button->setMinimumHeight(36);
        bindShown(button, follow, offered);
        keyWhileShown(button, follow, [this, key] { return key + text(snapshot_.definition().model_id()); }, offered);
        connect(button, &QPushButton::clicked, this, [this, run = std::move(run)] { run(snapshot_); });
        actions->addWidget(button);
        return button;
    };
    ModelLifecycleController* models = models_;
    auto* install = action(ButtonVariant::filled, [] { return tolvane::tr(QStringLiteral("plugin_manager.model.install"), QStringLiteral("安装")); }, QStringLiteral("model_install_"),
        [status] { return status() == pc::MODEL_RUNTIME_STATUS_NOT_INSTALLED || status() == pc::MODEL_RUNTIME_STATUS_ERROR; },
        [models](const pc::ModelSnapshot& snapshot) { launchGuarded(models->install(snapshot)); });
    bindEnabled(install, follow, [this, modelId] {
        const bool installable = !snapshot_.has_compatibility() || canInstallModel(snapshot_.compatibility());
        return installable && !models_->isInstalling(modelId());
    });
    const auto downloading = [status] { return status() == pc::MODEL_RUNTIME_STATUS_DOWNLOADING; };
    action(ButtonVariant::text, [] { return tolvane::tr(QStringLiteral("plugin_manager.model.cancel_install"), QStringLiteral("取消安装")); }, QStringLiteral("model_cancel_"),
        [this, downloading, modelId] { return downloading() && models_->hasOperation(modelId()); },
        [models](const pc::ModelSnapshot& snapshot) { launchGuarded(models->cancel(snapshot)); });
    auto* installing = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    bindText(installing, {}, [] { return tolvane::tr(QStringLiteral("plugin_manager.model.installing"), QStringLiteral("安装中…")); });
    bindShown(installing, follow, [this, downloading, modelId] { return downloading() && !models_->hasOperation(modelId()); });
    actions->addWidget(installing);
    const auto active = [this] { return snapshot_.runtime().is_active(); };
    action(ButtonVariant::outlined, [] { return tolvane::tr(QStringLiteral("plugin_manager.model.disable"), QStringLiteral("禁用")); }, QStringLiteral("model_disable_"),
        [installed, active] { return installed() && active(); },
        [models](const pc::ModelSnapshot& snapshot) { launchGuarded(models->operate(snapshot, QStringLiteral("disable"))); });
    auto* enable = action(ButtonVariant::filled, [] { return tolvane::tr(QStringLiteral("plugin_manager.model.enable"), QStringLiteral("启用")); }, QStringLiteral("model_enable_"),
        [installed, active] { return installed() && !active(); },
        [models](const pc::ModelSnapshot& snapshot) { launchGuarded(models->operate(snapshot, QStringLiteral("enable"))); });
    bindEnabled(enable, follow, [this, compatible] { return snapshot_.definition().selectable() && compatible(); });
    action(ButtonVariant::outlined, [] { return tolvane::tr(QStringLiteral("plugin_manager.model.uninstall"), QStringLiteral("卸载")); }, QStringLiteral("model_uninstall_"),
        [installed, active] { return installed() && !active(); },
        [models](const pc::ModelSnapshot& snapshot) { launchGuarded(models->operate(snapshot, QStringLiteral("uninstall"))); });
    column->addLayout(actions);
}

void ModelTile::setSnapshot(const pc::ModelSnapshot& snapshot)
{
    snapshot_ = snapshot;
    setObjectName(QStringLiteral("model_tile_") + text(snapshot_.definition().model_id()));
    notice_->setSnapshot(snapshot_, models_->models());
    emit changed();
}

} // namespace tolvane
