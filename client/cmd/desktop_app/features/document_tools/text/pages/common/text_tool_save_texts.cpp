/*
 * Words the outcome of a save, with placeholders filled in by the translation call.
 */
#include "features/document_tools/text/pages/common/text_tool_save_texts.h"

#include "core/i18n/tr_literal.h"
#include "features/document_tools/text/pages/common/text_tool_chrome.h"

namespace tolvane {

QString textToolSavedText(const QString& path)
{
    // Only the last component of the path is shown, so "/tmp/a.txt" reads "Saved to: a.txt".
    return t("document_tools.saved_to", "Saved to: {path}", {{QStringLiteral("path"), textToolFileName(path)}});
}

QString textToolSaveFailedText(const QString& reason)
{
    return t("document_tools.save_failed", "Save failed: {error}", {{QStringLiteral("error"), reason}});
}

}  // namespace tolvane
