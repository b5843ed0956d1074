/*
 * Runs an AI pass that assigns roles to dialogue lines, either to a given set of lines or to a
 * whole chapter. The user picks a provider from a list that is rebuilt whenever the provider state
 * changes, then runDetection() copies the inputs into a request, fetches the known roles and sends
 * both from a coroutine. running_, result_ and providerId_ hold the dialog's state, and
 * showState() derives the buttons, the progress and the result text from them. Success and failure
 * both end up in result_, after which the dialog can only be closed.
 */
#include "features/voice_production/presentation/pages/roles/auto_detect_roles_dialog.h"

#include "features/voice_production/state/voice_production_providers.h"

#include "features/model_providers/data/provider_list_providers.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/theme/theme_data.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/input/app_switch.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/dialogs/open_deleting_on_close.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane::voice_production {

// Gives one line with the count and, only if new roles turned up, a second one naming them. The
// parts are joined with an empty separator because the second text brings its own line break: 12
// lines and two new roles give two lines of text, 12 lines and none give one.
QString detectionResultText(const AutoDetectRolesResult& result)
{
    QString text = tolvane::tr(QStringLiteral("novel.detection_complete"), QStringLiteral("识别完成: {count} 行"),
        {{QStringLiteral("count"), result.detectedCount}});
    if (!result.newRoles.isEmpty()) {
        text = joinedParts({text, tolvane::tr(QStringLiteral("novel.new_roles_found"), QStringLiteral("\n新发现角色: {roles}"),
                                              {{QStringLiteral("roles"), joinedList(result.newRoles)}})},
                           QString());
    }
    return text;
}

// Holds what buildParts() makes until the private constructor can hand the frame to the base class
// and keep the other pointers as members.
struct AutoDetectRolesDialog::Parts {
    ResponsiveDialogSettings frame;
    QVBoxLayout* providers = nullptr;
    AppSwitch* overrideSwitch = nullptr;
    QWidget* progress = nullptr;
    QLabel* result = nullptr;
    QPushButton* close = nullptr;
    QPushButton* start = nullptr;
};

// Runs before the dialog exists, so it connects nothing and takes the spinner's colour from the
// parent's theme.
AutoDetectRolesDialog::Parts AutoDetectRolesDialog::buildParts(const std::optional<QStringList>& lineIds, const QWidget* parent)
{
    Parts parts;
    const QString title = tolvane::tr(QStringLiteral("novel.ai_detect_roles_title"), QStringLiteral("AI 自动识别角色"));
    auto* header = new QWidget;
    auto* top = rowLayout(header, {0, 0, 0, 0});
    top->addWidget(glyphLabel(QStringLiteral("auto_fix_high"), 22, [](const ThemeData& t) { return t.colorScheme.primary; }));
    top->addWidget(themedElidedLabel(title, 1, styleLook(&TextTheme::titleMedium, onSurface())), 1);

    auto* content = new QWidget;
    auto* column = columnLayout(content, {0, 0, 0, 0}, 12);
    // The test is whether a list was given, not whether it has entries: an empty list reads as 0
    // selected lines, not as the whole chapter.
    auto* explanation = themedLabel(lineIds ? tolvane::tr(QStringLiteral("novel.ai_detect_selected_lines"), QStringLiteral("将对选中的 {count} 行台词进行 AI 角色识别"),
                                                  {{QStringLiteral("count"), static_cast<int>(lineIds->size())}})
                                            : tolvane::tr(QStringLiteral("novel.ai_detect_all_lines"), QStringLiteral("将对当前章节所有未分配角色的台词进行 AI 识别")),
        styleLook(&TextTheme::bodyMedium, onSurfaceVariant()), QStringLiteral("voice_detect_explanation"));
    explanation->setWordWrap(true);
    column->addWidget(explanation);
    auto* providers = new QWidget;
    // Left empty here. rebuildProviders() fills this layout and clears it on each change of the
    // provider list, so nothing else should be put in it.
    parts.providers = new QVBoxLayout(providers);
    parts.providers->setContentsMargins(0, 0, 0, 0);
    column->addWidget(providers);
    auto* overrideRow = new QHBoxLayout;
    auto* texts = columnLayout(0);
    const QString overrideTitle = tolvane::tr(QStringLiteral("novel.override_existing"), QStringLiteral("覆盖已有角色"));
    texts->addWidget(themedLabel(overrideTitle, styleLook(&TextTheme::bodyMedium, onSurface())));
    texts->addWidget(themedLabel(tolvane::tr(QStringLiteral("novel.override_existing_desc"), QStringLiteral("默认只处理\"旁白\"或未分配角色的行")),
        styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    overrideRow->addLayout(texts, 1);
    parts.overrideSwitch = new AppSwitch(overrideTitle);
    parts.overrideSwitch->setObjectName(QStringLiteral("voice_detect_override"));
    overrideRow->addWidget(parts.overrideSwitch);
    column->addLayout(overrideRow);
    parts.progress = new QWidget;
    auto* progress = columnLayout(parts.progress, {0, 0, 0, 0});
    progress->addWidget(new CircularProgress(28, 3, themeOf(parent).colorScheme.primary), 0, Qt::AlignCenter);
    auto* analysing = themedLabel(tolvane::tr(QStringLiteral("novel.ai_analyzing"), QStringLiteral("AI 正在分析台词...")), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    analysing->setAlignment(Qt::AlignCenter);
    progress->addWidget(analysing);
    parts.progress->hide();
    column->addWidget(parts.progress);
    parts.result = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurface()), QStringLiteral("voice_detect_result"));
    parts.result->setWordWrap(true);
    parts.result->hide();
    column->addWidget(parts.result);
    // Has no label yet, because showState() sets it to cancel or close depending on whether there
    // is a result.
    parts.close = appButton(ButtonVariant::text, QString(), QStringLiteral("voice_detect_close"));
    parts.start = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("novel.start_detect"), QStringLiteral("开始识别")), QStringLiteral("voice_detect_start"));
    parts.frame.title = header;
    parts.frame.content = content;
    parts.frame.actions = {parts.close, parts.start};
    // The title is a row of widgets with an icon, so the plain title text is given separately as
    // the semantic label.
    parts.frame.semanticLabel = title;
    return parts;
}

// lineIds is passed on as a copy and not moved, because buildParts(lineIds, parent) reads it in
// the same argument list and the order in which arguments are evaluated is not fixed.
AutoDetectRolesDialog::AutoDetectRolesDialog(QWidget* parent, ProviderContainer& scope, QString projectId, QString chapterId,
    std::optional<QStringList> lineIds, std::function<void()> onDone)
    : AutoDetectRolesDialog(parent, scope, std::move(projectId), std::move(chapterId), lineIds, std::move(onDone), buildParts(lineIds, parent))
{
}

AutoDetectRolesDialog::AutoDetectRolesDialog(QWidget* parent, ProviderContainer& scope, QString projectId, QString chapterId,
    std::optional<QStringList> lineIds, std::function<void()> onDone, Parts parts)
    : ResponsiveDialog(parent, parts.frame)
    , scope_(scope)
    , projectId_(std::move(projectId))
    , chapterId_(std::move(chapterId))
    , lineIds_(std::move(lineIds))
    , onDone_(std::move(onDone))
    , providers_(parts.providers)
    , overrideSwitch_(parts.overrideSwitch)
    , progress_(parts.progress)
    , resultLabel_(parts.result)
    , close_(parts.close)
    , start_(parts.start)
{
    setObjectName(QStringLiteral("voice_detect_dialog"));
    connect(overrideSwitch_, &AppSwitch::toggled, this, &AutoDetectRolesDialog::setOverrideExisting);
    connect(close_, &QPushButton::clicked, this, [this] { finishWith(false); });
    connect(start_, &QPushButton::clicked, this, &AutoDetectRolesDialog::runDetection);
    // Later changes of the provider list redraw only the provider area. The two calls below draw
    // the first state, since nothing has been shown up to here.
    providerWatch_ = scope_.listen(llmProviderListProvider, this, [this] { rebuildProviders(); });
    rebuildProviders();
    showState();
}

// The outcome is reported through onDone, which runs after a successful detection only; a failure
// is shown in the dialog and not passed on.
AutoDetectRolesDialog* AutoDetectRolesDialog::open(QWidget* parent, ProviderContainer& scope, QString projectId, QString chapterId,
    std::optional<QStringList> lineIds, std::function<void()> onDone)
{
    return openDeletingOnClose(new AutoDetectRolesDialog(parent, scope, std::move(projectId), std::move(chapterId), std::move(lineIds), std::move(onDone)));
}

// Clears the area and draws exactly one of four things: a loading bar, an error, a warning that no
// provider is set up, or the choice. The order of the tests decides between them.
void AutoDetectRolesDialog::rebuildProviders()
{
    clearLayout(providers_);
    const auto& list = scope_.read(llmProviderListProvider).state();
    // The bar is only for a first load. A reload that still has the earlier value goes on and
    // keeps showing the list.
    if (list.isLoading() && !list.hasValue()) {
        auto* bar = new QProgressBar;
        // A range from 0 to 0 turns a QProgressBar into a busy indicator without a percentage.
        bar->setRange(0, 0);
        bar->setTextVisible(false);
        bar->setMaximumHeight(3);
        providers_->addWidget(bar);
        return;
    }
    // Tested before the value, so an error is shown even if an earlier list is still held.
    if (list.hasError()) {
        auto* error = themedLabel(tolvane::tr(QStringLiteral("novel.load_provider_failed"), QStringLiteral("加载 Provider 失败: {error}"),
            {{QStringLiteral("error"), publicErrorMessage(list.error())}}), styleLook(&TextTheme::bodySmall, [](const ThemeData& t) { return t.colorScheme.error; }),
            QStringLiteral("voice_detect_provider_error"));
        error->setWordWrap(true);
        providers_->addWidget(error);
        return;
    }
    // A state with neither a value nor an error is treated like an empty list and leads to the
    // warning.
    const QList<ProviderDetail> found = list.hasValue() ? list.value() : QList<ProviderDetail>{};
    if (found.isEmpty()) {
        auto* card = new TintedBox([](const ThemeData& t) { return t.colorScheme.errorContainer; }, 8);
        card->setObjectName(QStringLiteral("voice_detect_no_provider"));
        auto* row = rowLayout(card, {12, 8, 12, 8});
        const ColorFn onError = [](const ThemeData& t) { return t.colorScheme.onErrorContainer; };
        row->addWidget(glyphLabel(QStringLiteral("warning"), 18, onError));
        auto* text = themedLabel(tolvane::tr(QStringLiteral("novel.no_provider_configured"), QStringLiteral("未配置 LLM Provider，请先在 AI 设置中添加")),
            styleLook(&TextTheme::bodySmall, onError));
        text->setWordWrap(true);
        row->addWidget(text, 1);
        providers_->addWidget(card);
        return;
    }
    providers_->addWidget(themedLabel(tolvane::tr(QStringLiteral("novel.select_ai_provider"), QStringLiteral("选择 AI Provider")),
        styleLook(&TextTheme::labelSmall, onSurfaceVariant())));
    auto* choice = new QComboBox;
    choice->setObjectName(QStringLiteral("voice_detect_provider"));
    for (const ProviderDetail& provider : found) {
        // The model is added in brackets when there is one: name "Local" with model "m1" reads
        // "Local (m1)", without a model just "Local". The id travels as item data, so lookups do
        // not depend on the label.
        choice->addItem(provider.modelName.isEmpty() ? provider.name : provider.name + QStringLiteral(" (") + provider.modelName + QLatin1Char(')'),
            provider.providerId);
    }
    choice->setPlaceholderText(tolvane::tr(QStringLiteral("novel.select_ai_provider"), QStringLiteral("选择 AI Provider")));
    // Puts the user's earlier choice back after a rebuild. The explicit -1 matters because a combo
    // box selects its first item when items are added, which would show a provider while
    // providerId_ is still unset.
    choice->setCurrentIndex(providerId_ ? choice->findData(*providerId_) : -1);
    // activated comes only from the user, so restoring the index above does not call
    // chooseProvider().
    connect(choice, &QComboBox::activated, this, [this, choice](int index) { chooseProvider(choice->itemData(index).toString()); });
    providers_->addWidget(choice);
}

// Calls showState() because the first choice is what enables the start button.
void AutoDetectRolesDialog::chooseProvider(const QString& providerId)
{
    providerId_ = providerId;
    showState();
}

// Only stored: nothing on screen depends on it, and runDetection() reads it when it builds the
// request.
void AutoDetectRolesDialog::setOverrideExisting(bool on) { override_ = on; }

// To be called after each change of running_, result_ or providerId_; the widgets do not follow
// these fields by themselves.
void AutoDetectRolesDialog::showState()
{
    overrideSwitch_->setEnabled(!running_);
    progress_->setVisible(running_);
    resultLabel_->setVisible(result_.has_value());
    resultLabel_->setText(result_.value_or(QString()));
    // Reads cancel until there is a result and close from then on, also after a failure.
    close_->setText(result_ ? tolvane::tr(QStringLiteral("common.close"), QStringLiteral("关闭")) : tolvane::tr(QStringLiteral("common.cancel"), QStringLiteral("取消")));
    close_->setEnabled(!running_);
    // Any result hides the start button, a failed one included, so one dialog gives at most one
    // finished run.
    start_->setVisible(!result_);
    start_->setEnabled(!running_ && providerId_.has_value());
}

void AutoDetectRolesDialog::runDetection()
{
    // Repeats the conditions of the start button, so a direct call cannot start a second run or
    // read an empty providerId_ below.
    if (running_ || !providerId_ || result_) {
        return;
    }
    running_ = true;
    result_.reset();
    showState();
    // Copies everything the run needs, so the coroutine does not read these inputs from the
    // dialog. Either the lines or the chapter is filled: with three selected lines chapterId is
    // empty and lineIds has three entries; without a selection chapterId is set and lineIds is
    // empty.
    RoleDetection detection{
        .projectId = projectId_,
        .providerId = *providerId_,
        .chapterId = lineIds_ ? QString() : chapterId_,
        .lineIds = lineIds_.value_or(QStringList{}),
        .overrideExisting = override_,
    };
    QPointer<AutoDetectRolesDialog> self(this);
    // The scope is captured as its own pointer because the dialog may be destroyed during the
    // waits; the scope has to outlive the run.
    launchGuarded([self, scope = &scope_, detection]() -> QCoro::Task<void> {
        AutoDetectRolesResult found;
        try {
            const auto& service = *scope->read(voiceProductionServiceProvider);
            // Captured values are const inside this lambda, so a copy is needed to add the known
            // roles.
            RoleDetection request = detection;
            // The project's roles are read first so that their names go out with the request. If
            // this read fails, detection is not started and the handler below reports it.
            const std::vector<RoleInfo> known = co_await service.listRoles(request.projectId);
            for (const auto& role : known) {
                request.knownRoles << role.role;
            }
            found = co_await service.autoDetectRoles(request);
        } catch (...) {
            if (self) {
                // Cleared together with setting the result and before showState(), otherwise the
                // close button would stay disabled.
                self->running_ = false;
                self->result_ = tolvane::tr(QStringLiteral("novel.detection_failed"), QStringLiteral("识别失败: {error}"),
                    {{QStringLiteral("error"), publicErrorMessage(std::current_exception())}});
                self->showState();
            }
            // Ends here so that onDone_ is not called for a failed run.
            co_return;
        }
        // The callback belongs to the dialog, so a run that outlives the dialog ends without
        // calling it.
        if (!self) {
            co_return;
        }
        self->running_ = false;
        self->result_ = detectionResultText(found);
        self->showState();
        // The callback is optional. It comes last, after the result is shown, so nothing here
        // touches the dialog again if the callback closes it.
        if (self->onDone_) {
            self->onDone_();
        }
    });
}

} // namespace tolvane::voice_production
