#pragma once
// The component registry: an INI file in the user's configuration folder
// that names, under the component's class, the library that serves it. The
// registration program writes it; the main program reads it.
#include <QStandardPaths>
#include <QString>

namespace pivrelaa {

inline QString registryFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/zelmcurvano-components.ini");
}
// Group of the class in the file, and its keys.
inline QString registryGroup() {
    return QStringLiteral("trelvan");
}
inline constexpr const char* keyClass = "class";
inline constexpr const char* keyLibrary = "library";
inline constexpr const char* keyProgId = "progid";

} // namespace pivrelaa
