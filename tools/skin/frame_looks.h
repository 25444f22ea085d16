#pragma once

#include "tools/skin/looks.h"

#include <QRect>

// A frame of eight pieces, thicknesses and corner widths in pixels.
struct FrameStyle {
    int top = 3;
    int side = 3;
    int bottom = 3;
    int top_left_width = 6;
    int top_right_width = 6;
    int bottom_corner_width = 6;
    // A title band across the top, or a thin edge all round.
    bool title_band = false;
    // Text beside the seal in the top-left corner; none shows no seal.
    QString emblem;
};

enum class FramePiece { lt, lc, lb, rt, rc, rb, tc, bc };

// The piece's size, and how it looks: cut from a whole frame drawn once.
QSize frame_piece_size(const FrameStyle& style, FramePiece piece);
Look frame_piece(const FrameStyle& style, FramePiece piece);
