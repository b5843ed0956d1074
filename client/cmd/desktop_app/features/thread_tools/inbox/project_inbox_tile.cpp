/*
 * Lays out one inbox item as a row and reports clicks through two callbacks, changing no state
 * itself. The constructor does all the work: whether an item is being marked is fixed when the
 * tile is made, so the owner shows a change by building a new tile. The tile keeps its own copy of
 * the item and passes that to the callbacks.
 */
#include "features/thread_tools/inbox/project_inbox_tile.h"

#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/i18n/tr.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvane {

namespace llm = brivanta::facade::llm;

namespace {

constexpr double kInboxSpinnerStroke = 2;
constexpr int kRowPadding = 8;
constexpr int kIconGap = 16;

// Collaboration items and kinds not listed here share the forum glyph.
QString kindGlyph(llm::ProjectInboxItemKind kind)
{
    switch (kind) {
    case llm::PROJECT_INBOX_ITEM_KIND_GOAL: return QStringLiteral("flag");
    case llm::PROJECT_INBOX_ITEM_KIND_SUB_AGENT: return QStringLiteral("smart_toy");
    default: return QStringLiteral("forum");
    }
}


} // namespace

// The words are parts of translation keys, so a changed word needs its key changed as well. A kind
// without a case, such as one added to the protocol later, gets the unread-message title.
QString ProjectInboxTile::attentionKey(llm::ProjectInboxAttentionKind kind)
{
    switch (kind) {
    case llm::PROJECT_INBOX_ATTENTION_KIND_WAITING_USER: return QStringLiteral("waiting_user");
    case llm::PROJECT_INBOX_ATTENTION_KIND_BLOCKED: return QStringLiteral("blocked");
    case llm::PROJECT_INBOX_ATTENTION_KIND_USAGE_LIMITED: return QStringLiteral("usage_limited");
    case llm::PROJECT_INBOX_ATTENTION_KIND_BUDGET_LIMITED: return QStringLiteral("budget_limited");
    case llm::PROJECT_INBOX_ATTENTION_KIND_COMPLETED: return QStringLiteral("completed");
    case llm::PROJECT_INBOX_ATTENTION_KIND_FAILED: return QStringLiteral("failed");
    case llm::PROJECT_INBOX_ATTENTION_KIND_CANCELLED: return QStringLiteral("cancelled");
    case llm::PROJECT_INBOX_ATTENTION_KIND_RESULT: return QStringLiteral("result");
    case llm::PROJECT_INBOX_ATTENTION_KIND_CANCEL_REQUEST: return QStringLiteral("cancel_request");
    default: return QStringLiteral("unread_message");
    }
}

ProjectInboxTile::ProjectInboxTile(llm::ProjectInboxItem item, bool isMarking, ItemAction onMarkRead,
    ItemAction onOpen, QWidget* parent)
    : QWidget(parent)
    , item_(std::move(item))
{
    // Read from item_, as the parameter was moved from in the initialiser list.
    const QString id = QString::fromStdString(item_.item_id());
    setObjectName(QStringLiteral("llm_project_inbox_item_") + id);
    auto* row = rowLayout(this, {kRowPadding, kRowPadding, kRowPadding, kRowPadding}, kIconGap);
    row->addWidget(glyphLabel(kindGlyph(item_.kind()), kIconSize, onSurfaceVariant(), QStringLiteral("llm_project_inbox_kind")),
        0, Qt::AlignTop);

    auto* texts = columnLayout(2);
    texts->addWidget(themedLabel(tolvane::tr(QStringLiteral("llm.project_inbox.attention.") + attentionKey(item_.attention_kind())),
        styleLook(&TextTheme::bodyLarge, onSurface()), QStringLiteral("llm_project_inbox_title")));
    if (!item_.display_text().empty()) {
        texts->addWidget(themedElidedLabel(QString::fromStdString(item_.display_text()), kTextLines,
            styleLook(&TextTheme::bodyMedium, onSurfaceVariant()), QStringLiteral("llm_project_inbox_text")));
    }
    row->addLayout(texts, 1);

    auto* trailing = rowLayout(kSpacing);
    // Tests for "not read", so an item with an unspecified status can be marked too, in step with
    // the check in the dialog's markRead.
    if (item_.read_status() != llm::PROJECT_INBOX_READ_STATUS_READ) {
        const QString tooltip = tolvane::tr(QStringLiteral("llm.project_inbox.mark_read"));
        auto* mark = appIconButton(IconButtonVariant::standard, QStringLiteral("mark_email_read"), tooltip,
            MCPDebugKeys::llmProjectInboxMarkRead(id));
        if (isMarking) {
            // The button stays (disabled) and shows the spinner in place of its glyph.
            mark->setText(QString());
            mark->setEnabled(false);
            auto* spinner = new CircularProgress(kSpinnerSize, kInboxSpinnerStroke, QColor(), mark);
            // Centres the spinner across the button, for example (40 - 18) / 2 = 11 for a button
            // 40 pixels wide. The same offset serves for the top edge, which fits a square button.
            const int offset = int((mark->width() - kSpinnerSize) / 2);
            spinner->setGeometry(offset, offset, int(kSpinnerSize), int(kSpinnerSize));
        }
        // The callback gets a reference into this tile, and marking makes the dialog rebuild its
        // rows. A handler that goes on after the call must copy the item, as the dialog's
        // coroutines do by taking it by value.
        connect(mark, &QToolButton::clicked, this, [this, onMarkRead] {
            if (onMarkRead)
                onMarkRead(item_);
        });
        trailing->addWidget(mark);
    }
    // An item with a collaboration gets the button even when thread_id is empty, because the
    // collaboration's source thread can be the one to open.
    if (!item_.thread_id().empty() || item_.has_collaboration()) {
        auto* open = appIconButton(IconButtonVariant::standard, QStringLiteral("open_in_new"),
            tolvane::tr(QStringLiteral("llm.project_inbox.open")), MCPDebugKeys::llmProjectInboxOpen(id));
        connect(open, &QToolButton::clicked, this, [this, onOpen] {
            if (onOpen)
                onOpen(item_);
        });
        trailing->addWidget(open);
    }
    row->addLayout(trailing);
}

} // namespace tolvane
