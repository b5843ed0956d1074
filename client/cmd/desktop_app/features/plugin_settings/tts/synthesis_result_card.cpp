/*
 * Presents a finished synthesis and lets the user play the file or open its folder. The play
 * button is a toggle driven by one flag, which follows the states the current player reports and
 * is also reset at once on a stop or a new file. Players come from a factory in the scope, and the
 * old one is released before its successor is made. Playback errors and a folder that will not
 * open are logged, not shown on the card.
 */
#include "features/plugin_settings/tts/synthesis_result_card.h"

#include "features/plugin_settings/tts/tts_debug_records.h"

#include "core/async/guarded_launch.h"
#include "core/file/utils/file_utils_service.h"
#include "core/i18n/tr.h"
#include "core/log/safe_developer_log.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/text/glyph_icon.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

const QString kLog = QStringLiteral("TTSDebug");

ElidedLabel* addInfoRow(QVBoxLayout* column, const QString& label, const QString& key)
{
    auto* row = new QHBoxLayout;
    auto* name = themedLabel(label, sizeLook(12, 400, hintColor()));
    // The same fixed width in each row lines the values up in one column.
    name->setFixedWidth(80);
    row->addWidget(name);
    auto* value = themedElidedLabel(QString(), 1, sizeLook(12, 400, onSurface()), key);
    row->addWidget(value, 1);
    column->addLayout(row);
    return value;
}

} // namespace

SynthesisResultCard::SynthesisResultCard(ProviderContainer& scope, QString filePath, qint64 fileSize, QWidget* parent)
    : SettingsCard(QStringLiteral("tts_synthesis_result"), 16, parent), scope_(scope)
{
    auto* header = new QHBoxLayout;
    header->addWidget(glyphLabel(QStringLiteral("check_circle"), 20,
        [](const ThemeData& theme) { return theme.colorScheme.primary; }));
    header->addWidget(themedLabel(tolvane::tr(QStringLiteral("plugin_manager.tts.synthesis_result")),
                          styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600)),
        1);
    column()->addLayout(header);
    addDivider();
    size_ = addInfoRow(column(), tolvane::tr(QStringLiteral("plugin_manager.tts.audio_size")), QStringLiteral("tts_result_size"));
    path_ = addInfoRow(column(), tolvane::tr(QStringLiteral("plugin_manager.tts.save_path")), QStringLiteral("tts_result_path"));
    auto* buttons = new QHBoxLayout;
    play_ = appButton(ButtonVariant::filled, QString(), QStringLiteral("tts_result_play"));
    open_ = appButton(ButtonVariant::outlined, tolvane::tr(QStringLiteral("plugin_manager.tts.open_directory")),
        QStringLiteral("tts_result_open_folder"));
    setButtonGlyph(open_, QStringLiteral("folder_open"));
    buttons->addWidget(play_);
    buttons->addWidget(open_);
    buttons->addStretch(1);
    column()->addLayout(buttons);
    connect(play_, &QPushButton::clicked, this, [this] { playing_ ? stopAudio() : playAudio(); });
    connect(open_, &QPushButton::clicked, this, [this] {
        // The path is copied at the click, and the coroutine does not capture the card, so it can
        // finish after the card is closed or has moved on to another file.
        const QString path = filePath_;
        launchGuarded([path]() -> QCoro::Task<void> {
            if (!co_await FileUtilsService::instance().openFolder(path)) {
                SafeDeveloperLog::log(QStringLiteral("Open folder error: ") + path, kLog);
            }
        });
    });
    filePath_ = filePath;
    size_->setText(formatAudioSize(fileSize));
    path_->setText(filePath_);
    // The play button was created without text; this gives it its label, look and glyph.
    showPlaying(false);
}

SynthesisResultCard::~SynthesisResultCard()
{
    if (player_) {
        player_->release();
    }
}

// The same path updates just the size and lets a running sound go on. For a different path the old
// sound is stopped, since it no longer belongs to the file on show.
void SynthesisResultCard::setResult(QString filePath, qint64 fileSize)
{
    size_->setText(formatAudioSize(fileSize));
    if (filePath != filePath_) {
        filePath_ = std::move(filePath);
        path_->setText(filePath_);
        if (player_) {
            player_->stop();
        }
        showPlaying(false);
    }
}

void SynthesisResultCard::playAudio()
{
    try {
        if (player_) {
            // Releasing tells the old player to drop its handler, so a late state from it cannot
            // flip the button while the new one plays.
            player_->release();
        }
        player_ = scope_.read(audioPlayerFactoryProvider)();
        QPointer<SynthesisResultCard> self(this);
        // Installed before play() so that the first state is not missed. The QPointer makes a
        // state that arrives after the card is destroyed do nothing.
        player_->setStateHandler([self](AudioPlayerState state) {
            if (self) {
                self->showPlaying(state == AudioPlayerState::playing);
            }
        });
        // Throws when the file no longer exists, for example; the error is logged below and the
        // button keeps offering to play, as no playing state was reported.
        player_->play(filePath_);
    } catch (const std::exception& error) {
        SafeDeveloperLog::log(QStringLiteral("Play audio error: ") + QString::fromUtf8(error.what()), kLog);
    }
}

void SynthesisResultCard::stopAudio()
{
    try {
        if (player_) {
            player_->stop();
        }
        // The button changes back without waiting for the player to report that it has stopped.
        showPlaying(false);
    } catch (const std::exception& error) {
        SafeDeveloperLog::log(QStringLiteral("Stop audio error: ") + QString::fromUtf8(error.what()), kLog);
    }
}

// The flag and the button change together here, so the next click does what the label says.
void SynthesisResultCard::showPlaying(bool playing)
{
    playing_ = playing;
    if (playing) {
        play_->setText(tolvane::tr(QStringLiteral("plugin_manager.tts.stop_playback")));
        setButtonVariant(play_, ButtonVariant::danger);
        setButtonGlyph(play_, QStringLiteral("stop"));
    } else {
        play_->setText(tolvane::tr(QStringLiteral("plugin_manager.tts.play")));
        setButtonVariant(play_, ButtonVariant::filled);
        setButtonGlyph(play_, QStringLiteral("play_arrow"));
    }
}

} // namespace tolvane
