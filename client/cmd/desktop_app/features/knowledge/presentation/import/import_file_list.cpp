/*
 * Shows the files it is handed and rebuilds all rows on each setFiles call. It keeps no copy of
 * the files: clicks go out through the actions, the owner changes its own vector and then calls
 * setFiles again to make the change visible. Rows are tied to files by index alone, meaning the
 * position in the vector last passed in, so an index loses its meaning once that vector is
 * reordered or shortened. Counts, total size, the three-state box and the enabled buttons are
 * derived from the same vector.
 */
#include "features/knowledge/presentation/import/import_file_list.h"

#include "core/i18n/tr_literal.h"
#include "core/labels/format_utils.h"
#include "core/theme/theme_data.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/divider_line.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/input/spoken_check_box.h"
#include "core/widgets/text/elided_label.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/layout/scrolling_column.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/theme/color_lerp.h"
#include "core/widgets/text/themed_text.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace {

// Builds one row and hands its check box back through `box`. The connection copies the callback
// and the index, so the row needs neither the file nor the caller's variables afterwards.
QWidget* fileRow(const PendingFile& file, int index, QCheckBox** box, const std::function<void(int)>& onToggle)
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("kb_import_file_%1").arg(index));
    auto* layout = rowLayout(row, {8, 4, 12, 4}, 8);
    *box = spokenCheckBox(file.name, row->objectName() + QStringLiteral("_check"));
    (*box)->setChecked(file.selected);
    // `clicked` fires for user clicks but not for setChecked, so filling in the state above
    // reports nothing. With the row as context, the connection ends when the row is deleted.
    QObject::connect(*box, &QCheckBox::clicked, row, [onToggle, index] { onToggle(index); });
    layout->addWidget(*box);
    layout->addWidget(glyphLabel(file.iconGlyph(), 20, [](const ThemeData& theme) { return theme.colorScheme.primary; }));
    layout->addWidget(themedElidedLabel(file.name, 1, styleLook(&TextTheme::bodyMedium, onSurface()),
                          row->objectName() + QStringLiteral("_name")),
        1);
    layout->addWidget(themedLabel(file.formattedSize(), styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    layout->addWidget(themedFramedLabel(file.extension.toUpper(), styleLook(&TextTheme::labelSmall, onSurfaceVariant()),
        [](const ThemeData& theme) {
            // HexArgb writes the alpha into the colour string; the plain name() would drop it and
            // paint the badge in solid primary colour.
            return QStringLiteral("background: %1; border-radius: 4px; padding: 1px 6px;")
                .arg(withAlpha(theme.colorScheme.primary, 0.1).name(QColor::HexArgb));
        }));
    return row;
}

} // namespace

ImportFileList::ImportFileList(Actions actions, QWidget* parent)
    : QWidget(parent)
    , actions_(std::move(actions))
{
    setObjectName(QStringLiteral("kb_import_file_list"));
    auto* column = columnLayout(this, {0, 0, 0, 0}, 8);

    auto* toolbar = rowLayout(8);
    selectAll_ = spokenCheckBox(t("common.select_all", "全选"), QStringLiteral("kb_import_select_all"));
    selectAll_->setTristate(true);
    connect(selectAll_, &QCheckBox::clicked, this, [this] {
        // The box's own cycling is overridden: an empty box selects all, anything else clears.
        const bool wasEmpty = selectAll_->property("shownState").toInt() == Qt::Unchecked;
        actions_.onSelectAll(wasEmpty ? std::optional<bool>(true) : std::optional<bool>(false));
    });
    toolbar->addWidget(selectAll_);
    count_ = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurface()), QStringLiteral("kb_import_selected_count"));
    count_->setWordWrap(false);
    toolbar->addWidget(count_);
    size_ = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()), QStringLiteral("kb_import_selected_size"));
    toolbar->addWidget(size_);
    toolbar->addStretch(1);
    remove_ = appIconButton(IconButtonVariant::standard, QStringLiteral("delete_outline"),
        t("kb.import.remove_selected", "移除选中的文件"), QStringLiteral("kb_import_remove_selected"));
    connect(remove_, &QToolButton::clicked, this, [this] { actions_.onRemoveSelected(); });
    toolbar->addWidget(remove_);
    clear_ = appIconButton(IconButtonVariant::standard, QStringLiteral("clear_all"), t("kb.import.clear_list", "清空列表"),
        QStringLiteral("kb_import_clear_list"));
    connect(clear_, &QToolButton::clicked, this, [this] { actions_.onClear(); });
    toolbar->addWidget(clear_);
    column->addLayout(toolbar);

    auto* frame = new QFrame;
    frame->setObjectName(QStringLiteral("kb_import_file_rows"));
    // The selector names this one frame because QLabel is a QFrame as well: a bare QFrame rule
    // would draw the border around the labels in the rows too.
    watchTheme(frame, [frame] {
        frame->setStyleSheet(QStringLiteral("QFrame#kb_import_file_rows { border: 1px solid %1; border-radius: 8px; }")
                                 .arg(themeOf(frame).colorScheme.outlineVariant.name()));
    });
    // The margin of one pixel keeps the scroll area from covering the border.
    auto* frameColumn = columnLayout(frame, {1, 1, 1, 1});
    auto* scroll = framelessScrollArea();
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* holder = new QWidget;
    // Holds a single child, the current rows widget, which setFiles replaces as a whole.
    rows_ = columnLayout(holder, {0, 0, 0, 0}, 0);
    scroll->setWidget(holder);
    frameColumn->addWidget(scroll);
    column->addWidget(frame, 1);
}

// Gives null for an index outside the current rows. The pointer is good only until the next
// setFiles, which replaces the boxes.
QCheckBox* ImportFileList::rowBox(int index) const
{
    return index >= 0 && index < int(rowBoxes_.size()) ? rowBoxes_[std::size_t(index)] : nullptr;
}

void ImportFileList::setFiles(const std::vector<PendingFile>& files)
{
    qint64 selected = 0;
    qint64 bytes = 0;
    for (const PendingFile& file : files) {
        if (file.selected) {
            ++selected;
            bytes += file.size;
        }
    }
    const qint64 total = qint64(files.size());
    // Testing for zero first matters for an empty list: there 0 of 0 would also match `selected ==
    // total` and show a checked box. With 5 files, 0 selected gives unchecked, 2 partially checked
    // and 5 checked.
    const Qt::CheckState state = selected == 0 ? Qt::Unchecked : selected == total ? Qt::Checked : Qt::PartiallyChecked;
    // Setting the state from code does not emit `clicked`, so this cannot call back into
    // onSelectAll.
    selectAll_->setCheckState(state);
    // Keeps the state the user was looking at, because Qt has already advanced the box's own state
    // when `clicked` arrives. With 2 of 5 selected the property says partially checked, so the
    // next click clears the selection.
    selectAll_->setProperty("shownState", int(state));
    count_->setText(t("kb.import.selected_files", "已选择 {selected} / {total} 个文件",
        {{QStringLiteral("selected"), selected}, {QStringLiteral("total"), total}}));
    size_->setText(QLatin1Char('(') + formatFileSize(bytes) + QLatin1Char(')'));
    remove_->setEnabled(selected > 0);
    clear_->setEnabled(total > 0);

    // This often runs inside the `clicked` signal of a box in these very rows, through onToggle
    // and the owner's refresh. Deleting them at once would destroy the sender during its own
    // signal, so deletion waits for the event loop, and hiding keeps the old rows from showing
    // until then.
    if (rowsContent_) {
        rows_->removeWidget(rowsContent_);
        rowsContent_->hide();
        rowsContent_->deleteLater();
    }
    // The stored pointers belong to the rows just scheduled for deletion, so they are dropped
    // before new ones are added.
    rowBoxes_.clear();
    rowsContent_ = new QWidget;
    auto* column = columnLayout(rowsContent_, {0, 0, 0, 0}, 0);
    for (int i = 0; i < int(files.size()); ++i) {
        // Separators go between rows only: three files get two lines.
        if (i > 0) {
            auto* separator = new QWidget;
            separator->setFixedHeight(1);
            separator->setContentsMargins(48, 0, 0, 0);
            auto* line = rowLayout(separator, {48, 0, 0, 0});
            line->addWidget(dividerLine());
            column->addWidget(separator);
        }
        QCheckBox* box = nullptr;
        column->addWidget(fileRow(files[std::size_t(i)], i, &box, actions_.onToggle));
        rowBoxes_.push_back(box);
    }
    // Takes up the spare height, so a few rows stay together at the top instead of spreading out.
    column->addStretch(1);
    rows_->addWidget(rowsContent_);
}

} // namespace tolvane
