/*
 * Wraps a line edit so that text flows both ways without a loop. User edits go out through
 * onChanged; the page's answers come in through setValue, which compares them with lastValue_
 * first and with the text on screen second.
 */
#include "features/image_tools/presentation/widgets/controlled_setting_text_field.h"

#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/input/themed_text_field.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace tolvane {

ControlledSettingTextField::ControlledSettingTextField(const QString& value, std::function<void(const QString&)> onChanged,
                                                       SettingFieldDecoration decoration, bool digitsOnly,
                                                       const QString& key, QWidget* parent)
    : QWidget(parent), lastValue_(value)
{
    auto* column = columnLayout(this, {0, 0, 0, 0}, 4);
    auto* row = rowLayout(8);
    auto* field = new ThemedTextField(decoration.label, key);
    edit_ = field->lineEdit();
    edit_->setText(value);
    edit_->setPlaceholderText(decoration.hint);
    edit_->setAccessibleName(decoration.label);
    if (digitsOnly) {
        // The star lets the field be emptied while typing.
        edit_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit_));
        edit_->setInputMethodHints(Qt::ImhDigitsOnly);
    }
    row->addWidget(field, 1);
    if (!decoration.suffix.isEmpty()) {
        row->addWidget(themedLabel(decoration.suffix, styleLook(&TextTheme::bodyMedium, onSurfaceVariant())), 0,
                       Qt::AlignVCenter);
    }
    column->addLayout(row);
    if (!decoration.helper.isEmpty()) {
        column->addWidget(themedLabel(decoration.helper, styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    }
    // textEdited fires for the user's edits and not for setText, so setValue does not report back
    // to the page.
    connect(edit_, &QLineEdit::textEdited, this, [onChanged = std::move(onChanged)](const QString& text) {
        if (onChanged) {
            onChanged(text);
        }
    });
}

void ControlledSettingTextField::setValue(const QString& value)
{
    if (value == lastValue_) {
        return;
    }
    lastValue_ = value;
    // After typing 20 into 205, the echoed 205 is new to lastValue_ but already on screen;
    // skipping setText here keeps the caret where the user left it.
    if (edit_->text() != value) {
        edit_->setText(value);
        edit_->setCursorPosition(int(value.size()));
    }
}

}  // namespace tolvane
