/*
 * Builds the reranker card once and lets bindings carry every later change from the notifier's
 * state to the widgets. Clicks and choices go the other way: they call the notifier's select
 * methods, and the widgets then follow the state that results. The mode buttons decide whether the
 * provider and model boxes are shown, and the chosen provider decides which models are listed.
 * Saving runs as a guarded task whose success is reported through the app feedback, while a
 * failure is shown by a label bound to the state.
 */
#include "features/settings/reranker/view/reranker_settings_section.h"

#include "features/settings/page_parts/settings_page_parts.h"
#include "features/settings/reranker/state/reranker_settings_provider.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr_literal.h"
#include "core/state/provider_container.h"
#include "core/theme/theme_data.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/input/combo_entries.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/theme/theme_context.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

RerankerSettingsSection::RerankerSettingsSection(ProviderContainer& scope, QWidget* parent)
    : QFrame(parent), scope_(scope)
{
    setProperty("role", QStringLiteral("card"));
    setObjectName(QStringLiteral("reranker_settings_card"));
    auto* body = new QVBoxLayout(this);
    body->setContentsMargins(16, 16, 16, 16);
    body->setSpacing(10);
    const Follow setting(scope_, rerankerSettingsProvider);
    // The explicit return type keeps this a reference; a deduced one would copy the whole state,
    // provider list included, at each call.
    const auto state = [this]() -> const RerankerSettingsState& { return scope_.read(rerankerSettingsProvider).state(); };

    auto* ring = new CircularProgress(24, 3, schemeColorOf(&ColorScheme::primary));
    bindShown(ring, setting, [state] { return state().isLoading; });
    body->addWidget(ring, 0, Qt::AlignCenter);

    // Takes the opposite condition to the ring, so the form and its error label are out of sight
    // while a load runs and the widgets are kept instead of rebuilt.
    auto* loaded = new QWidget;
    bindShown(loaded, setting, [state] { return !state().isLoading; });
    auto* column = columnLayout(loaded, {0, 0, 0, 0}, 10);
    column->addWidget(settingsCardTitle(t("settings.reranker.title", "RAG 结果重排")));
    column->addWidget(buildModes());
    column->addWidget(buildPluginChoice());

    QLabel* failure = settingsErrorText(QString());
    bindShown(failure, setting, [state] { return state().failure.has_value(); });
    // An empty failure compares unequal to load and so picks the save text; the binding above
    // hides the label in that case.
    bindText(failure, setting, [state] {
        return state().failure == RerankerSettingsFailure::load ? t("settings.reranker.load_failed", "重排设置加载失败")
                                                                : t("settings.reranker.save_failed", "重排设置保存失败");
    });
    column->addWidget(failure);

    auto* saveButton = appButton(ButtonVariant::filled, t("common.save", "保存"), QStringLiteral("reranker_save"));
    bindValue(saveButton, setting, [state] { return state().isSaving; },
        [](QPushButton* button, bool saving) { setButtonIcon(button, saving ? AppIcon::hourglass : AppIcon::save); });
    // Blocks a second save from this button while one is running; the mode buttons and both combo
    // boxes are held back by the same flag.
    bindEnabled(saveButton, setting, [state] { return !state().isSaving; });
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(saveButton);
    column->addLayout(row);
    body->addWidget(loaded);
}

QWidget* RerankerSettingsSection::buildModes()
{
    const Follow setting(scope_, rerankerSettingsProvider);
    auto* modes = new QWidget;
    modes->setObjectName(QStringLiteral("reranker_mode"));
    auto* modeRow = rowLayout(modes, {0, 0, 0, 0}, 8);
    // The group is exclusive by default: checking one button unchecks the others, and a click on
    // the checked button cannot clear it, so one mode stays chosen. It is owned by the row widget
    // and goes with it.
    auto* group = new QButtonGroup(modes);
    const struct {
        RerankerMode mode;
        const char* key;
        const char* text;
        const char* name;
    } segments[] = {{RerankerMode::off, "settings.reranker.off", "关闭", "off"},
        {RerankerMode::builtin, "settings.reranker.builtin", "内置", "builtin"},
        {RerankerMode::plugin, "settings.reranker.plugin", "Qwen 插件", "plugin"}};
    // Each entry gives the mode, the translation key with its fallback text, and the suffix of the
    // object name: "off" becomes reranker_mode_off.
    for (const auto& segment : segments) {
        QPushButton* button = appButton(ButtonVariant::filterChip, t(segment.key, segment.text),
            QStringLiteral("reranker_mode_") + QString::fromLatin1(segment.name));
        button->setCheckable(true);
        group->addButton(button);
        // Copied because the lambdas below outlive this function, while segment refers into a
        // local array that ends with it.
        const RerankerMode mode = segment.mode;
        bindChecked(button, setting, [this, mode] { return scope_.read(rerankerSettingsProvider).state().config.mode == mode; });
        bindEnabled(button, setting, [this] { return !scope_.read(rerankerSettingsProvider).state().isSaving; });
        // The click only asks for the mode; the check mark and the visibility of the plug-in
        // choice follow from the state.
        connect(button, &QPushButton::clicked, this, [this, mode] { scope_.read(rerankerSettingsProvider).selectMode(mode); });
        modeRow->addWidget(button);
    }
    modeRow->addStretch(1);
    return modes;
}

QWidget* RerankerSettingsSection::buildPluginChoice()
{
    const Follow setting(scope_, rerankerSettingsProvider);
    const auto state = [this]() -> const RerankerSettingsState& { return scope_.read(rerankerSettingsProvider).state(); };
    const auto idle = [state] { return !state().isSaving; };
    auto* box = new QWidget;
    auto* column = columnLayout(box, {0, 0, 0, 0}, 10);
    // The boxes stay built in the other modes and are only hidden, so their bindings need no new
    // setup when the plug-in mode comes back.
    bindShown(box, setting, [state] { return state().config.mode == RerankerMode::plugin; });

    column->addWidget(settingsMutedText(t("settings.reranker.provider", "Rerank Provider"), true));
    auto* providers = new QComboBox;
    providers->setObjectName(QStringLiteral("reranker_provider"));
    providers->setAccessibleName(t("settings.reranker.provider", "Rerank Provider"));
    // The name is what the user reads and the id is the item data; the selection below goes by the
    // id, so two providers with the same name stay distinct.
    bindValue(providers, setting, [state] {
            QList<ComboEntry> entries;
            for (const ProviderDetail& provider : state().providers) {
                entries.append({provider.name, provider.providerId});
            }
            return entries;
        },
        &setComboEntries);
    // A provider not listed shows no entry.
    bindValue(providers, setting, [state, providers] { return providers->findData(state().config.providerId); },
        &QComboBox::setCurrentIndex, &QComboBox::currentIndex);
    bindEnabled(providers, setting, idle);
    // activated is emitted for a choice by the user, not for setCurrentIndex, so an index written
    // by the binding does not come back as a selection.
    connect(providers, &QComboBox::activated, this, [this, providers](int index) {
        if (index >= 0) {
            scope_.read(rerankerSettingsProvider).selectProvider(providers->itemData(index).toString());
        }
    });
    column->addWidget(providers);

    column->addWidget(settingsMutedText(t("settings.reranker.model", "模型"), true));
    auto* models = new QComboBox;
    models->setObjectName(QStringLiteral("reranker_model"));
    models->setAccessibleName(t("settings.reranker.model", "模型"));
    // The models of the chosen provider, when it is listed.
    bindValue(models, setting, [state] {
            QList<ComboEntry> entries;
            QStringList names;
            for (const ProviderDetail& provider : state().providers) {
                // A provider id may occur in several entries, each with one model. Rows of the
                // chosen id with models A, B, A give the list A, B; with no matching row the list
                // is empty.
                if (provider.providerId == state().config.providerId && !names.contains(provider.modelName)) {
                    names << provider.modelName;
                    // No item data is needed: the model name serves as both text and value, and
                    // the lookup and the handler below use the text.
                    entries.append({provider.modelName, {}});
                }
            }
            return entries;
        },
        &setComboEntries);
    // findText matches the whole name with case and gives -1 when it is absent, which leaves the
    // box without a current entry. It searches the entries present at that moment, so they must be
    // filled before this is evaluated.
    bindValue(models, setting, [state, models] { return models->findText(state().config.modelName); },
        &QComboBox::setCurrentIndex, &QComboBox::currentIndex);
    bindEnabled(models, setting, idle);
    // Passes on the item's text, which is exactly the model name the entries were built from.
    connect(models, &QComboBox::activated, this, [this, models](int index) {
        if (index >= 0) {
            scope_.read(rerankerSettingsProvider).selectModel(models->itemText(index));
        }
    });
    column->addWidget(models);
    return box;
}

void RerankerSettingsSection::save()
{
    // Fetched before the task starts so that the completion handler captures the feedback notifier
    // alone and uses no member of the card.
    AppFeedbackNotifier* feedback = &scope_.read(appFeedbackProvider);
    launchGuarded(this, scope_.read(rerankerSettingsProvider).save(),
        [feedback](std::optional<RerankerSettingsFailure> failure) {
            // An empty result means the save succeeded. A returned failure gives no message here,
            // since the card's error label already follows the state's failure field.
            if (!failure) {
                feedback->success(t("settings.reranker.saved", "重排设置已保存"));
            }
        });
}

} // namespace tolvane
