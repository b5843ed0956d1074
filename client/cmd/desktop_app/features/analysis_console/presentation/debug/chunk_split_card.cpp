/*
 * Lets the user try out text splitting: the card collects a text and options, sends one request to
 * the debug service and shows the outcome as a report. The option controls write straight into
 * members, and run() copies those into a request when the button is pressed. runChunkSplit waits
 * for the reply and stores the result in report_ and response_, from which showResult redraws the
 * result slot. Code that changes these two members must call showResult afterwards, or the old
 * panel stays on screen.
 */
#include "features/analysis_console/presentation/debug/chunk_split_card.h"

#include "features/analysis_console/data/chunk_split_report.h"
#include "features/analysis_console/presentation/debug/debug_card_parts.h"
#include "features/analysis_console/presentation/debug/debug_controls.h"
#include "features/analysis_console/presentation/debug/debug_outcome.h"
#include "features/analysis_console/presentation/debug/model_selectors.h"
#include "features/analysis_console/presentation/debug/results/chunk_result_views.h"
#include "features/analysis_console/state/analysis_debug_service.h"
#include "features/analysis_assets/state/supported_languages_providers.h"
#include "features/plugin_settings/frame/settings_card.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr_literal.h"
#include "core/state/provider_container.h"
#include "core/theme/status_visual_theme.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace pa = brivanta::client::plugins::analysis;

namespace {

// A mode without a description gives an empty string, which leaves the description panel without
// text.
QString modeDescriptionOf(pa::ChunkSplitMode mode)
{
    switch (mode) {
    case pa::CHUNK_SPLIT_MODE_SENTENCE:
        return t("analysis.debug.chunk.mode_sentence_description", "📝 按句子切分：以句号、问号等为边界切分，保持句子完整性");
    case pa::CHUNK_SPLIT_MODE_PARAGRAPH:
        return t("analysis.debug.chunk.mode_paragraph_description", "📄 按段落切分：以换行符为边界切分，适合文章结构清晰的文本");
    case pa::CHUNK_SPLIT_MODE_FIXED_SIZE:
        return t("analysis.debug.chunk.mode_fixed_description", "📏 固定长度切分：按字符数固定切分，适合需要精确控制块大小的场景");
    default:
        return {};
    }
}

} // namespace

ChunkSplitCard::ChunkSplitCard(ProviderContainer& scope, QWidget* parent) : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("analysis_chunk_card"));
    auto* outer = columnLayout(this, {0, 0, 0, 0});
    DebugCardFrame frame = debugCardFrame(QStringLiteral("analysis_chunk"), QStringLiteral("vertical_split"),
        t("analysis.debug.chunk.title", "✂️ 段落切分调试"), t("analysis.debug.chunk.help_tooltip", "测试文本段落切分功能"),
        t("analysis.debug.chunk.help_title", "段落切分调试"),
        t("analysis.debug.chunk.help_content",
            "输入需要切分的长文本。系统会根据选择的切分模式将文本分割成多个块，适用于知识库索引、RAG 检索等场景。文本长度限制为 100000 字符。"));
    // debugCardFrame fills the title row with the glyph at 0, the title at 1 and the help button
    // at 2. Inserting at 2 therefore puts the model selector between the title and the help
    // button.
    frame.titleRow->insertWidget(2, new SpacyModelSelector(scope_, modelId_, [this](std::optional<QString> id) { modelId_ = id; }));
    outer->addWidget(frame.card);

    // The limit of 100000 is also written out in the help text above, so the two have to be
    // changed together.
    input_ = new DebugTextInput(QStringLiteral("analysis_chunk_split_text"), 6, 100000,
        t("analysis.debug.chunk.input_hint", "请输入需要切分的长文本...\n\n支持多段落、多句子的长文本。"),
        t("analysis.debug.chunk.input_helper", "系统会根据选择的切分模式将文本分割成多个块"));
    frame.column->addWidget(input_);

    auto* options = new QWidget;
    auto* flow = new FlowLayout(12, 12, options);
    QList<QPair<QVariant, QString>> languages = debugLanguageEntries(false);
    // An invalid value falls back to "auto", the marker that run() recognises and turns into a
    // request without a language.
    flow->addWidget(debugDropdown(QStringLiteral("analysis_chunk_language"), t("analysis.debug.language.label", "Language"), 160,
        languages, language_, [this](QVariant value) { language_ = value.isValid() ? value.toString() : QStringLiteral("auto"); }));
    // The modes travel through QVariant as plain integers, and the callback below casts them back
    // to the enum.
    const QList<QPair<QVariant, QString>> modes{
        {int(pa::CHUNK_SPLIT_MODE_SENTENCE), t("analysis.debug.chunk.mode_sentence", "📝 按句子")},
        {int(pa::CHUNK_SPLIT_MODE_PARAGRAPH), t("analysis.debug.chunk.mode_paragraph", "📄 按段落")},
        {int(pa::CHUNK_SPLIT_MODE_FIXED_SIZE), t("analysis.debug.chunk.mode_fixed", "📏 固定大小")}};
    // The callback uses modeDescription_, which is created further down, so it relies on not being
    // called until the constructor has passed that point.
    flow->addWidget(debugDropdown(QStringLiteral("analysis_chunk_mode"), t("analysis.debug.chunk.mode", "切分模式"), 180, modes,
        int(mode_), [this](QVariant value) {
            mode_ = value.isValid() ? pa::ChunkSplitMode(value.toInt()) : pa::CHUNK_SPLIT_MODE_SENTENCE;
            showModeDescription();
        }));
    // The ranges in the helper texts of both number fields are advice. The callbacks store the
    // number as they receive it, and run() sends it on unchanged.
    flow->addWidget(debugNumberField(QStringLiteral("analysis_chunk_max_size"), t("analysis.debug.chunk.max_chunk_size", "最大块大小"),
        t("analysis.debug.chunk.max_chunk_size_helper", "建议 200-2000"), 130, maxChunkSize_, 500,
        [this](int value) { maxChunkSize_ = value; }));
    flow->addWidget(debugNumberField(QStringLiteral("analysis_chunk_overlap"), t("analysis.debug.chunk.overlap_size", "重叠大小"),
        t("analysis.debug.chunk.overlap_size_helper", "建议 0-200"), 120, overlapSize_, 0,
        [this](int value) { overlapSize_ = value; }));
    frame.column->addWidget(options);

    const ColorFn info = [](const ThemeData& theme) { return statusVisualOf(theme).info; };
    auto* description = new TintedPanel(info, 0.1, 4);
    auto* descriptionColumn = columnLayout(description, {8, 6, 8, 6});
    modeDescription_ = themedLabel(QString(), sizeLook(12, 400, info), QStringLiteral("analysis_chunk_mode_description"));
    modeDescription_->setWordWrap(true);
    descriptionColumn->addWidget(modeDescription_);
    frame.column->addWidget(description);
    // The label was created empty, so this call fills in the text for the initial mode; later
    // changes come through the drop-down's callback.
    showModeDescription();

    runButton_ = debugActionButton(ButtonVariant::filled, t("analysis.debug.chunk.run", "执行切分"),
        QStringLiteral("analysis_chunk_split_run"), AppIcon::compareArrows, this, [this] { run(); });
    auto* clear = debugActionButton(ButtonVariant::outlined, t("analysis.debug.common.clear_all", "Clear"),
        QStringLiteral("analysis_chunk_clear"), AppIcon::clearAll, this, [this] { clearInput(); });
    resultSlot_ = addDebugActionsAndResultSlot(frame.column, {runButton_, clear});
}

void ChunkSplitCard::showModeDescription()
{
    modeDescription_->setText(modeDescriptionOf(mode_));
}

// Empties the text and the result but leaves the language, mode, sizes and model as chosen, ready
// for another text.
void ChunkSplitCard::clearInput()
{
    input_->setText(QString());
    report_.reset();
    response_.reset();
    showResult();
}

// Refuses an empty text with a warning and keeps the previous result in that case. Text made up
// only of spaces is not empty and is sent.
void ChunkSplitCard::run()
{
    if (input_->text().isEmpty()) {
        scope_.read(appFeedbackProvider).warning(t("analysis.debug.enter_chunk_text_first", "请先输入要切分的文本"));
        return;
    }
    // The old result is removed before the call starts, so it cannot be mistaken for the answer to
    // the new request. The button stays disabled until runChunkSplit resumes, which keeps a second
    // click from starting an overlapping call.
    report_.reset();
    response_.reset();
    runButton_->setEnabled(false);
    showResult();
    ChunkSplitDebugInput request;
    // The language field is left unset for "auto" instead of sending that word as if it were a
    // language.
    if (language_ != QStringLiteral("auto") && !language_.isEmpty())
        request.language = language_;
    request.maxChunkSize = maxChunkSize_;
    request.mode = mode_;
    request.modelId = modelId_;
    request.overlapSize = overlapSize_;
    request.text = input_->text();
    launchGuarded(runChunkSplit(std::move(request)));
}

QCoro::Task<void> ChunkSplitCard::runChunkSplit(ChunkSplitDebugInput request)
{
    // This local lives in the coroutine frame, so it survives the wait even if the card itself
    // does not.
    QPointer<ChunkSplitCard> self(this);
    auto service = scope_.read(analysisDebugServiceProvider);
    // The sizes are saved before request is moved into the call. The report then describes the
    // values that were sent, even if the user changes the number fields during the wait: a request
    // sent with 500 is reported with 500 after the field has been set to 800.
    const int maxChunkSize = request.maxChunkSize;
    const int overlapSize = request.overlapSize;
    auto call = service->chunkSplit(std::move(request));
    DebugOutcome<pa::ChunkSplitResponse> outcome = co_await debugOutcome(std::move(call));
    // The card may have been destroyed during the wait, and everything below touches its members.
    if (!self)
        co_return;
    runButton_->setEnabled(true);
    // A failure becomes the report text itself, with no response beside it, so the result panel
    // appears in both cases.
    if (outcome.failure) {
        report_ = debugFailureLine(outcome.failure);
        response_.reset();
    } else {
        // If the language list has not been loaded, the report is built with an empty list instead
        // of waiting for it. The report must also be made before the reply is moved into
        // response_.
        const auto& languages = scope_.read(supportedLanguagesProvider).state();
        report_ = chunkSplitReport(*outcome.reply, languages.hasValue() ? languages.value() : QList<SupportedLanguage>(),
            maxChunkSize, overlapSize);
        response_ = std::move(outcome.reply);
    }
    showResult();
}

// Clears the slot first, so at most one panel is shown and a missing report leaves the slot empty.
void ChunkSplitCard::showResult()
{
    clearLayout(resultSlot_);
    if (!report_)
        return;
    ChunkResultInput result;
    result.report = *report_;
    result.response = response_;
    // The text is read from the editor when the panel asks for it, not copied now. The QPointer
    // makes the answer an empty string once the editor is gone.
    result.inputText = [input = QPointer<DebugTextInput>(input_)] { return input ? input->text() : QString(); };
    // The callback reads report_ at the time of the click; if it has been reset by then,
    // copyDebugReport receives an empty string and shows a warning.
    result.onCopy = [this] {
        copyDebugReport(scope_, report_.value_or(QString()), QStringLiteral("analysis.debug.chunk_copied"),
            QStringLiteral("切分结果已复制"));
    };
    resultSlot_->addWidget(chunkSplitResultPanel(scope_, result));
}

} // namespace tolvane
