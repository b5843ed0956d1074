#include "features/plugin_settings/tts/tts_batch_editors.h"

#include "features/plugin_settings/frame/settings_card.h"
#include "features/plugin_settings/tts/tts_pickers.h"

#include "core/i18n/tr.h"
#include "core/widgets/app_buttons.h"
#include "core/widgets/glyph_icon.h"
#include "core/widgets/input_look.h"
#include "core/widgets/rounded_box.h"
#include "core/widgets/theme_context.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>

namespace tolvane {

namespace tts = brivanta::client::plugins::tts;

namespace {

// A bordered item card; its paired pickers stand side by side from 360 wide.
class ItemCard : public QWidget {
public:
    ItemCard() { setObjectName(QStringLiteral("tts_batch_item")); }
    QBoxLayout* pair = nullptr;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintRoundedBox(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, Qt::transparent,
            BorderSide{themeOf(this).colorScheme.outlineVariant, 1});
    }
    void resizeEvent(QResizeEvent* event) override
    {
        if (pair) {
            pair->setDirection(event->size().width() >= 360 ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        }
        QWidget::resizeEvent(event);
    }
};

QPlainTextEdit* textArea(const QString& label, const QString& hint, const QString& text, int lines,
    std::function<void(const QString&)> onEdit, QVBoxLayout* column, const QString& key)
{
    column->addWidget(themedLabel(label, styleLook(&TextTheme::labelMedium, onSurfaceVariant())));
    auto* edit = new QPlainTextEdit(text);
    edit->setObjectName(key);
    edit->setPlaceholderText(hint);
    applyInputLook(edit);
    const int line = edit->fontMetrics().lineSpacing();
    edit->setFixedHeight(line * lines + 18);
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, onEdit = std::move(onEdit)] { onEdit(edit->toPlainText()); });
    column->addWidget(edit);
    return edit;
}

ItemCard* itemFrame(int position, bool canRemove, std::function<void()> onRemove, QVBoxLayout*& column)
{
    auto* card = new ItemCard;
    column = new QVBoxLayout(card);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    auto* top = new QHBoxLayout;
    auto* badge = themedLabel(QStringLiteral("#%1").arg(position + 1), sizeLook(12, 700,
        [](const ThemeData& t) { return t.colorScheme.primary; }), QStringLiteral("tts_batch_index"));
    top->addWidget(badge);
    top->addStretch(1);
    if (canRemove) {
        auto* remove = appIconButton(IconButtonVariant::standard, QStringLiteral("remove_circle_outline"),
            tolvane::tr(QStringLiteral("common.remove")), QStringLiteral("tts_batch_remove"));
        QObject::connect(remove, &QToolButton::clicked, card, [onRemove = std::move(onRemove)] { onRemove(); });
        top->addWidget(remove);
    }
    column->addLayout(top);
    return card;
}

QVBoxLayout* editorFrame(QWidget* editor, const std::function<void()>& onAdd)
{
    auto* column = new QVBoxLayout(editor);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* header = new QHBoxLayout;
    header->addWidget(themedElidedLabel(tolvane::tr(QStringLiteral("plugin_manager.tts.synthesis_list")), 1,
                          styleLook(&TextTheme::labelLarge, onSurface())),
        1);
    auto* add = appButton(ButtonVariant::tonal, tolvane::tr(QStringLiteral("common.add")), QStringLiteral("tts_batch_add"));
    setButtonGlyph(add, QStringLiteral("add"));
    QObject::connect(add, &QPushButton::clicked, editor, [onAdd] { onAdd(); });
    header->addWidget(add);
    column->addLayout(header);
    return column;
}

} // namespace

CustomVoiceBatchEditor::CustomVoiceBatchEditor(std::vector<CustomVoiceBatchItemData>& items,
    const std::vector<tts::VoiceInfo>& voices, const std::vector<tts::TTSLanguageInfo>& languages,
    BatchEditorCallbacks callbacks, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("tts_custom_voice_editor"));
    QVBoxLayout* column = editorFrame(this, callbacks.onAdd);
    const bool canRemove = items.size() > 1;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int position = static_cast<int>(i);
        QVBoxLayout* body = nullptr;
        ItemCard* card = itemFrame(position, canRemove, [callbacks, position] { callbacks.onRemove(position); }, body);
        CustomVoiceBatchItemData* item = &items[i];
        auto changed = callbacks.onChanged;
        textArea(tolvane::tr(QStringLiteral("plugin_manager.tts.text_required")),
            tolvane::tr(QStringLiteral("plugin_manager.tts.text_hint")), item->text, 3,
            [item, changed](const QString& text) {
                item->text = text;
                changed();
            },
            body, QStringLiteral("tts_batch_text"));
        card->pair = new QBoxLayout(QBoxLayout::LeftToRight);
        card->pair->setSpacing(8);
        card->pair->addWidget(new LanguagePicker(languages, item->language, [item, changed](const QString& code) {
            item->language = code;
            changed();
        }), 1, Qt::AlignTop);
        card->pair->addWidget(new SpeakerPicker(voices, item->speaker, [item, changed](const QString& id) {
            item->speaker = id;
            changed();
        }), 1, Qt::AlignTop);
        body->addLayout(card->pair);
        textArea(tolvane::tr(QStringLiteral("plugin_manager.tts.instruction_optional")),
            tolvane::tr(QStringLiteral("plugin_manager.tts.instruction_hint")), item->instruct, 2,
            [item, changed](const QString& text) {
                item->instruct = text;
                changed();
            },
            body, QStringLiteral("tts_batch_instruct"));
        body->addWidget(themedLabel(tolvane::tr(QStringLiteral("plugin_manager.tts.instruction_helper")),
            sizeLook(11, 400, hintColor())));
        column->addWidget(card);
    }
}

VoiceDesignBatchEditor::VoiceDesignBatchEditor(std::vector<VoiceDesignBatchItemData>& items,
    const std::vector<tts::TTSLanguageInfo>& languages, BatchEditorCallbacks callbacks, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("tts_voice_design_editor"));
    QVBoxLayout* column = editorFrame(this, callbacks.onAdd);
    const bool canRemove = items.size() > 1;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int position = static_cast<int>(i);
        QVBoxLayout* body = nullptr;
        ItemCard* card = itemFrame(position, canRemove, [callbacks, position] { callbacks.onRemove(position); }, body);
        VoiceDesignBatchItemData* item = &items[i];
        auto changed = callbacks.onChanged;
        textArea(tolvane::tr(QStringLiteral("plugin_manager.tts.text_required")),
            tolvane::tr(QStringLiteral("plugin_manager.tts.text_hint")), item->text, 3,
            [item, changed](const QString& text) {
                item->text = text;
                changed();
            },
            body, QStringLiteral("tts_batch_text"));
        body->addWidget(new LanguagePicker(languages, item->language, [item, changed](const QString& code) {
            item->language = code;
            changed();
        }));
        textArea(tolvane::tr(QStringLiteral("plugin_manager.tts.voice_style_instruction")),
            tolvane::tr(QStringLiteral("plugin_manager.tts.voice_style_instruction_hint")), item->instruct, 3,
            [item, changed](const QString& text) {
                item->instruct = text;
                changed();
            },
            body, QStringLiteral("tts_batch_instruct"));
        body->addWidget(themedLabel(tolvane::tr(QStringLiteral("plugin_manager.tts.voice_style_instruction_helper")),
            sizeLook(11, 400, hintColor())));
        column->addWidget(card);
    }
}

} // namespace tolvane
