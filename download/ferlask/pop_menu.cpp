/*
 * Builds the list's pop-up menu and passes each click on to the open w_state window as an action
 * code such as "pause". The codes stay the same in every language; only the captions change.
 */
#include "download/ferlask/pop_menu.h"

#include "download/downloader_text/downloader_text.h"
#include "download/ferlask/w_state.h"
#include "platform/core/runtime_error.h"

namespace {

QAction* menu_item(QMenu* menu, const char* caption, const char* action) {
    QAction* item = menu->addAction(QString::fromUtf8(caption));
    const QString code = QString::fromLatin1(action);
    // The list is looked up at each click, so a click with no w_state window open does nothing.
    QObject::connect(item, &QAction::triggered, menu, [code] {
        platform::run_script(QStringLiteral("pop_menu.clicked"), [&code] {
            if (w_state* list = global_window<w_state>())
                list->setitemstate(code);
        });
    });
    return item;
}

} // namespace

pop_menu::pop_menu(QWidget* parent)
    : QMenu(parent), m_1(menu_item(this, "启动", "start")), m_2(menu_item(this, "暂停", "pause")),
      m_3(menu_item(this, "停止", "stop")), m_4(menu_item(this, "删除", "delete")) {}

// Until this runs, the items show the captions given in the constructor.
void pop_menu::languagechanged() {
    m_1->setText(getlanguagevalue("WDOWNSTATE", "stmStart"));
    m_2->setText(getlanguagevalue("WDOWNSTATE", "stmPuase"));
    m_3->setText(getlanguagevalue("WDOWNSTATE", "stmStop"));
    m_4->setText(getlanguagevalue("WDOWNSTATE", "stmDelete"));
}

#include "moc_pop_menu.cpp"
