#pragma once

// The one vocabulary of importable files shared by the picker, the dialog's list and the folder
// scan: 21 extensions, how a path's extension is read, and the MIME type sent for it.

#include <QString>

#include <array>

namespace tolvane {

inline constexpr std::array<const char*, 21> kImportableExtensions = {"pdf", "doc", "docx", "xls", "xlsx",
    "xlsm", "txt", "md", "markdown", "csv", "html", "htm", "png", "jpg", "jpeg", "webp", "bmp", "gif", "tiff",
    "tif", "epub"};

// Lower case, without the dot; empty for a last segment without a dot or whose only dot leads.
QString importExtensionOf(const QString& path);
bool isImportablePath(const QString& path);
// "application/octet-stream" for anything not in the table.
QString getMimeType(const QString& extension);

} // namespace tolvane
