/*
 * Builds a menu of six actions that share one path: a click hands the item's two-letter code to
 * the tools bar. Captions start empty, so `of_changelanguage` has to run before `popmenu` for them
 * to be seen.
 */
#include "client/texttools/pop_lesson.h"

#include "client/app/settings.h"
#include "client/texttools/uo_temp_tool.h"
#include "platform/core/runtime_error.h"

#include <QPointer>

namespace {

// `code` is kept as a bare pointer until the click, so it must outlive the menu, as a string
// literal does.
QAction* tool_item(pop_lesson* menu, uo_temp_tool* tools, const char* code) {
    QAction* item = menu->addAction(QString());
    // The menu may outlive the bar: the QPointer is then null and a click does nothing.
    QObject::connect(item, &QAction::triggered, menu, [tools = QPointer(tools), code] {
        platform::run_script(QStringLiteral("pop_lesson.clicked"), [&] {
            if (tools)
                tools->action_function(QString::fromLatin1(code));
        });
    });
    return item;
}

} // namespace

// Items stand in the order in which the header declares the fields, whatever the order written
// here.
pop_lesson::pop_lesson(uo_temp_tool* tools)
    : m_pinyin(tool_item(this, tools, "py")), m_read(tool_item(this, tools, "ld")),
      m_tojianti(tool_item(this, tools, "jt")), m_tobig5(tool_item(this, tools, "zh")),
      m_trans(tool_item(this, tools, "fy")), m_analyse(tool_item(this, tools, "fx")) {
    setObjectName(QStringLiteral("pop_lesson"));
    setAttribute(Qt::WA_DeleteOnClose);
}

void pop_lesson::of_changelanguage() {
    m_pinyin->setText(getlanguagevalue("WSTUDY", "cb_pinyin"));
    m_read->setText(getlanguagevalue("WSTUDY", "cb_read"));
    m_tojianti->setText(getlanguagevalue("WSTUDY", "cb_tojianti"));
    m_tobig5->setText(getlanguagevalue("WSTUDY", "cb_tobig5"));
    m_trans->setText(getlanguagevalue("WSTUDY", "cb_translation"));
    m_analyse->setText(getlanguagevalue("WSTUDY", "cb_analyse"));
}

void pop_lesson::popmenu(const QPoint& at) {
    popup(at);
}

#include "moc_pop_lesson.cpp"
