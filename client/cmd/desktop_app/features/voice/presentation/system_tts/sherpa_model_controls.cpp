/*
 * Lets the user pick a local speech synthesis model, read its help and run a synthesis test, with
 * all data held by the system TTS provider. One refresh method draws everything from the
 * provider's state plus the local enabled, testing and message fields; it runs on provider changes
 * and after each local change. The picker and the test button launch coroutines that call the
 * provider, then store their result as a message, which triggers another refresh. A shared flag
 * tells those coroutines whether the widget still exists when they resume.
 */
#include "features/voice/presentation/system_tts/sherpa_model_controls.h"

#include "features/voice/presentation/system_tts/speech_model_help_dialog.h"
#include "features/voice/state/system_tts/loaded_system_tts_state.h"
#include "features/voice/state/system_tts/system_tts_providers.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/tr_literal.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/theme/app_icons.h"
#include "core/theme/theme_data.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace sp = brivanta::facade::speech;

namespace {

QString testPassedText() { return t("chat.input.speech.tts_test_success", "当前 TTS 模型加载和合成测试通过"); }

} // namespace

SherpaModelControls::SherpaModelControls(ProviderContainer& scope, bool enabled, QWidget* parent)
    : QWidget(parent)
    , scope_(scope)
    , enabled_(enabled)
{
    auto* column = columnLayout(this, {0, 0, 0, 0}, 8);
    loading_ = new QProgressBar;
    loading_->setObjectName(QStringLiteral("llm_sherpa_tts_loading"));
    // An equal minimum and maximum makes Qt show a busy indicator instead of a percentage.
    loading_->setRange(0, 0);
    loading_->setTextVisible(false);
    loading_->setFixedHeight(4);
    column->addWidget(loading_);

    controls_ = new QWidget;
    auto* inner = columnLayout(controls_, {0, 0, 0, 0}, 8);
    auto* row = rowLayout(8);
    auto* picker = columnLayout(4);
    picker->addWidget(themedLabel(t("chat.input.speech.tts_model", "语音合成模型"),
        styleLook(&TextTheme::labelMedium, onSurfaceVariant())));
    model_ = new QComboBox;
    model_->setObjectName(QStringLiteral("llm_sherpa_tts_model"));
    // Sizes the picker by the minimum length set below rather than by its longest entry, so a long
    // model name does not widen the layout.
    model_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    model_->setMinimumContentsLength(10);
    // The activated signal fires on a user's choice, not on setCurrentIndex(). Since refresh()
    // refills the picker and sets its index, a signal that also fires on program changes would
    // start a model selection from every redraw that moves the index.
    connect(model_, &QComboBox::activated, this, [this](int index) {
        launchGuarded(choose(model_->itemData(index).toString()));
    });
    picker->addWidget(model_);
    row->addLayout(picker, 1);
    help_ = appIconButton(IconButtonVariant::standard, QStringLiteral("help_outline"),
        t("chat.input.speech.sherpa_help", "查看模型说明"), QStringLiteral("llm_sherpa_tts_model_help"));
    connect(help_, &QToolButton::clicked, this, [this] { showHelp(); });
    row->addWidget(help_, 0, Qt::AlignBottom);
    inner->addLayout(row);

    auto* testRow = rowLayout(8);
    test_ = appButton(ButtonVariant::outlined, t("chat.input.speech.test_tts", "测试当前语音模型"),
        QStringLiteral("llm_sherpa_tts_model_test"));
    setButtonGlyph(test_, QStringLiteral("play_arrow"));
    connect(test_, &QPushButton::clicked, this, [this] { launchGuarded(runTest()); });
    testRow->addWidget(test_);
    spinner_ = new CircularProgress(18, 2, themeOf(parent ? parent : this).colorScheme.primary);
    spinner_->setFixedSize(18, 18);
    testRow->addWidget(spinner_);
    testRow->addStretch(1);
    inner->addLayout(testRow);
    messageLabel_ = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()),
        QStringLiteral("llm_sherpa_tts_message"));
    messageLabel_->setWordWrap(true);
    // Messages can carry error text, which is shown literally instead of being interpreted as
    // markup.
    messageLabel_->setTextFormat(Qt::PlainText);
    inner->addWidget(messageLabel_);
    column->addWidget(controls_);

    // The lambda holds its own reference to the flag, because destroyed is emitted from the
    // QObject destructor, when this class's members are already gone.
    connect(this, &QObject::destroyed, [mounted = mounted_] { *mounted = false; });
    subscription_ = scope_.listen(systemTTSProvider, this, [this] { refresh(); });
    refresh();
}

void SherpaModelControls::setControlsEnabled(bool enabled)
{
    // A full refresh is used because the buttons also depend on the testing state and the
    // installed models, not on this value alone.
    enabled_ = enabled;
    refresh();
}

void SherpaModelControls::refresh()
{
    // Null until the provider's state is loaded; the busy bar then stands in for the controls, and
    // the rest of the method is skipped.
    const sp::SystemTTSState* state = loadedSystemTTSState(scope_.read(systemTTSProvider).state());
    loading_->setVisible(!state);
    controls_->setVisible(state != nullptr);
    if (!state) {
        return;
    }
    // A configured model id wins, even if that model is not installed. With no id configured, the
    // first installed model is shown: for A not installed, B and C installed, the picker shows B.
    // This affects the display alone and selects nothing in the provider.
    QString selected = QString::fromStdString(state->configuration().model_id());
    bool anyInstalled = false;
    for (const auto& model : state->models()) {
        if (model.installed()) {
            if (selected.isEmpty()) {
                selected = QString::fromStdString(model.model_id());
            }
            anyInstalled = true;
        }
    }
    model_->clear();
    auto* items = qobject_cast<QStandardItemModel*>(model_->model());
    for (const auto& model : state->models()) {
        const QString name = QString::fromStdString(model.display_name());
        const QString label = model.installed()
            ? QStringLiteral("%1 (%2)").arg(name, QString::fromStdString(model.model_type()))
            : t("llm.system_tts.model_not_installed", "{name}（未安装）", {{QStringLiteral("name"), name}});
        model_->addItem(label, QString::fromStdString(model.model_id()));
        if (!model.installed() && items) {
            // QComboBox has no call of its own to disable one entry, so the item is reached
            // through its model. The entry just added is the last row: after the third addItem()
            // the count is 3 and the row is 2.
            items->item(model_->count() - 1)->setEnabled(false);
        }
    }
    // An id missing from the list gives index -1, which leaves the picker without a current entry.
    model_->setCurrentIndex(model_->findData(selected));
    model_->setEnabled(enabled_ && !testing_);
    // Help depends on there being non-blank text, so it stays available while the other controls
    // are disabled or a test runs.
    help_->setEnabled(!QString::fromStdString(state->model_help_markdown()).trimmed().isEmpty());
    test_->setEnabled(enabled_ && !testing_ && anyInstalled);
    spinner_->setVisible(testing_);
    messageLabel_->setText(message_.value_or(QString()));
    messageLabel_->setVisible(message_.has_value());
}

void SherpaModelControls::setMessage(std::optional<QString> message)
{
    // Callers that also change testing_ do so before calling this, so that one refresh shows both
    // changes.
    message_ = std::move(message);
    refresh();
}

QCoro::Task<void> SherpaModelControls::choose(QString modelId)
{
    // The copy lives in the coroutine and stays readable after the widget is gone; members may be
    // touched after the wait only if it still holds true.
    const auto mounted = mounted_;
    try {
        auto selecting = scope_.read(systemTTSProvider).selectModel(modelId);
        co_await std::move(selecting);
        if (*mounted) {
            setMessage(std::nullopt);
        }
    } catch (...) {
        if (*mounted) {
            // The refresh behind this call also resets the picker to the model in the provider's
            // state, so a failed pick does not remain displayed as chosen.
            setMessage(publicErrorMessage(std::current_exception()));
        }
    }
}

QCoro::Task<void> SherpaModelControls::runTest()
{
    const auto mounted = mounted_;
    // Set before the message is cleared, because that call's refresh disables the picker and the
    // test button and shows the spinner, which blocks a second test meanwhile.
    testing_ = true;
    setMessage(std::nullopt);
    // Success and failure both end up in this local, so a single check after the wait covers every
    // access to the widget.
    std::optional<QString> outcome;
    try {
        auto testing = scope_.read(systemTTSProvider).testModel();
        co_await std::move(testing);
        outcome = testPassedText();
    } catch (...) {
        outcome = publicErrorMessage(std::current_exception());
    }
    if (*mounted) {
        testing_ = false;
        setMessage(outcome);
    }
}

void SherpaModelControls::showHelp()
{
    // The state is read anew on each click, so the dialog gets the current help text; nothing
    // opens if no state is loaded.
    const sp::SystemTTSState* state = loadedSystemTTSState(scope_.read(systemTTSProvider).state());
    if (!state) {
        return;
    }
    openSpeechModelHelpDialog(window(), t("chat.input.speech.sherpa_help_title", "Sherpa 模型说明"),
        QString::fromStdString(state->model_help_markdown()), QStringLiteral("llm_sherpa_tts_model_help_text"),
        t("common.close", "关闭"));
}

} // namespace tolvane
