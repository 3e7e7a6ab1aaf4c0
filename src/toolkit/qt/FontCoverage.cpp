/*
 * Checks a text by laying it out and looking for missing glyphs, either at once or through a
 * one-shot event filter that waits for a widget's first paint, warns if needed and deletes itself.
 */
#include "FontCoverage.h"

#include <QEvent>
#include <QFont>
#include <QGlyphRun>
#include <QPointer>
#include <QTextLayout>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace quorvane {

bool FontCoverage::CanDraw(const QString& text, const QFont& font) {
    // Laid out as it will be drawn, with fallback fonts; a character no font has comes out as
    // glyph 0, the empty box.
    QTextLayout layout(text, font);
    // Glyph runs exist only after a layout pass with at least one line.
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    // Empty text yields no glyphs and so counts as drawable.
    for (const QGlyphRun& run : layout.glyphRuns())
        for (quint32 glyph : run.glyphIndexes())
            if (glyph == 0) return false;
    return true;
}

void FontCoverage::WarnIfCannotDraw(const QString& text, const QFont& font) {
    if (CanDraw(text, font)) return;
    std::fprintf(stderr,
                 "quorvane: no installed font has Japanese characters, so the captions show as "
                 "empty boxes; install the package fonts-noto-cjk (apt install fonts-noto-cjk)\n");
}

void FontCoverage::WarnAfterFirstPaint(QWidget* widget, const QString& text) {
    new FontCoverage(widget, text);
}

FontCoverage::FontCoverage(QWidget* widget, QString text)
    : QObject(widget), text_(std::move(text)) {
    widget->installEventFilter(this);
}

bool FontCoverage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        // Later paints must not schedule the check again.
        watched->removeEventFilter(this);
        QPointer<QWidget> widget = static_cast<QWidget*>(watched);
        // The zero timer lets the current paint finish first. The guarded pointer covers a widget
        // that is destroyed before the timer fires.
        QTimer::singleShot(0, this, [this, widget] {
            if (widget) WarnIfCannotDraw(text_, widget->font());
            deleteLater();
        });
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace quorvane
