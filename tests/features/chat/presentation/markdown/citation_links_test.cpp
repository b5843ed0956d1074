// Citation links: which link names which chunk, when chunks sharing an id count as the same
// evidence, and which cited files are usable at all.

#include "features/chat/presentation/markdown/citation_links.h"
#include "features/chat/presentation/markdown/reference_file_identity.h"

#include <gtest/gtest.h>

using namespace tolvane;
namespace llm = brivanta::facade::llm;

namespace {

// Every builder below uses this one 32-byte value, so two files never differ by digest alone. A
// case that needs a bad digest overwrites it, as the five-byte "short" does.
const std::string kDigest(32, '\x07');

// Fills in the local source and no provider peers, which is the form the identity table expects to
// pass as local. Adding a single peer id to the result is enough to make that table expect a
// rejection.
llm::ReferenceFile localFile(const std::string& name = "a.pdf")
{
    llm::ReferenceFile file;
    file.set_file_name(name);
    auto* local = file.mutable_local();
    local->set_knowledge_base_id("kb");
    local->set_file_id("f1");
    local->set_file_sha256(kDigest);
    local->set_size_bytes(10);
    return file;
}

// Segments are added just as given, so a case can pass ".." or "c:" to get a path that must be
// refused. An empty list leaves the path empty, to be filled by the caller.
llm::ReferenceFile lanSharedFile(std::initializer_list<std::string> segments, const std::string& peer = "peer")
{
    llm::ReferenceFile file;
    auto* shared = file.mutable_lan_shared();
    shared->set_peer_node_id(peer);
    shared->set_share_id("share");
    shared->set_file_sha256(kDigest);
    for (const auto& segment : segments)
        shared->add_path_segments(segment);
    return file;
}

llm::ReferenceFile remoteFile(unsigned keyEpoch)
{
    llm::ReferenceFile file;
    file.add_provider_peer_ids("p1");
    // The generic parameter lets one lambda fill both route ids whatever their message types are.
    // Both get the same version, epoch and digest, so keyEpoch is the only thing that varies
    // between two remote files.
    const auto fill = [keyEpoch](auto* route) {
        route->set_algorithm_version(1);
        route->set_key_epoch(keyEpoch);
        route->set_digest(kDigest);
    };
    fill(file.mutable_remote()->mutable_knowledge_base_route_id());
    fill(file.mutable_remote()->mutable_file_content_route_id());
    return file;
}

// Title, score and the other ids are fixed, so two chunks built here can differ only in citation
// id, content and file.
ReferenceChunk chunk(const QString& citationId, const QString& content, std::optional<llm::ReferenceFile> file = {})
{
    return ReferenceChunk{citationId, QStringLiteral("doc"), QStringLiteral("c1"), QStringLiteral("Title"), content,
                          0.5, QStringLiteral("kb"), std::move(file)};
}

}  // namespace

TEST(CitationLinks, OnlyCitationLinksWithAnIdNameAChunk)
{
    // The prefix is matched with its case, so "Citation:c7" gives no id. The prefix with nothing
    // after it gives no id either, rather than an empty one.
    const QList<std::pair<QString, std::optional<QString>>> cases = {
        {QStringLiteral("citation:c7"), QStringLiteral("c7")},
        {QStringLiteral("citation:"), std::nullopt},
        {QStringLiteral("https://example.com"), std::nullopt},
        {QStringLiteral("Citation:c7"), std::nullopt},
        {QStringLiteral("c7"), std::nullopt},
    };
    for (const auto& [href, id] : cases)
        EXPECT_EQ(citationIdOf(href), id) << href.toStdString();
}

TEST(CitationLinks, ALinkOpensTheFirstMatchOnlyWhenAllMatchesAreTheSameEvidence)
{
    const auto renamed = localFile("renamed.pdf");
    // Has the same route ids as remoteFile(1) but another name and a second provider peer, neither
    // of which may make it different evidence.
    auto remoteElsewhere = remoteFile(1);
    remoteElsewhere.set_file_name("copy.pdf");
    remoteElsewhere.add_provider_peer_ids("p2");
    // Keeps the name, digest and size of localFile(), so only the file id f2 can set it apart.
    auto otherFile = localFile();
    otherFile.mutable_local()->set_file_id("f2");
    // Two cases use this file. Twice under one id it must open nothing, although both copies are
    // equal; alone it must still open, because then there is nothing to compare it with.
    auto unusable = localFile();
    unusable.mutable_local()->set_file_sha256("short");

    struct Case {
        const char* name;
        QList<ReferenceChunk> chunks;
        QString href;
        // Empty when the link must open nothing.
        std::optional<QString> opened;  // content of the chunk shown
    };
    const QList<Case> cases = {
        {"one match", {chunk("a", "first"), chunk("b", "second")}, "citation:b", QStringLiteral("second")},
        {"no match", {chunk("a", "first")}, "citation:z", std::nullopt},
        {"empty id", {chunk("", "first")}, "citation:", std::nullopt},
        {"plain link", {chunk("a", "first")}, "https://example.com/a", std::nullopt},
        {"same evidence without files", {chunk("a", "same"), chunk("a", "same")}, "citation:a", QStringLiteral("same")},
        {"files differ only by name", {chunk("a", "same", localFile()), chunk("a", "same", renamed)},
         "citation:a", QStringLiteral("same")},
        {"files differ only by name and peers", {chunk("a", "same", remoteFile(1)), chunk("a", "same", remoteElsewhere)},
         "citation:a", QStringLiteral("same")},
        {"content differs", {chunk("a", "one"), chunk("a", "two")}, "citation:a", std::nullopt},
        {"one file absent", {chunk("a", "same", localFile()), chunk("a", "same")}, "citation:a", std::nullopt},
        {"files differ", {chunk("a", "same", localFile()), chunk("a", "same", otherFile)}, "citation:a", std::nullopt},
        {"a file without a usable identity", {chunk("a", "same", unusable), chunk("a", "same", unusable)}, "citation:a",
         std::nullopt},
        {"a lone unusable file still opens", {chunk("a", "alone", unusable)}, "citation:a", QStringLiteral("alone")},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        const auto cited = citedChunk(item.href, item.chunks);
        // Stops the test on a mismatch, so that opened is known to hold a value when it is
        // dereferenced below.
        ASSERT_EQ(cited.has_value(), item.opened.has_value());
        if (cited) {
            EXPECT_EQ(cited->content, *item.opened);
        }
    }
}

TEST(ReferenceFileIdentity, OnlyOneCompleteConsistentSourceIsUsable)
{
    auto withPeers = localFile();
    withPeers.add_provider_peer_ids("p");
    // One segment more than the longest path accepted: tooDeep gets all 257, and deepest drops the
    // last to land on 256.
    std::vector<std::string> many(257, "d");
    auto tooDeep = lanSharedFile({});
    for (const auto& segment : many)
        tooDeep.mutable_lan_shared()->add_path_segments(segment);
    // The copy is taken before the removal, so tooDeep keeps its 257 segments.
    auto deepest = tooDeep;
    deepest.mutable_lan_shared()->mutable_path_segments()->RemoveLast();
    llm::ReferenceFile lan;
    lan.mutable_lan()->set_peer_node_id("peer");
    lan.mutable_lan()->set_knowledge_base_id("kb");
    lan.mutable_lan()->set_file_record_id("r");
    lan.mutable_lan()->set_execution_identity_sha256(kDigest);

    struct Case {
        const char* name;
        llm::ReferenceFile file;
        // The kind each predicate must report. No row sets more than one, and a rejected file has
        // all three false.
        bool local, lanKind, remote;
    };
    const QList<Case> cases = {
        {"local", localFile(), true, false, false},
        {"local with provider peers", withPeers, false, false, false},
        {"lan", lan, false, true, false},
        {"lan shared", lanSharedFile({"docs", "a.txt"}), false, true, false},
        {"lan shared, peer with a trailing blank", lanSharedFile({"a.txt"}, "peer "), false, false, false},
        {"lan shared, a '..' segment", lanSharedFile({"..", "a.txt"}), false, false, false},
        {"lan shared, a segment with a colon", lanSharedFile({"c:", "a.txt"}), false, false, false},
        {"lan shared, 257 segments", tooDeep, false, false, false},
        {"lan shared, 256 segments", deepest, false, true, false},
        {"remote", remoteFile(1), false, false, true},
        {"remote with key epoch 2", remoteFile(2), false, false, false},
        {"nothing", llm::ReferenceFile{}, false, false, false},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        // All three predicates run on every file, so a file accepted under the wrong kind fails as
        // surely as one that is refused.
        EXPECT_EQ(ReferenceFileIdentity::isLocal(item.file), item.local);
        EXPECT_EQ(ReferenceFileIdentity::isLAN(item.file), item.lanKind);
        EXPECT_EQ(ReferenceFileIdentity::isRemote(item.file), item.remote);
    }
}
