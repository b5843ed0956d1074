/*
 * Checks the draft's two operations: validate() returns the wire name of the first broken field,
 * or an empty string, and normalized() trims the texts and turns every line end into LF.
 * Normalising repairs only blanks and line ends, so its result can still be invalid and has to be
 * validated afterwards.
 */
#include "core/identity/persona_draft.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// Varies the name alone; the other fields are valid, so a reported key can only come from the
// name.
PersonaDraft named(QString name)
{
    return {QString(), std::move(name), PersonaPreset::professional, QString()};
}

TEST(PersonaDraft, ValidateNamesTheFirstOffendingFieldInOrder)
{
    // Limits count UTF-8 bytes, not characters. This character takes three, so 42 of them make 126
    // and fit into 128, while 43 make 129 and do not.
    const QString chinese42 = QString(42, QChar(0x4E2D));  // 126 bytes
    // The row "address before name" breaks all three text fields at once, so its key proves the
    // order of the checks. Tab and LF are accepted only inside the instructions, and each length
    // limit is tested at its last valid and first invalid size.
    const struct {
        const char* name;
        PersonaDraft draft;
        const char* key;
    } cases[] = {
        {"defaults", named(QStringLiteral("Tolvane")), ""},
        {"empty address allowed", {"", "A", PersonaPreset::warm, ""}, ""},
        {"address untrimmed", {" you", "A", PersonaPreset::warm, ""}, "preferred_user_address"},
        {"address with tab", {"a\tb", "A", PersonaPreset::warm, ""}, "preferred_user_address"},
        {"address before name", {"a\x7f", "", PersonaPreset::warm, "\f"}, "preferred_user_address"},
        {"empty name", named(QString()), "assistant_name"},
        {"name of blanks", named(QStringLiteral("  ")), "assistant_name"},
        {"name with leading blank", named(QStringLiteral(" Tolvane")), "assistant_name"},
        {"name 128 bytes", named(QString(128, QLatin1Char('n'))), ""},
        {"name 129 bytes", named(QString(129, QLatin1Char('n'))), "assistant_name"},
        {"chinese name 126 bytes", named(chinese42), ""},
        {"chinese name 129 bytes", named(chinese42 + QChar(0x4E2D)), "assistant_name"},
        {"name with DEL", named(QStringLiteral("A\x7f")), "assistant_name"},
        {"instructions with tab and LF", {"", "A", PersonaPreset::concise, "one\n\ttwo"}, ""},
        {"instructions with CR", {"", "A", PersonaPreset::concise, "one\r\ntwo"}, "custom_instructions"},
        {"instructions with form feed", {"", "A", PersonaPreset::concise, "one\ftwo"}, "custom_instructions"},
        {"instructions untrimmed", {"", "A", PersonaPreset::concise, "one\n"}, "custom_instructions"},
        {"instructions 4096 bytes", {"", "A", PersonaPreset::concise, QString(4096, QLatin1Char('x'))}, ""},
        {"instructions 4097 bytes", {"", "A", PersonaPreset::concise, QString(4097, QLatin1Char('x'))},
            "custom_instructions"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.draft.validate(), QString::fromLatin1(c.key)) << c.name;
    }
}

TEST(PersonaDraft, NormalizingTrimsAndUnifiesLineEnds)
{
    // The instructions mix all three line ends. The outer blanks and breaks go, while the inner
    // CRLF and the lone CR each become one LF.
    const PersonaDraft typed{QStringLiteral(" you "), QStringLiteral("\tTolvane "), PersonaPreset::warm,
        QStringLiteral("\r\n one\r\ntwo\rthree \n")};
    const PersonaDraft normalized = typed.normalized();
    EXPECT_EQ(normalized, (PersonaDraft{QStringLiteral("you"), QStringLiteral("Tolvane"), PersonaPreset::warm,
        QStringLiteral("one\ntwo\nthree")}));
    EXPECT_EQ(normalized.validate(), QString());
    // A CR passes only once normalised; two blanks stay an empty name.
    EXPECT_EQ(named(QStringLiteral("  ")).normalized().validate(), QStringLiteral("assistant_name"));
}

} // namespace
} // namespace tolvane
