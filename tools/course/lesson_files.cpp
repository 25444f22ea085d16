/*
 * Turns parsed lesson data into the bytes of its text files and leaves writing them to the caller.
 * Lists are built as tables of cells and pass through rows, while the two XML files pass through
 * document, which writes the shared root and lets a callback fill it. Sound, movie and picture
 * paths come from small functions that take a position counted from 1 or a role key. The lesson
 * page calls some of the same functions, so the lists and the page agree on the file names.
 */
#include "tools/course/lesson_files.h"

#include <QStringList>
#include <QXmlStreamWriter>
#include <functional>

namespace course {
namespace {

// Cells are joined as they are, so a tab or line break inside one would shift the columns. An
// empty cell keeps its tab, and an empty table gives empty bytes.
QByteArray rows(const QList<QStringList>& table) {
    QByteArray text;
    for (const QStringList& row : table)
        text += row.join(u'\t').toUtf8() + "\r\n";
    return text;
}

} // namespace

QString sentence_sound(qsizetype number) {
    return QStringLiteral("jresourcefile/s%1.wav").arg(number);
}

QString word_sound(qsizetype number) {
    return QStringLiteral("jresourcefile/w%1.wav").arg(number);
}

QString word_movie(qsizetype number) {
    return QStringLiteral("jresourcefile/w%1.swf").arg(number);
}

QString role_picture(const QString& role_key) {
    return QStringLiteral("jresourcefile/role_%1.png").arg(role_key);
}

QString background_picture() {
    return QStringLiteral("jresourcefile/background.png");
}

QByteArray sentence_list(const Lesson& lesson) {
    QList<QStringList> table;
    for (qsizetype i = 0; i < lesson.lines.size(); ++i) {
        const Line& line = lesson.lines[i];
        // The index counts from 0 and the sounds from 1: the line at index 0 names
        // jresourcefile/s1.wav. The dialogue on the page uses the same i + 1, so both must change
        // together.
        table.append({line.chinese, sentence_sound(i + 1), line.role, line.pinyin, line.english});
    }
    return rows(table);
}

// Repeats are found by comparing pointers, so speakers A, B, A give A, B. A line whose role
// find_role does not know adds nothing. The list does not own the roles it points to.
QList<const Role*> lesson_roles(const Course& course, const Lesson& lesson) {
    QList<const Role*> roles;
    for (const Line& line : lesson.lines) {
        const Role* role = find_role(course, line.role);
        if (role && !roles.contains(role))
            roles.append(role);
    }
    return roles;
}

QByteArray role_list(const Course& course, const Lesson& lesson) {
    QList<QStringList> table;
    for (const Role* role : lesson_roles(course, lesson))
        table.append({role->key, role->name, role_picture(role->key)});
    return rows(table);
}

QByteArray new_word_list(const Lesson& lesson) {
    QList<QStringList> table;
    for (qsizetype i = 0; i < lesson.words.size(); ++i) {
        const Word& word = lesson.words[i];
        // The empty cell holds the sixth column, which keeps the sound in the seventh, where it is
        // looked up by position.
        table.append({word.chinese, word.pinyin, word.kind, word.english, word_movie(i + 1),
                      QString(), word_sound(i + 1)});
    }
    return rows(table);
}

namespace {

// Must be called right after writeStartElement, before any text or child, because attributes can
// only be added while the start tag is open. An empty form leaves its attribute out, and the
// English goes under the name "version".
void texts(QXmlStreamWriter& xml, const QString& chinese, const QString& pinyin,
           const QString& english) {
    if (!chinese.isEmpty())
        xml.writeAttribute(QStringLiteral("chinese"), chinese);
    if (!pinyin.isEmpty())
        xml.writeAttribute(QStringLiteral("pinyin"), pinyin);
    if (!english.isEmpty())
        xml.writeAttribute(QStringLiteral("version"), english);
}

// The body runs once, before this returns, so a lambda may capture the caller's locals by
// reference. It must close each element it opens, or later elements would nest inside it.
QByteArray document(const Lesson& lesson, const QString& root,
                    const std::function<void(QXmlStreamWriter&)>& body) {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(root);
    xml.writeAttribute(QStringLiteral("title"), lesson.title.chinese);
    body(xml);
    // Also closes the root element, which is still open here.
    xml.writeEndDocument();
    return bytes;
}

} // namespace

QByteArray syntax_xml(const Lesson& lesson) {
    return document(lesson, QStringLiteral("syntax"), [&](QXmlStreamWriter& xml) {
        for (const Point& point : lesson.points) {
            xml.writeStartElement(QStringLiteral("point"));
            xml.writeAttribute(QStringLiteral("id"), point.id);
            texts(xml, point.chinese, point.pinyin, point.english);
            // Written even when the explanation is empty, so each point has exactly one explain
            // element.
            xml.writeTextElement(QStringLiteral("explain"), point.explanation);
            for (qsizetype i = 0; i < point.examples.size(); ++i) {
                const Example& example = point.examples[i];
                xml.writeStartElement(QStringLiteral("example"));
                // Example ids build on the point's id: the second example of a point "p1" becomes
                // "p1e2".
                xml.writeAttribute(QStringLiteral("id"),
                                   point.id + QStringLiteral("e%1").arg(i + 1));
                texts(xml, example.chinese, example.pinyin, example.english);
                xml.writeEndElement();
            }
            xml.writeEndElement();
        }
    });
}

QByteArray exercise_xml(const Lesson& lesson) {
    return document(lesson, QStringLiteral("exercise"), [&](QXmlStreamWriter& xml) {
        for (qsizetype i = 0; i < lesson.questions.size(); ++i) {
            const Question& question = lesson.questions[i];
            xml.writeStartElement(QStringLiteral("question"));
            xml.writeAttribute(QStringLiteral("id"), QStringLiteral("q%1").arg(i + 1));
            xml.writeAttribute(QStringLiteral("type"), question.type);
            xml.writeAttribute(QStringLiteral("score"), question.score);
            xml.writeStartElement(QStringLiteral("ask"));
            texts(xml, question.chinese, question.pinyin, question.english);
            xml.writeEndElement();
            // The question type decides the name of the answer elements. Types other than choice
            // and fill fall through to "piece".
            const QString kind = question.type == u"choice" ? QStringLiteral("option")
                                 : question.type == u"fill" ? QStringLiteral("answer")
                                                            : QStringLiteral("piece");
            // The source gives the right option first; the page shows it second.
            QStringList answers = question.answers;
            // Only the copy is reordered: A, B, C becomes B, A, C, while question.answers keeps
            // the right option first for the comparison below. The move needs at least two
            // answers.
            if (question.type == u"choice")
                answers.move(0, 1);
            for (const QString& answer : answers) {
                xml.writeStartElement(kind);
                xml.writeAttribute(QStringLiteral("text"), answer);
                // The right option is recognised by its text, not its place, so the options of one
                // question must differ from each other.
                if (question.type == u"choice" && answer == question.answers.first())
                    xml.writeAttribute(QStringLiteral("right"), QStringLiteral("1"));
                xml.writeEndElement();
            }
            xml.writeEndElement();
        }
    });
}

QByteArray version_ini() {
    return "[Parse]\r\nVerID=0001\r\n";
}

QByteArray style_ini() {
    QByteArray text = "[CLIENT_BACKIMAGE]\r\n";
    // Wrapping the key in QByteArray makes the + join text; a bare char pointer plus '=' would be
    // pointer arithmetic. Each line comes out like allread=jresourcefile/background.png.
    for (const char* key :
         {"allread", "actread", "followread", "newword", "syntax", "exercise", "singlestens"})
        text += QByteArray(key) + '=' + background_picture().toUtf8() + "\r\n";
    return text;
}

// In the rows after the class row, the third cell names the parent: the class id for the material,
// the material id for a lesson. The fourth cell is the order, which the class row does not have.
QByteArray material_list(const Course& course, const Material& material) {
    QList<QStringList> table = {{course.class_id, course.class_name, course.gxsj},
                                {material.id, material.name, course.class_id, material.order}};
    for (const Lesson& lesson : material.lessons)
        table.append({lesson.id, lesson.name, material.id, lesson.order});
    return rows(table);
}

} // namespace course
