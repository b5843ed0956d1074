/*
 * Builds small zip and tar.gz packages, unpacks them with extractPackage into a staging folder,
 * and checks either the resulting tree or the refusal. Many cases run in both formats, which holds
 * the two readers to the same path and link rules. Links are judged by where the system would
 * really end up, within the payload folder if one is set, and once more against the finished tree.
 * A status that tests true carries an error.
 */
#include "internal/update/package_extraction.h"
#include "fixture_input.h"
#include "release_fixture.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace updater {
namespace {

using testing::PackageEntry;
using testing::dirEntry;
using testing::fileEntry;
using testing::symlinkEntry;

// payloadPath stays unset, so tests about the payload boundary set it themselves. The default
// limit of 1 << 20 bytes (1 MiB) is far above what the small packages need.
Artifact artifactFor(const std::string& type, int64_t unpackedSize = 1 << 20)
{
    Artifact a;
    a.packageType = type;
    a.unpackedSize = unpackedSize;
    return a;
}

// Staging sits directly in dir, so an entry that climbs one level, such as `../evil`, would appear
// as dir/evil, where callers can look for it. limit becomes the artifact's declared unpacked size.
Status extract(const testing::TempDir& dir, const std::vector<PackageEntry>& entries, bool zip, int64_t limit = 1 << 20)
{
    const std::string archive = dir / (zip ? "p.zip" : "p.tar.gz");
    testing::writeFile(archive, zip ? testing::makeZip(entries) : testing::makeTarGz(entries));
    return extractPackage(archive, dir / "staging", artifactFor(zip ? "zip" : "tar.gz", limit));
}

struct BadArchive {
    const char* name;
    std::vector<PackageEntry> entries;
    std::string message;  // "%s" stands for the format's prefix, zip or tar
    int64_t limit = 1 << 20;
};

// googletest finds this by argument-dependent lookup and prints the case name in place of a dump
// of the struct's bytes.
void PrintTo(const BadArchive& c, std::ostream* os)
{
    *os << c.name;
}

// The bool selects the format: true for zip, false for tar.gz.
class UpdaterBadArchiveTest : public ::testing::TestWithParam<std::tuple<BadArchive, bool>> {};

TEST_P(UpdaterBadArchiveTest, RefusedWithItsMessageAndNothingOutside)
{
    const auto& [c, zip] = GetParam();
    testing::TempDir dir;
    auto err = extract(dir, c.entries, zip, c.limit);
    ASSERT_TRUE(err);
    // For zip, "%s 解包大小超过清单限制" becomes "zip 解包大小超过清单限制"; messages without the placeholder stay as
    // they are.
    std::string want = c.message;
    if (auto at = want.find("%s"); at != std::string::npos)
        want.replace(at, 2, zip ? "zip" : "tar");
    // Only the beginning is compared, because some expectations, such as "open ", are just the
    // start of a longer message.
    EXPECT_EQ(err->message().substr(0, want.size()), want);
    EXPECT_FALSE(testing::exists(dir / "evil"));
    EXPECT_FALSE(testing::exists(dir / "outside"));
}

// Each case runs once per format, and the generator names it like `limit_tar`; the names must be
// unique and use only letters, digits and underscores. In `limit`, 60 + 40 bytes use up the 100
// exactly and the single byte of c goes over. `file_under_link` is refused although its link stays
// inside, since writing through a link is not allowed at all. `duplicate_file` expects the second
// creation to fail at opening, so the first content is not overwritten.
INSTANTIATE_TEST_SUITE_P(UpdaterCatalogue, UpdaterBadArchiveTest, ::testing::Combine(::testing::Values(
    BadArchive{"parent_name", {fileEntry("../evil", "x")}, "压缩包路径越界: ../evil"},
    BadArchive{"climbing_name", {fileEntry("a/../../evil", "x")}, "压缩包路径越界: a/../../evil"},
    BadArchive{"dot_name", {fileEntry("./", "x")}, "压缩包路径越界: ./"},
    BadArchive{"absolute_name", {fileEntry("/tmp/evil", "x")}, "压缩包路径越界: /tmp/evil"},
    BadArchive{"link_out", {symlinkEntry("evil", "../outside")}, "压缩包符号链接越出安装目录"},
    BadArchive{"link_absolute", {symlinkEntry("evil", "/etc")}, "压缩包符号链接目标无效"},
    BadArchive{"file_under_link", {dirEntry("real/"), symlinkEntry("link", "real"), fileEntry("link/f", "x")},
               "压缩包文件父目录不能是符号链接"},
    BadArchive{"dir_over_file", {fileEntry("a", "x"), dirEntry("a/")}, "压缩包目录与已有非目录项冲突"},
    BadArchive{"duplicate_file", {fileEntry("a", "x"), fileEntry("a", "y")}, "open "},
    BadArchive{"limit", {fileEntry("a", std::string(60, 'a')), fileEntry("b", std::string(40, 'b')), fileEntry("c", "c")},
               "%s 解包大小超过清单限制", 100}),
    ::testing::Bool()),
    [](const auto& info) { return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "_zip" : "_tar"); });

TEST(UpdaterExtractionTest, TarHardLinksAndSpecialFilesAreRefused)
{
    for (auto kind : {PackageEntry::Kind::Hardlink, PackageEntry::Kind::Fifo}) {
        testing::TempDir dir;
        // The hard link names a, which was unpacked just before, so the refusal is due to the
        // entry type and not to a missing target.
        auto err = extract(dir, {fileEntry("a", "x"), PackageEntry{"b", kind, {}, 0644, "a"}}, false);
        ASSERT_TRUE(err);
        EXPECT_EQ(err->message(), "tar 包含不支持的文件类型: b");
    }
}

TEST(UpdaterExtractionTest, ZipSpecialFilesAreRefused)
{
    testing::TempDir dir;
    auto err = extract(dir, {fileEntry("a", "x"), PackageEntry{"b", PackageEntry::Kind::Fifo, {}, 0644, {}}}, true);
    ASSERT_TRUE(err);
    EXPECT_EQ(err->message(), "zip 包含不支持的文件类型: b");
    EXPECT_FALSE(testing::exists(dir / "staging/b"));
}

// Only the payload folder is activated: a link that leaves it points outside the installed target,
// even when it stays inside the staging folder.
TEST(UpdaterExtractionTest, LinksStayInsideThePayload)
{
    // From payload/lib, `../../check.sh` reaches the staging folder itself: still inside staging,
    // but outside the payload, so it is refused, while `../bin` stops at payload/bin. The rule
    // also covers links beside the payload: `tool` may point into it, `outside` may not point to
    // its neighbour check.sh.
    struct Case {
        std::string link;
        std::string target;
        bool accepted;
    };
    for (bool zip : {false, true}) {
        for (const Case& c : {Case{"payload/lib/escape", "../../check.sh", false}, Case{"payload/lib/up", "../bin", true},
                              Case{"payload/self", ".", true}, Case{"tool", "payload/bin", true},
                              Case{"outside", "check.sh", false}}) {
            testing::TempDir dir;
            const std::string archive = dir / "p";
            const std::vector<PackageEntry> entries = {fileEntry("check.sh", "#!/bin/sh\n", 0755),
                                                       fileEntry("payload/bin/app", "x"), symlinkEntry(c.link, c.target)};
            testing::writeFile(archive, zip ? testing::makeZip(entries) : testing::makeTarGz(entries));
            Artifact a = artifactFor(zip ? "zip" : "tar.gz");
            // This moves the boundary from the staging folder to payload; without it the two
            // refused links would stay within bounds.
            a.payloadPath = "payload";
            auto err = extractPackage(archive, dir / "staging", a);
            EXPECT_EQ(!err, c.accepted) << c.link << " -> " << c.target << (zip ? " zip" : " tar");
            if (err) {
                EXPECT_EQ(err->message(), "压缩包符号链接越出安装目录");
            }
        }
    }
}

// The system follows every link on the way before it applies a "..": with y a link to ".",
// "y/.." is the folder above. Packages that climb out that way are refused, and nothing they
// hold is left pointing outside.
TEST(UpdaterExtractionTest, LinksAreResolvedThroughTheLinksBeforeThem)
{
    struct Case {
        const char* fixture;
        const char* leftover;  // the escaping link, which must not exist
    } cases[] = {
        {"archive-link-escape-min.tar.bin", "payload/z"},
        {"archive-link-escape-root.tar.bin", "payload/d0/d1/d2/d3/d4/d5/d6/d7/d8/d9/passwd"},
    };
    for (const auto& c : cases) {
        testing::TempDir dir;
        // The fixtures hold a plain tar after one byte that chose the package type.
        testing::writeFile(dir / "p.tar.gz", tolvane::fuzz::gzip(testing::fixtureInput(c.fixture).substr(1)));
        Artifact a = artifactFor("tar.gz");
        a.payloadPath = "payload";
        auto err = extractPackage(dir / "p.tar.gz", dir / "staging", a);
        ASSERT_TRUE(err) << c.fixture;
        EXPECT_EQ(err->message(), "压缩包符号链接越出安装目录") << c.fixture;
        // lstat looks at the link itself. stat would follow it and also fail on a dangling link,
        // so an escaping link left behind could pass for absent.
        struct stat st {};
        EXPECT_NE(::lstat((dir / "staging/" + c.leftover).c_str(), &st), 0) << c.fixture;
    }
}

TEST(UpdaterExtractionTest, LinksAreCheckedAgainAgainstTheFinishedTree)
{
    // Entry order matters, because a link may be created before the things it passes through. With
    // m a link to ".", `m/..` is the parent of payload; with m a real folder it is payload. In the
    // chains, payload/a/c goes through self (still payload/a) to b/up, whose `../..` leads from
    // payload/a/b to payload; one more ".." leaves it. In `loop_then_out`, resolving a needs b and
    // b needs a, so the ".." is never reached.
    struct Case {
        const char* name;
        std::vector<PackageEntry> entries;
        bool accepted;
    } cases[] = {
        // At its creation x leads to payload through a missing m; m then becomes a link to ".".
        {"missing_folder_becomes_link", {symlinkEntry("payload/x", "m/.."), symlinkEntry("payload/m", ".")}, false},
        {"missing_folder_becomes_folder", {symlinkEntry("payload/x", "m/.."), dirEntry("payload/m/")}, true},
        {"chain_through_links", {dirEntry("payload/a/b/"), symlinkEntry("payload/a/self", "."),
                                 symlinkEntry("payload/a/b/up", "../.."), symlinkEntry("payload/a/c", "self/b/up")}, true},
        {"chain_one_level_too_far", {dirEntry("payload/a/b/"), symlinkEntry("payload/a/self", "."),
                                     symlinkEntry("payload/a/b/up", "../.."), symlinkEntry("payload/a/c", "self/b/up/..")}, false},
        // The payload is moved as a whole: a way out of it and back in by its name breaks there.
        {"out_and_back_in", {dirEntry("payload/bin/"), symlinkEntry("payload/lib", "../payload/bin")}, false},
        {"into_the_payload_from_beside", {dirEntry("payload/bin/"), symlinkEntry("tool", "payload/bin")}, true},
        // The system refuses to follow a loop: it leads nowhere.
        {"loop", {symlinkEntry("payload/a", "b"), symlinkEntry("payload/b", "a")}, true},
        {"loop_then_out", {symlinkEntry("payload/a", "b/.."), symlinkEntry("payload/b", "a/x")}, true},
    };
    for (bool zip : {false, true}) {
        for (const auto& c : cases) {
            testing::TempDir dir;
            const std::string archive = dir / "p";
            testing::writeFile(archive, zip ? testing::makeZip(c.entries) : testing::makeTarGz(c.entries));
            Artifact a = artifactFor(zip ? "zip" : "tar.gz");
            a.payloadPath = "payload";
            auto err = extractPackage(archive, dir / "staging", a);
            // No error means accepted, so !err is compared with the expected verdict; the message
            // is checked only for refusals.
            EXPECT_EQ(!err, c.accepted) << c.name << (zip ? " zip" : " tar");
            if (err) {
                EXPECT_EQ(err->message(), "压缩包符号链接越出安装目录") << c.name;
            }
        }
    }
}

// The limit is met exactly: 60 + 40 bytes of files plus the link targets `../tool` (7) and "." (1)
// make 108. The name `./a//b.txt` must be normalised to a/b.txt, not refused like the bare `./`.
TEST(UpdaterExtractionTest, UnpacksFilesLinksAndModesWithinTheLimit)
{
    for (bool zip : {false, true}) {
        testing::TempDir dir;
        auto err = extract(dir,
                           {fileEntry("./a//b.txt", std::string(60, 'a')), fileEntry("tool", std::string(40, 't'), 04755),
                            dirEntry("sub/"), symlinkEntry("sub/up", "../tool"), symlinkEntry("self", ".")},
                           zip, 100 + 7 + 1);
        ASSERT_FALSE(err) << err->message();
        EXPECT_EQ(testing::readFile(dir / "staging/a/b.txt"), std::string(60, 'a'));
        struct stat st {};
        ASSERT_EQ(::stat((dir / "staging/tool").c_str(), &st), 0);
        // The archive asks for 04755; the setuid bit must be dropped while the ordinary
        // permissions survive.
        EXPECT_EQ(st.st_mode & 07777, 0755u);
        // Reading through the link proves that it resolves to tool, not just that it exists.
        EXPECT_EQ(testing::readFile(dir / "staging/sub/up"), std::string(40, 't'));
    }
}

TEST(UpdaterExtractionTest, ZipLinkTargetOverLimitIsRefused)
{
    testing::TempDir dir;
    // A zip keeps a link's target as the entry's content. 4097 bytes is far below the 1 MiB limit,
    // so the refusal has to come from the check on the link's content.
    auto err = extract(dir, {symlinkEntry("l", std::string(4097, 'a'))}, true, 1 << 20);
    ASSERT_TRUE(err);
    EXPECT_EQ(err->message(), "zip 符号链接内容无效");
}

// A package is hashed for its manifest and served as built: it must not carry the clock.
TEST(UpdaterPackageBuilderTest, GzipHeaderHasNoTimeStamp)
{
    const std::string package = testing::standardPackage("2.0.0");
    // The fixed gzip header takes 10 bytes, with the modification time in bytes 4 to 7; four zero
    // bytes there mean that no time is recorded.
    ASSERT_GE(package.size(), 10u);
    EXPECT_EQ(package.substr(4, 4), std::string(4, '\0')) << "gzip MTIME";
}

// The same file is used twice: as tar.gz it fails when the gzip stream is opened, as dmg it is
// refused for its type whatever it contains.
TEST(UpdaterExtractionTest, RefusesPlainTarAndUnknownTypes)
{
    testing::TempDir dir;
    testing::writeFile(dir / "p", "not gzip at all");
    EXPECT_EQ(extractPackage(dir / "p", dir / "s", artifactFor("tar.gz"))->message().rfind("打开 gzip: ", 0), 0u);
    EXPECT_EQ(extractPackage(dir / "p", dir / "s", artifactFor("dmg"))->message(), "自动更新不支持制品类型: dmg");
}

} // namespace
} // namespace updater
