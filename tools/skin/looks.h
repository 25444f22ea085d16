#pragma once

#include "tools/skin/glyphs.h"

#include <QImage>
#include <QString>
#include <functional>

// How one picture looks: draws it into an image of the picture's size.
using Look = std::function<void(QImage&)>;

enum class ButtonLook { up, move, down, abate, action };

// A caption button on a window's title band (close turns red under the
// pointer).
Look caption_button(Glyph glyph, ButtonLook state);
// A tool or playback button: a glyph on a rounded blue tile.
Look tool_button(Glyph glyph, ButtonLook state);
// The same with a character for its glyph.
Look character_button(const QString& character, ButtonLook state);
// The login button: a wide tile with the login glyph.
Look login_button(ButtonLook state);
// The face of a grid-drawn button, under its caption.
Look button_face(ButtonLook state);
// The face of a tool group's title button: `open` shows the group open.
Look group_title_face(ButtonLook state, bool open);
Look tab(Glyph glyph, ButtonLook state);
Look check_box(bool checked);
// A 16 x 16 icon on a transparent ground.
Look small_icon(Glyph glyph);
Look title_strip(bool left_part);
// The ground of a bar: the tab bar (`blue`: the tabs' own ground) or the
// button strip under a list (pale).
Look bar_ground(bool blue);
// A picture of the small-tools box: the glyph on a large tile.
Look tool_picture(Glyph glyph);
// The same look in greys, as a hidden window's tray icon.
Look greyed(Look look);
