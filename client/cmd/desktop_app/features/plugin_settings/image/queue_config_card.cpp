/*
 * Shows the queue settings as a card that is torn down and built anew whenever the provider
 * notifies. The edited numbers live in values_, outside the widgets, so they survive each rebuild;
 * the sliders write to them through pointers. The first loaded configuration fills them, and
 * afterwards only a reset lets a loaded one in again. Saving sends a copy of them to the provider.
 */
#include "features/plugin_settings/image/queue_config_card.h"

#include "features/plugin_settings/image/ocr_config_card_parts.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace tolvane {

namespace cfg = brivanta::client::plugins::image_ocr::config;

// Copies only the sections the message carries; for an absent one the present values stay, which
// on first load are the struct's defaults.
void QueueWorkingValues::takeFrom(const cfg::QueueConfigData& config)
{
    if (config.has_capacity()) {
        maxConcurrency = config.capacity().max_concurrency();
        maxQueueSize = config.capacity().max_queue_size();
    }
    if (config.has_timeout()) {
        taskTimeoutSeconds = config.timeout().task_timeout_seconds();
    }
    if (config.has_memory()) {
        memoryLimitMb = config.memory().memory_limit_mb();
        enableMemoryLimit = config.memory().enable_memory_limit();
    }
}

// Fills all three sections whatever the card shows, so the memory limit is sent even while its
// switch is off and its slider hidden.
cfg::QueueConfigData QueueWorkingValues::toConfig() const
{
    cfg::QueueConfigData config;
    config.mutable_capacity()->set_max_queue_size(maxQueueSize);
    config.mutable_capacity()->set_max_concurrency(maxConcurrency);
    config.mutable_timeout()->set_task_timeout_seconds(taskTimeoutSeconds);
    config.mutable_memory()->set_enable_memory_limit(enableMemoryLimit);
    config.mutable_memory()->set_memory_limit_mb(memoryLimitMb);
    return config;
}

int sliderValue(int position, int min, int max, int divisions)
{
    // For the queue size (10 to 1000 in 99 divisions) position 9 gives 10 + 9 × 990 / 99 = 100.
    return int(std::lround(min + double(position) * double(max - min) / double(divisions)));
}

QueueConfigCard::QueueConfigCard(ProviderContainer& scope, QWidget* parent) : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("ocr_queue_config_card"));
    body_ = columnLayout(this, {0, 0, 0, 0});
    watching_ = scope_.listen(queueConfigProvider, this, [this] { rebuild(); });
    scope_.read(queueConfigProvider).loadOnce(scope_);
    rebuild();
}

void QueueConfigCard::rebuild()
{
    const QueueConfigState& state = scope_.read(queueConfigProvider).state();
    // Taken over once only: later notifications, such as a change of the loading flag or an error,
    // rebuild the card without overwriting unsaved edits.
    if (!initialized_ && state.config) {
        values_.takeFrom(*state.config);
        initialized_ = true;
    }
    clearLayout(body_);
    auto* card = new SettingsCard(QStringLiteral("ocr_queue_config"));
    QVBoxLayout* column = card->column();
    addConfigHeader(card, QStringLiteral("queue"), QStringLiteral("plugin_manager.image.queue_config"), state.isLoading);
    addConfigError(column, state.error);
    auto* description = themedLabel(tolvane::tr(QStringLiteral("plugin_manager.image.queue_config_desc")),
        sizeLook(12, 400, hintColor()));
    description->setWordWrap(true);
    column->addWidget(description);
    card->addDivider();
    column->addWidget(new ConfigPair(
        sliderField(QStringLiteral("plugin_manager.image.max_concurrency"), 16, 1, &values_.maxConcurrency, 15,
            QStringLiteral("ocr_queue_max_concurrency")),
        sliderField(QStringLiteral("plugin_manager.image.max_queue_size"), 1000, 10, &values_.maxQueueSize, 99,
            QStringLiteral("ocr_queue_max_queue_size"))));
    column->addWidget(sliderField(QStringLiteral("plugin_manager.image.task_timeout_seconds"), 600, 30,
        &values_.taskTimeoutSeconds, 57, QStringLiteral("ocr_queue_task_timeout")));
    addSwitchRow(column, QStringLiteral("plugin_manager.image.enable_memory_limit"),
        QStringLiteral("plugin_manager.image.enable_memory_limit_desc"), values_.enableMemoryLimit,
        [this](bool on) {
            values_.enableMemoryLimit = on;
            // The rebuild replaces the very switch whose callback is running, so it is queued
            // until that callback has returned.
            QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
        },
        QStringLiteral("ocr_queue_memory_limit"));
    if (values_.enableMemoryLimit) {
        column->addWidget(sliderField(QStringLiteral("plugin_manager.image.memory_limit_mb"), 4096, 256,
            &values_.memoryLimitMb, 15, QStringLiteral("ocr_queue_memory_limit_mb")));
    }
    addConfigButtons(column, state.isLoading, [this] { reset(); }, [this] { save(); }, QStringLiteral("ocr_queue"));
    body_->addWidget(card);
}

// The slider keeps `value` and writes through it, so it must point to something that outlives the
// widget; the callers pass members of values_.
QWidget* QueueConfigCard::sliderField(const QString& labelKey, int max, int min, int* value, int divisions,
    const QString& objectName)
{
    auto* box = new QWidget;
    auto* column = columnLayout(box, {0, 0, 0, 0}, 2);
    auto* row = new QHBoxLayout;
    row->addWidget(themedLabel(tolvane::tr(labelKey), styleLook(&TextTheme::bodyMedium, onSurface())), 1);
    auto* shown = themedLabel(QString::number(*value), styleLook(&TextTheme::bodyMedium, onSurface(), 1.0, 700),
        objectName + QStringLiteral("_value"));
    row->addWidget(shown);
    column->addLayout(row);
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setObjectName(objectName);
    slider->setRange(0, divisions);
    // The nearest step; the working value itself stays as loaded until the slider moves.
    const double step = double(max - min) / divisions;
    // A queue size of 105 gives (105 − 10) / 10 = 9.5, so the handle stands at position 10, which
    // means 110, while the label still reads 105. This has to come before the connect below, or
    // placing the handle would already overwrite the loaded value.
    slider->setValue(int(std::lround((std::clamp(*value, min, max) - min) / step)));
    connect(slider, &QSlider::valueChanged, this, [value, shown, min, max, divisions](int position) {
        *value = sliderValue(position, min, max, divisions);
        shown->setText(QString::number(*value));
    });
    column->addWidget(slider);
    return box;
}

void QueueConfigCard::save()
{
    // The coroutine gets what it needs as parameters, which are copied into its frame; captures
    // would be gone with the temporary lambda after the first suspension. The configuration is
    // thus the one at the click, and the QPointer tells whether the card still exists when the
    // answer comes.
    launchGuarded([](QPointer<QueueConfigCard> self, ProviderContainer* scope, cfg::QueueConfigData config) -> QCoro::Task<void> {
        const bool saved = co_await scope->read(queueConfigProvider).updateConfig(*scope, std::move(config));
        if (self && saved) {
            scope->read(appFeedbackProvider).success(tolvane::tr(QStringLiteral("plugin_manager.config.saved")));
        }
    }(QPointer(this), &scope_, values_.toConfig()));
}

void QueueConfigCard::reset()
{
    launchGuarded([](QPointer<QueueConfigCard> self, ProviderContainer* scope) -> QCoro::Task<void> {
        const bool done = co_await scope->read(queueConfigProvider).resetConfig(*scope);
        if (self && done) {
            // Lets rebuild() take the provider's configuration again; otherwise the edited values
            // would stay on the sliders after the reset.
            self->initialized_ = false;
            self->rebuild();
            scope->read(appFeedbackProvider).success(tolvane::tr(QStringLiteral("plugin_manager.config.reset")));
        }
    }(QPointer(this), &scope_));
}

} // namespace tolvane
