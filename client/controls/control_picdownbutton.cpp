/*
 * Shows one picture for each state of a tab and moves the selection between tabs. The mouse
 * handlers go through setstate, which decides whether the state may change and has setpicstate
 * name the matching file. The selected tab sits in a pointer shared by the class, so selecting one
 * tab puts the tab before it back up.
 */
#include "client/controls/control_picdownbutton.h"

#include "client/app/workpaths.h"

// Never destroyed: a button ending with the program still looks at it.
QPointer<control_picdownbutton>& control_picdownbutton::mg_condownpbt_focusmove =
    *new QPointer<control_picdownbutton>;

control_picdownbutton::control_picdownbutton(QWidget* parent,
                                             control_picdownbutton_variables presets)
    : PictureControl(parent), control_picdownbutton_variables(std::move(presets)) {
    setObjectName(QStringLiteral("control_picdownbutton"));
    set_unit_size(233, 176);
    set_originalsize(true);
    setstate(QStringLiteral("up"));
}

int control_picdownbutton::setstate(const QString& strstate) {
    const QString state = strstate.toLower();
    if (state == u"action") {
        if (mg_condownpbt_focusmove == this)
            return 1;
        // The old tab goes up before the pointer is overwritten, because the pointer is what leads
        // to it.
        if (mg_condownpbt_focusmove)
            mg_condownpbt_focusmove->setstate(QStringLiteral("up"));
        mg_condownpbt_focusmove = this;
        setpicstate(QStringLiteral("action"));
    } else if (state == u"down") {
        // A press leaves the selected tab's picture alone, and 0 tells the caller so.
        if (mg_condownpbt_focusmove == this)
            return 0;
        setpicstate(QStringLiteral("down"));
    } else if (state == u"up") {
        setpicstate(QStringLiteral("up"));
    }
    return 1;
}

int control_picdownbutton::setpicstate(const QString& eventname) {
    // The default handle and extension in state "up" give about_up.bmp.
    set_picturename(getinterfacefile(m_pichandle + u'_' + eventname + m_picfileexp));
    return 1;
}

void control_picdownbutton::mousedown() {
    setstate(QStringLiteral("down"));
}

void control_picdownbutton::left_button_up_message(const platform::MouseMessage&) {
    setstate(QStringLiteral("action"));
    emit mouseup();
}

#include "moc_control_picdownbutton.cpp"
