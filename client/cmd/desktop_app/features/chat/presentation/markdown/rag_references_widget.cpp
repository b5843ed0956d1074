/*
 * Shows the references of an answer as a titled, rounded panel with one RAGReferenceItem per
 * chunk, in list order. The constructor builds everything once from the chunks it is given, and
 * fromMessage feeds it from a chat message. An empty list yields a hidden widget with no header or
 * items, so callers can create one without checking first.
 */
#include "features/chat/presentation/markdown/rag_references_widget.h"

#include "features/chat/presentation/markdown/rag_reference_item.h"
#include "features/chat/state/chat_message.h"

#include "core/i18n/tr.h"
#include "core/theme/color_lerp.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/icon_label.h"
#include "core/widgets/cards/rounded_box.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace tolvane {

namespace {

constexpr double kQuoteIconSize = 16;
constexpr int kIconGap = 4;
constexpr int kHeaderGap = 8;
constexpr int kItemSpacing = 4;
constexpr int kRagReferencesPadding = 12;
constexpr double kRagReferencesRadius = 12;
constexpr double kFillOpacity = 0.5;
constexpr int kReferencesTitleWeight = 700;

}  // namespace

RAGReferencesWidget::RAGReferencesWidget(QList<ReferenceChunk> chunks, QString threadId, QString messageId,
                                         QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rag_references"));
    auto* column = new QVBoxLayout(this);
    if (chunks.isEmpty()) {
        column->setContentsMargins(0, 0, 0, 0);
        // An explicitly hidden child stays hidden when its parent is shown, so the empty panel
        // takes no room in a layout.
        hide();
        return;
    }
    column->setContentsMargins(kRagReferencesPadding, kRagReferencesPadding, kRagReferencesPadding, kRagReferencesPadding);
    column->setSpacing(kItemSpacing);

    auto* header = rowLayout(kIconGap);
    header->addWidget(new IconLabel(AppIcon::formatQuote, kQuoteIconSize,
                                    [](const ThemeData& theme) { return theme.colorScheme.primary; }, this));
    // The count is read before the loop below moves the chunks out.
    const QString title = tolvane::tr(QStringLiteral("rag.references"), QStringLiteral("引用来源 ({count})"),
                             {{QStringLiteral("count"), int(chunks.size())}});
    header->addWidget(themedElidedLabel(title, 1, styleLook(&TextTheme::labelLarge, onSurface(), 1.0, kReferencesTitleWeight),
                                        QStringLiteral("rag_references_title")), 1);
    column->addLayout(header);
    // The layout already puts 4 between header and first item; the extra 8 - 4 = 4 brings that gap
    // to 8 and leaves the gaps between items at 4.
    column->addSpacing(kHeaderGap - kItemSpacing);
    // The list is the constructor's own copy, so each chunk can be moved into its item. The two
    // ids are copied, since every item needs them.
    for (ReferenceChunk& chunk : chunks)
        column->addWidget(new RAGReferenceItem(std::move(chunk), threadId, messageId, this));
}

RAGReferencesWidget* RAGReferencesWidget::fromMessage(const ChatMessage& message, QWidget* parent)
{
    // A message without a ragResult passes an empty list and so gets the hidden widget.
    return new RAGReferencesWidget(message.ragResult ? message.ragResult->references : QList<ReferenceChunk>{},
                                   message.threadId, message.id, parent);
}

QList<RAGReferenceItem*> RAGReferencesWidget::items() const
{
    // Relies on the items being direct children of this widget; wrapping them in a container would
    // leave this list empty.
    return findChildren<RAGReferenceItem*>(Qt::FindDirectChildrenOnly);
}

void RAGReferencesWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ColorScheme& colors = themeOf(this).colorScheme;
    // The fill is half transparent, so what lies behind the panel shows through inside the
    // outline.
    paintRoundedBox(painter, QRectF(rect()), kRagReferencesRadius, withAlpha(colors.surfaceContainerLow, kFillOpacity),
                    BorderSide{colors.outlineVariant, 1});
}

}  // namespace tolvane
