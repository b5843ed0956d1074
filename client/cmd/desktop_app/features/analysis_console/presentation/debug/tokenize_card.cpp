/*
 * Builds a form whose controls write straight into members, sends a tokenize request made from
 * those members, and draws the outcome below the form. run() copies the settings into a request
 * and starts runTokenize(), which waits for the service, stores a text report and, on success, the
 * reply, then calls showResult(). showResult() redraws the result slot from report_ and response_
 * alone, so code that changes either of them calls it afterwards. Some toggles call it as well, to
 * redraw the stored reply without a new request.
 */
#include "features/analysis_console/presentation/debug/tokenize_card.h"

#include "features/analysis_console/presentation/debug/debug_card_parts.h"
#include "features/analysis_console/presentation/debug/debug_controls.h"
#include "features/analysis_console/presentation/debug/debug_outcome.h"
#include "features/analysis_console/presentation/debug/model_selectors.h"
#include "features/analysis_console/presentation/debug/results/tokenize_result_views.h"
#include "features/analysis_console/state/analysis_debug_service.h"
#include "features/analysis_assets/state/supported_languages_providers.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr_literal.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/themed_text.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace pa = brivanta::client::plugins::analysis;

namespace {

// Gives an empty list when the provider holds no value, so a report can be written without waiting
// for the languages.
QList<SupportedLanguage> supportedLanguagesOf(ProviderContainer& scope)
{
    const auto& languages = scope.read(supportedLanguagesProvider).state();
    return languages.hasValue() ? languages.value() : QList<SupportedLanguage>();
}

// The checked state is set before the signal is connected, so building a chip never calls
// onToggled. That matters because two of the handlers call showResult(), while resultSlot_ is not
// assigned until the end of the constructor. The button is also the connection's context, so the
// handler goes away with it.
QPushButton* chip(const QString& text, const QString& tooltip, bool checked, std::function<void(bool)> onToggled)
{
    auto* button = appButton(ButtonVariant::filterChip, text, QStringLiteral("analysis_tokenize_feature"));
    button->setCheckable(true);
    button->setChecked(checked);
    button->setToolTip(tooltip);
    QObject::connect(button, &QPushButton::toggled, button, std::move(onToggled));
    return button;
}

} // namespace

// onTextChanged is called without a check on edits and on clearing, so it must hold a callable; an
// empty std::function would throw there.
TokenizeCard::TokenizeCard(ProviderContainer& scope, std::function<void(const QString&)> onTextChanged, QWidget* parent)
    : QWidget(parent), scope_(scope), onTextChanged_(std::move(onTextChanged))
{
    setObjectName(QStringLiteral("analysis_tokenize_card"));
    auto* outer = columnLayout(this, {0, 0, 0, 0});
    DebugCardFrame frame = debugCardFrame(QStringLiteral("analysis_tokenize"), QStringLiteral("science"),
        t("analysis.debug.tokenize.title", "🔧 分词调试"),
        t("analysis.debug.tokenize.help_tooltip", "测试分词、关键词提取、实体识别等功能"),
        t("analysis.debug.tokenize.help_title", "分词调试"),
        t("analysis.debug.tokenize.help_content",
            "支持输入任意语言的文本进行分词测试。对于多语言混合文本，建议选择自动检测+多语言分段模式以获得最佳效果。文本长度限制为 10000 字符。"));
    // modelId_ starts empty, and the callback may set it back to empty; run() forwards it in
    // either state.
    frame.titleRow->insertWidget(2, new SpacyModelSelector(scope_, modelId_, [this](std::optional<QString> id) { modelId_ = id; }));
    outer->addWidget(frame.card);

    // The limit of 10000 is also written out in the help text above, so the two have to change
    // together.
    input_ = new DebugTextInput(QStringLiteral("analysis_tokenize_text"), 4, 10000,
        t("analysis.debug.tokenize.input_hint", "请输入中文、英文或混合语言文本..."),
        t("analysis.debug.tokenize.input_helper", "支持多语言混合文本，自动检测时会按语言分段处理"));
    connect(input_, &DebugTextInput::textChanged, this, [this](const QString& text) { onTextChanged_(text); });
    connect(input_, &DebugTextInput::cleared, this, [this] { clearInput(); });
    frame.column->addWidget(input_);

    auto* options = new QWidget;
    auto* flow = new FlowLayout(12, 12, options);
    // An invalid value from the dropdown is stored as "auto", so the mode does not become an empty
    // string.
    flow->addWidget(debugDropdown(QStringLiteral("analysis_tokenize_language"),
        t("analysis.debug.tokenize.language_mode", "语言模式"), 180, debugLanguageEntries(true), languageMode_,
        [this](QVariant value) { languageMode_ = value.isValid() ? value.toString() : QStringLiteral("auto"); }));
    flow->addWidget(debugNumberField(QStringLiteral("analysis_tokenize_min_length"),
        t("analysis.debug.tokenize.min_token_length", "最小词长"), {}, 100, minTokenLength_, 0,
        [this](int value) { minTokenLength_ = value; }));
    // Zero is the starting value and, as the helper text tells the user, stands for no upper
    // bound; run() sends it unchanged.
    flow->addWidget(debugNumberField(QStringLiteral("analysis_tokenize_max_length"),
        t("analysis.debug.tokenize.max_token_length", "最大词长"), t("analysis.debug.tokenize.max_token_length_helper", "0=无限"),
        100, maxTokenLength_, 0, [this](int value) { maxTokenLength_ = value; }));
    auto* enforce = new QCheckBox(t("analysis.debug.tokenize.enforce_length", "强制过滤"));
    enforce->setObjectName(QStringLiteral("analysis_tokenize_enforce"));
    enforce->setToolTip(t("analysis.debug.tokenize.enforce_length_tooltip", "勾选后直接过滤不满足长度的词，否则仅标记"));
    // The redraw passes the new option to the panel, but the report text stays as it was when the
    // reply arrived, because showResult() does not call tokenizeReport().
    connect(enforce, &QCheckBox::toggled, this, [this](bool on) {
        enforceLength_ = on;
        showResult();
    });
    flow->addWidget(enforce);
    frame.column->addWidget(options);

    frame.column->addWidget(themedLabel(t("analysis.debug.tokenize.features", "分析功能（可多选）:"), sizeLook(13, 500, onSurface())));
    auto* chips = new QWidget;
    auto* chipFlow = new FlowLayout(8, 4, chips);
    // This chip and those for keywords, entities and language only set flags in features_, so
    // toggling them leaves the shown result alone and reaches the service with the next run().
    chipFlow->addWidget(chip(t("analysis.debug.tokenize.feature_tokenize", "🔤 分词"),
        t("analysis.debug.tokenize.feature_tokenize_tooltip", "将文本拆分为词元，是其他分析的基础"), features_.tokenize,
        [this](bool on) { features_.tokenize = on; }));
    // Part of speech and stopwords live outside features_ because they serve twice: as request
    // fields in run() and as display options in showResult(). Their toggles therefore redraw at
    // once.
    chipFlow->addWidget(chip(t("analysis.debug.tokenize.feature_pos", "📝 词性"),
        t("analysis.debug.tokenize.feature_pos_tooltip", "标注名词、动词、形容词等词性"), includePos_,
        [this](bool on) {
            includePos_ = on;
            showResult();
        }));
    chipFlow->addWidget(chip(t("analysis.debug.tokenize.feature_stopwords", "🚫 停用词"),
        t("analysis.debug.tokenize.feature_stopwords_tooltip", "包含停用词（如：的、是、the、is等）"), includeStopwords_,
        [this](bool on) {
            includeStopwords_ = on;
            showResult();
        }));
    chipFlow->addWidget(chip(t("analysis.debug.tokenize.feature_keywords", "🔑 关键词"),
        t("analysis.debug.tokenize.feature_keywords_tooltip", "基于词频和 TF-IDF 提取关键词"), features_.keywords,
        [this](bool on) { features_.keywords = on; }));
    chipFlow->addWidget(chip(t("analysis.debug.tokenize.feature_entities", "🏷️ 实体"),
        t("analysis.debug.tokenize.feature_entities_tooltip", "识别人名、地名、组织等命名实体"), features_.entities,
        [this](bool on) { features_.entities = on; }));
    chipFlow->addWidget(chip(t("analysis.debug.tokenize.feature_language", "🌐 语言"),
        t("analysis.debug.tokenize.feature_language_tooltip", "自动检测文本的语言类型"), features_.detectLanguage,
        [this](bool on) { features_.detectLanguage = on; }));
    frame.column->addWidget(chips);

    runButton_ = debugActionButton(ButtonVariant::filled, t("analysis.debug.tokenize.run", "执行分析"),
        QStringLiteral("analysis_tokenize_run"), AppIcon::arrowForward, this, [this] { run(); });
    auto* clear = debugActionButton(ButtonVariant::outlined, t("analysis.debug.common.clear_all", "Clear"),
        QStringLiteral("analysis_tokenize_clear"), std::nullopt, this, [this] { clearInput(); });
    resultSlot_ = addDebugActionsAndResultSlot(frame.column, {runButton_, clear});
}

void TokenizeCard::clearInput()
{
    {
        // Without the blocker, setText() could emit textChanged and call onTextChanged_ a second
        // time. The inner scope ends the blocking before the single explicit call below.
        const QSignalBlocker block(input_);
        input_->setText(QString());
    }
    onTextChanged_(QString());
    report_.reset();
    response_.reset();
    showResult();
}

void TokenizeCard::run()
{
    // Only a fully empty text is refused; one made of spaces is sent.
    if (input_->text().isEmpty()) {
        scope_.read(appFeedbackProvider).warning(t("analysis.debug.enter_text_first", "请先输入要分析的文本"));
        return;
    }
    running_ = true;
    // The old result is dropped before the call, so the slot stays empty while the request is
    // under way.
    report_.reset();
    response_.reset();
    runButton_->setEnabled(false);
    showResult();
    TokenizeDebugInput request;
    request.text = input_->text();
    request.features = tokenizeFeatures(features_);
    request.includePos = includePos_;
    request.includeStopwords = includeStopwords_;
    // Both automatic modes, and an empty mode, leave request.language unset. With "auto_segment"
    // no language is sent, while a mode such as "en" is sent as it stands.
    if (languageMode_ != QStringLiteral("auto") && languageMode_ != QStringLiteral("auto_segment") && !languageMode_.isEmpty())
        request.language = languageMode_;
    request.modelId = modelId_;
    request.minTokenLength = minTokenLength_;
    request.maxTokenLength = maxTokenLength_;
    request.enforceLength = enforceLength_;
    launchGuarded(runTokenize(std::move(request)));
}

// The request is taken by value so that the coroutine owns it across the suspension.
QCoro::Task<void> TokenizeCard::runTokenize(TokenizeDebugInput request)
{
    QPointer<TokenizeCard> self(this);
    auto service = scope_.read(analysisDebugServiceProvider);
    auto call = service->tokenize(std::move(request));
    DebugOutcome<pa::TokenizeResponse> outcome = co_await debugOutcome(std::move(call));
    // The card may be destroyed while the call is pending. The guard has to come before the first
    // member access after the co_await, or the code below would touch a dead object.
    if (!self)
        co_return;
    running_ = false;
    runButton_->setEnabled(true);
    if (outcome.failure) {
        report_ = debugFailureLine(outcome.failure);
        response_.reset();
    } else {
        // The report is built from the reply first, since the next statement moves that reply into
        // response_.
        report_ = tokenizeReport(*outcome.reply, {features_.tokenize, includePos_, includeStopwords_, enforceLength_},
            supportedLanguagesOf(scope_));
        response_ = std::move(outcome.reply);
    }
    showResult();
}

void TokenizeCard::showResult()
{
    clearLayout(resultSlot_);
    // With no report the slot is left cleared, which is the state after clearInput() and during a
    // run.
    if (!report_)
        return;
    TokenizeResultInput result;
    result.report = *report_;
    result.response = response_;
    // The text is read when the panel asks for it, not when the panel is built, and the QPointer
    // yields an empty string if the input is gone.
    result.inputText = [input = QPointer<DebugTextInput>(input_)] { return input ? input->text() : QString(); };
    result.options = {includePos_, enforceLength_, includeStopwords_};
    result.onCopy = [this] {
        copyDebugReport(scope_, report_.value_or(QString()), QStringLiteral("analysis.debug.tokenize_copied"),
            QStringLiteral("分词分析结果已复制"));
    };
    resultSlot_->addWidget(tokenizeResultPanel(scope_, result));
}

} // namespace tolvane
