#pragma once

// What of each attached file is used: the pages of a PDF, a window of characters of a text, a
// region of an image. The editor's texts become settings here, and every selection reads back as
// one line for the panel.
//
//   processing.mutable_pages()->Assign(pages.begin(), pages.end()) with pages = parsePdfPages("1, 3");
//   label->setText(selectionSummary(attachment));   // "report.pdf：第 1,3 页 · …"

#include "features/chat/presentation/composer/attachments/pending_chat_attachment.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace tolvane {

namespace AttachmentSelection {

bool isPdf(const PendingChatAttachment& attachment);

// Each part between commas, trimmed, as a page number; a part that is not one is page 0.
QList<std::uint32_t> parsePdfPages(const QString& text);
QString pagesText(const brivanta::facade::llm::AttachmentProcessing& processing);
// The one-based first character typed as the stored zero-based offset; below 1 (or not a number)
// is the first character.
std::uint32_t characterStartFromText(const QString& text);
// A length or region value typed; negative or not a number is 0.
std::uint32_t nonNegativeFromText(const QString& text);

} // namespace AttachmentSelection

// "<name>：" and the selection of the attachment.
QString selectionSummary(const PendingChatAttachment& attachment);

} // namespace tolvane
