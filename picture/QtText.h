// The core works in std::string, the picture and the windows in QString: the
// one conversion between them. Catalogue names are 8-bit text that is UTF-8
// in current LDraw libraries; paths and reports are UTF-8.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace halvorn {

inline QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string ToStdString(const QString& text) {
    return text.toStdString();
}

} // namespace halvorn
