#pragma once
// The texts of the Qt programs in the system's language: Qt's own
// translations (its standard dialogs and buttons) and the program's.

#include "platform/qt/export.h"

#include <QLocale>
#include <QString>

namespace platform {

// Installs into the running application, for the language of the default
// locale, Qt's translations from Qt's translations folder and, when
// `catalogue` is given, the program's own ":/i18n/<catalogue>_<language>.qm".
// Returns whether Qt's translations were found; English needs none.
QB_PLATFORM_QT_API bool installTranslations(const QString& catalogue = {});
inline QLocale simplifiedChinese() {
    return QLocale(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China);
}

// The language of the editor's and the wizard's own texts, whose sources are
// the product's Chinese texts: Chinese under a Chinese default locale,
// English under any other.
QB_PLATFORM_QT_API QLocale productLanguage();

// Gives the texts of `catalogue` the product language: installs its English
// translation (":/i18n/<catalogue>_en.qm") under English and takes it out
// again under Chinese. Returns whether the texts are now in that language.
QB_PLATFORM_QT_API bool useProductLanguage(const QString& catalogue);

// The same for a program whose own texts are in another language than the
// system's (the editor and the wizard, in the product language): Qt's
// standard dialogs then speak that language too.
QB_PLATFORM_QT_API bool installTranslations(const QLocale& language, const QString& catalogue = {});

}  // namespace platform
