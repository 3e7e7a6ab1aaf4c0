/*
 * Builds the two toolbar extension icons from PNG resources with an explicitly named decoder, and
 * leaves other standard icons, or a failed load, to the base style.
 */
#include "ResourceIconStyle.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QStyleOption>
#include <initializer_list>

namespace quorvane {

namespace {

QIcon FromFiles(const QString& stem, std::initializer_list<int> sizes) {
    QIcon icon;
    for (int size : sizes) {
        // Named format, no detection: a detecting reader loads every plugin.
        QImageReader reader(QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png")
                                .arg(stem)
                                .arg(size),
                            "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        // One unreadable size discards the whole icon, so standardIcon sees a null icon and falls
        // back to the base style rather than showing a partial set.
        if (image.isNull()) return {};  // not the files this was written against
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

}  // namespace

QIcon ResourceIconStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                      const QWidget* widget) const {
    QIcon icon;
    if (standardIcon == SP_ToolBarHorizontalExtensionButton) {
        // Without an option there is no direction for the single control to go by, so the
        // application's layout direction picks the arrow.
        const bool rtl =
            option ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
        icon =
            FromFiles(rtl ? QStringLiteral("toolbar-ext-h-rtl") : QStringLiteral("toolbar-ext-h"),
                      {8, 16, 32});
    } else if (standardIcon == SP_ToolBarVerticalExtensionButton) {
        icon = FromFiles(QStringLiteral("toolbar-ext-v"), {5, 10, 20});
    }
    return icon.isNull() ? QProxyStyle::standardIcon(standardIcon, option, widget) : icon;
}

}  // namespace quorvane
