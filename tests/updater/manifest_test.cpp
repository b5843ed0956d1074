/*
 * Tests reading a release manifest, ordering versions and the strict JSON parser below both. The
 * manifest tests start from one valid document, change a single thing, print it to text and parse
 * that, so they take the same path as real input. The error messages are fixed text and are
 * compared as such. Two tests read stored fixture inputs: one checks that version order is
 * antisymmetric, the other that parsing time stays linear in the number of members.
 */
#include "fixture_input.h"
#include "internal/update/manifest.h"
#include "internal/update/strict_json.h"
#include "internal/update/version.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

namespace updater {
namespace {

// Returns a fresh document that parses without error, so a test that spoils one field knows which
// rule caused the failure. Optional fields such as launch_path are left out on purpose: the
// printing test relies on their absence.
Json validManifest()
{
    Json artifact = {
        {"component", "velaro"}, {"purpose", "update"}, {"os", "darwin"}, {"arch", "arm64"},
        {"package_type", "tar.gz"}, {"url", "https://example.invalid/p.tar.gz"},
        {"sha256", std::string(64, 'a')}, {"size", 10}, {"unpacked_size", 100}, {"payload_path", "payload"},
        {"health_check", {{"executable", "check.sh"}, {"timeout_seconds", 5}}},
    };
    return Json{
        {"schema_version", 1}, {"release_id", "r1"}, {"product_version", "2.0.0"}, {"channel", "stable"},
        {"published_at", "2026-01-02T03:04:05Z"}, {"min_updater_version", "1.0.0"},
        {"rollback_policy", "allowed"}, {"activation_mode", "replace_target"},
        {"components", Json::array({{{"name", "velaro"}, {"version", "2.0.0"}}})},
        {"artifacts", Json::array({artifact})},
    };
}

// One row of the catalogue: a change to the valid manifest and the error it must cause.
struct BadManifest {
    const char* name;
    std::function<void(Json&)> spoil;
    // Compared as a prefix, so a row may stop before the part that comes from the JSON parser.
    std::string message;
};

// googletest finds this by argument-dependent lookup; without it a failing row would be printed as
// raw bytes.
void PrintTo(const BadManifest& c, std::ostream* os)
{
    *os << c.name;
}

class UpdaterBadManifestTest : public ::testing::TestWithParam<BadManifest> {};

TEST_P(UpdaterBadManifestTest, FailsWithItsMessage)
{
    Json m = validManifest();
    GetParam().spoil(m);
    auto parsed = parseManifest(m.dump());
    ASSERT_FALSE(parsed.ok());
    EXPECT_EQ(parsed.error().message().substr(0, GetParam().message.size()), GetParam().message);
}

// Returns a reference into m, so writes through it change the manifest itself. It relies on the
// artifact list having at least one entry.
Json& art(Json& m)
{
    return m["artifacts"][0];
}

// Each row breaks one rule and leaves the rest valid, so the message names the rule. Names are
// compared after trimming: " velaro " repeats "velaro". installer_fields removes health_check and
// payload_path, leaving unpacked_size as the one update field an installer must not declare. The
// INT64_MAX rows show that sizes have an upper limit as well as a lower one. timeout_0 and
// timeout_301 sit just outside the allowed 1 to 300; the bounds themselves are accepted in the
// test below.
INSTANTIATE_TEST_SUITE_P(UpdaterCatalogue, UpdaterBadManifestTest, ::testing::Values(
    BadManifest{"unknown_top", [](Json& m) { m["extra"] = 1; }, "解析发布清单: "},
    BadManifest{"unknown_health", [](Json& m) { art(m)["health_check"]["shell"] = true; }, "解析发布清单: "},
    BadManifest{"wrong_type", [](Json& m) { m["schema_version"] = "1"; }, "解析发布清单: "},
    BadManifest{"schema", [](Json& m) { m["schema_version"] = 2; }, "不支持的发布清单版本"},
    BadManifest{"release_id", [](Json& m) { m["release_id"] = "..r1"; }, "release_id 格式无效"},
    BadManifest{"blank_channel", [](Json& m) { m["channel"] = "  "; }, "产品版本或发布通道为空"},
    BadManifest{"zero_time", [](Json& m) { m["published_at"] = "0001-01-01T00:00:00Z"; }, "发布时间或最低 updater 版本为空"},
    BadManifest{"policy", [](Json& m) { m["rollback_policy"] = "sometimes"; }, "回滚策略无效"},
    BadManifest{"mode", [](Json& m) { m["activation_mode"] = "copy"; }, "激活模式无效"},
    BadManifest{"no_artifacts", [](Json& m) { m["artifacts"] = Json::array(); }, "组件或制品列表为空"},
    BadManifest{"dup_component", [](Json& m) { m["components"].push_back({{"name", " velaro "}, {"version", "1.0.0"}}); }, "组件重复: velaro"},
    BadManifest{"unknown_component", [](Json& m) { art(m)["component"] = "other"; }, "制品引用未知组件: other"},
    BadManifest{"dup_platform", [](Json& m) { m["artifacts"].push_back(art(m)); }, "组件平台制品重复: velaro/darwin/arm64/update"},
    BadManifest{"purpose", [](Json& m) { art(m)["purpose"] = "patch"; }, "制品用途必须是 update 或 installer"},
    BadManifest{"package_type", [](Json& m) { art(m)["package_type"] = "rar"; }, "不支持的制品类型: rar"},
    BadManifest{"url", [](Json& m) { art(m)["url"] = "http://x/p"; }, "制品 URL 只允许 HTTPS 或 file"},
    BadManifest{"size", [](Json& m) { art(m)["size"] = 0; }, "制品 SHA-256 或大小无效"},
    BadManifest{"huge_size", [](Json& m) { art(m)["size"] = INT64_MAX; }, "制品 SHA-256 或大小无效"},
    BadManifest{"huge_unpacked", [](Json& m) { art(m)["unpacked_size"] = INT64_MAX; }, "自动更新制品解包大小超过上限"},
    BadManifest{"installer_fields", [](Json& m) { art(m)["purpose"] = "installer"; art(m).erase("health_check"); art(m).erase("payload_path"); art(m)["unpacked_size"] = 5; }, "安装器制品不能声明自动更新解包字段"},
    BadManifest{"update_dmg", [](Json& m) { art(m)["package_type"] = "dmg"; }, "自动更新制品必须是 zip 或 tar.gz"},
    BadManifest{"no_unpacked", [](Json& m) { art(m).erase("unpacked_size"); }, "自动更新制品缺少解包大小"},
    BadManifest{"no_payload", [](Json& m) { art(m).erase("payload_path"); }, "自动更新制品的 payload_path 无效"},
    BadManifest{"payload_escape", [](Json& m) { art(m)["payload_path"] = "a/../../b"; }, "自动更新制品的 payload_path 无效"},
    BadManifest{"no_health", [](Json& m) { art(m).erase("health_check"); }, "自动更新制品缺少健康检查"},
    BadManifest{"health_exe", [](Json& m) { art(m)["health_check"]["executable"] = "/bin/true"; }, "健康检查程序必须是版本目录内的相对路径"},
    BadManifest{"timeout_0", [](Json& m) { art(m)["health_check"]["timeout_seconds"] = 0; }, "健康检查超时必须在 1 到 300 秒之间"},
    BadManifest{"timeout_301", [](Json& m) { art(m)["health_check"]["timeout_seconds"] = 301; }, "健康检查超时必须在 1 到 300 秒之间"},
    BadManifest{"launch_escape", [](Json& m) { art(m)["launch_path"] = "../x"; }, "自动更新制品的 launch_path 无效"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UpdaterManifestTest, AcceptsCaseInsensitiveKeysUpperHexAndTimeoutBounds)
{
    for (int timeout : {1, 300}) {
        Json m = validManifest();
        m["Release_ID"] = m["release_id"];
        m.erase("release_id");
        art(m)["sha256"] = std::string(64, 'A');
        art(m)["health_check"]["timeout_seconds"] = timeout;
        // White space after the document is allowed; a second document is not, as the next test
        // shows.
        auto parsed = parseManifest(m.dump() + "\n  \n");
        ASSERT_TRUE(parsed.ok()) << parsed.error().message();
        EXPECT_EQ(parsed.value().releaseId, "r1");
    }
}

TEST(UpdaterManifestTest, RefusesASecondDocument)
{
    // The first document is valid by itself, so the refusal can only come from the text that
    // follows it.
    auto parsed = parseManifest(validManifest().dump() + validManifest().dump());
    ASSERT_FALSE(parsed.ok());
    EXPECT_EQ(parsed.error().message(), "发布清单包含多余内容");
}

TEST(UpdaterManifestTest, PrintsFieldsInOrderAndLeavesEmptyOptionalsOut)
{
    auto parsed = parseManifest(validManifest().dump());
    ASSERT_TRUE(parsed.ok());
    Json out = toJson(parsed.value());
    std::vector<std::string> keys;
    for (auto& [k, v] : out.items())
        keys.push_back(k);
    // The order of keys is part of the output format, so this compares a list and not a set.
    EXPECT_EQ(keys, (std::vector<std::string>{"schema_version", "release_id", "product_version", "channel",
                                              "published_at", "min_updater_version", "rollback_policy",
                                              "activation_mode", "components", "artifacts"}));
    // Neither field was in the input; an empty optional must not be printed as an empty string or
    // list.
    EXPECT_FALSE(out["artifacts"][0].contains("launch_path"));
    EXPECT_FALSE(out["artifacts"][0]["health_check"].contains("args"));
    EXPECT_EQ(out["published_at"], "2026-01-02T03:04:05Z");
}

TEST(UpdaterManifestTest, SelectsArtifactsForTheDefaultPlatform)
{
    Manifest m = parseManifest(validManifest().dump()).value();
    // Empty os and arch stand for the default platform, which the message below shows as
    // darwin/arm64.
    EXPECT_TRUE(m.artifactForPurpose("velaro", "", "", "update").ok());
    // Changed after parsing, so only the lookup sees the new value and no parse rule gets in the
    // way.
    m.artifacts[0].arch = "x86_64";
    auto none = m.artifactForPurpose("velaro", "", "", "update");
    ASSERT_FALSE(none.ok());
    EXPECT_EQ(none.error().message(), "没有适用于 velaro 的 darwin/arm64 update 制品");
    EXPECT_EQ(m.componentVersion("node_agent").error().message(), "清单不包含组件: node_agent");
}

TEST(UpdaterVersionTest, ParsesAndRefusesWithMessages)
{
    struct Case {
        const char* text;
        // Null when the text must be accepted.
        const char* error;
    };
    // A leading "v", outer spaces and build metadata are accepted. A leading zero is refused only
    // in purely numeric identifiers: "01" and "00" fail, a lone "0" passes, and "0a" passes
    // because the letter makes it alphanumeric. The twenty nines exceed the largest unsigned
    // 64-bit value, 18446744073709551615, and must give an error instead of wrapping round.
    for (const Case& c : {Case{"v1.2.3", nullptr}, Case{" 1.2.3+build.7 ", nullptr}, Case{"1.2", "版本不是 SemVer: 1.2"},
                          Case{"01.2.3", "版本号无效: 01.2.3"}, Case{"1.2.3-", "预发布版本无效: 1.2.3-"},
                          Case{"1.2.3-a..b", "预发布版本无效: 1.2.3-a..b"},
                          Case{"1.2.3-01", "预发布版本无效: 1.2.3-01"}, Case{"1.2.3-rc.00", "预发布版本无效: 1.2.3-rc.00"},
                          Case{"1.2.3-0", nullptr}, Case{"1.2.3-0a.0", nullptr},
                          Case{"99999999999999999999.0.0", "版本号无效: 99999999999999999999.0.0"}}) {
        auto v = parseVersion(c.text);
        if (c.error) {
            ASSERT_FALSE(v.ok()) << c.text;
            EXPECT_EQ(v.error().message(), c.error);
        } else {
            EXPECT_TRUE(v.ok()) << c.text;
        }
    }
}

TEST(UpdaterVersionTest, OrdersReleasesAndPrereleases)
{
    struct Case {
        const char* a;
        const char* b;
        int order;
    };
    // Build metadata does not count, so the first pair is equal. Numeric identifiers compare as
    // numbers, which puts alpha.2 before alpha.10, and they rank below alphanumeric ones: 2 is
    // below alpha, and "0a" is above 1. When all shared identifiers are equal, the shorter list is
    // lower.
    for (const Case& c : {Case{"v1.2.3", "1.2.3+build.7", 0}, Case{"1.2.3-alpha", "1.2.3", -1},
                          Case{"1.2.3-alpha.2", "1.2.3-alpha.10", -1}, Case{"1.2.3-alpha", "1.2.3-alpha.1", -1},
                          Case{"1.2.3-2", "1.2.3-alpha", -1}, Case{"1.10.0", "1.9.9", 1},
                          Case{"1.0.0-0a", "1.0.0-1", 1}}) {
        auto r = compareVersions(c.a, c.b);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.value(), c.order) << c.a << " vs " << c.b;
    }
}

// "01" and "1" name the same number in two texts: such a pair was each greater than the other, so
// neither was offered as an update. Numeric identifiers with leading zeros are refused instead,
// and the order is antisymmetric over every pair.
TEST(UpdaterVersionTest, OrderIsAntisymmetric)
{
    const std::string found = testing::fixtureInput("version-leading-zero-prerelease.bin");
    // The fixture holds one leading byte, the first version, a NUL and the second version. For
    // "1.0.0-01", eight characters long, the NUL is at index 9, so the length is 9 - 1 = 8.
    const std::string a = found.substr(1, found.find('\0', 1) - 1), b = found.substr(found.find('\0', 1) + 1);
    ASSERT_EQ(a, "1.0.0-01");
    // The invalid text must be reported whichever side it is on.
    EXPECT_EQ(compareVersions(a, b).error().message(), "预发布版本无效: 1.0.0-01");
    EXPECT_EQ(compareVersions(b, a).error().message(), "预发布版本无效: 1.0.0-01");
    const std::vector<std::string> versions = {"1.0.0", "1.0.0-1", "1.0.0-0", "1.0.0-0a", "1.0.0-a", "1.0.0-1.0",
                                               "1.0.0-alpha.1", "1.0.0-alpha.01x", "v1.0.0+7", "1.0.1-0"};
    for (const auto& x : versions)
        for (const auto& y : versions) {
            // Ten versions give 100 ordered pairs. The pairs of a version with itself count too:
            // there the result must equal its own negation, which only 0 does.
            auto xy = compareVersions(x, y), yx = compareVersions(y, x);
            ASSERT_TRUE(xy.ok() && yx.ok()) << x << " " << y;
            EXPECT_EQ(xy.value(), -yx.value()) << x << " vs " << y;
        }
    // Called directly, this skips the parser that refuses "01", so the comparison must be
    // antisymmetric by itself.
    EXPECT_EQ(comparePrerelease({"01"}, {"1"}), -comparePrerelease({"1"}, {"01"}));
}

TEST(UpdaterJsonTest, RepeatedMembersKeepTheirFirstPlaceAndTheirLastValue)
{
    std::string_view rest;
    auto value = parseFirstValue(R"({"a": 1, "b": [2, {"c": 3, "c": 4}], "a": 5} {"next": 1})", rest);
    ASSERT_TRUE(value.ok());
    // The second "a" replaces the value but keeps the first position, and the same holds for "c"
    // in the nested object.
    EXPECT_EQ(value.value().dump(), R"({"a":5,"b":[2,{"c":4}]})");
    // The text after the first value is handed back untouched, leading space included, so the
    // caller decides whether more content is an error.
    EXPECT_EQ(rest, R"( {"next": 1})");
    // A trailing comma is a syntax error, reported with the JSON library's own id 101.
    auto broken = parseFirstValue(R"({"a": 1,})", rest);
    ASSERT_FALSE(broken.ok());
    EXPECT_EQ(broken.error().message().rfind("[json.exception.parse_error.101]", 0), 0u) << broken.error().message();
}

// An object of N members cost N² name comparisons: the found manifest, widened fourfold with
// members of other names, took about 30 seconds.
TEST(UpdaterJsonTest, ObjectsWithManyMembersCostLinearTime)
{
    const std::string found = testing::fixtureInput("manifest-many-keys-128k.json.gz");
    ASSERT_EQ(found.front(), '{');
    ASSERT_EQ(found.back(), '}');
    // Drop the outer braces so that the members can be joined into one larger object.
    const std::string members = found.substr(1, found.size() - 2);
    std::string text = "{";
    for (char copy : {'a', 'b', 'c', 'd'}) {
        std::string renamed;
        for (size_t i = 0; i < members.size(); ++i) {
            renamed += members[i];
            // A quote at the start or right after a comma is taken as the opening of a member
            // name; a string value follows a colon and is left alone. In copy 'a', "x":1 becomes
            // "ax":1, so the four copies share no names.
            if (members[i] == '"' && (i == 0 || members[i - 1] == ','))
                renamed += copy;
        }
        text += (text.size() > 1 ? "," : "") + renamed;
    }
    text += "}";
    // A placeholder that the timed lambda overwrites, so the result outlives the measurement.
    Result<Manifest> manifest = Error("not parsed");
    const double seconds = testing::secondsFor([&] { manifest = parseManifest(text); });
    ASSERT_FALSE(manifest.ok());
    // An unknown field, not a syntax error, shows that the generated text is well-formed JSON.
    EXPECT_EQ(manifest.error().message().rfind("解析发布清单: json: unknown field", 0), 0u) << manifest.error().message();
    EXPECT_LT(seconds, 2.0) << text.size() << " bytes";
    std::string_view rest;
    auto value = parseFirstValue(text, rest);
    ASSERT_TRUE(value.ok());
    // Each copy adds 12924 members, 51696 in all; a smaller count would mean that some names had
    // collided and been merged.
    EXPECT_EQ(value.value().size(), 4 * 12924u);
}

} // namespace
} // namespace updater
