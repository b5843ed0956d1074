/*
 * Serves the voice production gRPC interfaces for a demo, with project, chapter, line and role
 * data kept in one shared `VoiceWorkbench`. A handler for that data passes the request to the
 * workbench and turns an empty or false result into an error inside the response, while the gRPC
 * status stays OK. Lists are cut into pages here, after the workbench has returned them. The
 * synthesis service adds its own state, LAN consents and the grants that grow out of them, guarded
 * by a mutex and changed only when the caller names the current revision. Speech synthesis itself
 * is reported as unavailable throughout.
 */
#include "testing/fake_voice_production/demo_voice_production.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace tolvane::test {

namespace {

namespace common = brivanta::client::common;
namespace sp = brivanta::facade::speech;

// Used when a request gives a page size of zero or less.
constexpr int kDefaultPageSize = 50;

// Reports a missing item in the response's own error field. The gRPC status stays OK, so a client
// has to look at that field and not just at the call's status. It works for any response type that
// has a `mutable_error`.
template <class Response>
grpc::Status notFound(Response* response, const char* what)
{
    response->mutable_error()->set_code(common::ERROR_CODE_NOT_FOUND);
    response->mutable_error()->set_message(std::string(what) + " not found");
    return grpc::Status::OK;
}

// One page of `items` from the offset a token names ("" the first).
template <class Item, class Repeated>
std::string page(const std::vector<Item>& items, int pageSize, const std::string& token, Repeated* out)
{
    // The leading "0" lets `stoul` accept a token that does not start with a digit: "abc" becomes
    // "0abc" and reads as 0, the first page, while "50" becomes "050" and still reads as 50 in
    // base ten.
    const std::size_t first = token.empty() ? 0 : std::size_t(std::stoul("0" + token));
    const std::size_t size = pageSize > 0 ? std::size_t(pageSize) : kDefaultPageSize;
    for (std::size_t i = first; i < items.size() && i < first + size; ++i)
        *out->Add() = items[i];
    // The next token is the offset of the first item not yet sent. With 120 items and the default
    // size the tokens run "50", "100" and then empty. With exactly 100 items the second page
    // already returns an empty token, since 100 < 100 is false, so no blank last page follows.
    return first + size < items.size() ? std::to_string(first + size) : std::string();
}

// A cell of the exported table, quoted as spreadsheets read it.
QString csvCell(const std::string& text)
{
    // Inner quotes are doubled and the whole cell is wrapped, so commas and line breaks in the
    // text stay within one cell: say "hi" becomes "say ""hi""".
    QString cell = QString::fromStdString(text);
    cell.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + cell + QLatin1Char('"');
}

} // namespace

grpc::Status DemoVoiceProjectService::CreateProject(grpc::ServerContext*, const fvp::CreateProjectRequest* request,
    fvp::CreateProjectResponse* response)
{
    std::string error;
    // The workbench fills `error` when it refuses, and that text goes to the client as the reason.
    const std::optional<fvp::VoiceProject> made = workbench_.createProject(*request, &error);
    if (!made) {
        response->mutable_error()->set_code(common::ERROR_CODE_INVALID_PARAMETER);
        response->mutable_error()->set_message(error);
        return grpc::Status::OK;
    }
    *response->mutable_project() = *made;
    return grpc::Status::OK;
}

grpc::Status DemoVoiceProjectService::GetProject(grpc::ServerContext*, const fvp::GetProjectRequest* request,
    fvp::GetProjectResponse* response)
{
    const auto found = workbench_.project(request->project_id());
    if (!found)
        return notFound(response, "project");
    *response->mutable_project() = *found;
    return grpc::Status::OK;
}

grpc::Status DemoVoiceProjectService::ListProjects(grpc::ServerContext*, const fvp::ListProjectsRequest* request,
    fvp::ListProjectsResponse* response)
{
    const std::vector<fvp::VoiceProject> all = workbench_.projects(request->status_filter());
    // `page` does two jobs in this call: it appends the items to the response and returns the
    // token for the next page.
    response->set_next_page_token(page(all, request->page_size(), request->page_token(), response->mutable_projects()));
    // The total counts everything the workbench returned for the filter, not just this page.
    response->set_total_count(int(all.size()));
    return grpc::Status::OK;
}

grpc::Status DemoVoiceProjectService::UpdateProject(grpc::ServerContext*, const fvp::UpdateProjectRequest* request,
    fvp::UpdateProjectResponse* response)
{
    const auto changed = workbench_.updateProject(*request);
    if (!changed)
        return notFound(response, "project");
    *response->mutable_project() = *changed;
    return grpc::Status::OK;
}

grpc::Status DemoVoiceProjectService::DeleteProject(grpc::ServerContext*, const fvp::DeleteProjectRequest* request,
    fvp::DeleteProjectResponse* response)
{
    if (!workbench_.deleteProject(request->project_id()))
        return notFound(response, "project");
    response->set_success(true);
    return grpc::Status::OK;
}

grpc::Status DemoVoiceProjectService::ListChapters(grpc::ServerContext*, const fvp::ListChaptersRequest* request,
    fvp::ListChaptersResponse* response)
{
    // An empty optional means that the project is unknown. A project without matching chapters
    // gives an empty vector and so a normal, empty page.
    const auto all = workbench_.chapters(request->project_id(), request->status_filter());
    if (!all)
        return notFound(response, "project");
    response->set_next_page_token(page(*all, request->page_size(), request->page_token(), response->mutable_chapters()));
    response->set_total_count(int(all->size()));
    return grpc::Status::OK;
}

grpc::Status DemoVoiceProjectService::CreateChapter(grpc::ServerContext*, const fvp::CreateChapterRequest* request,
    fvp::CreateChapterResponse* response)
{
    const auto made = workbench_.createChapter(*request);
    if (!made)
        return notFound(response, "project");
    *response->mutable_chapter() = *made;
    return grpc::Status::OK;
}

grpc::Status DemoVoiceProjectService::ProcessAllChapters(grpc::ServerContext*, const fvp::ProcessAllChaptersRequest* request,
    fvp::ProcessAllChaptersResponse* response)
{
    // The demo annotates by its own rule at once, so the task is over when the call returns.
    const auto done = workbench_.annotateAll(request->project_id(), request->force(), request->has_max_chapters() ? request->max_chapters() : 0);
    // The empty optional is the only failure; an absent `max_chapters` was passed on as 0, just
    // like an explicit 0.
    if (!done)
        return notFound(response, "project");
    // The id is derived from the project alone, so "vp-1" gives "annotate-vp-1" on every call. A
    // pending count of 0 tells the client that there is nothing to wait for.
    response->set_task_id("annotate-" + request->project_id());
    response->set_pending_count(0);
    return grpc::Status::OK;
}

grpc::Status DemoVoiceEditorService::GetChapterLines(grpc::ServerContext*, const fvp::GetChapterLinesRequest* request,
    fvp::GetChapterLinesResponse* response)
{
    // The whole request goes to the workbench, but the page fields are applied below by `page`, so
    // the total covers all the lines returned.
    const auto all = workbench_.lines(*request);
    if (!all)
        return notFound(response, "chapter");
    response->set_next_page_token(page(*all, request->page_size(), request->page_token(), response->mutable_lines()));
    response->set_total_count(int(all->size()));
    return grpc::Status::OK;
}

grpc::Status DemoVoiceEditorService::UpdateLine(grpc::ServerContext*, const fvp::UpdateLineRequest* request,
    fvp::UpdateLineResponse* response)
{
    const auto changed = workbench_.updateLine(*request);
    if (!changed)
        return notFound(response, "line");
    *response->mutable_line() = *changed;
    return grpc::Status::OK;
}

grpc::Status DemoVoiceEditorService::InsertLine(grpc::ServerContext*, const fvp::InsertLineRequest* request,
    fvp::InsertLineResponse* response)
{
    const auto made = workbench_.insertLine(*request);
    if (!made)
        return notFound(response, "chapter");
    *response->mutable_line() = *made;
    return grpc::Status::OK;
}

grpc::Status DemoVoiceEditorService::DeleteLine(grpc::ServerContext*, const fvp::DeleteLineRequest* request,
    fvp::DeleteLineResponse* response)
{
    if (!workbench_.deleteLine(request->project_id(), request->line_id()))
        return notFound(response, "line");
    response->set_success(true);
    return grpc::Status::OK;
}

grpc::Status DemoVoiceEditorService::DeleteLineAudio(grpc::ServerContext*, const fvp::DeleteLineAudioRequest* request,
    fvp::DeleteLineAudioResponse* response)
{
    if (!workbench_.deleteLineAudio(request->project_id(), request->line_id()))
        return notFound(response, "line");
    response->set_success(true);
    return grpc::Status::OK;
}

grpc::Status DemoVoiceEditorService::ImportChapterText(grpc::ServerContext*, const fvp::ImportChapterTextRequest* request,
    fvp::ImportChapterTextResponse* response)
{
    const auto imported = workbench_.importText(*request);
    if (!imported)
        return notFound(response, "chapter");
    // The pair holds the number of lines first and the number of characters second.
    response->set_lines_created(imported->first);
    response->set_chars_imported(imported->second);
    return grpc::Status::OK;
}

grpc::Status DemoVoiceEditorService::BatchAssignRole(grpc::ServerContext*, const fvp::BatchAssignRoleRequest* request,
    fvp::BatchAssignRoleResponse* response)
{
    const auto changed = workbench_.assignRole(*request);
    if (!changed)
        return notFound(response, "project");
    // The optional separates an unknown project from a count of 0, which is a success that changed
    // nothing.
    response->set_updated_count(*changed);
    return grpc::Status::OK;
}

grpc::Status DemoVoiceEditorService::ListRoles(grpc::ServerContext*, const fvp::ListRolesRequest* request,
    fvp::ListRolesResponse* response)
{
    const auto all = workbench_.roles(request->project_id());
    if (!all)
        return notFound(response, "project");
    // Roles are sent in one piece, without page tokens.
    for (const fvp::RoleInfo& role : *all)
        *response->add_roles() = role;
    return grpc::Status::OK;
}

grpc::Status DemoVoiceEditorService::UpsertRole(grpc::ServerContext*, const fvp::UpsertRoleRequest* request,
    fvp::UpsertRoleResponse* response)
{
    const auto role = workbench_.upsertRole(*request);
    if (!role)
        return notFound(response, "project");
    *response->mutable_role() = *role;
    return grpc::Status::OK;
}

grpc::Status DemoVoiceEditorService::DeleteRole(grpc::ServerContext*, const fvp::DeleteRoleRequest* request,
    fvp::DeleteRoleResponse* response)
{
    if (!workbench_.deleteRole(request->project_id(), request->role_name()))
        return notFound(response, "project");
    response->set_success(true);
    return grpc::Status::OK;
}

grpc::Status DemoVoiceEditorService::ImportRolesFromProject(grpc::ServerContext*, const fvp::ImportRolesFromProjectRequest* request,
    fvp::ImportRolesFromProjectResponse* response)
{
    // Filled by the workbench through the pointer; the returned list is sent along with this
    // count, so the client need not ask for the roles again.
    int imported = 0;
    const auto roles = workbench_.importRoles(*request, &imported);
    if (!roles)
        return notFound(response, "project");
    response->set_imported_count(imported);
    for (const fvp::RoleInfo& role : *roles)
        *response->add_roles() = role;
    return grpc::Status::OK;
}

grpc::Status DemoVoiceEditorService::AutoDetectRoles(grpc::ServerContext*, const fvp::AutoDetectRolesRequest* request,
    fvp::AutoDetectRolesResponse* response)
{
    // The workbench builds the complete response message here, and the assignment below replaces
    // the whole response with it.
    const auto detected = workbench_.detectRoles(*request);
    if (!detected)
        return notFound(response, "project");
    *response = *detected;
    return grpc::Status::OK;
}

// Stores a reference to the workbench, which must therefore outlive this service, and prepares one
// pending consent for the client to decide. The profile and space in its scope come from the
// caller, so that the consent belongs to the identity the caller works with. Nothing is read from
// the workbench here, so it may still be unseeded.
DemoVoiceSynthesisService::DemoVoiceSynthesisService(VoiceWorkbench& workbench, const std::string& profileId,
    quint64 profileGeneration, const std::string& spaceId, quint64 spaceRevision)
    : workbench_(workbench)
{
    fvp::VoiceLANConsent consent;
    consent.set_consent_id("consent-1");
    consent.set_task_id("synth-demo");
    consent.set_project_id("vp-1");
    consent.set_operation_id("op-1");
    consent.mutable_scope()->set_profile_id(profileId);
    consent.mutable_scope()->set_profile_generation(profileGeneration);
    consent.mutable_scope()->set_space_id(spaceId);
    consent.mutable_scope()->set_space_revision(spaceRevision);
    // Thirty-two bytes, the length of a SHA-256 digest.
    consent.set_request_sha256(std::string(32, '\x11'));
    consent.set_line_count(8);
    consent.set_text_bytes(1'240);
    consent.set_state(fvp::VOICE_LAN_CONSENT_STATE_PENDING);
    // The first decision must name this revision as the expected one.
    consent.set_revision(1);
    // 24 hours, or 86,400,000 ms, counted from the construction of the service.
    consent.set_expires_at_unix_ms(QDateTime::currentMSecsSinceEpoch() + 24LL * 3600 * 1000);
    consent.set_free_local_compute(true);
    auto* candidate = consent.mutable_candidate();
    candidate->set_kind(brivanta::facade::route::EXECUTION_ROUTE_KIND_LAN);
    candidate->mutable_lan()->set_provider_node_id("studio-pc");
    candidate->mutable_lan()->mutable_model()->set_model_id("tts-studio");
    candidate->set_candidate_sha256(std::string(32, '\x22'));
    consents_.push_back(consent);
}

grpc::Status DemoVoiceSynthesisService::SynthesizeAll(grpc::ServerContext*, const fvp::SynthesizeAllRequest* request,
    fvp::SynthesizeAllResponse* response)
{
    // An unknown project is reported first; any known one gets the unavailable error, in line with
    // `GetTTSCapabilities` and the empty list of `GetTTSModels`.
    if (!workbench_.project(request->project_id()))
        return notFound(response, "project");
    response->mutable_error()->set_code(common::ERROR_CODE_SERVICE_UNAVAILABLE);
    response->mutable_error()->set_message("no speech synthesis model is installed");
    return grpc::Status::OK;
}

grpc::Status DemoVoiceSynthesisService::ExportProject(grpc::ServerContext*, const fvp::ExportProjectRequest* request,
    fvp::ExportProjectResponse* response)
{
    // Project and chapters are fetched by two separate calls, so both results are tested before
    // either is used.
    const auto project = workbench_.project(request->project_id());
    const auto chapters = workbench_.chapters(request->project_id(), fvp::CHAPTER_STATUS_UNSPECIFIED);
    if (!project || !chapters)
        return notFound(response, "project");
    // The lines as a table (a CSV file, which every spreadsheet opens); no audio exists to copy.
    const QDir folder(QString::fromStdString(request->export_dir()));
    // The empty name needs its own test because `QDir` takes an empty path as the current
    // directory, and `mkpath` would then succeed there. `mkpath` creates missing parents and also
    // succeeds if the folder already exists.
    if (request->export_dir().empty() || !QDir().mkpath(folder.path())) {
        response->mutable_error()->set_code(common::ERROR_CODE_INVALID_PARAMETER);
        response->mutable_error()->set_message("cannot make the export folder");
        return grpc::Status::OK;
    }
    const QString path = folder.filePath(QString::fromStdString(project->project_name()) + QStringLiteral("_lines.csv"));
    // `QSaveFile` writes to a temporary file and puts it in place on commit, so an export that
    // fails halfway leaves an earlier file of the same name as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        response->mutable_error()->set_code(common::ERROR_CODE_INTERNAL_ERROR);
        response->mutable_error()->set_message("cannot write the export");
        return grpc::Status::OK;
    }
    // The first three bytes are the UTF-8 byte order mark, by which spreadsheets recognise the
    // encoding. The escaped quote after it also ends the hex escape: a "c" directly after \xBF
    // would be read as one more hex digit.
    file.write("\xEF\xBB\xBF\"chapter\",\"sequence\",\"role\",\"text\"\n");
    for (const fvp::Chapter& chapter : *chapters) {
        // Asks for one chapter with no page fields set, since the table needs all its lines.
        fvp::GetChapterLinesRequest asked;
        asked.set_project_id(request->project_id());
        asked.set_chapter_id(chapter.chapter_id());
        // A chapter that has gone in the meantime adds no rows. `value_or` returns the vector by
        // value, and the loop keeps that alive; looping over the dereferenced temporary optional
        // would, before C++23, read a destroyed vector.
        for (const fvp::DialogueLine& line : workbench_.lines(asked).value_or(std::vector<fvp::DialogueLine>{}))
            file.write((csvCell(chapter.title()) + QLatin1Char(',') + QString::number(line.sequence()) + QLatin1Char(',')
                + csvCell(line.role()) + QLatin1Char(',') + csvCell(line.text()) + QLatin1Char('\n')).toUtf8());
    }
    // The results of the single writes are not looked at because `commit` returns false if any of
    // them failed.
    if (!file.commit()) {
        response->mutable_error()->set_code(common::ERROR_CODE_INTERNAL_ERROR);
        response->mutable_error()->set_message("cannot write the export");
        return grpc::Status::OK;
    }
    response->add_exported_files(path.toStdString());
    // The same CSV path fills both fields, as no separate Excel file is made.
    response->set_excel_file_path(path.toStdString());
    return grpc::Status::OK;
}

grpc::Status DemoVoiceSynthesisService::ListVoiceLANConsents(grpc::ServerContext*, const fvp::ListVoiceLANConsentsRequest* request,
    fvp::ListVoiceLANConsentsResponse* response)
{
    // A synchronous gRPC server may run handlers on several threads, so the lists of consents and
    // grants are touched only under this lock.
    std::lock_guard lock(mutex_);
    // An empty filter field matches everything, and two given fields must both match. State is not
    // looked at, so consents already decided are listed too.
    for (const fvp::VoiceLANConsent& consent : consents_) {
        if ((request->project_id().empty() || consent.project_id() == request->project_id())
            && (request->task_id().empty() || consent.task_id() == request->task_id()))
            *response->add_consents() = consent;
    }
    return grpc::Status::OK;
}

grpc::Status DemoVoiceSynthesisService::DecideVoiceLANConsent(grpc::ServerContext*, const fvp::DecideVoiceLANConsentRequest* request,
    fvp::DecideVoiceLANConsentResponse* response)
{
    std::lock_guard lock(mutex_);
    const auto found = std::find_if(consents_.begin(), consents_.end(),
        [&](const fvp::VoiceLANConsent& c) { return c.consent_id() == request->consent_id(); });
    if (found == consents_.end())
        return notFound(response, "consent");
    // A decision counts only against the revision the client has read and only while the consent
    // is pending. The second of two clients that both read revision 1 gets the conflict, together
    // with the current consent, so it can show what was decided.
    if (found->revision() != request->expected_revision() || found->state() != fvp::VOICE_LAN_CONSENT_STATE_PENDING) {
        response->mutable_error()->set_code(common::ERROR_CODE_CONFLICT);
        response->mutable_error()->set_message("the consent request changed since it was read");
        *response->mutable_consent() = *found;
        return grpc::Status::OK;
    }
    switch (request->decision()) {
    // Approves this one consent and leaves no grant behind.
    case fvp::VOICE_LAN_CONSENT_DECISION_APPROVE:
        found->set_state(fvp::VOICE_LAN_CONSENT_STATE_APPROVED);
        found->set_approval_source(fvp::VOICE_LAN_APPROVAL_SOURCE_MANUAL_ONCE);
        break;
    // The braces give `grant` a scope of its own; without them the later labels would jump past
    // its initialisation, which C++ does not allow.
    case fvp::VOICE_LAN_CONSENT_DECISION_APPROVE_ALWAYS: {
        // Approving always leaves a grant for the node, listed and revocable.
        fvp::VoiceLANGrant grant;
        // Revoked grants stay in the list, so its size never shrinks and the ids do not repeat:
        // "grant-1", then "grant-2".
        grant.set_grant_id("grant-" + std::to_string(grants_.size() + 1));
        grant.set_profile_id(found->scope().profile_id());
        grant.set_space_id(found->scope().space_id());
        grant.set_provider_node_id(found->candidate().lan().provider_node_id());
        grant.set_state(fvp::VOICE_LAN_GRANT_STATE_ACTIVE);
        grant.set_revision(1);
        grant.set_created_at_unix_ms(QDateTime::currentMSecsSinceEpoch());
        // The list gets a copy, so the local `grant` can still be read below.
        grants_.push_back(grant);
        found->set_state(fvp::VOICE_LAN_CONSENT_STATE_APPROVED);
        found->set_approval_source(fvp::VOICE_LAN_APPROVAL_SOURCE_MANUAL_ALWAYS);
        found->set_grant_id(grant.grant_id());
        // Keeps the grant's revision as it was on approval. A later revocation changes the grant
        // alone, so the consent still says approved with revision 1.
        found->set_grant_revision(grant.revision());
        break;
    }
    case fvp::VOICE_LAN_CONSENT_DECISION_KEEP_LOCAL:
        found->set_state(fvp::VOICE_LAN_CONSENT_STATE_KEEP_LOCAL);
        break;
    // Returns before the revision is raised, so the consent stays pending and the client can
    // decide again with the same expected revision.
    default:
        response->mutable_error()->set_code(common::ERROR_CODE_INVALID_PARAMETER);
        response->mutable_error()->set_message("no decision given");
        return grpc::Status::OK;
    }
    // Shared by the three valid decisions: 1 becomes 2, which makes every copy read earlier out of
    // date.
    found->set_revision(found->revision() + 1);
    *response->mutable_consent() = *found;
    return grpc::Status::OK;
}

grpc::Status DemoVoiceSynthesisService::ListVoiceLANGrants(grpc::ServerContext*, const fvp::ListVoiceLANGrantsRequest* request,
    fvp::ListVoiceLANGrantsResponse* response)
{
    std::lock_guard lock(mutex_);
    // Filtering comes before paging, so the offset in a token counts only the grants shown. If
    // "grant-1" is revoked and "grant-2" active, offset 0 is "grant-2" unless revoked ones are
    // asked for; the client should keep that flag the same from page to page.
    std::vector<fvp::VoiceLANGrant> shown;
    for (const fvp::VoiceLANGrant& grant : grants_) {
        if (request->include_revoked() || grant.state() == fvp::VOICE_LAN_GRANT_STATE_ACTIVE)
            shown.push_back(grant);
    }
    response->set_next_page_token(page(shown, request->page_size(), request->page_token(), response->mutable_grants()));
    return grpc::Status::OK;
}

grpc::Status DemoVoiceSynthesisService::RevokeVoiceLANGrant(grpc::ServerContext*, const fvp::RevokeVoiceLANGrantRequest* request,
    fvp::RevokeVoiceLANGrantResponse* response)
{
    std::lock_guard lock(mutex_);
    const auto found = std::find_if(grants_.begin(), grants_.end(),
        [&](const fvp::VoiceLANGrant& g) { return g.grant_id() == request->grant_id(); });
    if (found == grants_.end())
        return notFound(response, "grant");
    // Tested before the state, so a stale revision is a conflict even if the grant is already
    // revoked. The current grant goes back with the error.
    if (found->revision() != request->expected_revision()) {
        response->mutable_error()->set_code(common::ERROR_CODE_CONFLICT);
        response->mutable_error()->set_message("the grant changed since it was read");
        *response->mutable_grant() = *found;
        return grpc::Status::OK;
    }
    // Revoking twice is harmless: the first call takes revision 1 to 2, and a repeat that expects
    // 2 returns the grant with its revision and revocation time unchanged.
    if (found->state() == fvp::VOICE_LAN_GRANT_STATE_ACTIVE) {
        found->set_state(fvp::VOICE_LAN_GRANT_STATE_REVOKED);
        found->set_revoked_at_unix_ms(QDateTime::currentMSecsSinceEpoch());
        found->set_revision(found->revision() + 1);
    }
    *response->mutable_grant() = *found;
    return grpc::Status::OK;
}

grpc::Status DemoTtsCatalogueService::GetTTSCapabilities(grpc::ServerContext*, const sp::GetTTSCapabilitiesRequest*,
    sp::GetTTSCapabilitiesResponse* response)
{
    // Tells clients that there is no speech synthesis, which matches the error from
    // `SynthesizeAll`.
    response->set_available(false);
    return grpc::Status::OK;
}

grpc::Status DemoTtsCatalogueService::GetTTSModels(grpc::ServerContext*, const sp::GetTTSModelsRequest*,
    sp::GetTTSModelsResponse* response)
{
    response->clear_models();
    return grpc::Status::OK;
}

// Hands the workbench to the synthesis service by reference, then seeds it in the body, once all
// members have been constructed. Seeding comes before `addTo` can be called, so the server is
// never given an unseeded workbench.
DemoVoiceProduction::DemoVoiceProduction(const std::string& profileId, quint64 profileGeneration,
    const std::string& spaceId, quint64 spaceRevision)
    : synthesis(workbench, profileId, profileGeneration, spaceId, spaceRevision)
{
    workbench.seedDemo();
}

// Passes the addresses of this object's own members, so the object must stay alive and in place
// for as long as the server uses them.
void DemoVoiceProduction::addTo(FakeNodeAgentServer& server)
{
    server.addService(&projects);
    server.addService(&editor);
    server.addService(&synthesis);
    server.addService(&speech);
}

} // namespace tolvane::test
