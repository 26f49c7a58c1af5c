/*
 * Converts between std::string in the local 8-bit encoding and QString, in both directions.
 */
#include "platform/qt/local_text.h"

namespace platform {

QString fromLocalText(const std::string& text) {
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

std::string toLocalText(const QString& text) { return text.toLocal8Bit().toStdString(); }

}  // namespace platform
