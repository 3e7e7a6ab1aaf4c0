#pragma once

#include <QObject>
#include <QProxyStyle>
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

// The application's style, except that a menu item whose font finds no face at all (the font
// set is empty) has its caption drawn here: the base style would give the painter the size of
// that missing face, a negative one, and Qt warns of it on every paint.
class NoFaceMenuStyle : public QProxyStyle {
public:
    // Takes ownership of base, as QProxyStyle does.
    explicit NoFaceMenuStyle(QStyle* base = nullptr) : QProxyStyle(base) {}

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};

}  // namespace quorvane
