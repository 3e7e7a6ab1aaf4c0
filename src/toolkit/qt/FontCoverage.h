#pragma once

#include <QObject>
#include <QString>

class QFont;
class QWidget;

namespace quorvane {

// Whether the installed fonts can show a text. Without a font that has Japanese characters
// every caption of the game shows as empty boxes, and nothing else would say why.
class FontCoverage : public QObject {
    Q_OBJECT

public:
    // True when the font, or a font the system falls back to, has every character of text.
    static bool CanDraw(const QString& text, const QFont& font);
    // Prints one line on stderr naming the package to install when text cannot be drawn.
    static void WarnIfCannotDraw(const QString& text, const QFont& font);
    // The same for a caption of a widget, once the widget has first been drawn: the fonts are
    // loaded by then, and the window is not kept from the screen meanwhile.
    static void WarnAfterFirstPaint(QWidget* widget, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FontCoverage(QWidget* widget, QString text);
    QString text_;
};

}  // namespace quorvane
