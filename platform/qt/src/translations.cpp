/*
 * Loads translation catalogues and installs them on the running application, which owns the
 * translators. useProductLanguage() switches one catalogue between the texts as written in the
 * code, for Chinese, and their English translation, and may be called again after the default
 * locale changes. installTranslations() adds Qt's own texts first, then the programs' catalogues
 * over them. Both need the application object and return false without it.
 */
#include "platform/qt/translations.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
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

QLocale productLanguage() {
    return QLocale().language() == QLocale::Chinese
               ? simplifiedChinese()
               : QLocale(QLocale::English, QLocale::UnitedStates);
}

bool useProductLanguage(const QString& catalogue) {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) return false;
    // One translation per catalogue, living as long as the application.
    static QHash<QString, QPointer<QTranslator>> installed;
    QPointer<QTranslator>& english = installed[catalogue];
    if (productLanguage().language() == QLocale::Chinese) {
        // Taken out but not deleted: a later switch to English installs the same translator
        // without loading it again.
        if (english) QCoreApplication::removeTranslator(english);
        return true;
    }
    if (!english) {
        english = new QTranslator(application);
        if (!english->load(catalogue + QStringLiteral("_en"), QStringLiteral(":/i18n"))) {
            // Deleting it also clears the QPointer in the hash, so the next call tries to load
            // again.
            delete english.data();
            return false;
        }
    }
    return QCoreApplication::installTranslator(english);
}

bool installTranslations(const QString& catalogue) {
    return installTranslations(QLocale(), catalogue);
}

bool installTranslations(const QLocale& language, const QString& catalogue) {
    if (!QCoreApplication::instance()) return false;
    const bool qtFound =
        install(language, QStringLiteral("qt"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // Installed after Qt's, so looked at first: what those leave out.
    install(language, QStringLiteral("qtgaps"), QStringLiteral(":/i18n"));
    if (!catalogue.isEmpty()) install(language, catalogue, QStringLiteral(":/i18n"));
    // Only Qt's own catalogue decides the result.
    return qtFound;
}

}  // namespace platform
