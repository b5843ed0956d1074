#include "features/document_tools/text/services/document_stats_service.h"
#include "features/document_tools/text/services/file_hash_service.h"
#include "features/document_tools/text/services/text_diff_service.h"

#include "core/utils/app_errors.h"

#include "testing/coro/wait_for_task.h"
#include "testing/i18n_checks/texts_follow_the_language.h"

#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// The message of the AppError a call throws, empty when it throws none.
QString thrownBy(const std::function<void()>& call)
{
    try {
        call();
    } catch (const AppError& error) {
        return error.message();
    }
    return {};
}

DocumentStats readingFor(double minutes)
{
    DocumentStats stats;
    stats.readingTimeMinutes = minutes;
    return stats;
}

// The text tools' refusals and results in the table in force: a text too large to compare, a
// file that cannot be hashed, the reading times and the statistics report.
QStringList everyText(const QTemporaryDir& dir)
{
    const QString tooLong(TextDiffService::kMaxTextLength + 1, QLatin1Char('a'));
    const QString tooManyLines(TextDiffService::kMaxLines + 1, QLatin1Char('\n'));
    const std::vector<std::pair<const char*, std::function<QString()>>> cases = {
        {"diff: too many characters",
         [&] { return thrownBy([&] { TextDiffService::instance().compareTexts(tooLong, QString()); }); }},
        {"diff: too many lines",
         [&] { return thrownBy([&] { TextDiffService::instance().compareTexts(QString(), tooManyLines); }); }},
        {"hash: missing file",
         [&] {
             return thrownBy([&] { FileHashService::calculateHashesNow(dir.filePath(QStringLiteral("missing"))); });
         }},
        {"reading: seconds", [] { return readingFor(0.5).formattedReadingTime(); }},
        {"reading: minutes", [] { return readingFor(5).formattedReadingTime(); }},
        {"reading: hours", [] { return readingFor(125).formattedReadingTime(); }},
        {"statistics report",
         [] {
             return DocumentStatsService::report(
                 DocumentStatsService::instance().analyzeText(QStringLiteral("一段文字。 Some words, 42.\n")));
         }},
    };
    QStringList texts;
    for (const auto& [name, text] : cases) {
        texts << QString::fromUtf8(name) + QStringLiteral(" -> ") + text();
    }
    return texts;
}

class TextToolTextsLanguage : public ::testing::Test {
protected:
    QTemporaryDir dir;
};

// The Chinese table holds the texts the services word without a table; in English no refusal
// or result keeps a Chinese character, and none is left empty.
TEST_F(TextToolTextsLanguage, RefusalsAndResultsReadInTheChosenLanguage)
{
    test::expectTextsFollowTheLanguage([&] { return everyText(dir); });
}

}  // namespace
}  // namespace tolvane
