/*
 * Edits one role's stored profile and sends it back whole. buildParts() makes the widgets before
 * the sheet exists, and the private constructor adopts them and connects their signals. The voice
 * id and the three speaking values live in the sheet's own fields, with the widgets only showing
 * them; the texts and the emotion stay in their widgets until save() reads them. A successful save
 * invalidates the project's role list and then finishes the sheet, while a failed one leaves it
 * open with everything still filled in.
 */
#include "features/voice_production/presentation/pages/roles/role_profile_sheet.h"

#include "features/voice_production/presentation/pages/editor/line_speech_settings.h"
#include "features/voice_production/presentation/pages/roles/role_summary.h"
#include "features/voice_production/presentation/pages/roles/voice_picker_dialog.h"
#include "features/voice_production/state/voice_production_providers.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/scaffold_messenger_x.h"
#include "core/i18n/tr.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/feedback/button_busy_icon.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/input/themed_text_field.h"
#include "core/widgets/cards/tinted_box.h"

#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace tolvane::voice_production {

namespace {
// What one slider position is worth. The sliders' range comes from divisions(), which has to agree
// with this step: speed spans 1.5, so it needs 30 positions for the right end to mean 2.0.
constexpr double kStep = 0.05;
// Indexed by Parameter, so the order must stay speed, volume, pitch.
constexpr SpeechSlider kRanges[3] = {{0.5, 2.0}, {0.0, 1.0}, {-1.0, 1.0}};

// Speed 1.0 gives (1.0 - 0.5) / 0.05 = position 10, and a stored 3.0 is clamped to 2.0 and gives
// 30. The division can land just under a whole number, so it is rounded; a plain cast would then
// be one position short.
int positionOf(const SpeechSlider& range, double value) { return static_cast<int>(std::lround((range.clamp(value) - range.min) / kStep)); }
// The inverse of positionOf(). Rounding to two decimals drops floating-point noise: pitch position
// 7 gives -0.65, and position 20 gives exactly 0, which the rest of the sheet compares against to
// tell a value that is not set.
double valueAt(const SpeechSlider& range, int position) { return std::round((range.min + position * kStep) * 100) / 100; }
} // namespace

// Carries the widgets from buildParts() to the constructor. The base class wants its settings
// before any member of the sheet exists, so the pointers have to travel in a separate object. It
// owns nothing: the widgets belong to the header and content trees in the frame.
struct RoleProfileSheet::Parts {
    ResponsiveDialogSettings frame;
    QPlainTextEdit* description = nullptr;
    QLineEdit* accent = nullptr;
    QLineEdit* instruct = nullptr;
    QComboBox* emotion = nullptr;
    QLabel* voice = nullptr;
    QLabel* unbound = nullptr;
    QPushButton* choose = nullptr;
    QSlider* sliders[3] = {};
    QLabel* texts[3] = {};
    QToolButton* resets[3] = {};
    QPushButton* save = nullptr;
};

// Static because it runs before the sheet is constructed. It fills in the texts and the emotion,
// but leaves the voice, the slider positions and all signals to the constructor.
RoleProfileSheet::Parts RoleProfileSheet::buildParts(const RoleInfo& role)
{
    Parts parts;
    const QString title = tolvane::tr(QStringLiteral("novel.role_profile"), QStringLiteral("角色档案 · {role}"), {{QStringLiteral("role"), role.role}});
    auto* header = new QWidget;
    auto* top = rowLayout(header, {0, 0, 0, 0});
    top->addWidget(themedElidedLabel(title, 1, styleLook(&TextTheme::titleMedium, onSurface())), 1);
    parts.save = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("common.save"), QStringLiteral("保存")), QStringLiteral("voice_role_profile_save"));
    top->addWidget(parts.save);

    auto* holder = new QWidget;
    auto* column = columnLayout(holder, {0, 0, 0, 0}, 10);
    column->addWidget(themedLabel(tolvane::tr(QStringLiteral("novel.role_description"), QStringLiteral("角色描述")),
        styleLook(&TextTheme::labelSmall, onSurfaceVariant())));
    parts.description = new QPlainTextEdit(role.description);
    parts.description->setObjectName(QStringLiteral("voice_role_profile_description"));
    parts.description->setPlaceholderText(tolvane::tr(QStringLiteral("novel.role_description_hint"), QStringLiteral("性格、外貌、说话风格等（LLM 标注时作为参考）")));
    // Three lines of text plus 16 pixels for the frame and margins; longer descriptions scroll
    // inside the field.
    parts.description->setFixedHeight(parts.description->fontMetrics().lineSpacing() * 3 + 16);
    column->addWidget(parts.description);
    auto* accent = new ThemedTextField(tolvane::tr(QStringLiteral("novel.accent_dialect"), QStringLiteral("口音 / 方言")), QStringLiteral("voice_role_profile_accent"));
    parts.accent = accent->lineEdit();
    parts.accent->setText(role.accent);
    column->addWidget(accent);
    // Under the field: the field's label stands where a placeholder would.
    column->addWidget(themedLabel(tolvane::tr(QStringLiteral("novel.accent_hint"), QStringLiteral("如：粤语腔、东北口音、标准普通话")), styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    column->addWidget(themedLabel(tolvane::tr(QStringLiteral("novel.tts_config"), QStringLiteral("TTS 配置")), styleLook(&TextTheme::titleSmall, onSurface())));

    auto* voiceRow = new QHBoxLayout;
    auto* voiceBox = new TintedBox([](const ThemeData& t) { return t.colorScheme.surface; }, 8, nullptr,
        [](const ThemeData& t) { return t.colorScheme.outline; });
    auto* voiceInside = columnLayout(voiceBox, {12, 4, 12, 4}, 0);
    voiceInside->addWidget(themedLabel(tolvane::tr(QStringLiteral("novel.bind_voice"), QStringLiteral("绑定音色")), styleLook(&TextTheme::labelSmall, onSurfaceVariant())));
    // Empty for now. showVoice() shows either this label or the unbound one below it, never both.
    parts.voice = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurface()), QStringLiteral("voice_role_profile_voice"));
    voiceInside->addWidget(parts.voice);
    parts.unbound = themedLabel(tolvane::tr(QStringLiteral("novel.unbound"), QStringLiteral("（未绑定）")), styleLook(&TextTheme::bodyMedium, onSurfaceVariant()));
    voiceInside->addWidget(parts.unbound);
    voiceRow->addWidget(voiceBox, 1);
    parts.choose = appButton(ButtonVariant::outlined, tolvane::tr(QStringLiteral("novel.select"), QStringLiteral("选择")), QStringLiteral("voice_role_profile_choose_voice"));
    setButtonGlyph(parts.choose, QStringLiteral("mic"));
    voiceRow->addWidget(parts.choose);
    column->addLayout(voiceRow);

    auto* instruct = new ThemedTextField(tolvane::tr(QStringLiteral("novel.instruct_label"), QStringLiteral("语气指令（Instruct）")),
        QStringLiteral("voice_role_profile_instruct"));
    parts.instruct = instruct->lineEdit();
    parts.instruct->setText(role.ttsInstruct);
    column->addWidget(instruct);
    // Under the field: the field's label stands where a placeholder would.
    column->addWidget(themedLabel(tolvane::tr(QStringLiteral("novel.instruct_hint"), QStringLiteral("如：用温柔的声音，语速稍慢，带点儿撒娇")), styleLook(&TextTheme::bodySmall, onSurfaceVariant())));

    column->addWidget(themedLabel(tolvane::tr(QStringLiteral("novel.default_emotion"), QStringLiteral("默认情感")), styleLook(&TextTheme::labelSmall, onSurfaceVariant())));
    parts.emotion = new QComboBox;
    parts.emotion->setObjectName(QStringLiteral("voice_role_profile_emotion"));
    // Each item carries the emotion's number as its data, and both the preselection and save() go
    // by that data, so the order of the list carries no meaning.
    for (const SpeechEmotion e : allSpeechEmotions()) {
        parts.emotion->addItem(label(e), value(e));
    }
    // findData() gives -1 for a value that is not in the list, which leaves the box without a
    // selection; save() then sends neutral.
    parts.emotion->setCurrentIndex(parts.emotion->findData(value(role.defaultEmotion)));
    column->addWidget(parts.emotion);

    // In the order of Parameter, like kRanges; the loop uses one index for the captions, ranges
    // and widgets.
    const QString labels[3] = {tolvane::tr(QStringLiteral("novel.speed"), QStringLiteral("语速")),
        tolvane::tr(QStringLiteral("novel.volume"), QStringLiteral("音量")), tolvane::tr(QStringLiteral("novel.pitch"), QStringLiteral("音调"))};
    for (int i = 0; i < 3; ++i) {
        auto* row = new QHBoxLayout;
        auto* caption = themedLabel(labels[i], styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
        // The fixed widths of caption and value keep the three sliders the same length and in
        // line, whatever the texts say.
        caption->setFixedWidth(36);
        row->addWidget(caption);
        parts.sliders[i] = new QSlider(Qt::Horizontal);
        parts.sliders[i]->setObjectName(QStringLiteral("voice_role_profile_slider_%1").arg(i));
        parts.sliders[i]->setRange(0, kRanges[i].divisions());
        row->addWidget(parts.sliders[i], 1);
        parts.texts[i] = themedLabel(QString(), styleLook(&TextTheme::labelMedium, onSurface()));
        parts.texts[i]->setFixedWidth(44);
        parts.texts[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addWidget(parts.texts[i]);
        parts.resets[i] = appIconButton(IconButtonVariant::standard, QStringLiteral("refresh"),
            tolvane::tr(QStringLiteral("novel.reset_default"), QStringLiteral("恢复默认")), QStringLiteral("voice_role_profile_reset_%1").arg(i));
        row->addWidget(parts.resets[i]);
        column->addLayout(row);
    }
    column->addStretch(1);

    auto* content = new QWidget;
    // The divider sits outside the scroll area, so it stays under the header while the fields
    // scroll.
    auto* outer = columnLayout(content, {0, 0, 0, 0});
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    outer->addWidget(divider);
    auto* scroll = framelessScrollArea();
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(holder);
    outer->addWidget(scroll, 1);
    parts.frame.title = header;
    parts.frame.content = content;
    parts.frame.semanticLabel = title;
    parts.frame.bottomSheet = true;
    parts.frame.barrierDismissible = true;
    return parts;
}

// The role is copied, not moved, into the other constructor: the order in which arguments are
// evaluated is not fixed, and buildParts() might otherwise read a role that has already been
// emptied. The project id is used only once and can be moved.
RoleProfileSheet::RoleProfileSheet(QWidget* parent, ProviderContainer& scope, QString projectId, RoleInfo role)
    : RoleProfileSheet(parent, scope, std::move(projectId), role, buildParts(role))
{
}

// The three values are taken over exactly as stored, even outside the slider's range, so opening
// and saving without a change sends the same numbers back.
RoleProfileSheet::RoleProfileSheet(QWidget* parent, ProviderContainer& scope, QString projectId, RoleInfo role, Parts parts)
    : ResponsiveDialog(parent, parts.frame)
    , scope_(scope)
    , projectId_(std::move(projectId))
    , roleName_(role.role)
    , voiceId_(role.voiceId)
    , values_{role.ttsSpeed, role.ttsVolume, role.ttsPitch}
    , description_(parts.description)
    , accent_(parts.accent)
    , instruct_(parts.instruct)
    , emotion_(parts.emotion)
    , voice_(parts.voice)
    , unbound_(parts.unbound)
    , sliders_{parts.sliders[0], parts.sliders[1], parts.sliders[2]}
    , texts_{parts.texts[0], parts.texts[1], parts.texts[2]}
    , resets_{parts.resets[0], parts.resets[1], parts.resets[2]}
    , save_(parts.save)
    , busy_(new ButtonBusyIcon(parts.save, QStringLiteral("check")))
{
    setObjectName(QStringLiteral("voice_role_profile_sheet"));
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // Caps the sheet at 86% of the usable screen height, so 1000 pixels allow 860. Without a
        // primary screen no cap is set.
        setMaximumHeight(static_cast<int>(screen->availableGeometry().height() * 0.86));
    }
    for (int i = 0; i < 3; ++i) {
        const auto which = static_cast<Parameter>(i);
        connect(sliders_[i], &QSlider::valueChanged, this, [this, which](int position) {
            // Runs when the slider itself is moved; showParameter() blocks the signal while it
            // places the handle. From here on the value is one of the slider's steps.
            values_[which] = valueAt(kRanges[which], position);
            showParameter(which);
        });
        // Reset stores 0, the mark for not set, and not the low end of the range. For speed the
        // handle then stands at 0.5 while the text shows the default wording.
        connect(resets_[i], &QToolButton::clicked, this, [this, which] { setParameter(which, 0); });
        showParameter(which);
    }
    showVoice();
    connect(parts.choose, &QPushButton::clicked, this, &RoleProfileSheet::chooseVoice);
    connect(save_, &QPushButton::clicked, this, &RoleProfileSheet::save);
}

// The sheet deletes itself when it closes, so a caller that keeps the returned pointer should hold
// it in a QPointer.
RoleProfileSheet* RoleProfileSheet::open(QWidget* parent, ProviderContainer& scope, QString projectId, RoleInfo role)
{
    auto* sheet = new RoleProfileSheet(parent, scope, std::move(projectId), std::move(role));
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->show();
    return sheet;
}

// Stores the value without clamping it; only the handle's position is limited to the range.
void RoleProfileSheet::setParameter(Parameter which, double value)
{
    values_[which] = value;
    showParameter(which);
}

QString RoleProfileSheet::parameterText(Parameter which) const { return texts_[which]->text(); }

// Asks isHidden() and not isVisible(), because isVisible() is also false for as long as the sheet
// itself has not been shown.
bool RoleProfileSheet::canReset(Parameter which) const { return !resets_[which]->isHidden(); }

void RoleProfileSheet::showParameter(Parameter which)
{
    // The slider stands at the clamped value; the text shows the value itself (a stored 3.0 reads 3.00).
    const QSignalBlocker quiet(sliders_[which]);
    // With the signal let through, placing the handle would write the rounded position back into
    // values_: a stored 3.0 would turn into 2.0, and an unset speed of 0 into 0.5.
    sliders_[which]->setValue(positionOf(kRanges[which], values_[which]));
    texts_[which]->setText(speakingValueText(values_[which]));
    resets_[which]->setVisible(values_[which] != 0);
}

void RoleProfileSheet::setVoiceId(const QString& voiceId)
{
    voiceId_ = voiceId;
    showVoice();
}

// An empty id means that no voice is bound.
void RoleProfileSheet::showVoice()
{
    voice_->setText(voiceId_);
    voice_->setVisible(!voiceId_.isEmpty());
    unbound_->setVisible(voiceId_.isEmpty());
}

void RoleProfileSheet::chooseVoice()
{
    // The picker stays open for as long as the user likes and the sheet may close meanwhile, so
    // the task holds it weakly and checks again after the wait. The scope and the bound id are
    // captured on their own for the same reason.
    QPointer<RoleProfileSheet> self(this);
    launchGuarded([self, scope = &scope_, bound = voiceId_]() -> QCoro::Task<void> {
        const auto picked = co_await pickVoice(self.data(), *scope, bound);
        // Closing the picker without a choice gives no value, and the voice stays as it was. A
        // choice changes only the sheet; it reaches the service with save().
        if (self && picked) {
            self->setVoiceId(*picked);
        }
    });
}

void RoleProfileSheet::setSaving(bool saving)
{
    saving_ = saving;
    save_->setEnabled(!saving);
    busy_->setBusy(saving);
}

void RoleProfileSheet::save()
{
    // save() is public, so the disabled button alone would not keep a second request from starting
    // while one is running.
    if (saving_) {
        return;
    }
    setSaving(true);
    // Everything is read from the widgets before the request starts. The task works on this copy,
    // so closing the sheet or typing on does not change what is sent. The role name is the one the
    // sheet was opened with, as there is no field for it.
    const RoleUpsert upsert{
        .projectId = projectId_,
        .roleName = roleName_,
        .voiceId = voiceId_,
        .accent = accent_->text(),
        .description = description_->toPlainText(),
        .ttsInstruct = instruct_->text(),
        .ttsSpeed = values_[speed],
        .ttsVolume = values_[volume],
        .ttsPitch = values_[pitch],
        .defaultEmotion = speechEmotionFromValue(emotion_->currentIndex() >= 0 ? emotion_->currentData().toInt() : value(SpeechEmotion::neutral)),
    };
    QPointer<RoleProfileSheet> self(this);
    launchGuarded([self, scope = &scope_, upsert]() -> QCoro::Task<void> {
        try {
            co_await scope->read(voiceProductionServiceProvider)->upsertRole(upsert);
        } catch (...) {
            // The sheet may have closed during the request. If it is still there it stays open
            // with its fields untouched, and the button is released so that the user can try
            // again.
            if (self) {
                ScaffoldMessengerX::showError(self, tolvane::tr(QStringLiteral("novel.save_failed"), QStringLiteral("保存失败: {error}"),
                    {{QStringLiteral("error"), publicErrorMessage(std::current_exception())}}));
                self->setSaving(false);
            }
            co_return;
        }
        // Done even when the sheet is gone, because the role has been stored and the list on
        // screen is out of date. The project id comes from the request, as the sheet's own copy
        // may no longer exist.
        scope->invalidate(roleListProvider(upsert.projectId));
        if (self) {
            self->setSaving(false);
            // Comes last, since finishing can close the sheet, and a closed sheet is deleted.
            self->finishWith(true);
        }
    });
}

} // namespace tolvane::voice_production
