/*
 * Builds the options window and carries the learner's choices to the globals, the speech library
 * and the settings. The selection action and the voice take effect as soon as they are picked,
 * while the length waits in its field until apply copies it to g_ch_length. open loads the present
 * values into controls the constructor has already wired, which relies on signals that answer to
 * the user and not to values set by code. languagechanged replaces captions alone, so it can run
 * again while the window is open.
 */
#include "client/options/w_option.h"

#include "client/app/declared_functions.h"
#include "client/app/globals.h"
#include "client/app/settings.h"
#include "client/controls/skinned_window.h"
#include "client/options/voice_list.h"
#include "client/options/w_languagelist.h"
#include "client/options/w_setdic.h"
#include "platform/core/string_functions.h"
#include "platform/widgets/interface_font.h"
#include "platform/widgets/shell.h"
#include "platform/widgets/text_box.h"
#include "platform/widgets/units.h"
#include "platform/widgets/window_frame.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <algorithm>

namespace {

// The selection actions, in the order the opening compares them.
const char* const selection_actions[] = {"pinyin", "trans", "tobig5", "analyse", "none", "sound"};

// One digit whose arrows step between 1 and 9; a typed 0 is let through
// for the window to correct when the learner leaves the field.
class digit_field : public QSpinBox {
  public:
    explicit digit_field(QWidget* parent) : QSpinBox(parent) {
        // The range takes in 0 so that the field accepts a typed 0 at all; with a minimum of 1 the
        // key would be refused. The 1 to 9 limit of the arrows is therefore kept by the two
        // overrides below.
        setRange(0, 9);
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QPalette colors = palette();
        colors.setColor(QPalette::Base, Qt::white);
        setPalette(colors);
    }

    // Clamps the result rather than the step: 3 plus a page of 10 gives 9, and a step either way
    // from 0 gives 1.
    void stepBy(int steps) override { setValue(std::clamp(value() + steps, 1, 9)); }

  protected:
    // The base class would offer a step down from 1, because its minimum is 0. At 0 just the step
    // up is on offer.
    StepEnabled stepEnabled() const override {
        StepEnabled enabled = StepNone;
        if (value() < 9)
            enabled |= StepUpEnabled;
        if (value() > 1)
            enabled |= StepDownEnabled;
        return enabled;
    }
};

// Places a widget in window units and hands it back with its own type, so that it can be made,
// placed and stored in one expression. The parent given to the widget owns it.
template <class W> W* placed(W* widget, const UnitRect& place) {
    set_unit_geometry(*widget, place);
    return widget;
}

// Ticked and disabled: it displays a component and takes no choice from the learner.
QCheckBox* component_box(QWidget* parent, const UnitRect& place) {
    auto* box = placed(new QCheckBox(parent), place);
    box->setChecked(true);
    box->setEnabled(false);
    return box;
}

// Just the mouse flag is set, so the link does not answer to the keyboard.
QLabel* link(QWidget* parent, const UnitRect& place) {
    auto* label = placed(new QLabel(parent), place);
    label->setCursor(Qt::PointingHandCursor);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    return label;
}

// The target "#" exists to make the label send linkActivated; the handler does not look at it. The
// text is escaped because the label reads it as HTML, where a "<" or "&" in a caption would be
// taken for markup.
void set_link_text(QLabel* label, const QString& text) {
    label->setText(QStringLiteral("<a href=\"#\">%1</a>").arg(text.toHtmlEscaped()));
}

// Every link leads to the service's small-tools page.
void open_small_tools_page() {
    // Joined without a slash, so g_webhttpaddr has to end in one.
    open_web_address(g_webhttpaddr + QStringLiteral("web/SmallTools.aspx"));
}

} // namespace

w_option::w_option() {
    setObjectName(QStringLiteral("w_option"));
    setFont(interface_font(9));
    set_unit_geometry(*this, {0, 0, 2299, 2064});
    platform::keep_close_box_only(*this);

    // Created from the bottom of the stacking order up: the frames first.
    gb_5 = placed(new QGroupBox(this), {23, 0, 2226, 1964});
    gb_1 = placed(new QGroupBox(this), {91, 92, 2062, 220});
    gb_2 = placed(new QGroupBox(this), {96, 376, 2062, 344});
    gb_3 = placed(new QGroupBox(this), {96, 808, 2062, 412});
    gb_4 = placed(new QGroupBox(QStringLiteral("Morivanta Text to Speech"), this),
                  {96, 1240, 2062, 548});
    // The frames take no mouse, so a press on them drags the window.
    for (QGroupBox* frame : {gb_5, gb_1, gb_2, gb_3, gb_4})
        frame->setAttribute(Qt::WA_TransparentForMouseEvents);

    st_1 = placed(new QLabel(this), {128, 192, 672, 84});
    em_1 = placed(new digit_field(this), {805, 180, 256, 84});
    st_2 = placed(new QLabel(this), {1083, 192, 759, 84});

    rb_1 = placed(new QRadioButton(this), {187, 460, 878, 60});
    rb_6 = placed(new QRadioButton(this), {1102, 460, 1015, 60});
    rb_2 = placed(new QRadioButton(this), {187, 544, 878, 60});
    rb_3 = placed(new QRadioButton(this), {1102, 544, 1015, 60});
    rb_4 = placed(new QRadioButton(this), {187, 628, 878, 60});
    rb_5 = placed(new QRadioButton(this), {1102, 628, 1042, 60});
    // Stays checked when open finds no action that equals mouse_option.
    rb_1->setChecked(true);
    m_actions = new QButtonGroup(this);
    // The id is the number of buttons already in the group, so rb_1 to rb_6 get 0 to 5. These ids
    // index selection_actions, so this list and that array must keep the same order; the places on
    // the screen differ, with rb_6 beside rb_1.
    for (QRadioButton* button : {rb_1, rb_2, rb_3, rb_4, rb_5, rb_6})
        m_actions->addButton(button, m_actions->buttons().size());

    cbx_2 = component_box(this, {142, 888, 965, 60});
    cbx_4 = component_box(this, {1115, 888, 965, 60});
    shl_2 = link(this, {142, 960, 896, 64});
    shl_4 = link(this, {1115, 964, 859, 64});
    cbx_5 = component_box(this, {142, 1052, 823, 60});
    cbx_1 = component_box(this, {1125, 1044, 960, 92});
    cb_3 = placed(new QPushButton(QStringLiteral("Set Default"), this), {1705, 1056, 357, 64});
    shl_5 = link(this, {142, 1124, 901, 64});
    shl_1 = link(this, {1125, 1124, 960, 76});

    st_3 = placed(new QLabel(this), {151, 1320, 969, 56});
    shl_3 = link(this, {718, 1300, 1399, 80});
    shl_3->setAlignment(Qt::AlignCenter);
    ddplb_1 = placed(new QComboBox(this), {146, 1392, 1970, 88});
    mle_2 = placed(new platform::TextBox(QStringLiteral("我们都来学中文！"), this),
                   {142, 1504, 1641, 256});
    mle_2->setReadOnly(true);
    mle_2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette sample = mle_2->palette();
    sample.setColor(QPalette::Base, Qt::black);
    sample.setColor(QPalette::Text, Qt::white);
    mle_2->setPalette(sample);
    cb_6 = placed(new QPushButton(QStringLiteral("Test"), this), {1806, 1508, 306, 252});

    cb_5 = placed(new QPushButton(this), {110, 1828, 686, 92});
    cb_4 = placed(new QPushButton(this), {1006, 1828, 329, 92});
    cb_1 = placed(new QPushButton(this), {1422, 1828, 329, 92});
    cb_2 = placed(new QPushButton(this), {1833, 1828, 329, 92});

    // This chain also decides where the focus goes after a typed digit, since focusNextChild
    // follows it.
    setTabOrder(em_1, rb_1);
    setTabOrder(rb_1, cb_3);
    setTabOrder(cb_3, ddplb_1);
    setTabOrder(ddplb_1, cb_6);
    setTabOrder(cb_6, cb_5);
    setTabOrder(cb_5, cb_4);
    setTabOrder(cb_4, cb_1);
    setTabOrder(cb_1, cb_2);

    // idClicked comes from the user's choice and not from setChecked, so checking a button in open
    // leaves mouse_option alone.
    connect(m_actions, &QButtonGroup::idClicked, this, [](int id) {
        platform::run_script(QStringLiteral("w_option.rb.clicked"),
                             [id] { mouse_option = QString::fromLatin1(selection_actions[id]); });
    });
    // textEdited reports typing but not setValue, so a length set by code never counts as typed.
    // The signal belongs to the line edit inside the spin box, which has to be looked up.
    connect(em_1->findChild<QLineEdit*>(), &QLineEdit::textEdited, this,
            [this](const QString& text) {
                // An emptied field is kept as an empty string, which differs from no value at all,
                // meaning that nothing was typed.
                m_typed_length = text;
                // Once the field has taken the digit.
                if (text.size() == 1)
                    QMetaObject::invokeMethod(
                        this, [this] { focusNextChild(); }, Qt::QueuedConnection);
            });
    connect(em_1, &QSpinBox::editingFinished, this, [this] {
        // Taken and cleared in one step, so one edit is corrected once. Leaving the field without
        // typing does nothing, and a stored 0 shown on opening stays until apply.
        const std::optional<QString> typed = std::exchange(m_typed_length, std::nullopt);
        if (!typed)
            return;
        platform::run_script(QStringLiteral("w_option.em_1.modified"), [this, typed] {
            // A field left without a digit reads as 0, which the field itself
            // would have put back to its earlier value.
            if (typed->isEmpty())
                em_1->setValue(0);
            // Typing 0 ends as 1 here. Deleting a 5 does too: the field puts 5 back, the line
            // above makes it 0, and this makes it 1.
            correct_length();
        });
    });
    // activated follows the user's pick and not setCurrentIndex, so filling the list loads no
    // library. The number comes from the item's data because unreadable libraries leave gaps:
    // index 0 may be library 2.
    connect(ddplb_1, &QComboBox::activated, this, [this](int index) {
        platform::run_script(QStringLiteral("w_option.ddplb_1.selectionchanged"), [this, index] {
            choose_voice(static_cast<uint16_t>(ddplb_1->itemData(index).toUInt()));
        });
    });
    connect(cb_6, &QPushButton::clicked, this, [this] {
        platform::run_script(QStringLiteral("w_option.cb_6.clicked"),
                             [this] { ns_speaktext(mle_2->toPlainText()); });
    });
    connect(cb_4, &QPushButton::clicked, this, [this] {
        platform::run_script(QStringLiteral("w_option.cb_4.clicked"), [this] { apply(); });
    });
    connect(cb_1, &QPushButton::clicked, this, [this] {
        platform::run_script(QStringLiteral("w_option.cb_1.clicked"), [this] {
            apply();
            close();
        });
    });
    // Closes without apply. A length in the field is dropped, while an action or voice already
    // picked stays in force.
    connect(cb_2, &QPushButton::clicked, this, &QWidget::close);
    // This window becomes the parent, so the language list is destroyed along with it. The
    // dictionary settings below are opened without a parent.
    connect(cb_5, &QPushButton::clicked, this, [this] { w_languagelist::open_with_parent(this); });
    connect(cb_3, &QPushButton::clicked, this, [] { window_open<w_setdic>(); });
    for (QLabel* label : {shl_1, shl_2, shl_3, shl_4, shl_5})
        connect(label, &QLabel::linkActivated, this, [] {
            platform::run_script(QStringLiteral("w_option.shl.clicked"), open_small_tools_page);
        });
}

// The field finishes its editing when it loses the focus, which it also does
// while the window's children go, after the window's own part has gone.
w_option::~w_option() {
    // Otherwise the editingFinished handler would use m_typed_length after that member has been
    // destroyed.
    em_1->disconnect(this);
}

// Changes none of the globals it shows. A stored length of 12 appears as 9, but g_ch_length stays
// 12 until apply runs.
void w_option::open() {
    interfacechanged();
    platform::center_on_screen(*this);
    // The field holds one digit: a longer stored length shows as 9.
    em_1->setValue(static_cast<int>(std::clamp(g_ch_length, 0L, 9L)));
    // The comparison minds case. When nothing matches, as with "Sound" or an empty string, rb_1
    // stays checked but mouse_option keeps its value, and apply stores that value and not
    // "pinyin".
    for (int i = 0; i < m_actions->buttons().size(); ++i)
        if (mouse_option == QLatin1String(selection_actions[i])) {
            m_actions->button(i)->setChecked(true);
            break;
        }
    languagechanged();
    list_voices();
}

// Runs on opening and again when the language list applies a language. The learner's choices
// survive because no value is set here, and the texts given in the constructor, such as "Test" and
// "Set Default", stay as they are.
void w_option::languagechanged() {
    setWindowTitle(getlanguagevalue("WOPTION", "WOPTION_Title"));
    gb_1->setTitle(getlanguagevalue("WOPTION", "G_FENCI"));
    gb_2->setTitle(getlanguagevalue("WOPTION", "G_MOUSE"));
    gb_3->setTitle(getlanguagevalue("WOPTION", "G_ASSISTANT"));
    st_1->setText(getlanguagevalue("WOPTION", "ST_FENCI_FRONT"));
    st_2->setText(getlanguagevalue("WOPTION", "ST_FENCI_BACK"));
    st_3->setText(getlanguagevalue("WOPTION", "ST_READSPEED"));
    set_link_text(shl_1, getlanguagevalue("WOPTION", "SHL_DIC"));
    set_link_text(shl_2, getlanguagevalue("WOPTION", "SHL_WRITE"));
    set_link_text(shl_3, getlanguagevalue("WOPTION", "SHL_SOUND"));
    set_link_text(shl_4, getlanguagevalue("WOPTION", "SHL_MOVIE"));
    set_link_text(shl_5, getlanguagevalue("WOPTION", "SHL_PINYIN"));
    rb_1->setText(getlanguagevalue("WOPTION", "RB_PINYIN"));
    rb_2->setText(getlanguagevalue("WOPTION", "RB_TRANS"));
    rb_3->setText(getlanguagevalue("WOPTION", "RB_TOBIG5"));
    rb_4->setText(getlanguagevalue("WOPTION", "RB_ANALYSE"));
    rb_5->setText(getlanguagevalue("WOPTION", "RB_NONE"));
    rb_6->setText(getlanguagevalue("WOPTION", "RB_READ"));
    cbx_1->setText(getlanguagevalue("WOPTION", "CBX_DIC"));
    cbx_2->setText(getlanguagevalue("WOPTION", "CBX_WRITE"));
    cbx_4->setText(getlanguagevalue("WOPTION", "CBX_MOVIE"));
    cbx_5->setText(getlanguagevalue("WOPTION", "CBX_PINYIN"));
    cb_1->setText(getlanguagevalue("WOPTION", "CB_OK"));
    cb_2->setText(getlanguagevalue("WOPTION", "CB_CANCEL"));
    cb_4->setText(getlanguagevalue("WOPTION", "CB_APPLY"));
    // This caption is shared with the login texts, hence the other section.
    cb_5->setText(getlanguagevalue("WLOGIN", "stchangelanguage"));
}

void w_option::list_voices() {
    const QIcon picture = style()->standardIcon(QStyle::SP_MediaVolume);
    const voice_list voices = installed_voices();
    ddplb_1->clear();
    for (const voice_item& item : voices.items)
        ddplb_1->addItem(picture, item.text, item.library);
    // Needed even for -1: the combo box selects the first item by itself when it is added, and -1
    // takes that selection away again.
    ddplb_1->setCurrentIndex(voices.current);
}

void w_option::correct_length() {
    if (em_1->value() == 0)
        em_1->setValue(1);
}

// The correction comes first, so a length from 1 to 9 reaches both the global and the settings.
// The voice is not stored here.
void w_option::apply() {
    correct_length();
    g_ch_length = em_1->value();
    setsysinivalue(QStringLiteral("OPTION"), QStringLiteral("Ch_length"), to_string(g_ch_length));
    setsysinivalue(QStringLiteral("OPTION"), QStringLiteral("mouse_default"), mouse_option);
}

// Presses on the group frames arrive here as well, because the constructor made the frames
// transparent to the mouse.
void w_option::mousedown(const platform::MouseMessage& message) {
    drag_by_band(*this, message);
}

#include "moc_w_option.cpp"
