#pragma once

// A course as its source file describes it: one class, the roles who speak
// in its dialogues, and its materials with their lessons. The source is read
// line by line; see the opening comment of courses/beginner_chinese.course.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace course {

struct Role {
    QString key; // the role's id in the lesson's role list
    QString name;
    QString pinyin;
    QString colour; // "#rrggbb"
    QString hair;   // short, long, bun or grey
};

struct Line {
    QString role; // a role key
    QString chinese;
    QString pinyin;
    QString english;
};

struct Word {
    QString chinese;
    QString pinyin;
    QString kind; // part of speech
    QString english;
};

// A sentence pattern with its explanation and examples.
struct Example {
    QString chinese;
    QString pinyin;
    QString english;
};

struct Point {
    QString id; // plain, unique in its lesson
    QString chinese;
    QString pinyin;
    QString english;
    QString explanation;
    QList<Example> examples;
};

// A question of the lesson's exercise: "choice" (the first option is the
// right one), "fill" (the Chinese holds "__" where the answer goes) or
// "order" (the pieces in their right order).
struct Question {
    QString type;
    QString score; // a whole number of points
    QString chinese;
    QString pinyin;
    QString english;
    QStringList answers; // the options, the accepted fill-ins or the pieces
};

struct Lesson {
    QString id;
    QString name;
    QString order;
    Line title; // the title in three forms; its role is empty
    QString scene;
    QList<Line> lines;
    QList<Word> words;
    QList<Point> points;
    QList<Question> questions;
};

struct Material {
    QString id;
    QString name;
    QString order;
    QList<Lesson> lessons;
};

struct Course {
    QString class_id;
    QString class_name;
    QString gxsj;
    QList<Role> roles;
    QList<Material> materials;
};

// The course of a source text, or nothing with `error` saying which line is
// wrong and why.
std::optional<Course> read_course(const QString& text, QString* error);

// The role of `key`, or nullptr.
const Role* find_role(const Course& course, const QString& key);

} // namespace course
