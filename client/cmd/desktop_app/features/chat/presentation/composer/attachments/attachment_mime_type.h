#pragma once

// The MIME type of an attachment guessed from its name alone: the text after the last "." in
// lower case (the whole name when it has none), "application/octet-stream" when not listed.
//
//   guessAttachmentMimeType("Report.PDF")   // "application/pdf"

#include <QString>

namespace tolvane {

QString guessAttachmentMimeType(const QString& nameOrPath);

} // namespace tolvane
