/*
 * Builds three separate context menus with fixed English captions, and swaps those captions for
 * the current language's when languagechanged() is called. Construction reads no language values,
 * so the owner has to make that call itself.
 */
#include "client/library/pop_menu.h"

#include "client/app/settings.h"

#include <QMenu>

pop_menu::pop_menu(QObject* parent)
    : QObject(parent), m_lessons(new QMenu(QStringLiteral("lessons"))),
      m_lessonsproperty(m_lessons->addAction(QStringLiteral("Property"))),
      m_deleteites(m_lessons->addAction(QStringLiteral("delete"))),
      m_lesson(new QMenu(QStringLiteral("lesson"))),
      m_openlesson(m_lesson->addAction(QStringLiteral("Open Lesson"))),
      m_property(m_lesson->addAction(QStringLiteral("Property"))),
      m_deleteitem(m_lesson->addAction(QStringLiteral("delete"))),
      m_lessondown(new QMenu(QStringLiteral("lessondown"))),
      m_download(m_lessondown->addAction(QStringLiteral("download."))) {
    m_property->setVisible(false);
}

pop_menu::~pop_menu() {
    // The menus have no parent widget, so QObject ownership does not delete them with this object.
    // Each one takes its own actions along.
    delete m_lessons;
    delete m_lesson;
    delete m_lessondown;
}

void pop_menu::languagechanged() {
    m_lessonsproperty->setText(getlanguagevalue("WMAIN", "popProperty"));
    m_openlesson->setText(getlanguagevalue("WMAIN", "popOpenLesson"));
    m_deleteites->setText(getlanguagevalue("WMAIN", "popDeleteMaterial"));
    m_deleteitem->setText(getlanguagevalue("WMAIN", "popDeleteLesson"));
    m_download->setText(getlanguagevalue("WMAIN", "popDownLesson"));
}

#include "moc_pop_menu.cpp"
