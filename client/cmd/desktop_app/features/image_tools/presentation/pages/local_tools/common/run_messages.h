#pragma once

// The texts a one-image editor shows when its run ends: where the new file went, and the error
// as the run reported it.
//
//   .successFeedback = [](const OneFileReply& reply) { return savedToFileMessage(reply.written); },
//   .failureText = [](const QString& reason) { return t("image_tools.crop.failed", ..., {{"error", exceptionText(reason)}}); },

#include <QString>

namespace tolvane {

// "已保存到 <file name>" in the user's language.
QString savedToFileMessage(const QString& written);
// The error with the "Exception: " lead the editors' failure messages carry.
QString exceptionText(const QString& error);

}  // namespace tolvane
