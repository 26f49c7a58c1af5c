#include "platform/qt/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {
namespace {

// The translator lives as long as the application that uses it.
bool install(const QString& name, const QString& folder) {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QLocale(), name, QStringLiteral("_"), folder) &&
        QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}

}  // namespace

bool installTranslations(const QString& catalogue) {
    if (!QCoreApplication::instance()) return false;
    const bool qtFound =
        install(QStringLiteral("qt"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (!catalogue.isEmpty()) install(catalogue, QStringLiteral(":/i18n"));
    return qtFound;
}

}  // namespace platform
