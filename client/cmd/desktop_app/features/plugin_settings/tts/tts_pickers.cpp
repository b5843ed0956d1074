/*
 * Builds the debug tab's choosers and its error card as widgets that are filled once, in their
 * constructors, from the values handed in. Nothing here refreshes them later, so the owner
 * constructs a new one when its lists or its value change. An empty list leaves the combo null and
 * shows a text instead. Callbacks hang on QComboBox::activated, which Qt sends for a user's pick
 * and not for a setCurrentIndex call, so showing the owner's value never writes it back.
 */
#include "features/plugin_settings/tts/tts_pickers.h"

#include "features/plugin_settings/frame/settings_card.h"

#include "core/i18n/joined_text.h"
#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace tts = brivanta::client::plugins::tts;

namespace {

// The label goes in first, so whatever the caller appends to the returned layout, a combo or the
// loading text, stands beneath it.
QVBoxLayout* fieldColumn(QWidget* owner, const QString& label)
{
    auto* column = columnLayout(owner, {0, 0, 0, 0}, 2);
    column->addWidget(themedLabel(label, styleLook(&TextTheme::labelMedium, onSurfaceVariant())));
    return column;
}

QComboBox* pickerCombo(const QString& key)
{
    auto* box = new QComboBox;
    box->setObjectName(key);
    applyInputLook(box);
    return box;
}

// The pickers treat an empty list as one that has not arrived yet, which is why this takes the
// place of the combo.
void loadingField(QVBoxLayout* column)
{
    auto* loading = themedLabel(tolvane::tr(QStringLiteral("common.loading")), sizeLook(13, 400, hintColor()),
        QStringLiteral("tts_picker_loading"));
    column->addWidget(loading);
}

// Puts a combo whose entries carry their codes under its label, on the owner's entry (none when
// `current` is -1); a pick is written back as the entry's code.
void showCodeChoice(QComboBox* combo, QVBoxLayout* column, int current, std::function<void(const QString&)> onChanged)
{
    // Qt makes the first entry current when it is added to an empty combo. Setting the index after
    // filling, even to -1, is what keeps an unmatched value from looking like a choice of entry 0.
    combo->setCurrentIndex(current);
    column->addWidget(combo);
    // The callback is moved into the lambda and the combo is the connection's context, so both go
    // away with the combo. The callback must not be empty, since calling an empty std::function
    // throws.
    QObject::connect(combo, &QComboBox::activated, combo, [combo, onChanged = std::move(onChanged)](int index) {
        if (index >= 0) {
            onChanged(combo->itemData(index).toString());
        }
    });
}

} // namespace

// Offers the models that are not of the base type. The owner may still have a base model selected;
// it then matches no entry and the combo shows no choice, while the owner's selection is left
// alone.
ModelSelector::ModelSelector(const std::vector<tts::TTSModelInfo>& offered, const std::optional<tts::TTSModelInfo>& selected,
    std::function<void(const tts::TTSModelInfo&)> onChanged, QWidget* parent)
    : QWidget(parent)
{
    // The filtered copy, not the offered list, defines the combo's indexes: with a base model
    // first and two others after it, entry 0 is the second offered model.
    std::vector<tts::TTSModelInfo> models;
    for (const auto& model : offered) {
        if (model.model_type() != tts::TTS_MODEL_TYPE_BASE) {
            models.push_back(model);
        }
    }
    if (models.empty()) {
        auto* column = columnLayout(this, {0, 0, 0, 0});
        column->addWidget(themedLabel(tolvane::tr(QStringLiteral("plugin_manager.tts.models_not_loaded")),
            styleLook(&TextTheme::bodyMedium, onSurfaceVariant()), QStringLiteral("tts_models_not_loaded")));
        return;
    }
    auto* column = fieldColumn(this, QStringLiteral("Model"));
    combo_ = pickerCombo(QStringLiteral("tts_model_selector"));
    int current = -1;
    for (std::size_t i = 0; i < models.size(); ++i) {
        const auto& model = models[i];
        QString text = ttsModelName(model);
        const QString size = QString::fromStdString(model.definition().parameter_size_label());
        if (!size.isEmpty()) {
            // A model named "Demo" with the size label "2B" reads "Demo  [2B]" at this point;
            // without a size label the brackets are left out. The type label is joined on
            // afterwards.
            text += QStringLiteral("  [%1]").arg(size);
        }
        text = joinedParts({text, ttsModelTypeLabel(model.model_type())}, QStringLiteral("  ·  "));
        combo_->addItem(text);
        combo_->setItemData(static_cast<int>(i), QString::fromStdString(model.definition().description()), Qt::ToolTipRole);
        if (selected && sameModel(*selected, model)) {
            current = static_cast<int>(i);
        }
    }
    // This has to come after the entries are added, because Qt selects the first one by itself; -1
    // clears that when nothing matched.
    combo_->setCurrentIndex(current);
    column->addWidget(combo_);
    // The list is captured by value because the local vector is gone once the constructor returns.
    // A pick hands back the whole model record by position, so the entries need no code of their
    // own, but their order must stay that of the vector.
    connect(combo_, &QComboBox::activated, this, [models, onChanged = std::move(onChanged)](int index) {
        if (index >= 0 && index < static_cast<int>(models.size())) {
            onChanged(models[static_cast<std::size_t>(index)]);
        }
    });
}

// Shows each voice by name and gender symbol, plus its native language where it has one, and keeps
// the voice id as the entry's data. The id, not the visible text, is what a pick writes back.
SpeakerPicker::SpeakerPicker(const std::vector<tts::VoiceInfo>& voices, const QString& value,
    std::function<void(const QString&)> onChanged, QWidget* parent)
    : QWidget(parent)
{
    auto* column = fieldColumn(this, tolvane::tr(QStringLiteral("plugin_manager.tts.speaker")));
    if (voices.empty()) {
        loadingField(column);
        return;
    }
    combo_ = pickerCombo(QStringLiteral("tts_speaker_picker"));
    int current = -1;
    for (std::size_t i = 0; i < voices.size(); ++i) {
        const auto& voice = voices[i];
        const QString id = QString::fromStdString(voice.voice_id());
        QString name = QString::fromStdString(voice.name());
        // A voice without a name is listed under its id, so its entry can still be told from the
        // others.
        if (name.isEmpty()) {
            name = id;
        }
        QString text = name + QStringLiteral("  ") + genderSymbol(QString::fromStdString(voice.gender()));
        if (!voice.native_language().empty()) {
            text += QStringLiteral("  ") + nativeLanguageLabel(QString::fromStdString(voice.native_language()));
        }
        combo_->addItem(text, id);
        combo_->setItemData(static_cast<int>(i), QString::fromStdString(voice.description()), Qt::ToolTipRole);
        // The owner's value is trimmed before the comparison, so " v1 " selects the voice "v1".
        // Should two voices share an id, the later one is shown as current.
        if (id == value.trimmed()) {
            current = static_cast<int>(i);
        }
    }
    showCodeChoice(combo_, column, current, std::move(onChanged));
}

// Lists "Auto" ahead of the service's languages. The emptiness check comes before that entry is
// added, so "Auto" is not offered on its own while the list is empty.
LanguagePicker::LanguagePicker(const std::vector<tts::TTSLanguageInfo>& languages, const QString& value,
    std::function<void(const QString&)> onChanged, QWidget* parent)
    : QWidget(parent)
{
    auto* column = fieldColumn(this, QStringLiteral("Language"));
    if (languages.empty()) {
        loadingField(column);
        return;
    }
    combo_ = pickerCombo(QStringLiteral("tts_language_picker"));
    // "Auto" is both the code written back and the code compared with the owner's value. The
    // comparison is case-sensitive, and an empty value is not turned into "Auto".
    std::vector<std::pair<QString, QString>> options{
        {QStringLiteral("Auto"), tolvane::tr(QStringLiteral("plugin_manager.auto_detect"))}};
    for (const auto& language : languages) {
        options.emplace_back(QString::fromStdString(language.language_code()), QString::fromStdString(language.display_name()));
    }
    int current = -1;
    for (std::size_t i = 0; i < options.size(); ++i) {
        const auto& [code, name] = options[i];
        // The name "English" with the code "en" reads "English  (en)". Passing both arguments in
        // one arg call keeps a percent sequence inside the name from being taken for the second
        // placeholder.
        combo_->addItem(QStringLiteral("%1  (%2)").arg(name, code), code);
        // The code doubles as the tooltip, except for "Auto", which gets a sentence explaining it
        // instead.
        const QString hint = code == QLatin1String("Auto")
            ? tolvane::tr(QStringLiteral("plugin_manager.tts.auto_language_hint"))
            : code;
        combo_->setItemData(static_cast<int>(i), hint, Qt::ToolTipRole);
        if (code == value.trimmed()) {
            current = static_cast<int>(i);
        }
    }
    showCodeChoice(combo_, column, current, std::move(onChanged));
}

// Lays out an icon, the wrapped message and a close button. The button only calls the callback;
// the card neither hides nor deletes itself, so removing it is the owner's part.
ErrorMessageCard::ErrorMessageCard(const QString& message, std::function<void()> onClose, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("tts_error_card"));
    auto* row = rowLayout(this, {16, 12, 8, 12}, 12);
    row->addWidget(glyphLabel(QStringLiteral("error_outline"), 20,
        [](const ThemeData& theme) { return theme.colorScheme.error; }));
    // The text falls back to onError just as the background in paintEvent falls back to error.
    // Change the two together, or a theme without container colours loses its matching pair.
    auto* text = themedLabel(message, sizeLook(13, 400, [](const ThemeData& theme) {
        return theme.colorScheme.onErrorContainer.isValid() ? theme.colorScheme.onErrorContainer : theme.colorScheme.onError;
    }), QStringLiteral("tts_error_message"));
    text->setWordWrap(true);
    // The stretch gives the message all spare width, which keeps the close button at the right
    // edge.
    row->addWidget(text, 1);
    auto* close = appIconButton(IconButtonVariant::standard, QStringLiteral("close"), tolvane::tr(QStringLiteral("common.close")),
        QStringLiteral("tts_error_close"));
    connect(close, &QToolButton::clicked, this, [onClose = std::move(onClose)] { onClose(); });
    row->addWidget(close, 0, Qt::AlignTop);
}

void ErrorMessageCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The colours are looked up at every paint, so a repaint after a theme change needs no stored
    // state to be updated.
    const auto& scheme = themeOf(this).colorScheme;
    paintRoundedBox(painter, QRectF(rect()), 12, scheme.errorContainer.isValid() ? scheme.errorContainer : scheme.error);
}

} // namespace tolvane
