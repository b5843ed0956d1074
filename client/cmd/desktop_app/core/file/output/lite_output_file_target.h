#pragma once

// A clean output file name in a folder, from the tool's input or from a name the user asked for:
//
//   LiteOutputFileTarget::fromInput("/x/photo.jpg", outDir, "_converted").expectedPath()
//       // outDir/photo_converted.jpg
//   LiteOutputFileTarget::normalizeFileName("pdf", "merged", "report.docx")   // "report.pdf"
//
// An extension or suffix holding "/" or ".." would lead the name out of its folder: such values
// are refused with ArgumentError "输出文件名包含非法路径片段".

#include <QString>

#include <optional>

namespace tolvane {

class LiteOutputFileTarget {
public:
    LiteOutputFileTarget(QString directory, QString fileName);

    const QString& directory() const { return m_directory; }
    const QString& fileName() const { return m_fileName; }
    QString expectedPath() const;

    static LiteOutputFileTarget fromInput(const QString& inputPath, const QString& directory, const QString& suffix,
                                          const std::optional<QString>& extension = std::nullopt);
    static LiteOutputFileTarget fromFileName(const QString& extension, const QString& fallbackStem,
                                             const QString& directory, const QString& requestedName);

    static QString fileNameFromInput(const std::optional<QString>& extension, const QString& inputPath,
                                     const QString& suffix);
    static QString normalizeFileName(const QString& extension, const QString& fallbackStem,
                                     const QString& requestedName);

private:
    static QString normalizeExtension(const QString& value, const QString& fallback = QStringLiteral(".dat"));

    QString m_directory;
    QString m_fileName;
};

}  // namespace tolvane
