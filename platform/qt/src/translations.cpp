/*
 * Loads the translations of Qt's own texts and of an optional program catalogue for one language
 * and installs them on the running application. The result tells only whether Qt's translations
 * were found.
 */
#include "platform/qt/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {
namespace {

// The translator lives as long as the application that uses it.
bool install(const QLocale& language, const QString& name, const QString& folder) {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(language, name, QStringLiteral("_"), folder) &&
        QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}

}  // namespace

bool installTranslations(const QString& catalogue) {
    return installTranslations(QLocale(), catalogue);
}

bool installTranslations(const QLocale& language, const QString& catalogue) {
    if (!QCoreApplication::instance()) return false;
    const bool qtFound =
        install(language, QStringLiteral("qt"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // Qt searches the translator installed last first, so the catalogue takes precedence over Qt's
    // texts. Failing to load it leaves the result unchanged.
    if (!catalogue.isEmpty()) install(language, catalogue, QStringLiteral(":/i18n"));
    return qtFound;
}

}  // namespace platform
