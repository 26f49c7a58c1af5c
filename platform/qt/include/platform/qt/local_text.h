#pragma once
// Texts cross the UI hooks and the binary interfaces as 8-bit strings in the
// code page of the programs' strings (platform::stringCodePage: the locale's
// legacy code page, else UTF-8); Qt works in Unicode. These convert at the
// border, so that every program reads a project's strings as the engine and
// qbc write them, also on a desktop of a legacy code page, where Qt itself
// would take UTF-8.

#include "platform/qt/export.h"

#include <QString>

#include <string>
#include <string_view>

namespace platform {

QB_PLATFORM_QT_API QString fromLocalText(const std::string& text);
QB_PLATFORM_QT_API std::string toLocalText(const QString& text);

// The same in the code page `codePage`; a character it cannot hold becomes
// '?', a byte sequence it does not have U+FFFD; a code page the converter
// does not know is taken as UTF-8.
QB_PLATFORM_QT_API QString fromCodePageText(std::string_view text, std::string_view codePage);
QB_PLATFORM_QT_API std::string toCodePageText(const QString& text, std::string_view codePage);

}  // namespace platform
