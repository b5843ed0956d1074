/*
 * Draws the engine settings from a set of working values and sends them to the worker through the
 * configuration provider. A change in the provider's state calls rebuild(), which throws the old
 * widgets away and builds new ones, so edits survive only because the input handlers write them
 * into the working values at once. The loaded configuration is copied into those values a single
 * time, guarded by a flag that a successful reset clears. Saving and resetting run as coroutines
 * that may outlive the card and check for it after the wait.
 */
#include "features/plugin_settings/image/engine_config_card.h"

#include "features/plugin_settings/image/ocr_config_card_parts.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_switch.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/input/themed_text_field.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tolvane {

namespace cfg = brivanta::client::plugins::image_ocr::config;

// A part that is absent leaves its group of values as it was. Within a part that is present every
// field is copied, so one the sender left unset arrives as its protobuf default and replaces the
// value held here.
void EngineWorkingValues::takeFrom(const cfg::EngineConfigData& config)
{
    if (config.has_strategy()) {
        defaultStrategy = config.strategy().default_strategy();
    }
    if (config.has_fallback()) {
        enableFallback = config.fallback().enable_fallback();
        retryCount = config.fallback().retry_count();
        fallbackTimeoutSeconds = config.fallback().fallback_timeout_seconds();
    }
    if (config.has_features()) {
        const cfg::EngineFeatureConfig& f = config.features();
        enableParagraphParsing = f.enable_paragraph_parsing();
        enableTableRecognition = f.enable_table_recognition();
        enableFormulaRecognition = f.enable_formula_recognition();
        preloadTableModel = f.preload_table_model();
        preloadFormulaModel = f.preload_formula_model();
    }
}

// All three parts are written whatever the switches say, so a value whose field is hidden is sent
// too: with fallback off, the retry count still goes out.
cfg::EngineConfigData EngineWorkingValues::toConfig() const
{
    cfg::EngineConfigData config;
    config.mutable_strategy()->set_default_strategy(defaultStrategy);
    cfg::EngineFallbackConfig* fallback = config.mutable_fallback();
    fallback->set_enable_fallback(enableFallback);
    fallback->set_retry_count(retryCount);
    fallback->set_fallback_timeout_seconds(fallbackTimeoutSeconds);
    cfg::EngineFeatureConfig* f = config.mutable_features();
    f->set_enable_paragraph_parsing(enableParagraphParsing);
    f->set_enable_table_recognition(enableTableRecognition);
    f->set_enable_formula_recognition(enableFormulaRecognition);
    f->set_preload_table_model(preloadTableModel);
    f->set_preload_formula_model(preloadFormulaModel);
    return config;
}

// Both ends are allowed: for 5 to 300, "5" and "300" pass, while "4", "301", an empty text and
// "12a" give none.
std::optional<int> boundedInteger(const QString& text, int min, int max)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

EngineConfigCard::EngineConfigCard(ProviderContainer& scope, QWidget* parent) : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("ocr_engine_config_card"));
    body_ = columnLayout(this, {0, 0, 0, 0});
    // Listening starts before the load so that a state change made by the load isn't missed. The
    // closing rebuild() draws the state as it stands, without waiting for a change.
    watching_ = scope_.listen(engineConfigProvider, this, [this] { rebuild(); });
    scope_.read(engineConfigProvider).loadOnce(scope_);
    rebuild();
}

void EngineConfigCard::rebuild()
{
    const EngineConfigState& state = scope_.read(engineConfigProvider).state();
    // Taken once only: later state changes, such as the loading flag going on and off, also come
    // through here and would otherwise overwrite unsaved edits. While no configuration has arrived
    // the flag stays false, and the defaults are shown.
    if (!initialized_ && state.config) {
        values_.takeFrom(*state.config);
        initialized_ = true;
    }
    clearLayout(body_);
    auto* card = new SettingsCard(QStringLiteral("ocr_engine_config"));
    QVBoxLayout* column = card->column();
    addConfigHeader(card, QStringLiteral("settings"), QStringLiteral("plugin_manager.image.engine_config"), state.isLoading);
    addConfigError(column, state.error);
    card->addDivider();

    column->addWidget(configHeading(QStringLiteral("plugin_manager.image.engine_strategy")));
    // The group belongs to the card and goes with it at the next rebuild.
    auto* group = new QButtonGroup(card);
    struct Choice {
        cfg::EngineStrategy value;
        const char* key;
    };
    for (const Choice& choice : {Choice{cfg::ENGINE_STRATEGY_AUTO, "strategy_auto"},
             Choice{cfg::ENGINE_STRATEGY_PADDLE_FIRST, "strategy_paddle_first"},
             Choice{cfg::ENGINE_STRATEGY_PADDLE_ONLY, "strategy_paddle_only"}}) {
        const QString key = QStringLiteral("plugin_manager.image.") + QLatin1String(choice.key);
        auto* radio = new QRadioButton(tolvane::tr(key));
        radio->setObjectName(QStringLiteral("ocr_engine_") + QLatin1String(choice.key));
        radio->setChecked(values_.defaultStrategy == choice.value);
        group->addButton(radio);
        // A new choice toggles two buttons, the old one off and the new one on; only the one going
        // on may write the strategy. No redraw is needed, as no other row depends on it.
        connect(radio, &QRadioButton::toggled, this, [this, value = choice.value](bool on) {
            if (on) {
                values_.defaultStrategy = value;
            }
        });
        column->addWidget(radio);
        auto* description = themedLabel(tolvane::tr(key + QStringLiteral("_desc")), sizeLook(12, 400, hintColor()));
        description->setContentsMargins(24, 0, 0, 4);
        description->setWordWrap(true);
        column->addWidget(description);
    }

    column->addWidget(configHeading(QStringLiteral("plugin_manager.image.fallback_config")));
    addSwitchRow(column, QStringLiteral("plugin_manager.image.enable_fallback"),
        QStringLiteral("plugin_manager.image.enable_fallback_desc"), values_.enableFallback,
        [this](bool on) {
            values_.enableFallback = on;
            // Queued because the rebuild clears away the very switch whose handler is running; it
            // has to return first. With the card as context, a call still waiting is dropped if
            // the card is destroyed.
            QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
        },
        QStringLiteral("ocr_engine_enable_fallback"));
    if (values_.enableFallback) {
        // numberField takes the upper bound before the lower one: retries run from 0 to 10, the
        // time-out from 5 to 300 seconds.
        column->addWidget(new ConfigPair(
            numberField(QStringLiteral("plugin_manager.image.retry_count"), 10, 0, &values_.retryCount,
                QStringLiteral("ocr_engine_retry_count")),
            numberField(QStringLiteral("plugin_manager.image.fallback_timeout"), 300, 5, &values_.fallbackTimeoutSeconds,
                QStringLiteral("ocr_engine_fallback_timeout"))));
    }

    column->addWidget(configHeading(QStringLiteral("plugin_manager.image.feature_config")));
    // Makes a handler for a switch that shows or hides another row, hence the redraw. The pointer
    // must lead into values_, which outlives the widgets replaced by each rebuild.
    const auto toggleAndRedraw = [this](bool* field) {
        return [this, field](bool on) {
            *field = on;
            QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
        };
    };
    addSwitchRow(column, QStringLiteral("plugin_manager.image.paragraph_parsing"), {}, values_.enableParagraphParsing,
        [this](bool on) { values_.enableParagraphParsing = on; }, QStringLiteral("ocr_engine_paragraph"));
    addSwitchRow(column, QStringLiteral("plugin_manager.image.table_recognition"), {}, values_.enableTableRecognition,
        toggleAndRedraw(&values_.enableTableRecognition), QStringLiteral("ocr_engine_table"));
    // Switching recognition off hides this row but leaves the preload value alone, so it returns
    // as it was when recognition is switched on again.
    if (values_.enableTableRecognition) {
        addSwitchRow(column, QStringLiteral("plugin_manager.image.preload_table_model"), {}, values_.preloadTableModel,
            [this](bool on) { values_.preloadTableModel = on; }, QStringLiteral("ocr_engine_preload_table"), 32);
    }
    addSwitchRow(column, QStringLiteral("plugin_manager.image.formula_recognition"), {}, values_.enableFormulaRecognition,
        toggleAndRedraw(&values_.enableFormulaRecognition), QStringLiteral("ocr_engine_formula"));
    if (values_.enableFormulaRecognition) {
        addSwitchRow(column, QStringLiteral("plugin_manager.image.preload_formula_model"), {}, values_.preloadFormulaModel,
            [this](bool on) { values_.preloadFormulaModel = on; }, QStringLiteral("ocr_engine_preload_formula"), 32);
    }
    addConfigButtons(column, state.isLoading, [this] { reset(); }, [this] { save(); }, QStringLiteral("ocr_engine"));
    body_->addWidget(card);
}

// Only text within the bounds reaches *value. Typing "120" into the time-out passes "1", which is
// refused, then stores 12 and 120. Refused text stays in the field until a rebuild fills it from
// *value again.
QWidget* EngineConfigCard::numberField(const QString& labelKey, int max, int min, int* value, const QString& objectName)
{
    auto* field = new ThemedTextField(tolvane::tr(labelKey), objectName);
    field->lineEdit()->setText(QString::number(*value));
    field->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
    connect(field->lineEdit(), &QLineEdit::textEdited, this, [value, min, max](const QString& text) {
        if (const std::optional<int> parsed = boundedInteger(text, min, max)) {
            *value = *parsed;
        }
    });
    return field;
}

// The values are copied before the call starts, so edits made while it runs aren't part of this
// save.
void EngineConfigCard::save()
{
    QPointer self(this);
    ProviderContainer* scope = &scope_;
    const cfg::EngineConfigData config = values_.toConfig();
    // The lambda takes parameters instead of captures: parameters are copied into the coroutine's
    // frame, while captures would die with the temporary lambda at the first suspension. The
    // container is used after the wait through a plain pointer, so it must outlive the call.
    launchGuarded([](QPointer<EngineConfigCard> self, ProviderContainer* scope, cfg::EngineConfigData config) -> QCoro::Task<void> {
        const bool saved = co_await scope->read(engineConfigProvider).updateConfig(*scope, std::move(config));
        if (self && saved) {
            scope->read(appFeedbackProvider).success(tolvane::tr(QStringLiteral("plugin_manager.config.saved")));
        }
    }(self, scope, config));
}

// Edits stay in place until the worker has answered, and a failed reset leaves them untouched.
void EngineConfigCard::reset()
{
    QPointer self(this);
    ProviderContainer* scope = &scope_;
    launchGuarded([](QPointer<EngineConfigCard> self, ProviderContainer* scope) -> QCoro::Task<void> {
        const bool done = co_await scope->read(engineConfigProvider).resetConfig(*scope);
        if (self && done) {
            // Clearing the flag first makes the rebuild take the provider's configuration over the
            // edited values; in the other order the old edits would be drawn again.
            self->initialized_ = false;
            self->rebuild();
            scope->read(appFeedbackProvider).success(tolvane::tr(QStringLiteral("plugin_manager.config.reset")));
        }
    }(self, scope));
}

} // namespace tolvane
