#pragma once

#include <QFontDatabase>
#include <QString>
#include <QStringList>

namespace quorvane {

// The font families this process sees beyond those of pinned.conf: none when the test runs with
// the fonts that tests/CMakeLists.txt gives it, whatever else the machine has installed.
inline QString UnpinnedFontFamilies() {
    // Qt's names for the generic families, once it has resolved them.
    const QStringList generic = {QStringLiteral("Sans Serif"), QStringLiteral("Serif"),
                                 QStringLiteral("Monospace")};
    QStringList unpinned;
    for (const QString& family : QFontDatabase::families()) {
        if (!family.startsWith(QLatin1String("DejaVu ")) &&
            !family.contains(QLatin1String(" CJK ")) && !generic.contains(family))
            unpinned << family;
    }
    return unpinned.join(QLatin1String(", "));
}

}  // namespace quorvane
