#pragma once

#include <QProxyStyle>

namespace quorvane {

// The application's style, except that the menu bar's extension arrows are
// decoded as PNG by name. The base style adds them with QIcon::addFile, which
// probes the file's content and so loads every image format plugin at start-up for a
// button that normally never shows. The arrows are the same resource files.
class ResourceIconStyle : public QProxyStyle {
public:
    // Takes ownership of base, as QProxyStyle does.
    explicit ResourceIconStyle(QStyle* base = nullptr) : QProxyStyle(base) {}

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

}  // namespace quorvane
