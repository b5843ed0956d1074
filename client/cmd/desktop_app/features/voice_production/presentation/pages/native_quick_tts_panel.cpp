/*
 * Lets the user pick a system voice, type a short text and set rate and pitch, then has the
 * gateway write a WAV file and the player play it. inspect() fills the voice list and synthesize()
 * runs the write and the playback; both change the fields first and then call showState(), which
 * redraws the panel from them. Replies come back asynchronously, so each carries the value round_
 * had when it was asked for and is dropped if leave() or startOver() has raised it since. The
 * combo box index doubles as the index into capabilities_->voices, so the two are refilled
 * together.
 */
#include "features/voice_production/presentation/pages/native_quick_tts_panel.h"

#include "core/async/guarded_launch.h"
#include "core/audio_playback/audio_file_player.h"
#include "core/file/paths/app_dir.h"
#include "core/i18n/tr.h"
#include "core/labels/format_utils.h"
#include "core/services/public_error_message.h"
#include "core/tts/native_system_tts_gateway.h"
#include "core/widgets/input/spoken_slider.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {
constexpr int kOuter = 24;
constexpr int kInner = 24;
// This counts intervals, not positions: the slider runs from 0 to 15, which is sixteen stops, and
// step 15 gives 0.25 + 0.05 * 15 = 1.0.
constexpr int kRateSteps = 15;    // 0.25 … 1.0 by 0.05
constexpr int kPitchSteps = 15;   // 0.5 … 2.0 by 0.1
const char* const kQuickFile = "tolvane_quick_tts.wav";

// Step 5 fits both sliders: 0.25 + 0.05 * 5 = 0.5 and 0.5 + 0.1 * 5 = 1.0. It has to agree with
// the initial rate_ and pitch_ in the class, because the constructor places the sliders before
// their handlers are connected and so never computes those two values.
constexpr int kDefaultStep = 5;   // a rate of 0.5, a pitch of 1.0

// Used by the constructor and again by startOver(), so a fresh panel and a reset one begin with
// the same text.
QString defaultText()
{
    return tolvane::tr(QStringLiteral("voice_production.quick_tts.default_text"), QStringLiteral("你好，这是系统语音的快速试听。"));
}

QString unavailableText()
{
    return tolvane::tr(QStringLiteral("voice_production.quick_tts.no_voices"), QStringLiteral("未找到可用的系统音色"));
}
} // namespace

// A runtime folder that is missing, empty or cannot be created gives no path, which synthesize()
// turns into its failure message. The file name is fixed, so each synthesis is given the same
// path.
std::optional<QString> NativeQuickTtsPanel::outputPath()
{
    const auto runtime = AppDir::runtimeDir();
    if (!runtime || runtime->isEmpty()) {
        return std::nullopt;
    }
    // Private to this user: the shared temporary folder would let others read or replace the file.
    if (!QDir().mkpath(*runtime)) {
        return std::nullopt;
    }
    // Comes after mkpath because the folder must exist, and runs on every call so that a folder
    // made earlier with wider rights is covered too. The execute right is what lets the owner
    // enter a folder on Unix.
    QFile::setPermissions(*runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return QDir(*runtime).filePath(QString::fromLatin1(kQuickFile));
}

NativeQuickTtsPanel::NativeQuickTtsPanel(std::shared_ptr<NativeSystemTtsGateway> gateway,
    std::unique_ptr<AudioFilePlayer> player, QWidget* parent)
    : QWidget(parent), gateway_(std::move(gateway)), player_(std::move(player)),
      capabilities_(std::make_unique<SystemTtsCapabilities>())
{
    setObjectName(QStringLiteral("native_quick_tts_panel"));
    // Scrolls rather than squeezing its controls when the window is short.
    auto* frame = columnLayout(this, {0, 0, 0, 0});
    auto* scroll = framelessScrollArea();
    frame->addWidget(scroll);
    auto* content = new QWidget;
    scroll->setWidget(content);
    auto* outer = columnLayout(content, {kOuter, kOuter, kOuter, kOuter});
    // The spinner and the card share this column, and showState() shows exactly one of them,
    // depending on inspecting_.
    busy_ = new CircularProgress(36, 3, schemeColorOf(&ColorScheme::primary));
    outer->addWidget(busy_, 0, Qt::AlignCenter);

    card_ = new QFrame;
    // card_ is declared as a plain QWidget, so the cast back to the QFrame just created is needed
    // to reach setFrameShape.
    static_cast<QFrame*>(card_)->setFrameShape(QFrame::StyledPanel);
    auto* column = columnLayout(card_, {kInner, kInner, kInner, kInner}, 12);
    auto* head = new QHBoxLayout;
    head->addWidget(themedLabel(tolvane::tr(QStringLiteral("voice_production.quick_tts.native_title"), QStringLiteral("系统 TTS")),
                        styleLook(&TextTheme::titleLarge, onSurface())),
        1);
    auto* refresh = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"),
        tolvane::tr(QStringLiteral("common.refresh"), QStringLiteral("刷新")), QStringLiteral("voice_workbench_macos_tts_refresh"));
    connect(refresh, &QToolButton::clicked, this, [this] { inspect(); });
    head->addWidget(refresh);
    column->addLayout(head);
    column->addWidget(themedLabel(tolvane::tr(QStringLiteral("voice_production.quick_tts.native_description"),
                                      QStringLiteral("使用当前系统音色生成 WAV，合成后自动播放。")),
        styleLook(&TextTheme::bodyMedium, onSurfaceVariant())));
    const QString voiceLabel = tolvane::tr(QStringLiteral("voice_production.quick_tts.voice"), QStringLiteral("系统音色"));
    column->addWidget(themedLabel(voiceLabel, styleLook(&TextTheme::labelMedium, onSurfaceVariant())));
    voices_ = new QComboBox;
    voices_->setObjectName(QStringLiteral("voice_workbench_native_voice"));
    voices_->setAccessibleName(voiceLabel);
    // activated fires only when the user picks an entry, so clearing and refilling the box in
    // inspect() does not run this handler.
    connect(voices_, &QComboBox::activated, this, [this](int index) { selectedVoice_ = index; showState(); });
    column->addWidget(voices_);
    const QString textLabel = tolvane::tr(QStringLiteral("voice_production.quick_tts.text"), QStringLiteral("试听文本"));
    column->addWidget(themedLabel(textLabel, styleLook(&TextTheme::labelMedium, onSurfaceVariant())));
    text_ = new QPlainTextEdit(defaultText());
    text_->setObjectName(QStringLiteral("voice_workbench_native_text"));
    text_->setAccessibleName(textLabel);
    // Room for four lines plus 16 pixels for the frame and margins: a line spacing of 17 gives 84.
    text_->setFixedHeight(text_->fontMetrics().lineSpacing() * 4 + 16);
    column->addWidget(text_);

    rateLabel_ = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurface()));
    column->addWidget(rateLabel_);
    auto* rate = new QSlider(Qt::Horizontal);
    rateSlider_ = rate;
    rate->setRange(0, kRateSteps);
    // Set before the handler is connected: the handler calls showState(), which uses error_,
    // output_ and synthesize_, and those are still null at this point.
    rate->setValue(kDefaultStep);
    // Turns the whole slider step into the rate that is sent: step 7 gives 0.25 + 0.05 * 7 = 0.6.
    connect(rate, &QSlider::valueChanged, this, [this](int step) { rate_ = 0.25 + 0.05 * step; showState(); });
    // Named as the row's label names it, and read with the rate it shows.
    speakSlider(rate, tolvane::tr(QStringLiteral("novel.speed"), QStringLiteral("语速")),
                {.min = 0.25, .max = 0.25 + 0.05 * kRateSteps, .text = [this] { return formatFixed(rate_, 2); }});
    column->addWidget(rate);
    pitchLabel_ = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurface()));
    column->addWidget(pitchLabel_);
    auto* pitch = new QSlider(Qt::Horizontal);
    pitchSlider_ = pitch;
    pitch->setRange(0, kPitchSteps);
    pitch->setValue(kDefaultStep);
    // Step 12 gives a pitch of 0.5 + 0.1 * 12 = 1.7.
    connect(pitch, &QSlider::valueChanged, this, [this](int step) { pitch_ = 0.5 + 0.1 * step; showState(); });
    speakSlider(pitch, tolvane::tr(QStringLiteral("novel.pitch"), QStringLiteral("音调")),
                {.min = 0.5, .max = 0.5 + 0.1 * kPitchSteps, .text = [this] { return formatFixed(pitch_, 2); }});
    column->addWidget(pitch);

    error_ = themedLabel(QString(), styleLook(&TextTheme::bodySmall, [](const ThemeData& t) { return t.colorScheme.error; }));
    column->addWidget(error_);
    synthesize_ = appButton(ButtonVariant::filled,
        tolvane::tr(QStringLiteral("voice_production.quick_tts.synthesize"), QStringLiteral("生成并播放 WAV")),
        QStringLiteral("voice_workbench_native_synthesize"));
    connect(synthesize_, &QPushButton::clicked, this, [this] { synthesize(); });
    column->addWidget(synthesize_, 0, Qt::AlignLeft);
    output_ = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    column->addWidget(output_);
    outer->addWidget(card_);
    outer->addStretch(1);
    // Must stay last: inspect() calls showState() at once, and that dereferences every label, the
    // card and the button built above.
    inspect();
}

NativeQuickTtsPanel::~NativeQuickTtsPanel()
{
    if (player_) {
        player_->stop();
    }
}

// Raises the round through leave() before anything is reset, so a late reply cannot write over the
// defaults, and ends with inspect(), which picks up the new round and clears the error text.
void NativeQuickTtsPanel::startOver()
{
    leave();
    // The reply that would have cleared this flag is dropped by the new round, so it is cleared
    // here; otherwise the synthesize button would stay disabled.
    synthesizing_ = false;
    lastOutputPath_.clear();
    text_->setPlainText(defaultText());
    // The handler brings rate_ back to 0.5. If the slider already stands at step 5 no signal is
    // sent, and rate_ already holds that value.
    rateSlider_->setValue(kDefaultStep);
    pitchSlider_->setValue(kDefaultStep);
    *capabilities_ = SystemTtsCapabilities();
    voices_->clear();
    selectedVoice_ = -1;
    inspect();
}

void NativeQuickTtsPanel::leave()
{
    // A reply asked for in round 3 finds 4 here and is ignored. Stopping the player alone would
    // not do, since a synthesis still being written would start playing afterwards.
    ++round_;
    if (player_) {
        player_->stop();
    }
}

void NativeQuickTtsPanel::inspect()
{
    inspecting_ = true;
    errorText_.clear();
    showState();
    auto read = [gateway = gateway_]() -> QCoro::Task<SystemTtsCapabilities> {
        // Without a gateway the answer still travels through the callback below, so the list, the
        // error text and inspecting_ are settled in one place.
        if (!gateway) {
            co_return SystemTtsCapabilities::unsupported();
        }
        co_return co_await gateway->inspect();
    };
    launchGuarded(this, read(), [this, round = round_](SystemTtsCapabilities capabilities) {
        if (round != round_) {
            return;
        }
        *capabilities_ = std::move(capabilities);
        voices_->clear();
        // Items are added in the order of the voices, which keeps a combo index valid as an index
        // into capabilities_->voices.
        for (const auto& voice : capabilities_->voices) {
            voices_->addItem(voice.displayLabel());
        }
        // The first voice is preselected. With no voices the index is -1, which showState() and
        // synthesize() both read as nothing to speak with.
        selectedVoice_ = capabilities_->voices.empty() ? -1 : 0;
        voices_->setCurrentIndex(selectedVoice_);
        inspecting_ = false;
        if (!capabilities_->available) {
            errorText_ = unavailableText();
        }
        showState();
    });
}

void NativeQuickTtsPanel::synthesize()
{
    const QString text = text_->toPlainText().trimmed();
    // The range check protects the indexing below. Text of only blanks is empty after trimming and
    // ends here without a message.
    if (selectedVoice_ < 0 || selectedVoice_ >= static_cast<int>(capabilities_->voices.size()) || text.isEmpty()) {
        return;
    }
    synthesizing_ = true;
    errorText_.clear();
    showState();
    // A copy, because a refresh during the synthesis replaces the list this voice came from.
    const auto voice = capabilities_->voices[selectedVoice_];
    QPointer<NativeQuickTtsPanel> self(this);
    // True while the panel exists and is still in the round of this click. It is asked again after
    // each wait, since either can change in the meantime.
    const auto current = [self, round = round_] { return self && self->round_ == round; };
    launchGuarded([self, current, text, voice, rate = rate_, pitch = pitch_]() -> QCoro::Task<void> {
        try {
            const auto path = outputPath();
            // These cases are thrown so that they end in the same handler as a failed synthesis.
            // If the panel is already gone, that handler finds current() false and does nothing.
            if (!path || !self || !self->gateway_) {
                throw std::runtime_error("no output folder or speech channel");
            }
            const QString written = co_await self->gateway_->synthesizeToFile(*path, text, voice, rate, pitch);
            // Checked before playing: the panel may have been left while the file was being
            // written, and leave() has then already done its stop.
            if (!current()) {
                co_return;
            }
            co_await self->player_->play(QUrl::fromLocalFile(written));
            // The round may also change during playback. The path is published only now, so a file
            // that fails to play is reported as an error and not listed as output.
            if (current()) {
                self->lastOutputPath_ = written;
                self->synthesizing_ = false;
                self->showState();
            }
        } catch (...) {
            if (current()) {
                self->synthesizing_ = false;
                self->errorText_ = tolvane::tr(QStringLiteral("voice_production.quick_tts.failed"),
                                               QStringLiteral("系统 TTS 合成失败：{error}"),
                                               {{QStringLiteral("error"), publicErrorMessage(std::current_exception())}});
                self->showState();
            }
        }
    });
}

// Derives all changing parts of the panel from the fields, so callers set the fields first and
// call this last. It needs every widget to exist.
void NativeQuickTtsPanel::showState()
{
    busy_->setVisible(inspecting_);
    card_->setVisible(!inspecting_);
    rateLabel_->setText(tolvane::tr(QStringLiteral("novel.speed_value"), QStringLiteral("语速 {value}"),
                                    {{QStringLiteral("value"), formatFixed(rate_, 2)}}));
    pitchLabel_->setText(tolvane::tr(QStringLiteral("novel.pitch_value"), QStringLiteral("音调 {value}"),
                                     {{QStringLiteral("value"), formatFixed(pitch_, 2)}}));
    error_->setText(errorText_);
    error_->setVisible(!errorText_.isEmpty());
    output_->setText(lastOutputPath_);
    output_->setVisible(!lastOutputPath_.isEmpty());
    // Disabling the button while synthesizing_ is set is what keeps a second click from starting
    // an overlapping synthesis; synthesize() does not test the flag itself.
    synthesize_->setEnabled(!synthesizing_ && selectedVoice_ >= 0);
}

} // namespace tolvane
