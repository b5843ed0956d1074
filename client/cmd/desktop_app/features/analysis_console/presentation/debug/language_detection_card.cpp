/*
 * Lets the user run one language detection on a text and shows the outcome below the buttons. The
 * controls write into the card's fields; `run()` takes a snapshot of them as a request and starts
 * a coroutine, which stores the outcome and redraws the result slot. The shown text and the reply
 * it came from are kept apart, so a language switch can write the text again without a new call.
 * The run button follows both the input and the running flag, so code that changes either must
 * call `updateRunButton()`.
 */
#include "features/analysis_console/presentation/debug/language_detection_card.h"

#include "features/analysis_console/data/language_detection_report.h"
#include "features/analysis_console/presentation/debug/debug_card_parts.h"
#include "features/analysis_console/presentation/debug/debug_outcome.h"
#include "features/analysis_console/presentation/debug/model_selectors.h"
#include "features/analysis_console/state/analysis_debug_service.h"
#include "features/plugin_settings/frame/settings_card.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr_literal.h"
#include "core/labels/format_utils.h"
#include "core/state/provider_container.h"
#include "core/theme/status_visual_theme.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/text/themed_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace tolvane {

namespace pa = brivanta::client::plugins::analysis;

namespace {

// The slider holds whole numbers only, so the range 0 to 1 is cut into 20 steps of 0.05.
constexpr int kThresholdSteps = 20;

} // namespace

LanguageDetectionCard::LanguageDetectionCard(ProviderContainer& scope, std::function<QString()> sharedText, QWidget* parent)
    : QWidget(parent), scope_(scope), sharedText_(std::move(sharedText))
{
    setObjectName(QStringLiteral("analysis_language_card"));
    auto* outer = columnLayout(this, {0, 0, 0, 0});
    DebugCardFrame frame = debugCardFrame(QStringLiteral("analysis_language"), QStringLiteral("language"),
        t("analysis.debug.language_detection.title", "🌐 语言检测测试"),
        t("analysis.debug.language_detection.help_tooltip", "使用 fastText 模型检测文本语言"),
        t("analysis.debug.language_detection.help_title", "语言检测"),
        t("analysis.debug.language_detection.help_content",
            "使用 fastText 语言检测模型自动识别文本语言，支持 176 种语言的检测。检测结果包含语言名称、语言代码和置信度。"));
    // Inserted at position 2 instead of appended, so it does not end up behind the row's last
    // item. The choice is only stored here; it takes effect at the next `run()`, and no value
    // means the default model.
    frame.titleRow->insertWidget(2, new FastTextModelSelector(scope_, modelId_, [this](std::optional<QString> id) { modelId_ = id; }));
    outer->addWidget(frame.card);

    input_ = new DebugTextInput(QStringLiteral("analysis_language_text"), 3, 5000,
        t("analysis.debug.language_detection.input_hint", "请输入需要检测语言的文本..."),
        t("analysis.debug.language_detection.input_helper", "支持 176 种语言的自动检测"));
    connect(input_, &DebugTextInput::textChanged, this, [this] { updateRunButton(); });
    connect(input_, &DebugTextInput::cleared, this, [this] {
        result_.reset();
        showResult();
    });
    frame.column->addWidget(input_);

    auto* thresholdRow = rowLayout(8);
    thresholdRow->addWidget(themedLabel(t("analysis.debug.language_detection.confidence_threshold", "置信度阈值:"),
        sizeLook(13, 400, onSurface())));
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setObjectName(QStringLiteral("analysis_language_threshold"));
    slider->setRange(0, kThresholdSteps);
    // The starting threshold of 0.8 gives 0.8 * 20 = 16. Rounding keeps a product that falls just
    // below a whole number from losing a step.
    slider->setValue(qRound(threshold_ * kThresholdSteps));
    thresholdRow->addWidget(slider, 1);
    thresholdValue_ = themedLabel(formatFixed(threshold_, 2), sizeLook(13, 500, onSurface()));
    thresholdRow->addWidget(thresholdValue_);
    // The way back from step to threshold: step 13 gives 13 / 20 = 0.65, shown as 0.65.
    connect(slider, &QSlider::valueChanged, this, [this](int step) {
        threshold_ = double(step) / kThresholdSteps;
        thresholdValue_->setText(formatFixed(threshold_, 2));
    });
    frame.column->addLayout(thresholdRow);

    runButton_ = debugActionButton(ButtonVariant::tonal, t("analysis.debug.language_detection.run", "检测语言"),
        QStringLiteral("analysis_language_run"), AppIcon::search, this, [this] { run(); });
    auto* copy = debugActionButton(ButtonVariant::outlined,
        t("analysis.debug.language_detection.copy_from_tokenize", "从分词区复制"),
        QStringLiteral("analysis_language_copy_from_tokenize"), AppIcon::contentCopy, this, [this] { copyExternalText(); });
    resultSlot_ = addDebugActionsAndResultSlot(frame.column, {runButton_, copy});
    // Has to come after `input_` and `runButton_` are set, as it uses both; with no text yet the
    // button starts disabled.
    updateRunButton();
}

void LanguageDetectionCard::updateRunButton()
{
    runButton_->setEnabled(!running_ && !input_->text().isEmpty());
}

void LanguageDetectionCard::copyExternalText()
{
    // A missing callback counts as an empty text. Trimming serves the test only: a text of nothing
    // but white space is refused, any other is copied with its outer spaces intact.
    const QString text = sharedText_ ? sharedText_() : QString();
    if (text.trimmed().isEmpty()) {
        scope_.read(appFeedbackProvider).warning(t("analysis.debug.no_tokenize_text_to_copy", "分词区暂无可复制文本"));
        return;
    }
    input_->setText(text);
}

void LanguageDetectionCard::run()
{
    // Checked again although the button is disabled without text, because `run()` is public and
    // can be called without the button.
    if (input_->text().isEmpty()) {
        scope_.read(appFeedbackProvider).warning(t("analysis.debug.enter_language_text_first", "请先输入要检测的文本"));
        return;
    }
    running_ = true;
    // Both go together: if the old reply stayed, a language switch during the call would bring the
    // old result back.
    result_.reset();
    reply_.reset();
    updateRunButton();
    showResult();
    launchGuarded(runDetection({modelId_, input_->text(), threshold_}));
}

QCoro::Task<void> LanguageDetectionCard::runDetection(DetectLanguageDebugInput request)
{
    // The card can be destroyed while the call is pending. After the await, no member may be
    // touched before this pointer has been checked.
    QPointer<LanguageDetectionCard> self(this);
    auto service = scope_.read(analysisDebugServiceProvider);
    auto call = service->detectLanguage(std::move(request));
    // `debugOutcome` hands a failed call back as a value instead of throwing, so the lines below
    // run in both cases and the running flag is cleared after a failure too.
    DebugOutcome<pa::DetectLanguageResponse> outcome = co_await debugOutcome(std::move(call));
    if (!self)
        co_return;
    running_ = false;
    result_ = outcome.failure ? debugFailureLine(outcome.failure) : languageDetectionReport(*outcome.reply);
    // Kept after a success only, so a language switch leaves a failure line as it was written.
    if (!outcome.failure)
        reply_ = *outcome.reply;
    updateRunButton();
    showResult();
}

void LanguageDetectionCard::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && reply_) {
        // The stored result is finished text in the old language, so it is written anew from the
        // reply.
        result_ = languageDetectionReport(*reply_);
        showResult();
    }
}

void LanguageDetectionCard::showResult()
{
    // Clearing first keeps at most one result box in the slot; without a result the slot stays
    // empty.
    clearLayout(resultSlot_);
    if (!result_)
        return;
    const ColorFn success = [](const ThemeData& theme) { return statusVisualOf(theme).success; };
    auto* box = new TintedPanel(success, 0.1, 8, success);
    box->setObjectName(QStringLiteral("analysis_language_result"));
    auto* column = columnLayout(box, {12, 10, 12, 10});
    auto* label = themedLabel(*result_, sizeLook(13, 400, success), QStringLiteral("analysis_language_result_text"));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setWordWrap(true);
    column->addWidget(label);
    resultSlot_->addWidget(box);
}

} // namespace tolvane
