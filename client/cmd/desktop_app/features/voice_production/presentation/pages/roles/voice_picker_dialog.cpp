/*
 * Lets the user choose one speech voice and hands its id to the caller that waits for it. The
 * dialog listens to the speech capabilities and refills its body on each change with an error,
 * placeholders, a notice or the voices by gender. A click on a tile stores the id and then
 * finishes the dialog; pickVoice() copies that id out at the moment of the answer, because the
 * dialog deletes itself on closing. Closing it in another way leaves the result empty.
 */
#include "features/voice_production/presentation/pages/roles/voice_picker_dialog.h"

#include "features/voice_production/presentation/pages/roles/role_summary.h"
#include "features/voice_production/state/voice_production_providers.h"

#include "core/i18n/tr.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/dialogs/app_dialog.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/scheme_color_of.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/feedback/shimmer.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace tolvane::voice_production {

namespace {
// A voice with eight languages shows its first five, with no sign of the other three.
constexpr int kMaxLanguageChips = 5;
} // namespace

// Takes the two widgets the dialog still needs past the base class constructor, which wants the
// finished frame first. The pointers do not own anything.
struct VoicePickerDialog::Parts {
    ResponsiveDialogSettings frame;
    QVBoxLayout* body = nullptr;
    QToolButton* close = nullptr;
};

// Static, as there is no dialog yet to belong to; the close button is therefore connected later,
// in the constructor.
VoicePickerDialog::Parts VoicePickerDialog::buildParts()
{
    Parts parts;
    const QString title = tolvane::tr(QStringLiteral("novel.select_voice"), QStringLiteral("选择音色"));
    auto* header = new QWidget;
    auto* row = rowLayout(header, {0, 0, 0, 0});
    row->addWidget(glyphLabel(QStringLiteral("record_voice_over"), 20, schemeColorOf(&ColorScheme::primary)));
    row->addWidget(themedElidedLabel(title, 1, styleLook(&TextTheme::titleMedium, onSurface())), 1);
    parts.close = appIconButton(IconButtonVariant::standard, QStringLiteral("close"), tolvane::tr(QStringLiteral("common.close"), QStringLiteral("关闭")),
        QStringLiteral("voice_picker_close"));
    row->addWidget(parts.close);
    auto* content = new QWidget;
    auto* column = columnLayout(content, {0, 0, 0, 0});
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    column->addWidget(divider);
    auto* holder = new QWidget;
    // The one part that changes later: rebuild() empties and refills this layout, while the header
    // and divider stay as they are.
    parts.body = new QVBoxLayout(holder);
    parts.body->setContentsMargins(0, 4, 0, 4);
    auto* scroll = framelessScrollArea();
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(holder);
    // The header and divider take the rest of the 560.
    scroll->setFixedHeight(480);
    column->addWidget(scroll);
    parts.frame.title = header;
    parts.frame.content = content;
    parts.frame.semanticLabel = title;
    return parts;
}

VoicePickerDialog::VoicePickerDialog(QWidget* parent, ProviderContainer& scope, QString boundVoiceId)
    : VoicePickerDialog(parent, scope, std::move(boundVoiceId), buildParts())
{
}

VoicePickerDialog::VoicePickerDialog(QWidget* parent, ProviderContainer& scope, QString boundVoiceId, Parts parts)
    : ResponsiveDialog(parent, parts.frame), scope_(scope), bound_(std::move(boundVoiceId)), body_(parts.body)
{
    setObjectName(QStringLiteral("voice_picker_dialog"));
    // Finishes without an answer and leaves picked_ unset, so the caller can tell closing from
    // choosing.
    connect(parts.close, &QToolButton::clicked, this, [this] { finishWith(std::nullopt); });
    // The voices may still be loading when the dialog opens. The call after this draws what is
    // known now, and the listener redraws when the list arrives or fails.
    watch_ = scope_.listen(ttsCapabilitiesProvider, this, [this] { rebuild(); });
    rebuild();
}

// The id has to be stored before finishing: the handler that pickVoice() connects to the answer
// reads picked() at that moment.
void VoicePickerDialog::pick(const QString& voiceId)
{
    picked_ = voiceId;
    finishWith(true);
}

void VoicePickerDialog::rebuild()
{
    clearLayout(body_);
    const auto& capabilities = scope_.read(ttsCapabilitiesProvider).state();
    // Adds the stretch above the message only; the one at the end of rebuild() goes below it, and
    // together they centre the text.
    const auto centred = [this](const QString& text) {
        auto* label = themedLabel(text, styleLook(&TextTheme::bodyMedium, onSurfaceVariant()), QStringLiteral("voice_picker_message"));
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        body_->addStretch(1);
        body_->addWidget(label);
    };
    // The error is tested before the value, so a state that holds both shows the failure and not
    // the older voices.
    if (capabilities.hasError()) {
        centred(tolvane::tr(QStringLiteral("novel.load_voices_failed"), QStringLiteral("音色加载失败: {error}"),
            {{QStringLiteral("error"), publicErrorMessage(capabilities.error())}}));
    } else if (!capabilities.hasValue()) {
        auto* placeholders = new QWidget;
        auto* rows = new QVBoxLayout(placeholders);
        for (int i = 0; i < 3; ++i) {
            rows->addWidget(new ShimmerListTile(40, 160, 240));
        }
        body_->addWidget(new ShimmerLoading(placeholders));
    } else if (!capabilities.value().available || capabilities.value().voices.empty()) {
        // Loaded, but with nothing to choose from: the service reports itself unavailable, or its
        // list of voices is empty.
        centred(tolvane::tr(QStringLiteral("novel.tts_service_unavailable"), QStringLiteral("TTS 服务不可用或无可用音色")));
    } else {
        // The sections are copies that live until the end of this branch, so the tiles must not
        // keep references into them.
        const VoiceSections sections = voiceSections(capabilities.value().voices);
        addSection(QStringLiteral("female"), tolvane::tr(QStringLiteral("novel.female_voice"), QStringLiteral("女声")), sections.female);
        addSection(QStringLiteral("male"), tolvane::tr(QStringLiteral("novel.male_voice"), QStringLiteral("男声")), sections.male);
        addSection(QStringLiteral("person"), tolvane::tr(QStringLiteral("novel.other_voice"), QStringLiteral("其他")), sections.other);
    }
    // Below a list this keeps the tiles at the top when they do not fill the height.
    body_->addStretch(1);
}

void VoicePickerDialog::addSection(const QString& glyph, const QString& title, const std::vector<TTSVoiceInfo>& voices)
{
    // A gender without voices gets no heading either.
    if (voices.empty()) {
        return;
    }
    auto* header = rowLayout({4, 8, 4, 2});
    header->addWidget(glyphLabel(glyph, 16, onSurfaceVariant()));
    header->addWidget(themedLabel(title, styleLook(&TextTheme::labelMedium, onSurfaceVariant())), 1);
    body_->addLayout(header);
    for (const auto& voice : voices) {
        body_->addWidget(voiceTile(voice));
    }
}

QWidget* VoicePickerDialog::voiceTile(const TTSVoiceInfo& voice)
{
    // Marks the voice that was bound when the dialog opened. The mark is not moved afterwards,
    // since a click on any tile ends the dialog.
    const bool selected = voice.voiceId == bound_;
    // The button's own text is empty; what it shows comes from the layout placed inside it, and
    // the minimum height keeps room for the avatar and the lines of text.
    auto* tile = appButton(ButtonVariant::text, QString(), QStringLiteral("voice_picker_voice_") + voice.voiceId);
    tile->setCheckable(true);
    tile->setChecked(selected);
    tile->setMinimumHeight(56);
    auto* row = rowLayout(tile, {8, 6, 8, 6});
    // The two lambdas have different types, so each is wrapped in ColorFn to give the conditional
    // a common one.
    auto* avatar = new TintedBox(selected ? ColorFn([](const ThemeData& t) { return t.colorScheme.primaryContainer; })
                                          : ColorFn([](const ThemeData& t) { return t.colorScheme.surfaceContainerHighest; }), 16);
    avatar->setFixedSize(32, 32);
    auto* letterRow = rowLayout(avatar, {0, 0, 0, 0});
    // A voice without a name gets "?" in its avatar.
    auto* letter = themedLabel(avatarLetter(voice.name, true), styleLook(&TextTheme::labelLarge, selected ? schemeColorOf(&ColorScheme::primary) : onSurfaceVariant()));
    letter->setAlignment(Qt::AlignCenter);
    letterRow->addWidget(letter);
    row->addWidget(avatar);
    auto* texts = columnLayout(2);
    texts->addWidget(themedLabel(voice.name, styleLook(&TextTheme::bodyMedium, onSurface())));
    if (!voice.description.isEmpty()) {
        texts->addWidget(themedElidedLabel(voice.description, 1, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    }
    if (!voice.languages.isEmpty()) {
        auto* chips = new QWidget;
        auto* flow = new FlowLayout(4, 2, chips);
        // mid() stops at the end of a shorter list, so a voice with two languages simply gets two
        // chips.
        for (const QString& language : voice.languages.mid(0, kMaxLanguageChips)) {
            auto* chip = new TintedBox([](const ThemeData& t) { return t.colorScheme.surfaceContainerHigh; }, 6);
            auto* inside = rowLayout(chip, {6, 1, 6, 1});
            inside->addWidget(themedLabel(language, sizeLook(10, 400, onSurfaceVariant()), QStringLiteral("voice_picker_language")));
            flow->addWidget(chip);
        }
        texts->addWidget(chips);
    }
    row->addLayout(texts, 1);
    if (selected) {
        row->addWidget(glyphLabel(QStringLiteral("check_circle"), 20, schemeColorOf(&ColorScheme::primary)));
    }
    // A copy, because `voice` refers to a list that is gone by the time of the click.
    const QString id = voice.voiceId;
    // Finishing can close the dialog and delete it together with this tile, so the pick is queued
    // until the clicked signal has been delivered.
    connect(tile, &QPushButton::clicked, this, [this, id] { QMetaObject::invokeMethod(this, [this, id] { pick(id); }, Qt::QueuedConnection); });
    return tile;
}

// Opens the picker and waits for its answer. The result is empty when the user closes the picker
// without choosing, or when the context is already gone.
QCoro::Task<std::optional<QString>> pickVoice(QPointer<QWidget> context, ProviderContainer& scope, QString boundVoiceId)
{
    if (!context) {
        co_return std::nullopt;
    }
    auto* dialog = new VoicePickerDialog(context, scope, std::move(boundVoiceId));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The handler and this coroutine share the result, so it survives the dialog, which must not
    // be touched after the wait.
    auto picked = std::make_shared<std::optional<QString>>();
    // Connected before the dialog is shown, so no answer can come too early to be copied. With the
    // dialog as context the connection ends along with it.
    QObject::connect(dialog, &ResponsiveDialog::answered, dialog, [dialog, picked] { *picked = dialog->picked(); });
    dialog->show();
    co_await AppDialog::answerOf(dialog);
    co_return *picked;
}

} // namespace tolvane::voice_production
