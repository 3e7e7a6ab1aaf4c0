#pragma once

#include <QString>

class QWidget;

namespace quorvane {

// A modal box with text, a title, only OK and no icon.
class OkMessageBox {
public:
    static void Show(QWidget* parent, const QString& text, const QString& title);
};

}  // namespace quorvane
