/*
 * Swaps the app's single Qt translator: the old one is removed before the new one is loaded, so
 * when loading fails none stays installed and the previous language does not linger.
 */
#include "core/i18n/qt_translations.h"

#include "core/log/tagged_logger.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace tolvane {

void applyQtTranslations(const QLocale& locale)
{
    static std::unique_ptr<QTranslator> installed;
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    auto translator = std::make_unique<QTranslator>();
    // A small table (a few hundred kilobytes at most), read once per language change.
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        if (locale.language() != QLocale::English) {
            static const TaggedLogger log(QStringLiteral("I18n"));
            log.w(QStringLiteral("Qt 自身文本没有该语言的翻译: ") + locale.name());
        }
        return;
    }
    // installTranslator does not take ownership, so `installed` must keep the translator alive
    // until removeTranslator has run.
    QCoreApplication::installTranslator(translator.get());
    installed = std::move(translator);
}

}  // namespace tolvane
