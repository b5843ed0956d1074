#include "features/document_tools/text/services/file_hash_service.h"
#include "features/document_tools/text/services/text_diff_service.h"

#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/utils/app_errors.h"

#include "testing/coro/wait_for_task.h"

#include <QRegularExpression>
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

// The text tools' refusals in the table in force: a text too large to compare, a file that
// cannot be hashed.
QStringList everyRefusal(const QTemporaryDir& dir)
{
    const QString tooLong(TextDiffService::kMaxTextLength + 1, QLatin1Char('a'));
    const QString tooManyLines(TextDiffService::kMaxLines + 1, QLatin1Char('\n'));
    const std::vector<std::pair<const char*, std::function<QString()>>> cases = {
        {"diff: too many characters", [&] { return thrownBy([&] { TextDiffService::instance().compareTexts(tooLong, QString()); }); }},
        {"diff: too many lines", [&] { return thrownBy([&] { TextDiffService::instance().compareTexts(QString(), tooManyLines); }); }},
        {"hash: missing file", [&] { return thrownBy([&] { FileHashService::calculateHashesNow(dir.filePath(QStringLiteral("missing"))); }); }},
    };
    QStringList texts;
    for (const auto& [name, text] : cases) {
        texts << QString::fromUtf8(name) + QStringLiteral(" -> ") + text();
    }
    return texts;
}

class TextToolTextsLanguage : public ::testing::Test {
protected:
    ~TextToolTextsLanguage() override { setEffectiveTranslationTable(nullptr); }
    void use(brivanta::common::Language language)
    {
        setEffectiveTranslationTable(tolvane::testing::waitForTask(I18nService::load(language)));
    }
    QTemporaryDir dir;
};

// The Chinese table holds the texts the services word without a table; in English no refusal
// keeps a Chinese character, and none is left empty.
TEST_F(TextToolTextsLanguage, RefusalsReadInTheChosenLanguage)
{
    const QStringList untranslated = everyRefusal(dir);
    use(brivanta::common::LANGUAGE_ZH_CN);
    EXPECT_EQ(everyRefusal(dir), untranslated);

    use(brivanta::common::LANGUAGE_EN_US);
    const QRegularExpression chinese(QStringLiteral("[\\x{3000}-\\x{303f}\\x{4e00}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
    for (const QString& text : everyRefusal(dir)) {
        EXPECT_FALSE(text.contains(chinese)) << text.toStdString();
        EXPECT_FALSE(text.endsWith(QStringLiteral("-> "))) << text.toStdString();
    }
}

}  // namespace
}  // namespace tolvane
