#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

// The small drawings on buttons, tabs and icons, drawn into a box.
enum class Glyph {
    close,
    maximise,
    minimise,
    play,
    record,
    stop,
    replay,
    fullscreen,
    pen,
    convert,
    back,
    menu,
    forum,
    palette,
    eraser,
    hide,
    login,
    book,
    toolbox,
    download,
    star,
    gear,
    eye,
    test,
    tools,
    language
};

void draw_glyph(QPainter& painter, Glyph glyph, const QRectF& box, const QColor& colour);
// A character in the CJK font, filling the box.
void draw_character(QPainter& painter, const QString& text, const QRectF& box,
                    const QColor& colour);
