/*
 * Builds the lesson's HTML page as one string and returns it as UTF-8. lesson_page writes the head
 * with the style and script, then the header, the modes, the scene, the dialogue and the word
 * cards, taking the last two from dialogue and new_words. Lesson text passes through escaped on
 * its way into the markup. The class names in the markup, the style and the script must match,
 * since getMenuNote shows and hides text only by switching classes on the body.
 */
#include "tools/course/lesson_page.h"

#include "tools/course/lesson_files.h"

namespace course {
namespace {

// The body.newword and body.hide rules take effect once getMenuNote has put those classes on the
// body. Hidden text uses visibility, not display, so it keeps its space and the layout does not
// jump. Switches 2 and 5 both act on hideenglish but in opposite senses: getMenuNote(2, 1) shows
// the English and getMenuNote(5, 1) hides it.
const char page_style[] = R"(
body { margin: 0; background: #fdf8ee; color: #3a3330;
  font-family: "DejaVu Sans", "Segoe UI", Arial, "WenQuanYi Micro Hei", "Microsoft YaHei",
    sans-serif; }
.chinese, h1 { font-family: "WenQuanYi Micro Hei", "Microsoft YaHei", "PingFang SC", sans-serif; }
.sheet { max-width: 760px; margin: 0 auto; padding: 24px 28px 40px; }
header { background: linear-gradient(135deg, #e8554e, #f29a52); color: #fff;
  border-radius: 18px; padding: 18px 26px; box-shadow: 0 4px 14px rgba(200, 90, 60, .25); }
header .book { font-size: 13px; opacity: .9; letter-spacing: 1px; }
header h1 { margin: 6px 0 2px; font-size: 40px; font-weight: bold; }
header .pinyin { font-size: 18px; }
header .english { font-size: 15px; font-style: italic; opacity: .9; }
.scene { margin: 18px 4px; padding: 10px 16px; background: #fff3d6; border-left: 5px solid #f2b441;
  border-radius: 8px; font-size: 14px; }
h2 { font-size: 18px; color: #c8463f; margin: 26px 4px 10px; }
.line { display: flex; align-items: flex-start; margin: 12px 0; }
.line.right { flex-direction: row-reverse; }
.who { width: 76px; text-align: center; font-size: 12px; color: #6b615c; flex: none; }
.who img { width: 60px; height: 60px; display: block; margin: 0 auto 2px; }
.bubble { display: flex; align-items: center; gap: 14px; background: #fff; border-radius: 16px;
  padding: 10px 14px 10px 18px; margin: 4px 10px; max-width: 540px;
  box-shadow: 0 2px 8px rgba(0, 0, 0, .08); }
.right .bubble { background: #e6f3ff; }
.bubble .pinyin { font-size: 14px; color: #8a7f78; }
.bubble .chinese { font-size: 24px; margin: 2px 0; }
.bubble .english { font-size: 13px; color: #6b8a5a; font-style: italic; }
.play { flex: none; width: 32px; height: 32px; border-radius: 16px;
  border: none; background: #f29a52; color: #fff; font-size: 13px; cursor: pointer; }
.play:hover { background: #e8554e; }
.words { display: flex; flex-wrap: wrap; gap: 10px; }
.word { cursor: pointer; background: #fff; border-radius: 12px; padding: 8px 14px; min-width: 120px;
  box-shadow: 0 2px 6px rgba(0, 0, 0, .07); border-top: 4px solid #7cc07a; }
.word .chinese { font-size: 22px; }
.word .pinyin { font-size: 13px; color: #8a7f78; }
.word .kind { font-size: 11px; color: #b0a49c; }
.word .english { font-size: 13px; }
.modes { display: flex; gap: 10px; margin: 16px 4px 0; }
.mode { cursor: pointer; background: #fff; color: #c8463f; border: 2px solid #f2b441;
  border-radius: 18px; padding: 5px 16px; font-size: 14px; }
.mode:hover { background: #fff3d6; }
h2 .book { margin-left: 14px; font-weight: normal; vertical-align: middle; }
body.newword .word { border-top-color: #e8554e; box-shadow: 0 0 0 3px #f7c6a8; }
body.hidepinyin .pinyin, body.hidechinese .chinese, body.hideenglish .english {
  visibility: hidden; }
)";

// getMenuNote is how the study window switches what the page shows: the
// switch's number and 1 for on, 0 for off.
const char page_script[] = R"(
function play(file) { new Audio(file).play(); }
function getMenuNote(n, d) {
  var names = {1: 'newword', 3: 'hidepinyin', 4: 'hidechinese', 5: 'hideenglish'};
  if (n == 2) { document.body.classList.toggle('hideenglish', d != 1); return; }
  if (names[n]) document.body.classList.toggle(names[n], d == 1);
}
)";

// Replaces the angle brackets, the ampersand and the double quote, which suits element text and
// double-quoted attributes. A single quote passes unchanged; the play('...') arguments are paths
// built from a number alone. Text must go through here just once, or the entities themselves would
// show on the page.
QString escaped(const QString& text) {
    return text.toHtmlEscaped();
}

// Takes the Chinese first but shows the pinyin above it, so the arguments of arg are in another
// order than the parameters. The result is finished markup and must not be escaped again. The
// three class names are the ones the hide rules of the style look for.
QString three_forms(const QString& chinese, const QString& pinyin, const QString& english) {
    return QStringLiteral("<div class=\"pinyin\">%1</div><div class=\"chinese\">%2</div>"
                          "<div class=\"english\">%3</div>")
        .arg(escaped(pinyin), escaped(chinese), escaped(english));
}

QString dialogue(const Course& course, const Lesson& lesson) {
    // In order of first speech, so first() below is whoever opens the dialogue.
    const QList<const Role*> roles = lesson_roles(course, lesson);
    QString html;
    for (qsizetype i = 0; i < lesson.lines.size(); ++i) {
        const Line& line = lesson.lines[i];
        const Role* role = find_role(course, line.role);
        // The first speaker stands on the left, everyone else on the right.
        const bool right = !roles.isEmpty() && role != roles.first();
        // Each single arg fills the lowest marker left, so the first two calls fill %1 and %2 with
        // text that holds no marker. The last call fills %3 to %7 in one pass, so something like
        // "%5" in a lesson's own text stays as it is. Markers go by number, not place: %7, the
        // three forms, stands before %6, the sound.
        html +=
            QStringLiteral(
                "<div class=\"line%1\" id=\"s%2\"><div class=\"who\">"
                "<img src=\"%3\" alt=\"\">%4<br>%5</div><div class=\"bubble\"><div>%7</div>"
                "<button class=\"play\" title=\"Listen\" onclick=\"play('%6')\">"
                "&#9654;</button></div></div>\n")
                .arg(right ? QStringLiteral(" right") : QString())
                .arg(i + 1)
                .arg(role_picture(role->key), escaped(role->name), escaped(role->pinyin),
                     sentence_sound(i + 1), three_forms(line.chinese, line.pinyin, line.english));
    }
    return html;
}

QString new_words(const Lesson& lesson) {
    QString html;
    for (qsizetype i = 0; i < lesson.words.size(); ++i) {
        const Word& word = lesson.words[i];
        // %2 stands twice, so one argument gives both the card's softsrcfile and the word it
        // shows. The sound is counted from 1 as in new_word_list: the first word plays
        // jresourcefile/w1.wav.
        html += QStringLiteral("<div class=\"word\" softtype=\"newwords1\" softsrcfile=\"%2\""
                               " onclick=\"play('%1')\">"
                               "<div class=\"chinese\">%2</div><div class=\"pinyin\">%3</div>"
                               "<div class=\"kind\">%4</div><div class=\"english\">%5</div>"
                               "</div>\n")
                    .arg(word_sound(i + 1), escaped(word.chinese), escaped(word.pinyin),
                         escaped(word.kind), escaped(word.english));
    }
    return html;
}

} // namespace

QByteArray lesson_page(const Course& course, const Material& material, const Lesson& lesson) {
    // The style and script go in unescaped, since they are markup of the page itself. All three
    // markers are filled in one call, so text in them that looks like a marker is not replaced.
    QString html = QStringLiteral("<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n"
                                  "<meta charset=\"utf-8\">\n<title>%1</title>\n"
                                  "<style>%2</style>\n<script>%3</script>\n</head>\n<body>\n"
                                  "<div class=\"sheet\">\n")
                       .arg(escaped(lesson.name), QString::fromUtf8(page_style),
                            QString::fromUtf8(page_script));
    // The title's pinyin and English carry the classes that getMenuNote can hide. The h1 has no
    // chinese class, so the Chinese title stays visible when the other Chinese text is hidden.
    html += QStringLiteral("<header><div class=\"book\">%1 &middot; %2</div>"
                           "<h1>%3</h1><div class=\"pinyin\">%4</div>"
                           "<div class=\"english\">%5</div></header>\n")
                .arg(escaped(material.name), escaped(lesson.name), escaped(lesson.title.chinese),
                     escaped(lesson.title.pinyin), escaped(lesson.title.english));
    html += QStringLiteral("<div class=\"modes\"><span class=\"mode\" softtype=\"allread\">"
                           "全文朗读 Read all</span><span class=\"mode\" softtype=\"fllowread\">"
                           "跟读 Follow me</span><span class=\"mode\" softtype=\"roleread\">"
                           "角色扮演 Role play</span></div>\n");
    // A lesson without a scene gets no empty box.
    if (!lesson.scene.isEmpty())
        html += QStringLiteral("<div class=\"scene\">%1</div>\n").arg(escaped(lesson.scene));
    html += QStringLiteral("<h2>对话 Dialogue</h2>\n") + dialogue(course, lesson);
    // The heading opens the book of all the words; a word opens its card.
    if (!lesson.words.isEmpty())
        html += QStringLiteral("<h2>生词 New words<span class=\"mode book\" softtype=\"newwords\""
                               " softsrcfile=\"%1\">生词本 Word book</span></h2>\n"
                               "<div class=\"words\">\n")
                    .arg(escaped(lesson.words.first().chinese)) +
                new_words(lesson) + QStringLiteral("</div>\n");
    // The first div closed here is the sheet, opened together with the body at the top.
    html += QStringLiteral("</div>\n</body>\n</html>\n");
    // The encoding must stay the one that the meta charset in the head declares.
    return html.toUtf8();
}

} // namespace course
