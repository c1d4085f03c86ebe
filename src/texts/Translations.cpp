/*
 * Turns a language code into the translators installed on the application. Qt asks the one
 * installed last first, so the order of installation decides which text wins: the program's
 * catalogue, then Qt's, then the English singulars.
 */
#include "texts/Translations.h"

#include "texts/EnglishPlurals.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <algorithm>
#include <iterator>

namespace corvanta {

namespace {

// The application owns an installed translator; one that found no file, such as corvanta_de for
// German, is deleted at once.
void load(QCoreApplication &app, const QLocale &locale, const QString &name, const QString &folder)
{
    auto *translator = new QTranslator(&app);
    if (translator->load(locale, name, QStringLiteral("_"), folder))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace

int languageIndex(const QString &code)
{
    const auto found = std::find_if(std::begin(TextLanguages), std::end(TextLanguages),
                                    [&](const char *known) { return code == QLatin1String(known); });
    return found == std::end(TextLanguages) ? 0 : int(found - std::begin(TextLanguages));
}

void installTranslations(QCoreApplication &app, const QString &language)
{
    // Index 0 stands for both the empty and an unknown code, so either follows the system; "de"
    // has index 2 and counts as chosen.
    const bool chosen = languageIndex(language) > 0;
    const QLocale locale = chosen ? QLocale(language) : QLocale::system();
    if (chosen)
        QLocale::setDefault(locale);
    // First, so that every catalogue loaded after it is asked before it.
    QCoreApplication::installTranslator(new EnglishPlurals(&app));
    // English is the texts as written: no catalogue to load.
    if (locale.language() == QLocale::English)
        return;
    load(app, locale, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    load(app, locale, QStringLiteral("corvanta"), QStringLiteral(":/i18n"));
}

} // namespace corvanta
