#include "client/texttools/uo_temp_tool.h"

#include "client/app/settings.h"
#include "platform/runtime_error.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The buttons' tool codes, in the order of their captions.
const char* const tool_codes[] = {"py", "fy", "fx", "ld", "zh", "jt"};

} // namespace

uo_temp_tool::uo_temp_tool(QWidget* parent) : platform::Control(parent), st_txt(new QLabel(this)) {
    setObjectName(QStringLiteral("uo_temp_tool"));
    st_txt->setWordWrap(true);
    st_txt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    st_txt->setTextInteractionFlags(Qt::TextSelectableByMouse);
    st_txt->setStyleSheet(QStringLiteral("QLabel { background: white; border: 1px solid #8aaad6;"
                                         " border-radius: 6px; padding: 6px; font-size: 15px; }"));
    auto* row = new QHBoxLayout;
    for (const char* code : tool_codes) {
        auto* button = new QPushButton(this);
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QPushButton::clicked, this, [this, code] {
            platform::run_script(QStringLiteral("uo_temp_tool.clicked"),
                                 [&] { action_function(QString::fromLatin1(code)); });
        });
        buttons << button;
        row->addWidget(button);
    }
    row->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(row);
    layout->addWidget(st_txt, 1);
    of_changelanguage();
}

void uo_temp_tool::setcurtxt(const QString& txt) {
    m_calls << QStringLiteral("setcurtxt ") + txt;
    m_curtext = txt;
    st_txt->setText(txt);
}

void uo_temp_tool::of_movie(const QString& txt) {
    m_calls << QStringLiteral("of_movie ") + txt;
    if (!txt.isEmpty())
        emit movie(txt);
}

void uo_temp_tool::action_function(const QString& str_name) {
    m_calls << QStringLiteral("action_function ") + str_name;
    if (str_name == u"ld")
        emit readtxt(m_curtext);
}

void uo_temp_tool::of_resize() {}

void uo_temp_tool::of_changelanguage() {
    const QString captions[] = {
        getlanguagevalue("WSTUDY", "cb_pinyin"),  getlanguagevalue("WSTUDY", "cb_translation"),
        getlanguagevalue("WSTUDY", "cb_analyse"), getlanguagevalue("WSTUDY", "cb_read"),
        getlanguagevalue("WSTUDY", "cb_tobig5"),  getlanguagevalue("WSTUDY", "cb_tojianti")};
    for (qsizetype i = 0; i < buttons.size(); ++i)
        buttons[i]->setText(captions[i]);
}

void uo_temp_tool::interfacechanged() {
    m_calls << QStringLiteral("interfacechanged");
}

bool uo_temp_tool::event(QEvent* event) {
    const bool handled = platform::Control::event(event);
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
        emit showwindow(event->type() == QEvent::ShowToParent);
    return handled;
}
