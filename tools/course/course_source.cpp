/*
 * Turns the text of a course into a Course and stops at the first line that does not fit.
 * read_course cuts a line into a key and trimmed fields; Reader::take finds the key in
 * source_keys, checks the fields and calls the function of that row, which adds to the reader's
 * course. Lines attach to the latest material, lesson or point, so a parent must stand before its
 * children and roles before the lines they speak. After the last line, incomplete looks for what
 * no single line can show to be absent.
 */
#include "tools/course/course_source.h"

#include <QRegularExpression>
#include <QStringList>

namespace course {
namespace {

// An id names a folder or a file, so it stays a plain word.
bool plain_id(const QString& id) {
    // Made on the first call and kept until the program ends, so the pattern is compiled once and
    // no destructor runs at exit.
    static const QRegularExpression& plain =
        *new QRegularExpression(QStringLiteral("^[A-Za-z0-9_]+$"));
    return plain.match(id).hasMatch();
}

// Takes ASCII digits of any length and leaves the number as text: "0" and "007" pass, while "-1",
// "1.5" and an empty text do not.
bool whole_number(const QString& text) {
    static const QRegularExpression& number = *new QRegularExpression(QStringLiteral("^[0-9]+$"));
    return number.match(text).hasMatch();
}

// The course under construction.
struct Reader {
    // Reads one source line into the course; the empty text when it fits,
    // else why it does not.
    QString take(const QString& key, const QStringList& fields);
    // Points into the course's own lists, so use it at once: a material or lesson added later may
    // move what it points to.
    Lesson* lesson();

    Course course;
    // Set by the class line; it refuses a second class and any material or lesson that comes too
    // early. Roles do not ask for it.
    bool have_class = false;
};

// Runs before any take function, which may therefore index its fields without checking the count
// and rely on none being empty. The fields are trimmed by then, so a tab found here stands between
// other characters.
QString want(const QStringList& fields, qsizetype count) {
    if (fields.size() != count)
        return QStringLiteral("%1 fields wanted, %2 given").arg(count).arg(fields.size());
    for (const QString& field : fields)
        if (field.isEmpty())
            return QStringLiteral("an empty field");
        else if (field.contains(u'\t'))
            return QStringLiteral("a tab inside a field");
    return {};
}

// Looks in the last material alone. Right after a new material line there is no current lesson, so
// a dialogue line there is refused instead of landing in the previous material's last lesson.
Lesson* Reader::lesson() {
    if (course.materials.isEmpty() || course.materials.last().lessons.isEmpty())
        return nullptr;
    return &course.materials.last().lessons.last();
}

QString take_class(Reader& reader, const QString&, const QStringList& f) {
    if (reader.have_class)
        return QStringLiteral("a second class");
    if (!plain_id(f[0]) || !whole_number(f[2]))
        return QStringLiteral("the class id must be plain and its time a whole number");
    reader.have_class = true;
    reader.course.class_id = f[0];
    reader.course.class_name = f[1];
    reader.course.gxsj = f[2];
    return {};
}

QString take_role(Reader& reader, const QString&, const QStringList& f) {
    if (!plain_id(f[0]) || find_role(reader.course, f[0]))
        return QStringLiteral("a role key must be plain and new");
    const QStringList hairs = {QStringLiteral("short"), QStringLiteral("long"),
                               QStringLiteral("bun"), QStringLiteral("grey")};
    // Wants "#" and exactly six hex digits in either case: "#112233" passes, "red" and "#123" do
    // not.
    if (!QRegularExpression(QStringLiteral("^#[0-9a-fA-F]{6}$")).match(f[3]).hasMatch() ||
        !hairs.contains(f[4]))
        return QStringLiteral("a role needs a colour #rrggbb and a known hair");
    reader.course.roles.append({f[0], f[1], f[2], f[3], f[4]});
    return {};
}

// Materials and lessons share one space of ids.
QString take_material_or_lesson(Reader& reader, const QString& key, const QStringList& f) {
    if (!reader.have_class)
        return QStringLiteral("a material or lesson before the class");
    if (!plain_id(f[0]) || !whole_number(f[2]))
        return QStringLiteral("the id must be plain and the order a whole number");
    QList<Material>& materials = reader.course.materials;
    // Compares with every material and every lesson read so far, not just those of the current
    // material: once material 1001 exists, a lesson 1001 is refused too.
    for (const Material& m : materials) {
        if (m.id == f[0])
            return QStringLiteral("the id %1 is taken").arg(f[0]);
        for (const Lesson& l : m.lessons)
            if (l.id == f[0])
                return QStringLiteral("the id %1 is taken").arg(f[0]);
    }
    if (key == u"material") {
        materials.append({f[0], f[1], f[2], {}});
        return {};
    }
    if (materials.isEmpty())
        return QStringLiteral("a lesson before its material");
    // Sets the three fields this line carries; the title, scene, dialogue and the rest stay empty
    // until later lines fill them.
    Lesson added;
    added.id = f[0];
    added.name = f[1];
    added.order = f[2];
    materials.last().lessons.append(added);
    return {};
}

// What a line inside the current lesson adds to it.
using TakeInLesson = QString (*)(Lesson& lesson, const Course& course, const QString& key,
                                 const QStringList& fields);

// Adapts a function that works on a lesson to the signature source_keys wants. The function is a
// template argument, so each instance is a plain function pointer that can stand in the constexpr
// table, and the check for a current lesson is written once.
template <TakeInLesson take>
QString in_lesson(Reader& reader, const QString& key, const QStringList& f) {
    Lesson* current = reader.lesson();
    if (!current)
        return QStringLiteral("\"%1\" before its lesson").arg(key);
    return take(*current, reader.course, key, f);
}

// Assigns rather than appends, so a second title line in a lesson replaces the first; take_scene
// does the same.
QString take_title(Lesson& lesson, const Course&, const QString&, const QStringList& f) {
    lesson.title = {QString(), f[0], f[1], f[2]};
    return {};
}

QString take_scene(Lesson& lesson, const Course&, const QString&, const QStringList& f) {
    lesson.scene = f[0];
    return {};
}

QString take_line(Lesson& lesson, const Course& course, const QString&, const QStringList& f) {
    if (!find_role(course, f[0]))
        return QStringLiteral("no role \"%1\"").arg(f[0]);
    lesson.lines.append({f[0], f[1], f[2], f[3]});
    return {};
}

QString take_word(Lesson& lesson, const Course&, const QString&, const QStringList& f) {
    lesson.words.append({f[0], f[1], f[2], f[3]});
    return {};
}

QString take_point(Lesson& lesson, const Course&, const QString&, const QStringList& f) {
    // Looks through the current lesson only, so another lesson may use the same point id again.
    for (const Point& point : lesson.points)
        if (point.id == f[0])
            return QStringLiteral("the point id %1 is taken").arg(f[0]);
    if (!plain_id(f[0]))
        return QStringLiteral("a point id must be plain");
    lesson.points.append({f[0], f[1], f[2], f[3], f[4], {}});
    return {};
}

QString take_example(Lesson& lesson, const Course&, const QString&, const QStringList& f) {
    if (lesson.points.isEmpty())
        return QStringLiteral("an example before its point");
    lesson.points.last().examples.append({f[0], f[1], f[2]});
    return {};
}

// choice = score | Chinese | English | right option | other | other
// fill   = score | Chinese with "__" | pinyin | English | answer
// order  = score | English | pieces in order, separated by "/"
QString take_question(Lesson& lesson, const Course&, const QString& key, const QStringList& f) {
    if (!whole_number(f[0]))
        return QStringLiteral("a question's score must be a whole number");
    if (key == u"choice") {
        // The right option goes in first, which is how Question marks it. A choice has no pinyin,
        // so that member is given an empty text to keep the others in place.
        lesson.questions.append({key, f[0], f[1], QString(), f[2], {f[3], f[4], f[5]}});
    } else if (key == u"fill") {
        if (!f[1].contains(QStringLiteral("__")))
            return QStringLiteral("a fill-in question needs \"__\" where the answer goes");
        lesson.questions.append({key, f[0], f[1], f[2], f[3], {f[4]}});
    } else {
        QStringList pieces = f[2].split(u'/');
        for (QString& piece : pieces)
            piece = piece.trimmed();
        // A doubled or trailing "/" leaves an empty piece and is refused here: "我 / 叫 / 安娜" gives
        // three pieces, "我 / / 叫" fails although it splits into three.
        if (pieces.size() < 2 || pieces.contains(QString()))
            return QStringLiteral("an ordering question needs two pieces or more");
        lesson.questions.append({key, f[0], QString(), QString(), f[1], pieces});
    }
    return {};
}

// Each key of a source line: how many fields it takes and what reads them.
struct SourceKey {
    const char* key;
    // The exact count, not a minimum. The take function indexes up to this number less one, so
    // change the two together.
    qsizetype fields;
    QString (*take)(Reader& reader, const QString& key, const QStringList& fields);
};

// Where several keys share one function, the key passed along tells them apart: material from
// lesson, and choice, fill and order from each other.
constexpr SourceKey source_keys[] = {
    {"class", 3, take_class},
    {"role", 5, take_role},
    {"material", 3, take_material_or_lesson},
    {"lesson", 3, take_material_or_lesson},
    {"title", 3, in_lesson<take_title>},
    {"scene", 1, in_lesson<take_scene>},
    {"line", 4, in_lesson<take_line>},
    {"word", 4, in_lesson<take_word>},
    {"point", 5, in_lesson<take_point>},
    {"example", 3, in_lesson<take_example>},
    {"choice", 6, in_lesson<take_question>},
    {"fill", 5, in_lesson<take_question>},
    {"order", 3, in_lesson<take_question>},
};

// Keys match exactly, case included. The first row that matches decides, and its function sees the
// fields only after want has passed them.
QString Reader::take(const QString& key, const QStringList& fields) {
    for (const SourceKey& row : source_keys)
        if (key == QLatin1String(row.key)) {
            if (QString wrong = want(fields, row.fields); !wrong.isEmpty())
                return wrong;
            return row.take(*this, key, fields);
        }
    return QStringLiteral("unknown key \"%1\"").arg(key);
}

// What a finished course must have for the lesson files to be whole.
QString incomplete(const Course& course) {
    // Looks at the title's Chinese alone, which is enough: take_title never gets an empty field,
    // so an empty text means there was no title line. Words, points, questions and the scene may
    // be absent.
    if (course.materials.isEmpty())
        return QStringLiteral("the course has no material");
    for (const Material& m : course.materials) {
        if (m.lessons.isEmpty())
            return QStringLiteral("the material %1 has no lesson").arg(m.id);
        for (const Lesson& l : m.lessons)
            if (l.title.chinese.isEmpty() || l.lines.isEmpty())
                return QStringLiteral("the lesson %1 needs a title and lines").arg(l.id);
    }
    return {};
}

} // namespace

// Writes to `error` only on failure, and it must not be null then. What was read before the wrong
// line is dropped with the reader.
std::optional<Course> read_course(const QString& text, QString* error) {
    Reader reader;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Trimming also removes the "\r" that lines ending in "\r\n" keep after the split.
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // Splits at the first "=", so a later one belongs to a field. A line that starts with "="
        // has no key and keeps the message set below.
        const qsizetype equals = line.indexOf(u'=');
        QString wrong = QStringLiteral("no \"key = fields\"");
        if (equals > 0) {
            // The split keeps empty parts, so "100101 |  | 1" still gives three fields and is
            // reported as having an empty one.
            QStringList fields = line.mid(equals + 1).split(u'|');
            for (QString& field : fields)
                field = field.trimmed();
            wrong = reader.take(line.left(equals).trimmed(), fields);
        }
        if (!wrong.isEmpty()) {
            *error = QStringLiteral("line %1: %2").arg(i + 1).arg(wrong);
            return std::nullopt;
        }
    }
    // These faults belong to no single line, so their messages carry no line number.
    if (QString wrong = incomplete(reader.course); !wrong.isEmpty()) {
        *error = wrong;
        return std::nullopt;
    }
    return reader.course;
}

// The pointer leads into the course's own list and holds only while that list stays unchanged.
const Role* find_role(const Course& course, const QString& key) {
    for (const Role& role : course.roles)
        if (role.key == key)
            return &role;
    return nullptr;
}

} // namespace course
