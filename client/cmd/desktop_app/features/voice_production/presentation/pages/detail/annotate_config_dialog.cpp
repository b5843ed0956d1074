/*
 * Lets the user configure an annotation run and returns the choice to a waiting coroutine.
 * showAnnotateConfigDialog first waits for the provider list and reports a failed or empty one, so
 * it opens the dialog only with at least one provider to offer. Inside the dialog each control
 * writes its change to config_. When the dialog answers, config_ is copied to shared storage that
 * the coroutine reads after resuming. Every way out except a confirmed start returns no value.
 */
#include "features/voice_production/presentation/pages/detail/annotate_config_dialog.h"

#include "features/model_providers/data/provider_list_providers.h"

#include "core/feedback/app_feedback_provider.h"
#include "core/feedback/scaffold_messenger_x.h"
#include "core/i18n/tr.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/input/app_switch.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/input/themed_text_field.h"
#include "core/widgets/dialogs/titled_dialog_settings.h"

#include <QButtonGroup>
#include <QCoroSignal>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

namespace tolvane::voice_production {

// Spaces around the number are ignored, so " 12 " gives 12. Empty text, "1.5", "abc" and a number
// too large for an int give the fallback.
int annotateNumber(const QString& text, int fallback)
{
    bool whole = false;
    const int n = text.trimmed().toInt(&whole);
    return whole ? n : fallback;
}

struct AnnotateConfigDialog::Parts {
    ResponsiveDialogSettings frame;
    // Each radio button is kept with its provider id, which the constructor needs to turn a toggle
    // into a choice.
    QList<QPair<QRadioButton*, QString>> providers;
    AppSwitch* pipeline = nullptr;
    QLineEdit* maxChapters = nullptr;
    QLineEdit* batchSize = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* start = nullptr;
};

AnnotateConfigDialog::Parts AnnotateConfigDialog::buildParts(const QList<ProviderDetail>& providers)
{
    Parts parts;
    const QString title = tolvane::tr(QStringLiteral("novel.llm_annotate_config"), QStringLiteral("LLM 标注配置"));
    auto* content = new QWidget;
    auto* column = columnLayout(content, {0, 0, 0, 0});
    column->addWidget(themedLabel(tolvane::tr(QStringLiteral("novel.select_llm_provider"), QStringLiteral("选择 LLM Provider")),
        styleLook(&TextTheme::labelMedium, onSurfaceVariant())));
    for (const ProviderDetail& provider : providers) {
        // Without a model the name stands alone; a provider P with model M reads "P  ·  M".
        auto* tile = new QRadioButton(provider.modelName.isEmpty() ? provider.name : provider.name + QStringLiteral("  ·  ") + provider.modelName);
        tile->setObjectName(QStringLiteral("voice_annotate_provider_") + provider.providerId);
        column->addWidget(tile);
        parts.providers.append({tile, provider.providerId});
    }
    auto* pipeline = new QHBoxLayout;
    auto* texts = new QVBoxLayout;
    const QString pipelineTitle = tolvane::tr(QStringLiteral("novel.pipeline_mode"), QStringLiteral("流水线模式"));
    texts->addWidget(themedLabel(pipelineTitle, styleLook(&TextTheme::bodyMedium, onSurface())));
    auto* desc = themedLabel(tolvane::tr(QStringLiteral("novel.pipeline_mode_desc"), QStringLiteral("标注完一章立即入队合成，无需等待全部标注完成")),
        styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    desc->setWordWrap(true);
    texts->addWidget(desc);
    pipeline->addLayout(texts, 1);
    parts.pipeline = new AppSwitch(pipelineTitle);
    parts.pipeline->setObjectName(QStringLiteral("voice_annotate_pipeline"));
    // Set before the constructor connects the switch, so this value does not reach config_. What
    // is shown holds only while AnnotateConfig starts out with the same value; the same goes for
    // the texts 0 and 10 below.
    parts.pipeline->setChecked(true);
    pipeline->addWidget(parts.pipeline);
    column->addLayout(pipeline);
    auto* numbers = new QHBoxLayout;
    auto* maxChapters = new ThemedTextField(tolvane::tr(QStringLiteral("novel.max_annotate_chapters"), QStringLiteral("最大标注章节数")),
        QStringLiteral("voice_annotate_max_chapters"));
    maxChapters->lineEdit()->setPlaceholderText(tolvane::tr(QStringLiteral("novel.zero_means_all"), QStringLiteral("0=全部")));
    maxChapters->lineEdit()->setText(QStringLiteral("0"));
    auto* batch = new ThemedTextField(tolvane::tr(QStringLiteral("novel.tts_batch_size"), QStringLiteral("TTS 批次大小")),
        QStringLiteral("voice_annotate_batch_size"));
    batch->lineEdit()->setPlaceholderText(tolvane::tr(QStringLiteral("novel.default_10"), QStringLiteral("默认 10")));
    batch->lineEdit()->setText(QStringLiteral("10"));
    numbers->addWidget(maxChapters, 1);
    numbers->addWidget(batch, 1);
    column->addLayout(numbers);
    parts.maxChapters = maxChapters->lineEdit();
    parts.batchSize = batch->lineEdit();
    parts.cancel = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.cancel"), QStringLiteral("取消")), QStringLiteral("voice_annotate_cancel"));
    parts.start = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("novel.start_annotate"), QStringLiteral("开始标注")), QStringLiteral("voice_annotate_start"));
    parts.frame = titledDialogSettings(title, content, {parts.cancel, parts.start}, {.scrollable = true});
    return parts;
}

// Delegates so that the parts exist before the base class is constructed from their frame.
AnnotateConfigDialog::AnnotateConfigDialog(QWidget* parent, const QList<ProviderDetail>& providers)
    : AnnotateConfigDialog(parent, buildParts(providers))
{
}

AnnotateConfigDialog::AnnotateConfigDialog(QWidget* parent, Parts parts) : ResponsiveDialog(parent, parts.frame), start_(parts.start)
{
    setObjectName(QStringLiteral("voice_annotate_dialog"));
    // One group for all the tiles makes them exclusive; the dialog owns it.
    auto* group = new QButtonGroup(this);
    for (const auto& [tile, id] : parts.providers) {
        group->addButton(tile);
        connect(tile, &QRadioButton::toggled, this, [this, id](bool on) {
            // Changing the choice toggles two tiles, one off and one on, and only the one switched
            // on may set the id.
            if (on) {
                config_.llmProviderId = id;
                start_->setEnabled(canStart());
            }
        });
    }
    if (!parts.providers.isEmpty()) {
        // Comes after the connections so that the preselection runs the handler and puts the first
        // provider's id in config_.
        parts.providers.first().first->setChecked(true);
    }
    // Needed for an empty list, where no tile toggles and the handler above never runs.
    start_->setEnabled(canStart());
    connect(parts.pipeline, &AppSwitch::toggled, this, [this](bool on) { config_.pipelineMode = on; });
    // Follows each keystroke, so a cleared field counts at once: the chapter limit becomes 0 and
    // the batch size below becomes 10.
    connect(parts.maxChapters, &QLineEdit::textChanged, this, [this](const QString& t) { config_.maxChapters = annotateNumber(t, 0); });
    connect(parts.batchSize, &QLineEdit::textChanged, this, [this](const QString& t) { config_.synthBatchSize = annotateNumber(t, 10); });
    connect(parts.cancel, &QPushButton::clicked, this, [this] { finishWith(false); });
    connect(start_, &QPushButton::clicked, this, [this] {
        // The same test that enables the button, repeated so that the dialog cannot answer yes
        // while it fails.
        if (canStart()) {
            finishWith(true);
        }
    });
}

QCoro::Task<std::optional<AnnotateConfig>> showAnnotateConfigDialog(QPointer<QWidget> context, ProviderContainer& scope)
{
    ProviderListNotifier& list = scope.read(llmProviderListProvider);
    // Held weakly because the notifier may be destroyed while the coroutine is suspended.
    QPointer<ProviderListNotifier> providers = &list;
    // Tested again after each change, since a change need not mean that loading has ended.
    while (providers && providers->state().isLoading()) {
        co_await qCoro(providers.data(), &NotifierBase::changed);
    }
    // Either one may have gone during the wait; without the widget there is nothing to open the
    // dialog over.
    if (!context || !providers) {
        co_return std::nullopt;
    }
    if (!providers->state().hasValue()) {
        // Reported here rather than left to escape: the user pressed a button and would see nothing.
        const QString failure = publicErrorMessage(providers->state().error());
        scope.read(appFeedbackProvider).error(tolvane::tr(QStringLiteral("novel.load_provider_failed"), QStringLiteral("加载 Provider 失败: {error}"),
            {{QStringLiteral("error"), failure}}), {.dataState = AppFeedbackDataState::unchanged});
        co_return std::nullopt;
    }
    const QList<ProviderDetail> found = providers->state().value();
    if (found.isEmpty()) {
        ScaffoldMessengerX::showWarning(context, tolvane::tr(QStringLiteral("novel.no_llm_provider"), QStringLiteral("暂无可用 LLM Provider，请先在设置中配置")));
        co_return std::nullopt;
    }
    auto* dialog = new AnnotateConfigDialog(context, found);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Taken when it answers: the dialog may be gone by the time this resumes.
    auto chosen = std::make_shared<AnnotateConfig>();
    // The dialog is also the context of the connection, so its pointer is valid whenever the
    // lambda runs. The shared pointer keeps the copy alive for the coroutine after the dialog has
    // gone.
    QObject::connect(dialog, &ResponsiveDialog::answered, dialog, [dialog, chosen] { *chosen = dialog->config(); });
    dialog->show();
    const std::optional<bool> answer = co_await AppDialog::answerOf(dialog);
    // No answer at all and an answer of false both count as cancelled.
    if (answer != true) {
        co_return std::nullopt;
    }
    co_return *chosen;
}

} // namespace tolvane::voice_production
