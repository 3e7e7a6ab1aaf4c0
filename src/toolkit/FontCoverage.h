#pragma once

class QFont;
class QString;

namespace quorvane {

// Whether the installed fonts can show a text. Without a font that has Japanese characters
// every caption of the game shows as empty boxes, and nothing else would say why.
class FontCoverage {
public:
    // True when the font, or a font the system falls back to, has every character of text.
    static bool CanDraw(const QString& text, const QFont& font);
    // Prints one line on stderr naming the package to install when text cannot be drawn.
    static void WarnIfCannotDraw(const QString& text, const QFont& font);
};

}  // namespace quorvane
