#include "features/analysis_console/presentation/debug/spacy_extraction_card.h"

#include "features/analysis_console/data/spacy_extraction_requests.h"
#include "features/analysis_console/presentation/debug/debug_card_parts.h"
#include "features/analysis_console/presentation/debug/debug_controls.h"
#include "features/analysis_console/presentation/debug/model_selectors.h"
#include "features/analysis_console/presentation/debug/results/spacy_extraction_result.h"
#include "features/analysis_console/state/analysis_debug_service.h"
#include "features/analysis_assets/state/supported_languages_providers.h"
#include "features/plugin_settings/frame/settings_card.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr_literal.h"
#include "core/labels/format_utils.h"
#include "core/services/common_public_failure.h"
#include "core/services/error_record.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/theme/status_visual_theme.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace tolvane {

namespace pa = brivanta::client::plugins::analysis;

namespace {

constexpr int kConfidenceSteps = 20;

// "auto" leaves the language to the worker's detection.
std::optional<QString> requestLanguage(const QString& chosen)
{
    return chosen == QStringLiteral("auto") ? std::nullopt : std::optional(chosen);
}

// Awaits one step's reply and keeps it for the result view (a reply with an error record too, so
// that what it did return still shows), then fails the run when it carries that error. `slot`
// belongs to `card` and is touched only while the card lives.
template <class Reply>
QCoro::Task<void> keepStepReply(QPointer<SpacyExtractionCard> card, QCoro::Task<Reply> call, std::optional<Reply>& slot)
{
    auto reply = co_await std::move(call);
    if (!card)
        co_return;
    slot = reply;
    if (hasFailure(reply))
        throw commonPublicFailureFromError(&reply.error());
}

} // namespace

SpacyExtractionCard::SpacyExtractionCard(ProviderContainer& scope, QWidget* parent) : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("analysis_spacy_card"));
    auto* outer = columnLayout(this, {0, 0, 0, 0});
    DebugCardFrame frame = debugCardFrame(QStringLiteral("analysis_spacy"), QStringLiteral("hub"),
        t("analysis.debug.spacy.title", "spaCy 实体 / 关系抽取"), t("analysis.debug.spacy.help_tooltip", "测试 spaCy 实体、依存句法和关系抽取"),
        t("analysis.debug.spacy.help_title", "spaCy 抽取测试"),
        t("analysis.debug.spacy.help_content",
            "该区域直接调用 analysis 插件：\n- 实体抽取：AnalysisTokenizeService.Tokenize + ENTITIES\n- 依存解析：AnalysisDependencyService.ParseDependencies\n- 关系抽取：AnalysisDependencyService.ExtractRelations"));
    frame.titleRow->insertWidget(2, new SpacyModelSelector(scope_, modelId_, [this](std::optional<QString> id) { modelId_ = id; }));
    outer->addWidget(frame.card);

    input_ = new DebugTextInput(QStringLiteral("analysis_spacy_extraction_text"), 5, 10000,
        t("analysis.debug.spacy.input_hint", "输入用于实体、依存和关系抽取的文本"),
        t("analysis.debug.spacy.input_helper", "实体抽取和关系抽取会使用当前 active space 的 analysis 资产覆盖层"));
    input_->setText(QStringLiteral("Alice works for Brivanta. Brivanta built Tolvane in San Francisco."));
    connect(input_, &DebugTextInput::cleared, this, [this] {
        entities_.reset();
        dependencies_.reset();
        relations_.reset();
        errorLine_.reset();
        showResult();
    });
    frame.column->addWidget(input_);

    auto* options = new QWidget;
    auto* flow = new FlowLayout(12, 12, options);
    QList<QPair<QVariant, QString>> languages{{QStringLiteral("auto"), t("analysis.debug.language.auto_detect_plain", "自动检测")}};
    const auto& supported = scope_.read(supportedLanguagesProvider).state();
    if (supported.hasValue()) {
        for (const SupportedLanguage& language : supported.value())
            languages.append({language.code, language.name + QStringLiteral(" (") + language.code + QLatin1Char(')')});
    }
    flow->addWidget(debugDropdown(QStringLiteral("analysis_spacy_extraction_language"), t("analysis.debug.language.label_zh", "语言"),
        220, languages, language_, [this](QVariant value) { language_ = value.isValid() ? value.toString() : QStringLiteral("auto"); }));
    allowlist_ = new QLineEdit;
    allowlist_->setObjectName(QStringLiteral("analysis_spacy_allowlist"));
    allowlist_->setPlaceholderText(t("analysis.debug.spacy.predicate_allowlist_hint", "works_for, created"));
    allowlist_->setAccessibleName(t("analysis.debug.spacy.predicate_allowlist", "谓词白名单"));
    allowlist_->setMaximumWidth(260);
    applyInputLook(allowlist_);
    flow->addWidget(allowlist_);
    auto* dependencies = appButton(ButtonVariant::filterChip, t("analysis.debug.spacy.include_dependencies", "返回依存结果"),
        QStringLiteral("analysis_spacy_include_dependencies"));
    dependencies->setCheckable(true);
    dependencies->setChecked(includeDependencies_);
    dependencies->setToolTip(t("analysis.debug.spacy.include_dependencies_tooltip", "关系抽取响应中包含 dependency parse 结果"));
    connect(dependencies, &QPushButton::toggled, this, [this](bool on) { includeDependencies_ = on; });
    flow->addWidget(dependencies);
    frame.column->addWidget(options);

    auto* confidence = new QHBoxLayout;
    confidence->addWidget(themedLabel(t("analysis.debug.spacy.min_relation_confidence", "关系最小置信度:"), sizeLook(12, 400, onSurface())));
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setObjectName(QStringLiteral("analysis_spacy_min_confidence"));
    slider->setRange(0, kConfidenceSteps);
    confidence->addWidget(slider, 1);
    auto* value = themedLabel(formatFixed(minConfidence_, 2), sizeLook(12, 500, onSurface()));
    value->setFixedWidth(48);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    confidence->addWidget(value);
    connect(slider, &QSlider::valueChanged, this, [this, value](int step) {
        minConfidence_ = double(step) / kConfidenceSteps;
        value->setText(formatFixed(minConfidence_, 2));
    });
    frame.column->addLayout(confidence);

    auto* actions = new QWidget;
    auto* actionFlow = new FlowLayout(8, 8, actions);
    struct Action {
        const char* key;
        const char* label;
        const char* automation;
        ButtonVariant variant;
        Task task;
    };
    for (const Action& action : {Action{"analysis.debug.spacy.run_entities", "实体抽取", "analysis_spacy_run_entities", ButtonVariant::filled, Task::entities},
             Action{"analysis.debug.spacy.run_relations", "关系抽取", "analysis_spacy_run_relations", ButtonVariant::filled, Task::relations},
             Action{"analysis.debug.spacy.run_dependencies", "依存解析", "analysis_spacy_run_dependencies", ButtonVariant::outlined, Task::dependencies},
             Action{"analysis.debug.spacy.run_all", "一键测试", "analysis_spacy_run_all", ButtonVariant::tonal, Task::all}}) {
        auto* button = appButton(action.variant, t(action.key, action.label), QString::fromLatin1(action.automation));
        const Task task = action.task;
        connect(button, &QPushButton::clicked, this, [this, task] { run(task); });
        actionFlow->addWidget(button);
        actions_.append(button);
    }
    auto* clear = appButton(ButtonVariant::outlined, t("analysis.debug.common.clear_form", "清空"), QStringLiteral("analysis_spacy_reset"));
    setButtonIcon(clear, AppIcon::clearAll);
    connect(clear, &QPushButton::clicked, this, [this] { reset(); });
    actionFlow->addWidget(clear);
    actions_.append(clear);
    frame.column->addWidget(actions);
    resultSlot_ = new QVBoxLayout;
    frame.column->addLayout(resultSlot_);
}

void SpacyExtractionCard::reset()
{
    {
        const QSignalBlocker block(input_);
        input_->setText(QString());
    }
    allowlist_->clear();
    entities_.reset();
    dependencies_.reset();
    relations_.reset();
    errorLine_.reset();
    showResult();
}

void SpacyExtractionCard::run(Task task)
{
    if (input_->text().trimmed().isEmpty()) {
        scope_.read(appFeedbackProvider).warning(t("analysis.debug.enter_test_text_first", "请先输入测试文本"));
        return;
    }
    launchGuarded(runTask(task));
}

QCoro::Task<void> SpacyExtractionCard::runTask(Task task)
{
    QPointer<SpacyExtractionCard> self(this);
    running_ = true;
    errorLine_.reset();
    for (QPushButton* button : actions_)
        button->setEnabled(false);
    showResult();
    std::exception_ptr failure;
    const auto wanted = [task](Task step) { return task == step || task == Task::all; };
    try {
        // The card may close while a step waits for its reply; the next step would read its fields.
        if (wanted(Task::entities)) {
            QCoro::Task<void> entities = runEntities();
            co_await entities;
        }
        if (self && wanted(Task::dependencies)) {
            QCoro::Task<void> dependencies = runDependencies();
            co_await dependencies;
        }
        if (self && wanted(Task::relations)) {
            QCoro::Task<void> relations = runRelations();
            co_await relations;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        errorLine_ = tolvane::tr(QStringLiteral("analysis.debug.spacy.run_failed"), QStringLiteral("执行失败：{error}"),
            {{QStringLiteral("error"), publicErrorMessage(failure)}});
        scope_.read(appFeedbackProvider).error(*errorLine_);
    }
    running_ = false;
    for (QPushButton* button : actions_)
        button->setEnabled(true);
    showResult();
}

QCoro::Task<void> SpacyExtractionCard::runEntities()
{
    TokenizeDebugInput request;
    request.text = input_->text();
    request.features = {pa::ANALYSIS_FEATURE_TOKENIZE, pa::ANALYSIS_FEATURE_ENTITIES, pa::ANALYSIS_FEATURE_KEYWORDS,
        pa::ANALYSIS_FEATURE_DETECT_LANG};
    request.includePos = true;
    request.includeStopwords = true;
    request.language = requestLanguage(language_);
    request.modelId = modelId_;
    const auto service = scope_.read(analysisDebugServiceProvider);
    auto call = service->tokenize(std::move(request));
    auto keeping = keepStepReply(QPointer<SpacyExtractionCard>(this), std::move(call), entities_);
    co_await keeping;
}

QCoro::Task<void> SpacyExtractionCard::runDependencies()
{
    const std::optional<QString> language = requestLanguage(language_);
    const std::optional<QString> model = modelId_;
    const QString text = input_->text();
    // Built before the await: a converted temporary inside a co_await expression is not safe
    // with this compiler.
    AnalysisDebugService::ParseRequestBuilder build = [language, model, text](const CapabilityRoutingScope& scope) {
        return buildParseDependenciesDebugRequest(language, model, scope, text);
    };
    const auto service = scope_.read(analysisDebugServiceProvider);
    auto call = service->parseDependencies(std::move(build));
    auto keeping = keepStepReply(QPointer<SpacyExtractionCard>(this), std::move(call), dependencies_);
    co_await keeping;
}

QCoro::Task<void> SpacyExtractionCard::runRelations()
{
    const std::optional<QString> language = requestLanguage(language_);
    const std::optional<QString> model = modelId_;
    const QString text = input_->text();
    const QStringList allowlist = parsePredicateAllowlist(allowlist_->text());
    const bool include = includeDependencies_;
    const double confidence = minConfidence_;
    AnalysisDebugService::RelationsRequestBuilder build = [=](const CapabilityRoutingScope& scope) {
        return buildExtractRelationsDebugRequest(include, language, confidence, model, allowlist, scope, text);
    };
    const auto service = scope_.read(analysisDebugServiceProvider);
    auto call = service->extractRelations(std::move(build));
    auto keeping = keepStepReply(QPointer<SpacyExtractionCard>(this), std::move(call), relations_);
    co_await keeping;
}

QString SpacyExtractionCard::rawResult() const
{
    return spacyRawResult(entities_ ? &*entities_ : nullptr, dependencies_ ? &*dependencies_ : nullptr,
        relations_ ? &*relations_ : nullptr);
}

void SpacyExtractionCard::showResult()
{
    clearLayout(resultSlot_);
    if (errorLine_) {
        auto* line = themedLabel(*errorLine_, sizeLook(13, 400, [](const ThemeData& th) { return statusVisualOf(th).error; }),
            QStringLiteral("analysis_spacy_error"));
        line->setTextFormat(Qt::PlainText);
        line->setWordWrap(true);
        resultSlot_->addWidget(line);
    }
    if (!entities_ && !dependencies_ && !relations_)
        return;
    resultSlot_->addWidget(spacyExtractionResult(entities_ ? &*entities_ : nullptr, dependencies_ ? &*dependencies_ : nullptr,
        relations_ ? &*relations_ : nullptr, [this] {
            copyDebugReport(scope_, rawResult(), QStringLiteral("analysis.debug.spacy_copied"), QStringLiteral("spaCy 抽取结果已复制"));
        }));
}

} // namespace tolvane
