#pragma once

#include "client/exercise_page/exercise_page_window.h"
#include "client/notebook/syntax_notebook.h"

#include <QPointer>
#include <memory>

class QTreeWidget;

// The syntax exercise window: the lesson's "syntax.xml" through the page
// template "syntax/index.html". The page's patterns and their example items
// fill the side page's tree, built anew on every completed page; choosing
// one scrolls the page to it. A page element carrying the command
// "save_syntax" saves the item its "ptabid" names into the learner's
// notebook.
class wf_syntax : public exercise_page_window {
    Q_OBJECT
  public:
    wf_syntax();
    ~wf_syntax() override;

    // Keeps the tree the side page shows the items in and, when the page has
    // loaded, fills it at once. 1.
    int bindtvtreecontrol(QTreeWidget* mtv);
    // Empties the tree and fills it from the page shown, under the current
    // translation switch; nothing before the page has loaded. 1.
    int createitemtree();
    int retrievetree() { return createitemtree(); }
    // Scrolls the page to the element with the id, unless the page is not
    // loaded or the tree is being emptied. 1.
    int gotoposition(const QString& sid);
    // Shows or hides the page's pinyin, Chinese or translation; 0 before the
    // page has loaded, else 1.
    int setcontentstate(const QString& strtype, const QString& strstate);

    QPointer<QTreeWidget> tv_1;
    bool m_isscrollopen = true;
    int m_createtreeitemcount = 0;
    bool m_isshowversion = false;
    QString m_syntax_savetemplatefile;
    QString m_syntax_listdatafile;
    std::unique_ptr<syntax_notebook> m_notebook;

  protected:
    void open() override;
    bool closequery() override;
    QStringList more_page_folders() const override;
    // Saves the item that a "save_syntax" element names; 1.
    int htmlclickobject(const platform::PageElement& mobject) override;
    void documentcomplete() override { createitemtree(); }

  private:
    void clear_tree();
    void save_item(const platform::PageAnswer& answer);

    // Raised by every build, so that only the latest page answer fills the tree.
    int m_tree_build = 0;
};
