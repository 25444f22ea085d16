/*
 * Builds a fixed-size, application-modal window entirely in its constructor. The children are
 * created first, then styled and placed in layout units, and the window itself is sized and
 * centred last. OK closes it through QWidget::close.
 */
#include "client/mainwin/w_about.h"

#include "client/mainwin/uo_line.h"
#include "platform/widgets/picture_control.h"
#include "platform/widgets/runtime_color.h"
#include "platform/widgets/static_text.h"
#include "platform/widgets/units.h"

#include <QFrame>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

namespace {

// The parent owns the returned label, so the caller never deletes it. The place is in layout
// units, the font size in points.
platform::StaticText* fixed_text(QWidget* parent, const UnitRect& place, const QString& text,
                                 int points) {
    auto* label = new platform::StaticText(parent);
    label->set_unit_geometry(place);
    label->setFont(QFont(QStringLiteral("SimSun"), points));
    label->set_backcolor(button_face_color);
    label->set_text(text);
    return label;
}

} // namespace

w_about::w_about()
    : dw_1(new QFrame(this)), cb_1(new QPushButton(QStringLiteral("OK"), this)),
      st_1(fixed_text(this, {37, 276, 1422, 92},
                      QStringLiteral("Morivanta 1.0 For Chinese Learning Software."), 10)),
      st_2(fixed_text(this, {37, 372, 891, 52}, QStringLiteral("Version 2008  Build 08.0226"), 9)),
      st_3(fixed_text(this, {73, 864, 1029, 52}, QStringLiteral("© 2008 The Morivanta team"), 9)),
      p_1(new platform::PictureControl(this)), uo_1(new uo_line(this)) {
    setObjectName(QStringLiteral("w_about"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(QStringLiteral("About"));
    // Works on a copy of the current palette, so that Window changes and the other colours stay as
    // they were.
    QPalette face = palette();
    face.setColor(QPalette::Window, runtime_color(button_face_color));
    setPalette(face);
    setAutoFillBackground(true);

    dw_1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    set_unit_geometry(*dw_1, {0, 4, 1623, 244});
    cb_1->setFont(QFont(QStringLiteral("SimSun"), 9));
    set_unit_geometry(*cb_1, {1257, 844, 325, 92});
    p_1->set_unit_geometry({18, 16, 1495, 204});
    p_1->set_originalsize(true);
    p_1->set_picturename(QStringLiteral(":/about/logo.jpg"));
    // Disabled, the logo takes no mouse input.
    p_1->setEnabled(false);
    uo_1->set_unit_geometry({18, 748, 1614, 36});
    connect(cb_1, &QPushButton::clicked, this, &QWidget::close);

    set_unit_geometry(*this, {0, 0, 1655, 1044});
    // Must follow the line above, since it freezes whatever size the window has at that moment.
    setFixedSize(size());
    // Without a primary screen the window stays at the 0, 0 set above. The available area leaves
    // out the taskbar, so the centre is that of the usable part.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect centred = frameGeometry();
        centred.moveCenter(screen->availableGeometry().center());
        move(centred.topLeft());
    }
}

#include "moc_w_about.cpp"
