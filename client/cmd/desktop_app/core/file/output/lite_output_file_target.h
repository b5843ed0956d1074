#pragma once

// A clean output file name in a folder, from the tool's input or from a name the user asked for:
//
//   LiteOutputFileTarget::fromInput("/x/photo.jpg", outDir, "_converted").expectedPath()
//       // outDir/photo_converted.jpg
//   LiteOutputFileTarget::normalizeFileName("pdf", "merged", "report.docx")   // "report.pdf"
//
// An extension or suffix holding a path separator or ".." would lead the name out of its folder,
// and a control character makes a name no one can type: such values are refused with
// ArgumentError "输出文件名包含非法路径片段".

#include <QString>

#include <optional>

namespace tolvane {

// Why a suffix or file name the user typed cannot be part of an output file name, if it cannot:
// "/" and a backslash (separators here or on the systems the files travel to), "..", or a character
// below U+0020, U+007F to U+009F.
enum class OutputNamePartFault { separator, parentStep, controlCharacter };
std::optional<OutputNamePartFault> outputNamePartFault(const QString& part);

// Throws ArgumentError when outputNamePartFault finds a fault; for the writers that join a
// suffix into a path themselves.
void refuseEscapingNamePart(const QString& part);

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
