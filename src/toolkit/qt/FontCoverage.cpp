#include "FontCoverage.h"

#include <QEvent>
#include <QFont>
#include <QFontInfo>
#include <QGlyphRun>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>
#include <QTextLayout>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>

namespace quorvane {

namespace {
// Without any font Qt lays text out with its box engine, which has no size and gives each
// character a glyph that is not 0: a box all the same.
bool HasFace(const QFont& font) {
    const QFontInfo info(font);
    return !info.family().isEmpty() && info.pixelSize() > 0;
}
}  // namespace

bool FontCoverage::CanDraw(const QString& text, const QFont& font) {
    if (!HasFace(font)) return false;
    // Laid out as it will be drawn, with fallback fonts; a character no font has comes out as
    // glyph 0, the empty box, or in a run of the box engine.
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun& run : layout.glyphRuns()) {
        if (run.rawFont().pixelSize() <= 0) return false;
        for (quint32 glyph : run.glyphIndexes())
            if (glyph == 0) return false;
    }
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

void NoFaceMenuStyle::drawControl(ControlElement element, const QStyleOption* option,
                                  QPainter* painter, const QWidget* widget) const {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element != CE_MenuItem || !item || item->text.isEmpty() || HasFace(item->font)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // The item without its caption, then the caption where the base style puts it (after the
    // check column, as Fusion measures it), in the same boxes the base style would draw.
    QStyleOptionMenuItem bare = *item;
    bare.text.clear();
    QProxyStyle::drawControl(element, &bare, painter, widget);
    const int check = std::max(item->rect.height() * 79 / 100, std::max(item->maxIconWidth, 21));
    const QRect text = item->rect.adjusted(check + 7, 0, -item->reservedShortcutWidth - 7, 0);
    painter->save();
    painter->setFont(item->font);
    painter->setPen(item->state & State_Selected
                        ? item->palette.color(QPalette::HighlightedText)
                        : item->palette.color(
                              item->state & State_Enabled ? QPalette::Active : QPalette::Disabled,
                              QPalette::Text));
    painter->drawText(QStyle::visualRect(item->direction, item->rect, text),
                      Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine | Qt::TextHideMnemonic,
                      item->text.section(QLatin1Char('\t'), 0, 0));
    painter->restore();
}

}  // namespace quorvane
