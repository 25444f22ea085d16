#include "tools/course/course_source.h"

#include <QRegularExpression>
#include <QStringList>

namespace course {
namespace {

// An id names a folder or a file, so it stays a plain word.
bool plain_id(const QString& id) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]+$"));
    return plain.match(id).hasMatch();
}

bool whole_number(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^[0-9]+$"));
    return number.match(text).hasMatch();
}

// Reads one source line into the course under construction; the empty text
// when it fits, else why it does not.
class Reader {
  public:
    QString take(const QString& key, const QStringList& fields);
    Course course;

  private:
    QString want(const QStringList& fields, qsizetype count) const;
    Lesson* lesson();
    bool have_class_ = false;
};

QString Reader::want(const QStringList& fields, qsizetype count) const {
    if (fields.size() != count)
        return QStringLiteral("%1 fields wanted, %2 given").arg(count).arg(fields.size());
    for (const QString& field : fields)
        if (field.isEmpty())
            return QStringLiteral("an empty field");
        else if (field.contains(u'\t'))
            return QStringLiteral("a tab inside a field");
    return {};
}

// choice = score | Chinese | English | right option | other | other
// fill   = score | Chinese with "__" | pinyin | English | answer
// order  = score | English | pieces in order, separated by "/"
QString take_question(Lesson& lesson, const QString& key, const QStringList& f) {
    if (!whole_number(f[0]))
        return QStringLiteral("a question's score must be a whole number");
    if (key == u"choice") {
        lesson.questions.append({key, f[0], f[1], QString(), f[2], {f[3], f[4], f[5]}});
    } else if (key == u"fill") {
        if (!f[1].contains(QStringLiteral("__")))
            return QStringLiteral("a fill-in question needs \"__\" where the answer goes");
        lesson.questions.append({key, f[0], f[1], f[2], f[3], {f[4]}});
    } else {
        QStringList pieces = f[2].split(u'/');
        for (QString& piece : pieces)
            piece = piece.trimmed();
        if (pieces.size() < 2 || pieces.contains(QString()))
            return QStringLiteral("an ordering question needs two pieces or more");
        lesson.questions.append({key, f[0], QString(), QString(), f[1], pieces});
    }
    return {};
}

Lesson* Reader::lesson() {
    if (course.materials.isEmpty() || course.materials.last().lessons.isEmpty())
        return nullptr;
    return &course.materials.last().lessons.last();
}

QString Reader::take(const QString& key, const QStringList& f) {
    const qsizetype counts[] = {3, 5, 3, 3, 3, 1, 4, 4, 5, 3, 6, 5, 3};
    const QStringList keys = {
        QStringLiteral("class"),   QStringLiteral("role"),   QStringLiteral("material"),
        QStringLiteral("lesson"),  QStringLiteral("title"),  QStringLiteral("scene"),
        QStringLiteral("line"),    QStringLiteral("word"),   QStringLiteral("point"),
        QStringLiteral("example"), QStringLiteral("choice"), QStringLiteral("fill"),
        QStringLiteral("order")};
    const qsizetype kind = keys.indexOf(key);
    if (kind < 0)
        return QStringLiteral("unknown key \"%1\"").arg(key);
    if (QString wrong = want(f, counts[kind]); !wrong.isEmpty())
        return wrong;
    if (kind == 0) {
        if (have_class_)
            return QStringLiteral("a second class");
        if (!plain_id(f[0]) || !whole_number(f[2]))
            return QStringLiteral("the class id must be plain and its time a whole number");
        have_class_ = true;
        course.class_id = f[0];
        course.class_name = f[1];
        course.gxsj = f[2];
        return {};
    }
    if (kind == 1) {
        if (!plain_id(f[0]) || find_role(course, f[0]))
            return QStringLiteral("a role key must be plain and new");
        static const QStringList hairs = {QStringLiteral("short"), QStringLiteral("long"),
                                          QStringLiteral("bun"), QStringLiteral("grey")};
        if (!QRegularExpression(QStringLiteral("^#[0-9a-fA-F]{6}$")).match(f[3]).hasMatch() ||
            !hairs.contains(f[4]))
            return QStringLiteral("a role needs a colour #rrggbb and a known hair");
        course.roles.append({f[0], f[1], f[2], f[3], f[4]});
        return {};
    }
    if (kind == 2 || kind == 3) {
        if (!have_class_)
            return QStringLiteral("a material or lesson before the class");
        if (!plain_id(f[0]) || !whole_number(f[2]))
            return QStringLiteral("the id must be plain and the order a whole number");
        for (const Material& m : course.materials) {
            if (m.id == f[0])
                return QStringLiteral("the id %1 is taken").arg(f[0]);
            for (const Lesson& l : m.lessons)
                if (l.id == f[0])
                    return QStringLiteral("the id %1 is taken").arg(f[0]);
        }
        if (kind == 2) {
            course.materials.append({f[0], f[1], f[2], {}});
            return {};
        }
        if (course.materials.isEmpty())
            return QStringLiteral("a lesson before its material");
        Lesson added;
        added.id = f[0];
        added.name = f[1];
        added.order = f[2];
        course.materials.last().lessons.append(added);
        return {};
    }
    Lesson* current = lesson();
    if (!current)
        return QStringLiteral("\"%1\" before its lesson").arg(key);
    if (kind == 4)
        current->title = {QString(), f[0], f[1], f[2]};
    else if (kind == 5)
        current->scene = f[0];
    else if (kind == 6) {
        if (!find_role(course, f[0]))
            return QStringLiteral("no role \"%1\"").arg(f[0]);
        current->lines.append({f[0], f[1], f[2], f[3]});
    } else if (kind == 7) {
        current->words.append({f[0], f[1], f[2], f[3]});
    } else if (kind == 8) {
        for (const Point& point : current->points)
            if (point.id == f[0])
                return QStringLiteral("the point id %1 is taken").arg(f[0]);
        if (!plain_id(f[0]))
            return QStringLiteral("a point id must be plain");
        current->points.append({f[0], f[1], f[2], f[3], f[4], {}});
    } else if (kind == 9) {
        if (current->points.isEmpty())
            return QStringLiteral("an example before its point");
        current->points.last().examples.append({f[0], f[1], f[2]});
    } else {
        return take_question(*current, key, f);
    }
    return {};
}

// What a finished course must have for the lesson files to be whole.
QString incomplete(const Course& course) {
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

std::optional<Course> read_course(const QString& text, QString* error) {
    Reader reader;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype equals = line.indexOf(u'=');
        QString wrong = QStringLiteral("no \"key = fields\"");
        if (equals > 0) {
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
    if (QString wrong = incomplete(reader.course); !wrong.isEmpty()) {
        *error = wrong;
        return std::nullopt;
    }
    return reader.course;
}

const Role* find_role(const Course& course, const QString& key) {
    for (const Role& role : course.roles)
        if (role.key == key)
            return &role;
    return nullptr;
}

} // namespace course
