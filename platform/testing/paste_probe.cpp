#include "platform/testing/paste_probe.h"

#include "platform/testing/event_wait.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <cstdio>
#include <functional>
#include <map>

namespace {

constexpr int wait_ms = 20000;

// The copy's plain text, and HTML of another text, which no route may paste.
const QString copied = QString::fromUtf8("粘贴的字");
const QString copied_html = QString::fromUtf8("<b>别的</b>");

QString text_of(QWidget* field) {
    if (auto* box = qobject_cast<QPlainTextEdit*>(field))
        return box->toPlainText();
    return qobject_cast<QLineEdit*>(field)->text();
}

// Where the field takes the mouse.
QWidget* mouse_target(QWidget* field) {
    auto* box = qobject_cast<QPlainTextEdit*>(field);
    return box ? box->viewport() : field;
}

// A paste replaces a selection; with none, the outcome says what it put in.
void unselect(QWidget* field) {
    if (auto* box = qobject_cast<QPlainTextEdit*>(field))
        box->moveCursor(QTextCursor::End);
    else
        qobject_cast<QLineEdit*>(field)->end(false);
}

QString outcome(const QString& before, const QString& after) {
    if (after == before)
        return QStringLiteral("kept");
    for (qsizetype at = after.indexOf(copied); at >= 0; at = after.indexOf(copied, at + 1))
        if (QString(after).remove(at, copied.size()) == before)
            return QStringLiteral("pasted");
    return QStringLiteral("changed");
}

// The menu's Paste; the toolkit names it in a text box's menu, not in a
// line's, which has no translation loaded here.
bool is_paste(const QAction& action) {
    return action.objectName() == QLatin1String("edit-paste") ||
           action.text().startsWith(QLatin1String("&Paste"));
}

// The other program that copies; its end leaves the display without a copy.
class ClipboardOwner {
  public:
    bool start() {
        process_.start(QStringLiteral(CLIPBOARD_OWNER_PROGRAM), {copied, copied_html});
        if (!process_.waitForReadyRead(wait_ms) || process_.readLine().trimmed() != "owner")
            return false;
        QClipboard* clipboard = QGuiApplication::clipboard();
        return testing_support::wait_for(
            [clipboard] {
                return clipboard->text(QClipboard::Clipboard) == copied &&
                       clipboard->text(QClipboard::Selection) == copied;
            },
            wait_ms);
    }
    bool end() {
        process_.closeWriteChannel();
        return process_.waitForFinished(wait_ms) && process_.exitStatus() == QProcess::NormalExit;
    }

  private:
    QProcess process_;
};

// Opens the field's context menu, runs `meanwhile` and clicks the menu's
// Paste, where it has one (a read-only field's has none).
void paste_from_menu(QWidget* field, const std::function<void()>& meanwhile) {
    QWidget* target = mouse_target(field);
    const QPoint at = target->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &event);
    QPointer<QMenu> menu;
    const bool opened = testing_support::wait_for(
        [&menu] {
            menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            return menu && menu->isVisible();
        },
        wait_ms);
    meanwhile();
    if (!opened) {
        std::puts("no menu opened");
        return;
    }
    for (QAction* action : menu->actions())
        if (is_paste(*action))
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    if (menu)
        menu->close();
}

using Route = std::function<void(QWidget* field)>;

// The routes in the order printed; the menu's takes what to do while it is open.
std::vector<Route> routes(const std::function<void()>& while_menu_open) {
    return {
        [](QWidget* field) { QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier); },
        [](QWidget* field) { QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier); },
        [](QWidget* field) {
            QWidget* target = mouse_target(field);
            QTest::mouseClick(target, Qt::MiddleButton, {}, target->rect().center());
        },
        [while_menu_open](QWidget* field) { paste_from_menu(field, while_menu_open); },
    };
}

// Runs the routes in `order` (indices into `routes`) and prints the outcomes
// in the routes' own order.
void paste_by_every_route(const ProbedField& probed, const char* stage,
                          const std::vector<Route>& all, const std::vector<int>& order) {
    std::map<int, QString> outcomes;
    for (const int route : order) {
        probed.field->setFocus();
        unselect(probed.field);
        const QString before = text_of(probed.field);
        all[route](probed.field);
        QApplication::processEvents();
        outcomes[route] = outcome(before, text_of(probed.field));
    }
    QString line = probed.name + ' ' + QLatin1String(stage);
    for (const auto& [route, said] : outcomes)
        line += ' ' + said;
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

} // namespace

int probe_pastes(const std::vector<ProbedField>& fields) {
    for (const ProbedField& probed : fields) {
        probed.field->window()->show();
        if (!QTest::qWaitForWindowExposed(probed.field->window(), wait_ms)) {
            std::printf("%s never shown\n", qPrintable(probed.name));
            return 1;
        }
    }
    const std::vector<int> in_order{0, 1, 2, 3};
    const std::vector<Route> plain = routes([] {});
    for (const ProbedField& probed : fields)
        paste_by_every_route(probed, "empty", plain, in_order);

    ClipboardOwner owner;
    if (!owner.start()) {
        std::puts("no copy");
        return 1;
    }
    for (const ProbedField& probed : fields)
        paste_by_every_route(probed, "copied", plain, in_order);
    if (!owner.end()) {
        std::puts("the copy did not end");
        return 1;
    }

    // The menu, opened while the copy was there, meets its end; the other
    // routes come after it.
    for (const ProbedField& probed : fields) {
        ClipboardOwner passing;
        if (!passing.start()) {
            std::puts("no copy");
            return 1;
        }
        bool ended = true;
        const std::vector<Route> with_end = routes([&] { ended = passing.end(); });
        paste_by_every_route(probed, "gone", with_end, {3, 0, 1, 2});
        if (!ended) {
            std::puts("the copy did not end");
            return 1;
        }
    }
    std::puts("done");
    return 0;
}
