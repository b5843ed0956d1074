#include "features/image_tools/presentation/pages/batch_code_common/line_list_input.h"

#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/clear_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/input/input_look.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane {

LineListInput::LineListInput(Params params, QWidget* parent) : QWidget(parent)
{
    column_ = columnLayout(this, {24, 16, 24, 16}, 12);
    auto* header = rowLayout(8);
    header->addWidget(themedLabel(params.title, styleLook(&TextTheme::titleMedium, onSurface(), 1.0, 600)));
    countChip_ = themedLabel({}, sizeLook(12, 500, [](const ThemeData& th) { return th.colorScheme.primary; }),
                             params.keyPrefix + QStringLiteral("_count"));
    header->addWidget(countChip_);
    header->addStretch();
    clear_ = appButton(ButtonVariant::text, params.clearLabel, params.keyPrefix + QStringLiteral("_clear"));
    setButtonGlyph(clear_, QStringLiteral("clear_all"));
    header->addWidget(clear_);
    column_->addLayout(header);
    auto* hint = themedLabel(params.hint, styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    hint->setWordWrap(true);
    column_->addWidget(hint);
    field_ = new QPlainTextEdit;
    field_->setObjectName(params.keyPrefix + QStringLiteral("_content"));
    // Named by the title above it, described by the hint under it.
    field_->setAccessibleName(params.title);
    field_->setAccessibleDescription(params.hint);
    if (!params.placeholder.isEmpty()) {
        field_->setPlaceholderText(params.placeholder);
    }
    applyInputLook(field_);
    connect(clear_, &QPushButton::clicked, this, [this] { field_->clear(); });
    connect(field_, &QPlainTextEdit::textChanged, this, [onEdited = std::move(params.onEdited)] {
        if (onEdited) {
            onEdited();
        }
    });
    column_->addWidget(field_, 1);
    progressHost_ = new QWidget;
    progressHolder_ = columnLayout(progressHost_, {0, 0, 0, 0});
    column_->addWidget(progressHost_);
}

void LineListInput::showCount(const QString& chipText, bool clearable)
{
    countChip_->setText(chipText);
    clear_->setVisible(clearable);
}

void LineListInput::addBlock(QWidget* block)
{
    column_->insertWidget(column_->indexOf(progressHost_), block);
}

void LineListInput::setProgress(QWidget* progress)
{
    if (progress_) {
        progressHolder_->removeWidget(progress_);
        retireWidget(progress_);
    }
    progress_ = progress;
    if (progress_) {
        progressHolder_->addWidget(progress_);
    }
}

}  // namespace tolvane
