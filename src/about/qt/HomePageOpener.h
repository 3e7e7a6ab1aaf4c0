#pragma once

#include <QString>

class QWidget;

namespace quorvane {

// Hands a web address to the desktop's default handler; failures are silent.
class HomePageOpener {
public:
    static void Open(QWidget* owner, const QString& url);
};

}  // namespace quorvane
