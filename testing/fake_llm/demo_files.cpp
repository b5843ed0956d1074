/*
 * Writes a report and a table to disk, then describes them in a run event and resolves their ids
 * to paths. The constructor fixes the folder and writes the files first; the other methods build
 * on those paths and change nothing.
 */
#include "testing/fake_llm/demo_files.h"

#include <fstream>

namespace tolvane::test {

namespace {

constexpr const char* kReport = "# 季度报告\n\n本季度收入同比增长 **12%**，新客户 34 家。\n\n"
                                "## 要点\n\n- 华东区贡献最大\n- 退货率下降到 1.8%\n";
constexpr const char* kTable = "月份,收入,客户\n一月,120,10\n二月,135,11\n三月,150,13\n";

void writeFile(const std::filesystem::path& path, const std::string& text)
{
    // Binary mode writes the text byte for byte, so the file size matches the size announced in
    // the artifact; trunc replaces what an earlier run left.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

llm::StreamArtifact artifactOf(const char* id, const std::filesystem::path& path, const char* title, const char* mime,
    std::size_t size)
{
    llm::StreamArtifact artifact;
    artifact.set_artifact_id(id);
    artifact.set_kind("document");
    artifact.set_title(title);
    artifact.set_mime_type(mime);
    // The announced path is relative and holds just the file name; resolve is what gives the real
    // location.
    artifact.set_path("outputs/" + path.filename().string());
    artifact.set_size_bytes(std::int64_t(size));
    artifact.set_exists(true);
    artifact.set_storage_kind(llm::ARTIFACT_STORAGE_KIND_WORKSPACE_FILE);
    return artifact;
}

} // namespace

DemoRunFiles::DemoRunFiles(std::filesystem::path folder)
{
    // The folder must exist first, because canonical throws on a missing path.
    std::filesystem::create_directories(folder);
    folder_ = std::filesystem::canonical(folder);
    writeFile(reportPath(), kReport);
    writeFile(tablePath(), kTable);
}

llm::RunEvent DemoRunFiles::artifactEvent() const
{
    llm::RunEvent event;
    event.set_type(llm::RUN_EVENT_TYPE_ARTIFACT_UPDATED);
    *event.add_artifacts() = artifactOf(kReportId, reportPath(), "季度报告", "text/markdown", std::string(kReport).size());
    *event.add_artifacts() = artifactOf(kTableId, tablePath(), "", "text/csv", std::string(kTable).size());
    return event;
}

grpc::Status DemoRunFiles::resolve(const llm::ResolveRunArtifactAccessRequest& request,
    llm::ResolveRunArtifactAccessResponse* response) const
{
    std::filesystem::path file;
    if (request.artifact_id() == kReportId)
        file = reportPath();
    else if (request.artifact_id() == kTableId)
        file = tablePath();
    else
        return grpc::Status(grpc::StatusCode::NOT_FOUND, "no such artifact");
    // Any target other than the containing directory yields the file itself.
    const bool folder = request.target() == llm::RUN_ARTIFACT_ACCESS_TARGET_CONTAINING_DIRECTORY;
    response->set_success(true);
    response->set_canonical_path((folder ? folder_ : file).string());
    return grpc::Status::OK;
}

} // namespace tolvane::test
