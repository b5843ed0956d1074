/*
 * Holds the rules for a new project apart from any widget. The draft's two methods adjust related
 * fields while the user chooses, creationWarning tells whether the result may be sent, and
 * creationRequest converts it. The conversion checks nothing itself, so the warning has to be
 * asked for first.
 */
#include "features/voice_production/presentation/pages/creation/project_creation_draft.h"

#include "core/i18n/tr.h"

#include <QFileInfo>

namespace tolvane::voice_production {

void ProjectCreationDraft::chooseSplitter(SplitterMode mode)
{
    splitter = mode;
    if (!needsProvider(mode)) {
        providerId.reset();
    }
}

void ProjectCreationDraft::takeFile(const QString& path)
{
    filePath = path;
    const QString fileName = QFileInfo(path).fileName();
    if (name.isEmpty()) {
        // Only the last dot counts: book.v2.txt gives book.v2, and a file without a dot keeps its
        // whole name.
        const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
        name = dot >= 0 ? fileName.left(dot) : fileName;
    }
    static const QStringList documents = {QStringLiteral("pdf"), QStringLiteral("docx"), QStringLiteral("doc"), QStringLiteral("epub")};
    // Compared in lower case, so BOOK.PDF matches too; a txt file keeps the splitter already
    // chosen.
    if (documents.contains(QFileInfo(fileName).suffix().toLower())) {
        splitter = SplitterMode::plugin;
    }
}

std::optional<QString> creationWarning(const ProjectCreationDraft& draft)
{
    if (draft.manual) {
        return std::nullopt;
    }
    if (draft.filePath.trimmed().isEmpty()) {
        return tolvane::tr(QStringLiteral("novel.select_file_first"), QStringLiteral("请选择源文件，或切换到「手动编写」模式"));
    }
    if (needsProvider(draft.splitter) && !draft.providerId) {
        return tolvane::tr(QStringLiteral("novel.select_ai_provider_first"), QStringLiteral("请选择 AI Provider"));
    }
    return std::nullopt;
}

ProjectCreation creationRequest(const ProjectCreationDraft& draft)
{
    ProjectCreation request;
    request.filePath = draft.manual ? QString() : draft.filePath.trimmed();
    request.autoSplit = !draft.manual && draft.autoSplit;
    // A missing provider is sent as an empty string.
    request.llmProviderId = draft.providerId.value_or(QString());
    request.outputDir = draft.outputDir.trimmed();
    request.projectName = draft.name.trimmed();
    request.splitterType = wireValue(draft.splitter);
    return request;
}

} // namespace tolvane::voice_production
