#include "core/update/node_process_record.h"

#include <gtest/gtest.h>

using tolvane::NodeProcessRecord;

namespace {

const QString kInstance = QStringLiteral("0123456789abcdef0123456789ABCDEF");
const QString kToken = QString(64, QLatin1Char('F'));

QString document(const QString& extra = {}, const QString& instance = kInstance, int version = 1)
{
    return QStringLiteral(R"({"version":%1,"pid":4242,"started":1700000000,"boot_id":"b-1",)"
                          R"("executable":"/opt/na/node_agent","owner":"alice","instance":"%2"%3})")
        .arg(version)
        .arg(instance, extra);
}

}  // namespace

TEST(NodeProcessRecord, DecodesAndEncodesBackInTheFixedOrder)
{
    const auto record = NodeProcessRecord::decode(document());
    ASSERT_TRUE(record);
    EXPECT_EQ(record->pid, 4242);
    EXPECT_EQ(record->instance, kInstance);
    EXPECT_FALSE(record->auditToken);
    EXPECT_EQ(record->encode(), document());

    const auto withToken = NodeProcessRecord::decode(document(QStringLiteral(R"(,"audit_token":"%1")").arg(kToken)));
    ASSERT_TRUE(withToken);
    EXPECT_EQ(withToken->auditToken, kToken);
    EXPECT_EQ(withToken->encode(), document(QStringLiteral(R"(,"audit_token":"%1")").arg(kToken)));
}

TEST(NodeProcessRecord, RefusesEveryBrokenRule)
{
    const QString base = document();
    const std::pair<const char*, QString> refused[] = {
        {"extra key", document(QStringLiteral(R"(,"x":1)"))},
        {"version 2", document({}, kInstance, 2)},
        {"31-digit instance", document({}, kInstance.left(31))},
        {"non-hex instance", document({}, QString(32, QLatin1Char('g')))},
        {"null audit token", document(QStringLiteral(R"(,"audit_token":null)"))},
        {"short audit token", document(QStringLiteral(R"(,"audit_token":"abc")"))},
        {"pid zero", QString(base).replace("\"pid\":4242", "\"pid\":0")},
        {"pid as text", QString(base).replace("\"pid\":4242", "\"pid\":\"4242\"")},
        {"pid fractional", QString(base).replace("\"pid\":4242", "\"pid\":4242.5")},
        {"relative executable", QString(base).replace("/opt/na/node_agent", "na/node_agent")},
        {"empty owner", QString(base).replace("\"alice\"", "\"\"")},
        {"missing key", QString(base).replace("\"boot_id\":\"b-1\",", "\"boot\":\"b-1\",")},
        {"not an object", QStringLiteral("[1,2]")},
        {"syntax error", QStringLiteral("{\"version\":1,")},
        {"empty", QString()},
    };
    for (const auto& [name, text] : refused) {
        EXPECT_FALSE(NodeProcessRecord::decode(text)) << name;
    }
}

TEST(NodeProcessRecord, RefusesOversizedTextBeforeParsing)
{
    // Valid JSON padded with blanks to 8193 bytes.
    QString padded = document();
    padded += QString(8193 - padded.toUtf8().size(), QLatin1Char(' '));
    ASSERT_EQ(padded.toUtf8().size(), 8193);
    EXPECT_FALSE(NodeProcessRecord::decode(padded));
    padded.chop(1);
    EXPECT_TRUE(NodeProcessRecord::decode(padded));
}
