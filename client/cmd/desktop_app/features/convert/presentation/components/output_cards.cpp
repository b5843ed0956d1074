/*
 * Makes the two cards of a convert page that settle an output's folder and its file name. The
 * folder card is no widget here but a filled parameter set, from which the tool page's own row is
 * laid out. The name card is a widget that hands out its line edit, so the page writes and reads
 * the text there and hears of typing through a callback. Neither card keeps the folder or the name
 * in a member of its own.
 */
#include "features/convert/presentation/components/output_cards.h"

#include "core/widgets/tool_page/tool_page_colors.h"

#include "core/i18n/tr_literal.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/input/themed_text_field.h"

#include <QLineEdit>

namespace tolvane {

namespace {

// Shared by both cards, so that their contents start at the same inset when one stands above the
// other.
constexpr int kPadding = 14;

}  // namespace

// The button is made anew at each call and a widget has one parent, so a returned set serves one
// row. A changed folder needs a new set: `directory` is taken as it is now.
OutputLocationRow::Params outputDirectoryParams(const QString& directory, std::function<void()> onChange,
                                                const QString& buttonText, const QString& buttonKey)
{
    OutputLocationRow::Params row;
    row.key = QStringLiteral("convert_output_directory_card");
    row.chosenCaption = t("convert_tools.output_directory", "输出目录");
    row.chosenName = directory;
    row.nameKey = QStringLiteral("convert_output_directory");
    row.nameLines = 2;
    row.onPick = std::move(onChange);
    row.pickButton = appButton(ButtonVariant::outlined, buttonText, buttonKey);
    row.look.chosenGlyph = QStringLiteral("folder");
    row.look.glyphSize = 22;
    row.look.spacing = 12;
    row.look.textSpacing = 2;
    row.look.captionLook = styleLook(&TextTheme::labelLarge, onSurface(), 1.0, 600);
    row.look.nameLook = styleLook(&TextTheme::bodySmall, onSurfaceVariant());
    row.look.paintedFrame = OutputLocationRow::Look::Frame{.radius = 12,
                                                           .border = [](const ThemeData& theme) { return dividerColor(theme); },
                                                           .fill = [](const ThemeData& theme) { return cardColor(theme); },
                                                           .margins = {kPadding, kPadding, kPadding, kPadding},
                                                           .inset = 0};
    return row;
}

OutputFileNameCard::OutputFileNameCard(const QString& fieldKey, std::function<void(const QString&)> onChanged,
                                       QWidget* parent)
    : ConvertCardFrame(parent)
{
    setObjectName(QStringLiteral("convert_output_file_name_card"));
    auto* row = rowLayout(this, {kPadding, kPadding, kPadding, kPadding}, 12);
    row->addWidget(glyphLabel(QStringLiteral("drive_file_rename_outline"), 22,
                              [](const ThemeData& t) { return t.colorScheme.primary; }),
                   0, Qt::AlignTop);
    auto* column = columnLayout(4);
    auto* text = new ThemedTextField(t("convert_tools.output_file_name", "输出文件名"), fieldKey);
    field_ = text->lineEdit();
    // textEdited fires for the user's typing and not for setText(), so a page that fills the field
    // through field() does not get its own text back as a change. An empty callback is allowed and
    // checked at each edit.
    connect(field_, &QLineEdit::textEdited, this, [onChanged = std::move(onChanged)](const QString& text) {
        if (onChanged) {
            onChanged(text);
        }
    });
    column->addWidget(text);
    column->addWidget(themedLabel(t("convert_tools.output_rename_hint", "文件已存在时会自动重命名，不会覆盖原文件"),
                                  styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    row->addLayout(column, 1);
}

// Sets both states together, so a read-only flag the page set through field() is overwritten here.
void OutputFileNameCard::setEnabledField(bool enabled)
{
    field_->setReadOnly(!enabled);
    field_->setEnabled(enabled);
}

}  // namespace tolvane
