#pragma once

#include "client/controls/control_picbutton.h"
#include "client/login/w_login.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

// A probe's learner at the login window: types the id and the password that
// MORIVANTA_LEARNER_ID and MORIVANTA_LEARNER_PASSWORD say and logs in.

inline void click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

inline void log_in_as_learner(w_login& login) {
    QTest::keyClicks(login.ddlb_1, qEnvironmentVariable("MORIVANTA_LEARNER_ID"));
    QTest::keyClicks(login.sle_1, qEnvironmentVariable("MORIVANTA_LEARNER_PASSWORD"));
    click(login.cb_1);
}
