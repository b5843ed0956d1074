#include "features/voice_production/presentation/pages/editor/line_editor_tile.h"

#include "features/voice_production/presentation/pages/editor/chapter_editor_lines.h"
#include "features/voice_production/presentation/pages/editor/line_tile_parts.h"
#include "features/voice_production/presentation/pages/editor/line_tts_panel.h"
#include "features/voice_production/presentation/pages/editor/role_autocomplete.h"
#include "features/voice_production/state/voice_production_providers.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/scaffold_messenger_x.h"
#include "core/i18n/tr.h"
#include "core/services/public_error_message.h"
#include "core/state/provider_container.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/input/themed_text_field.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane::voice_production {

LineUpdate lineFormUpdate(const DialogueLine& line, const QString& role, SpeechEmotion emotion, const QString& description,
    const QString& text)
{
    LineUpdate update{.lineId = line.lineId};
    if (role.trimmed() != line.role) {
        update.role = role.trimmed();
    }
    if (emotion != line.emotion) {
        update.emotion = value(emotion);
    }
    if (description.trimmed() != line.emotionDescription) {
        update.emotionDescription = description.trimmed();
    }
    if (text != line.text) {
        update.text = text;
    }
    return update;
}

LineEditorTile::LineEditorTile(ProviderContainer& scope, DialogueLine line, QString projectId, std::function<void()> onChanged,
    QWidget* parent)
    : QFrame(parent), scope_(scope), line_(std::move(line)), projectId_(std::move(projectId)), onChanged_(std::move(onChanged))
{
    setObjectName(QStringLiteral("voice_line_editor_") + line_.lineId);
    const Follow lineSet(this, &LineEditorTile::lineSet);
    column_ = columnLayout(this, {12, 10, 12, 10}, 6);
    column_->addWidget(header());
    auto* text = themedLabel(line_.text, styleLook(&TextTheme::bodyMedium, onSurface()));
    text->setWordWrap(true);
    bindText(text, lineSet, [this] { return line_.text; });
    bindValue(text, lineSet, [this] { return line_.role == kNarrationRole; }, [](QLabel* label, bool italic) {
        QFont font = label->font();
        font.setItalic(italic);
        label->setFont(font);
    });
    bindShown(text, lineSet, [this] { return !editing_; });
    column_->addWidget(text);
    auto* error = themedElidedLabel(line_.errorMessage, 1, styleLook(&TextTheme::bodySmall, [](const ThemeData& t) { return t.colorScheme.error; }));
    bindText(error, lineSet, [this] { return line_.errorMessage; });
    bindShown(error, lineSet, [this] { return !line_.errorMessage.isEmpty(); });
    // The form and then the speech settings go in before the error, the last part, once opened.
    column_->addWidget(error);
}

void LineEditorTile::setLine(const DialogueLine& line)
{
    line_ = line;
    emit lineSet();
}

void LineEditorTile::setEditing(bool editing)
{
    editing_ = editing;
    if (editing_) {
        openForm();
    }
    emit lineSet();
}

void LineEditorTile::setSpeechPanelShown(bool shown)
{
    speechPanelShown_ = shown;
    if (speechPanelShown_) {
        showSpeechPanel();
    }
    emit lineSet();
}

void LineEditorTile::mouseDoubleClickEvent(QMouseEvent* event)
{
    QFrame::mouseDoubleClickEvent(event);
    if (!editing_) {
        setEditing(true);
    }
}

QWidget* LineEditorTile::header()
{
    const Follow lineSet(this, &LineEditorTile::lineSet);
    auto* box = new QWidget;
    auto* header = rowLayout(box, {0, 0, 0, 0});
    auto* sequence = themedLabel(QString::number(line_.sequence), styleLook(&TextTheme::labelSmall, onSurfaceVariant()));
    bindText(sequence, lineSet, [this] { return QString::number(line_.sequence); });
    header->addWidget(sequence);
    header->addWidget(lineRoleChip(lineSet, [this] { return line_.role; }));
    header->addWidget(emotionLabel(lineSet, [this] { return line_.emotion; }));
    const auto describedAs = [this] { return QStringLiteral("(") + line_.emotionDescription + QLatin1Char(')'); };
    auto* description = themedElidedLabel(describedAs(), 1, styleLook(&TextTheme::labelSmall, onSurfaceVariant()));
    QFont italic = description->font();
    italic.setItalic(true);
    description->setFont(italic);
    bindText(description, lineSet, describedAs);
    bindShown(description, lineSet, [this] { return !line_.emotionDescription.isEmpty(); });
    header->addWidget(description, 1);
    // Takes the room the description leaves when there is none.
    auto* rest = new QWidget;
    bindShown(rest, lineSet, [this] { return line_.emotionDescription.isEmpty(); });
    header->addWidget(rest, 1);
    auto* own = glyphLabel(QStringLiteral("record_voice_over"), 14, onSurfaceVariant());
    bindValue(own, lineSet, [this] {
        return tolvane::tr(QStringLiteral("novel.line_voice_tooltip"), QStringLiteral("行级音色: {voice}"), {{QStringLiteral("voice"), line_.ttsVoiceId}});
    }, &QWidget::setToolTip);
    bindShown(own, lineSet, [this] { return line_.hasTtsOverride(); });
    header->addWidget(own);
    header->addWidget(lineStatusIcon(lineSet, [this] { return line_.synthStatus; }));
    auto* duration = themedLabel(line_.durationFormatted(), styleLook(&TextTheme::labelSmall, onSurfaceVariant()));
    bindText(duration, lineSet, [this] { return line_.durationFormatted(); });
    bindShown(duration, lineSet, [this] { return !line_.durationFormatted().isEmpty(); });
    header->addWidget(duration);
    auto* tune = appIconButton(IconButtonVariant::standard, QStringLiteral("tune"), QString(), QStringLiteral("voice_line_tts_toggle_") + line_.lineId);
    bindValue(tune, lineSet, [this] { return speechPanelShown_; }, [](QToolButton* button, bool shown) {
        setIconButtonVariant(button, shown ? IconButtonVariant::filled : IconButtonVariant::standard);
        setIconButtonGlyph(button, QStringLiteral("tune"),
            shown ? tolvane::tr(QStringLiteral("novel.hide_tts_settings"), QStringLiteral("隐藏TTS设置"))
                  : tolvane::tr(QStringLiteral("novel.show_tts_settings"), QStringLiteral("显示TTS设置")));
    });
    connect(tune, &QToolButton::clicked, this, [this] {
        QMetaObject::invokeMethod(this, [this] { setSpeechPanelShown(!speechPanelShown_); }, Qt::QueuedConnection);
    });
    header->addWidget(tune);
    auto* edit = appIconButton(IconButtonVariant::standard, QStringLiteral("edit"), QString(), QStringLiteral("voice_line_edit_") + line_.lineId);
    bindValue(edit, lineSet, [this] { return editing_; }, [](QToolButton* button, bool editing) {
        setIconButtonGlyph(button, editing ? QStringLiteral("check") : QStringLiteral("edit"),
            editing ? tolvane::tr(QStringLiteral("common.save"), QStringLiteral("保存")) : tolvane::tr(QStringLiteral("common.edit"), QStringLiteral("编辑")));
    });
    connect(edit, &QToolButton::clicked, this, [this] {
        QMetaObject::invokeMethod(this, [this] { editing_ ? save() : setEditing(true); }, Qt::QueuedConnection);
    });
    header->addWidget(edit);
    return box;
}

void LineEditorTile::openForm()
{
    if (!form_) {
        form_ = form();
        bindShown(form_, {this, &LineEditorTile::lineSet}, [this] { return editing_; });
        column_->insertWidget(speechPanel_ ? column_->indexOf(speechPanel_) : column_->count() - 1, form_);
    }
    role_->setText(line_.role);
    emotion_->setCurrentIndex(emotion_->findData(value(line_.emotion)));
    description_->setText(line_.emotionDescription);
    text_->setPlainText(line_.text);
}

void LineEditorTile::showSpeechPanel()
{
    if (speechPanel_) {
        return;
    }
    ProviderContainer* scope = &scope_;
    QPointer<LineEditorTile> self(this);
    speechPanel_ = new LineTtsPanel(scope_, line_, [scope, self](LineUpdate update) {
        launchGuarded([scope, self, update]() -> QCoro::Task<void> {
            try {
                co_await scope->read(voiceProductionServiceProvider)->updateLine(update);
            } catch (...) {
                co_return;   // the panel keeps what the user set; nothing is reloaded
            }
            if (self && self->onChanged_) {
                self->onChanged_();
            }
        });
    });
    bindShown(speechPanel_, {this, &LineEditorTile::lineSet}, [this] { return speechPanelShown_; });
    column_->insertWidget(column_->count() - 1, speechPanel_);
}

QWidget* LineEditorTile::form()
{
    auto* box = new QWidget;
    auto* column = columnLayout(box, {0, 0, 0, 0});
    auto* row = new QHBoxLayout;
    auto* role = new ThemedTextField(tolvane::tr(QStringLiteral("novel.role"), QStringLiteral("角色")), QStringLiteral("voice_line_role_field"));
    role->setMinimumWidth(112);
    role->setMaximumWidth(160);
    role_ = role->lineEdit();
    // "新增: {name}" adds the typed name as a role of the project.
    attachRoleAutocomplete(scope_, projectId_, role_, [scope = &scope_] { return existingRoles(scope->read(lineListProvider).state().lines); },
        tolvane::tr(QStringLiteral("novel.add_role_prefix"), QStringLiteral("新增: ")),
        [](const QString& name) { return tolvane::tr(QStringLiteral("novel.add_role_option"), QStringLiteral("新增: {name}"), {{QStringLiteral("name"), name}}); });
    row->addWidget(role);
    emotion_ = new QComboBox;
    emotion_->setObjectName(QStringLiteral("voice_line_emotion"));
    for (const SpeechEmotion e : allSpeechEmotions()) {
        if (e != SpeechEmotion::unspecified) {
            emotion_->addItem(emotionText(e), value(e));
        }
    }
    row->addWidget(emotion_, 1);
    column->addLayout(row);
    auto* description = new ThemedTextField(tolvane::tr(QStringLiteral("novel.emotion_description"), QStringLiteral("情感描述")),
        QStringLiteral("voice_line_emotion_description"));
    description_ = description->lineEdit();
    column->addWidget(description);
    column->addWidget(themedLabel(tolvane::tr(QStringLiteral("novel.line_text"), QStringLiteral("台词文本")), styleLook(&TextTheme::labelSmall, onSurfaceVariant())));
    text_ = new QPlainTextEdit;
    text_->setObjectName(QStringLiteral("voice_line_text"));
    text_->setMaximumHeight(text_->fontMetrics().lineSpacing() * 3 + 16);
    column->addWidget(text_);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    auto* cancel = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.cancel"), QStringLiteral("取消")), QStringLiteral("voice_line_cancel"));
    connect(cancel, &QPushButton::clicked, this, [this] { QMetaObject::invokeMethod(this, [this] { setEditing(false); }, Qt::QueuedConnection); });
    auto* save = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("common.save"), QStringLiteral("保存")), QStringLiteral("voice_line_save"));
    connect(save, &QPushButton::clicked, this, [this] { QMetaObject::invokeMethod(this, [this] { this->save(); }, Qt::QueuedConnection); });
    actions->addWidget(cancel);
    actions->addWidget(save);
    column->addLayout(actions);
    return box;
}

void LineEditorTile::save()
{
    if (!editing_ || !role_) {
        return;
    }
    const int chosen = emotion_->currentIndex() >= 0 ? emotion_->currentData().toInt() : value(line_.emotion);
    const LineUpdate update = lineFormUpdate(line_, role_->text(), speechEmotionFromValue(chosen), description_->text(), text_->toPlainText());
    QPointer<LineEditorTile> self(this);
    ProviderContainer* scope = &scope_;
    launchGuarded([self, scope, update]() -> QCoro::Task<void> {
        try {
            co_await scope->read(voiceProductionServiceProvider)->updateLine(update);
        } catch (...) {
            if (self) {
                ScaffoldMessengerX::showError(self, tolvane::tr(QStringLiteral("novel.save_failed"), QStringLiteral("保存失败: {error}"),
                    {{QStringLiteral("error"), publicErrorMessage(std::current_exception())}}));
            }
            co_return;
        }
        if (self) {
            self->setEditing(false);
            if (self->onChanged_) {
                self->onChanged_();
            }
        }
    });
}

} // namespace tolvane::voice_production
