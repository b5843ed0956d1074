/*
 * Builds editors for lists of speech items, one card per item, with fields that write straight
 * into the owner's records. A shared routine creates the frame, number, remove button and text
 * area of each card, and each editor passes a function that adds its own pickers and instruction.
 * An edit stores its value first and then notifies the owner, while add and remove are only passed
 * on. The cards keep pointers into the vector and positions fixed at construction, so after the
 * list grows, shrinks or is reordered the owner has to build a new editor.
 */
#include "features/plugin_settings/tts/tts_batch_editors.h"

#include "features/plugin_settings/frame/settings_card.h"
#include "features/plugin_settings/tts/tts_pickers.h"

#include "core/i18n/tr.h"
#include "core/i18n/tr_literal.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"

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
    // Set by editors that place two pickers in a row; while null, resizing leaves the layout
    // alone.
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
            // At 360 the pickers share a row, at 359 they are stacked, so narrow cards keep them
            // readable.
            pair->setDirection(event->size().width() >= 360 ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        }
        QWidget::resizeEvent(event);
    }
};

// Writes each edit or choice into the owner's record, then tells the owner.
std::function<void(const QString&)> writeInto(QString* field, std::function<void()> changed)
{
    return [field, changed = std::move(changed)](const QString& value) {
        *field = value;
        changed();
    };
}

void addTextArea(QVBoxLayout* column, const char* labelKey, const char* hintKey, QString* field, int lines,
    const std::function<void()>& changed, const QString& key)
{
    column->addWidget(themedLabel(t(labelKey), styleLook(&TextTheme::labelMedium, onSurfaceVariant())));
    // The text is passed in before textChanged is connected, so filling the field does not report
    // an edit.
    auto* edit = new QPlainTextEdit(*field);
    edit->setObjectName(key);
    edit->setPlaceholderText(t(hintKey));
    applyInputLook(edit);
    // Measured after the look is applied, so that a font set by it is counted. With a line spacing
    // of 16, three lines give 16 * 3 + 18 = 66 pixels.
    const int line = edit->fontMetrics().lineSpacing();
    edit->setFixedHeight(line * lines + 18);
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, onEdit = writeInto(field, changed)] { onEdit(edit->toPlainText()); });
    column->addWidget(edit);
}

// The instruction of an item and the helper line under it.
struct InstructionTexts {
    const char* label;
    const char* hint;
    const char* helper;
    int lines;
};

void addInstruction(QVBoxLayout* column, const InstructionTexts& texts, QString* field, const std::function<void()>& changed)
{
    addTextArea(column, texts.label, texts.hint, field, texts.lines, changed, QStringLiteral("tts_batch_instruct"));
    column->addWidget(themedLabel(t(texts.helper), sizeLook(11, 400, hintColor())));
}

// Returns the card and hands its layout back through `column`, so the caller can append the fields
// below the top row. The number shown is position + 1, so position 0 reads "#1".
ItemCard* itemFrame(int position, bool canRemove, std::function<void()> onRemove, QVBoxLayout*& column)
{
    auto* card = new ItemCard;
    column = columnLayout(card, {12, 12, 12, 12}, 8);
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
    auto* column = columnLayout(editor, {0, 0, 0, 0}, 8);
    auto* header = new QHBoxLayout;
    header->addWidget(themedElidedLabel(tolvane::tr(QStringLiteral("plugin_manager.tts.synthesis_list")), 1,
                          styleLook(&TextTheme::labelLarge, onSurface())),
        1);
    auto* add = appButton(ButtonVariant::tonal, tolvane::tr(QStringLiteral("common.add")), QStringLiteral("tts_batch_add"));
    setButtonGlyph(add, QStringLiteral("add"));
    // The lambda takes its own copy of the callback, because the reference is to a constructor
    // argument that is gone by the time of a click.
    QObject::connect(add, &QPushButton::clicked, editor, [onAdd] { onAdd(); });
    header->addWidget(add);
    column->addLayout(header);
    return column;
}

// One numbered card per item, each opening with the item's text; `fill` adds what follows it.
template <typename Item, typename Fill>
void addItemCards(QVBoxLayout* column, std::vector<Item>& items, const BatchEditorCallbacks& callbacks, Fill fill)
{
    // A single item gets no remove button, so the list cannot be emptied from here.
    const bool canRemove = items.size() > 1;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int position = static_cast<int>(i);
        QVBoxLayout* body = nullptr;
        // The position goes to the owner as a zero-based index. The callback runs inside the click
        // of a button on this card, so an owner that replaces the editor in response should delete
        // the old one with deleteLater().
        ItemCard* card = itemFrame(position, canRemove, [callbacks, position] { callbacks.onRemove(position); }, body);
        Item& item = items[i];
        addTextArea(body, "plugin_manager.tts.text_required", "plugin_manager.tts.text_hint", &item.text, 3,
            callbacks.onChanged, QStringLiteral("tts_batch_text"));
        // Runs after the text area is added, so its widgets land below it. It also receives the
        // card, through which it can set `pair`.
        fill(card, body, item);
        column->addWidget(card);
    }
}

} // namespace

CustomVoiceBatchEditor::CustomVoiceBatchEditor(std::vector<CustomVoiceBatchItemData>& items,
    const std::vector<tts::VoiceInfo>& voices, const std::vector<tts::TTSLanguageInfo>& languages,
    BatchEditorCallbacks callbacks, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("tts_custom_voice_editor"));
    QVBoxLayout* column = editorFrame(this, callbacks.onAdd);
    const auto changed = callbacks.onChanged;
    // Capturing by reference is enough here, as the function is used only during construction; the
    // field handlers that live on hold their own copies of `changed`.
    addItemCards(column, items, callbacks, [&](ItemCard* card, QVBoxLayout* body, CustomVoiceBatchItemData& item) {
        card->pair = new QBoxLayout(QBoxLayout::LeftToRight);
        card->pair->setSpacing(8);
        // Equal stretch gives both pickers the same width, and top alignment keeps them level when
        // their heights differ.
        card->pair->addWidget(new LanguagePicker(languages, item.language, writeInto(&item.language, changed)), 1, Qt::AlignTop);
        card->pair->addWidget(new SpeakerPicker(voices, item.speaker, writeInto(&item.speaker, changed)), 1, Qt::AlignTop);
        body->addLayout(card->pair);
        addInstruction(body,
            {"plugin_manager.tts.instruction_optional", "plugin_manager.tts.instruction_hint",
                "plugin_manager.tts.instruction_helper", 2},
            &item.instruct, changed);
    });
}

VoiceDesignBatchEditor::VoiceDesignBatchEditor(std::vector<VoiceDesignBatchItemData>& items,
    const std::vector<tts::TTSLanguageInfo>& languages, BatchEditorCallbacks callbacks, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("tts_voice_design_editor"));
    QVBoxLayout* column = editorFrame(this, callbacks.onAdd);
    const auto changed = callbacks.onChanged;
    // With one picker there is nothing to set side by side, so the card is ignored and its `pair`
    // stays null.
    addItemCards(column, items, callbacks, [&](ItemCard*, QVBoxLayout* body, VoiceDesignBatchItemData& item) {
        body->addWidget(new LanguagePicker(languages, item.language, writeInto(&item.language, changed)));
        addInstruction(body,
            {"plugin_manager.tts.voice_style_instruction", "plugin_manager.tts.voice_style_instruction_hint",
                "plugin_manager.tts.voice_style_instruction_helper", 3},
            &item.instruct, changed);
    });
}

} // namespace tolvane
