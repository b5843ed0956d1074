/*
 * Asks for one line of text and gives it to a callback. buildParts makes the field and the buttons
 * first, since the base dialog takes them in its settings, and the constructor then connects them.
 * The add button and Enter both end in add, while cancelling closes the dialog without a callback.
 */
#include "features/voice_production/presentation/pages/detail/add_chapter_dialog.h"

#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/dialogs/dialog_parts.h"
#include "core/widgets/dialogs/open_deleting_on_close.h"
#include "core/widgets/input/themed_text_field.h"
#include "core/widgets/dialogs/titled_dialog_settings.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace tolvane::voice_production {

// The constructor needs frame for its base class and the three pointers for its connections; the
// pointers do not own the widgets.
struct AddChapterDialog::Parts {
    ResponsiveDialogSettings frame;
    QLineEdit* field = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* add = nullptr;
};

AddChapterDialog::Parts AddChapterDialog::buildParts()
{
    Parts parts;
    const QString title = tolvane::tr(QStringLiteral("novel.add_chapter"), QStringLiteral("添加章节"));
    auto* field = new ThemedTextField(tolvane::tr(QStringLiteral("novel.chapter_title"), QStringLiteral("章节标题")),
        QStringLiteral("voice_add_chapter_title"));
    parts.field = field->lineEdit();
    parts.field->setPlaceholderText(tolvane::tr(QStringLiteral("novel.chapter_title_hint"), QStringLiteral("留空则自动命名（如：第2章）")));
    parts.cancel = appButton(ButtonVariant::text, tolvane::tr(QStringLiteral("common.cancel"), QStringLiteral("取消")),
        QStringLiteral("voice_add_chapter_cancel"));
    parts.add = appButton(ButtonVariant::filled, tolvane::tr(QStringLiteral("common.add"), QStringLiteral("添加")),
        QStringLiteral("voice_add_chapter_confirm"));
    parts.frame = titledDialogSettings(title, field, {parts.cancel, parts.add});
    return parts;
}

AddChapterDialog* AddChapterDialog::open(QWidget* parent, OnAdd onAdd)
{
    return openDeletingOnClose(new AddChapterDialog(parent, std::move(onAdd), buildParts()));
}

AddChapterDialog::AddChapterDialog(QWidget* parent, OnAdd onAdd, Parts parts)
    : ResponsiveDialog(parent, parts.frame), onAdd_(std::move(onAdd)), field_(parts.field)
{
    setObjectName(QStringLiteral("voice_add_chapter_dialog"));
    connect(parts.cancel, &QPushButton::clicked, this, [this] { finishWith(false); });
    connect(parts.add, &QPushButton::clicked, this, &AddChapterDialog::add);
    connect(field_, &QLineEdit::returnPressed, this, &AddChapterDialog::add);
    // Waits for the next turn of the event loop, when construction is finished. With the field as
    // context, the call is dropped if the field is destroyed before then.
    QTimer::singleShot(0, field_, [field = field_] { field->setFocus(Qt::OtherFocusReason); });
}

void AddChapterDialog::add()
{
    // Read before finishWith, since the field belongs to the dialog that is about to close.
    // Without a callback the title is simply dropped.
    const QString title = field_->text();
    finishWith(true);
    if (onAdd_) {
        onAdd_(title);
    }
}

} // namespace tolvane::voice_production
