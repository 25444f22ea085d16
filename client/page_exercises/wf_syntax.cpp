/*
 * Fills a tree with the patterns on the syntax page and saves chosen ones to the user's notebook.
 * A completed page or a newly bound tree leads to createitemtree(), which asks the page for a
 * snapshot and builds the rows when the answer arrives. A click on a saving element likewise asks
 * the page for the named element, and save_item() stores the answer. Both answers come through
 * callbacks, so the state they need is checked again there.
 */
#include "client/page_exercises/wf_syntax.h"

#include "client/app/settings.h"
#include "client/app/workpaths.h"
#include "client/exercise_mode/exercise_mode.h"
#include "client/notebook/page_item.h"
#include "client/notebook/syntax_items.h"

#include <QTreeWidget>

wf_syntax::wf_syntax()
    : exercise_page_window(QStringLiteral("wf_syntax"), QStringLiteral("syntax/index.html"),
                           QStringLiteral("syntax.xml")) {}

wf_syntax::~wf_syntax() = default;

void wf_syntax::open() {
    interfacechanged();
    languagechanged();
    show_study_side_page(study_mode::syntax);
    set_page_template();
    m_syntax_savetemplatefile = getappressyntaxdir() + QStringLiteral("save_template.html");
    const QString notebook = getcuruserworkpath(QStringLiteral("syntaxlib"));
    m_syntax_listdatafile = notebook + QStringLiteral("syntaxlist.txt");
    // Made here and not in the constructor, because it needs both paths; save_item() therefore
    // checks for null.
    m_notebook = std::make_unique<syntax_notebook>(notebook, m_syntax_savetemplatefile);
}

bool wf_syntax::closequery() {
    show_study_side_page(QString());
    clear_tree();
    return true;
}

// The page shares the notebook pages' script.
QStringList wf_syntax::more_page_folders() const {
    return {getappressyntaxdir()};
}

void wf_syntax::clear_tree() {
    // QTreeWidget can report a changed current item while it is being cleared. With the flag down,
    // gotoposition() ignores a call that comes from this and the page does not jump.
    m_isscrollopen = false;
    if (tv_1)
        tv_1->clear();
    m_isscrollopen = true;
}

int wf_syntax::bindtvtreecontrol(QTreeWidget* mtv) {
    tv_1 = mtv;
    // The tree and the page can come in either order. If the page is not ready yet,
    // documentcomplete() does the filling later.
    if (m_isdocreadfinished)
        createitemtree();
    return 1;
}

int wf_syntax::createitemtree() {
    if (!m_isdocreadfinished)
        return 1;
    clear_tree();
    if (!tv_1)
        return 1;
    // If builds 1 and 2 are both waiting, the answer to build 1 finds m_tree_build at 2 and is
    // dropped. tv_1 is tested again because the tree may have been destroyed in the meantime,
    // which sets the QPointer to null.
    const int build = ++m_tree_build;
    ole_2->query_page(syntax_snapshot_script(), [this, build](const platform::PageAnswer& answer) {
        if (build != m_tree_build || !tv_1)
            return;
        clear_tree();
        add_syntax_items(tv_1, nullptr,
                         syntax_tree(answer.value.toList(), m_isshowversion, m_createtreeitemcount,
                                     syntax_patterns::as_items),
                         2);
    });
    return 1;
}

int wf_syntax::gotoposition(const QString& sid) {
    if (m_isscrollopen && m_isdocreadfinished)
        ole_2->run_page_script(goto_position_script(sid));
    return 1;
}

int wf_syntax::setcontentstate(const QString& strtype, const QString& strstate) {
    if (!m_isdocreadfinished)
        return 0;
    // A type and state without a script leave the page as it is, and the result is still 1.
    if (const QString script = show_state_script(strtype, strstate); !script.isEmpty())
        ole_2->run_page_script(script);
    return 1;
}

int wf_syntax::htmlclickobject(const platform::PageElement& mobject) {
    const std::optional<QString> id = saved_item_id(mobject);
    if (!id)
        return 1;
    // The answer is handled in the callback, so the 1 returned below does not tell whether
    // anything was saved.
    ole_2->query_element(*id, [this](const platform::PageAnswer& answer) {
        platform::run_script(QStringLiteral("wf_syntax.htmlclickobject"),
                             [&] { save_item(answer); });
    });
    return 1;
}

// A page without the element named saves nothing.
void wf_syntax::save_item(const platform::PageAnswer& answer) {
    const std::optional<notebook_item> item = notebook_item_of(answer);
    if (!item || !m_notebook)
        return;
    m_notebook->save(*item, {getlanguagevalue("WSYNTAX", "Msg_Hint"),
                             getlanguagevalue("WSYNTAX", "Msg_SaveReplace"),
                             getlanguagevalue("WSYNTAX", "Msg_SaveFinshed"),
                             getlanguagevalue("WSYNTAX", "Msg_SaveFailing")});
}

#include "moc_wf_syntax.cpp"
