/*
 * Runs the downloader against a local HTTPS server and against file URLs, and pins the files it
 * leaves as well as its error texts. Artifact tests serve a body, build a descriptor whose size
 * and digest match it, then disturb one thing: the server's behaviour, the descriptor, or the
 * `.part` file beside the destination. Faults and request counts are kept by path on a server that
 * outlives each test, so a path reused by two tests would mix their results. downloadArtifact
 * returns an error or nothing, so ASSERT_FALSE on it means success; readSmall returns either a
 * value or an error.
 */
#include "internal/update/downloader.h"
#include "release_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace updater {
namespace {

using testing::Faults;

// One server for the suite; each test uses its own paths.
class UpdaterDownloaderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The fixture comes first because it supplies the CA file that the variable names. The
        // variable has to be in place before the first TLS connection, or the server's certificate
        // would not verify.
        fixture_ = new testing::ReleaseFixture();
        ::setenv("SSL_CERT_FILE", fixture_->tlsCaFile.c_str(), 1);
    }
    static void TearDownTestSuite()
    {
        ::unsetenv("SSL_CERT_FILE");
        delete fixture_;
    }

    // Size and digest come from the very bytes being served, so the descriptor is valid until a
    // test changes a field. With body_ the size is 200.
    Artifact artifactAt(const std::string& path, const std::string& body)
    {
        fixture_->server.put(path, body);
        Artifact a;
        a.component = "velaro";
        a.purpose = "installer";
        a.os = "darwin";
        a.arch = "arm64";
        a.packageType = "dmg";
        a.url = fixture_->server.baseUrl() + path;
        a.sha256 = sha256(body);
        a.size = static_cast<int64_t>(body.size());
        return a;
    }
    // sha256File takes a path, so the body goes through a temporary file. value() assumes that
    // hashing succeeded.
    static std::string sha256(const std::string& body)
    {
        testing::TempDir d;
        testing::writeFile(d / "f", body);
        return sha256File(d / "f").value();
    }

    // The callback captures this, so the returned Downloader must not outlive the test object.
    // Events from successive downloads pile up in events_; clear it to look at one download alone.
    Downloader recording()
    {
        Downloader d;
        d.progress = [this](const Event& e) { events_.push_back(e); };
        return d;
    }

    // Static because googletest builds a new test object for each test, while the server has to
    // last for the suite. dir_ and events_ start fresh each time.
    static testing::ReleaseFixture* fixture_;
    testing::TempDir dir_;
    std::vector<Event> events_;
    // Two different halves make a wrong resume offset visible: from offset 80 the remainder is 20
    // x and 100 y, and other offsets give other bytes.
    const std::string body_ = std::string(100, 'x') + std::string(100, 'y');
};

testing::ReleaseFixture* UpdaterDownloaderTest::fixture_ = nullptr;

// The limit is inclusive: 10 bytes pass with a limit of 10 and fail with 9. A limit of 0 is an
// error in itself, not a request for an empty body, and plain HTTP is refused even for the
// loopback address.
TEST_F(UpdaterDownloaderTest, ReadSmallHonoursTheLimitAndStatus)
{
    fixture_->server.put("/meta/exact", std::string(10, 'a'));
    const std::string base = fixture_->server.baseUrl();
    Downloader d;
    EXPECT_EQ(d.readSmall(Deadline::none(), base + "/meta/exact", 10).value(), std::string(10, 'a'));
    EXPECT_EQ(d.readSmall(Deadline::none(), base + "/meta/exact", 9).error().message(), "远端元数据超过大小限制");
    EXPECT_EQ(d.readSmall(Deadline::none(), base + "/meta/missing", 10).error().message(), "元数据服务返回 HTTP 404");
    EXPECT_EQ(d.readSmall(Deadline::none(), base + "/meta/exact", 0).error().message(), "元数据大小限制无效");
    EXPECT_EQ(d.readSmall(Deadline::none(), "http://127.0.0.1/x", 10).error().message(), "元数据 URL 只允许 HTTPS 或 file");
}

// Both redirects start from an HTTPS URL, so only the scheme of the second hop differs.
TEST_F(UpdaterDownloaderTest, ReadSmallFollowsHttpsRedirectsOnly)
{
    fixture_->server.put("/meta/target", "hello");
    fixture_->server.setFaults("/meta/moved", Faults{.redirectTo = fixture_->server.baseUrl() + "/meta/target"});
    fixture_->server.setFaults("/meta/plain", Faults{.redirectTo = "http://127.0.0.1:1/meta/target"});
    Downloader d;
    EXPECT_EQ(d.readSmall(Deadline::none(), fixture_->server.baseUrl() + "/meta/moved", 10).value(), "hello");
    auto refused = d.readSmall(Deadline::none(), fixture_->server.baseUrl() + "/meta/plain", 10);
    ASSERT_FALSE(refused.ok());
    // rfind with position 0 is a starts-with check; the detail after the prefix is left open.
    EXPECT_EQ(refused.error().message().rfind("下载元数据: ", 0), 0u);
}

// The path is absolute, so an empty host gives three slashes. Only an empty host or localhost is
// accepted here; another host, a query or a fragment is refused, and a URL without an absolute
// path has its own message.
TEST_F(UpdaterDownloaderTest, ReadSmallOfLocalFiles)
{
    testing::writeFile(dir_ / "v", "r1\n");
    Downloader d;
    EXPECT_EQ(d.readSmall(Deadline::none(), "file://" + dir_.path() + "/v", 10).value(), "r1\n");
    EXPECT_EQ(d.readSmall(Deadline::none(), "file://localhost" + dir_.path() + "/v", 10).value(), "r1\n");
    for (const std::string& url : {"file://example.com" + dir_.path() + "/v", "file://" + dir_.path() + "/v?x=1",
                                   "file://" + dir_.path() + "/v#f"})
        EXPECT_EQ(d.readSmall(Deadline::none(), url, 10).error().message(), "本地发布 URL 必须使用本机绝对路径") << url;
    EXPECT_EQ(d.readSmall(Deadline::none(), "file:v", 10).error().message(), "本地发布 URL 必须使用绝对路径");
}

// The first transfer breaks off after 80 of 200 bytes and must keep them in `.part`. The second
// asks for `bytes=80-`, offsets counting from zero, and fetches the other 120.
TEST_F(UpdaterDownloaderTest, ResumesWithRangeAndReportsTheBytesAlreadyThere)
{
    const Artifact a = artifactAt("/dl/resume", body_);
    fixture_->server.setFaults("/dl/resume", Faults{.dropAfter = 80});
    const std::string dest = dir_ / "downloads/product.dmg";
    auto first = recording().downloadArtifact(Deadline::none(), dest, a);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->message().rfind("写入暂存制品: ", 0), 0u) << first->message();
    EXPECT_EQ(testing::readFile(dest + ".part").size(), 80u);

    fixture_->server.setFaults("/dl/resume", Faults{});
    // The interrupted attempt recorded events too; without the clear, front() would show its start
    // and not the resumed 80 of 200.
    events_.clear();
    ASSERT_FALSE(recording().downloadArtifact(Deadline::none(), dest, a));
    EXPECT_EQ(testing::readFile(dest), body_);
    EXPECT_FALSE(testing::exists(dest + ".part"));
    EXPECT_EQ(fixture_->server.rangeHeaders("/dl/resume").back(), "bytes=80-");
    ASSERT_GE(events_.size(), 3u);
    EXPECT_EQ(events_.front().stage, "downloading");
    EXPECT_EQ(events_.front().received, 80);
    EXPECT_EQ(events_.front().total, 200);
    EXPECT_EQ(events_.back().stage, "verifying");
}

// The reply holds all 200 bytes although 50 are on disk. Appending it would give 250 bytes with a
// wrong digest, so the old z bytes must be overwritten.
TEST_F(UpdaterDownloaderTest, ServerIgnoringRangeRewritesFromTheStart)
{
    const Artifact a = artifactAt("/dl/norange", body_);
    fixture_->server.setFaults("/dl/norange", Faults{.ignoreRange = true});
    const std::string dest = dir_ / "product.dmg";
    testing::writeFile(dest + ".part", std::string(50, 'z'));
    ASSERT_FALSE(Downloader{}.downloadArtifact(Deadline::none(), dest, a));
    EXPECT_EQ(testing::readFile(dest), body_);
}

// Unlike a dropped connection, an oversized reply (201 bytes for 200) must not leave a `.part` to
// resume from.
TEST_F(UpdaterDownloaderTest, OneByteTooManyFailsAndLeavesNoPartialFile)
{
    const Artifact a = artifactAt("/dl/extra", body_);
    fixture_->server.setFaults("/dl/extra", Faults{.extraByte = true});
    const std::string dest = dir_ / "product.dmg";
    auto err = Downloader{}.downloadArtifact(Deadline::none(), dest, a);
    ASSERT_TRUE(err);
    EXPECT_EQ(err->message(), "制品响应超过清单声明大小");
    EXPECT_FALSE(testing::exists(dest + ".part"));
    EXPECT_FALSE(testing::exists(dest));
}

TEST_F(UpdaterDownloaderTest, ImpossibleDeclaredSizeIsRefusedBeforeAnyRequest)
{
    Artifact a = artifactAt("/dl/huge", body_);
    // The digest stays valid, so the size alone causes the refusal. INT64_MAX also leaves no room
    // for adding even one byte without signed overflow.
    a.size = INT64_MAX;
    const std::string dest = dir_ / "product.dmg";
    auto err = Downloader{}.downloadArtifact(Deadline::none(), dest, a);
    ASSERT_TRUE(err);
    EXPECT_EQ(err->message(), "制品 SHA-256 或大小无效");
    EXPECT_EQ(fixture_->server.requestCount("/dl/huge"), 0);
    EXPECT_FALSE(testing::exists(dest + ".part"));
}

TEST_F(UpdaterDownloaderTest, CompletePartialFileIsVerifiedWithoutARequest)
{
    const Artifact a = artifactAt("/dl/complete", body_);
    const std::string dest = dir_ / "product.dmg";
    testing::writeFile(dest + ".part", body_);
    ASSERT_FALSE(Downloader{}.downloadArtifact(Deadline::none(), dest, a));
    EXPECT_EQ(fixture_->server.requestCount("/dl/complete"), 0);

    // Same length but wrong content, so only the digest can reveal it. The finished file is
    // removed first, since a verified package at the destination would be reused and the bad
    // `.part` not looked at.
    testing::writeFile(dest + ".part", std::string(200, 'q'));
    ::unlink(dest.c_str());
    auto err = Downloader{}.downloadArtifact(Deadline::none(), dest, a);
    ASSERT_TRUE(err);
    EXPECT_EQ(err->message(), "制品 SHA-256 不匹配");
    EXPECT_FALSE(testing::exists(dest + ".part"));
}

TEST_F(UpdaterDownloaderTest, VerifiedPackageIsReusedAndStatusFailuresAreReported)
{
    const Artifact a = artifactAt("/dl/reuse", body_);
    const std::string dest = dir_ / "product.dmg";
    ASSERT_FALSE(Downloader{}.downloadArtifact(Deadline::none(), dest, a));
    ASSERT_FALSE(Downloader{}.downloadArtifact(Deadline::none(), dest, a));
    EXPECT_EQ(fixture_->server.requestCount("/dl/reuse"), 1);

    // A fresh destination is needed: the digest still matches product.dmg, which would be reused
    // without the 404 being seen.
    Artifact missing = a;
    missing.url = fixture_->server.baseUrl() + "/dl/none";
    EXPECT_EQ(Downloader{}.downloadArtifact(Deadline::none(), dir_ / "other.dmg", missing)->message(),
              "制品服务返回 HTTP 404");
}

TEST_F(UpdaterDownloaderTest, LocalArtifactsAreCopiedAndSizeChecked)
{
    testing::writeFile(dir_ / "src.dmg", body_);
    // Only the digest and size are used from this descriptor; the URL is replaced by the local
    // file. The out folder does not exist yet, so the download has to create it.
    Artifact a = artifactAt("/dl/unused", body_);
    a.url = "file://" + dir_.path() + "/src.dmg";
    ASSERT_FALSE(Downloader{}.downloadArtifact(Deadline::none(), dir_ / "out/product.dmg", a));
    EXPECT_EQ(testing::readFile(dir_ / "out/product.dmg"), body_);
    a.size = 10;
    EXPECT_EQ(Downloader{}.downloadArtifact(Deadline::none(), dir_ / "out2/product.dmg", a)->message(),
              "制品大小不匹配: want=10 got=200");
}

TEST_F(UpdaterDownloaderTest, SlowServerMeetsTheDeadline)
{
    fixture_->server.put("/meta/slow", "x");
    // The reply is held for 600 ms against a 200 ms deadline, a wide enough gap that scheduling
    // jitter does not decide the result.
    fixture_->server.setFaults("/meta/slow", Faults{.delayMs = 600});
    auto r = Downloader{}.readSmall(Deadline::after(std::chrono::milliseconds(200)), fixture_->server.baseUrl() + "/meta/slow", 10);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().message(), "下载元数据: context deadline exceeded");
}

} // namespace
} // namespace updater
