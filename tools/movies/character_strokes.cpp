#include "tools/movies/character_strokes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <cmath>

namespace movies {
namespace {

// The data's em square is 1024 units with its baseline 900 units below the
// top and y growing upwards.
constexpr double twips_per_unit = character_size * 20 / 1024.0;
constexpr double top = 900;

QPoint twips(double x, double y) {
    return QPoint(static_cast<int>(std::lround(x * twips_per_unit)),
                  static_cast<int>(std::lround((top - y) * twips_per_unit)));
}

QPointF mid(QPointF a, QPointF b) {
    return (a + b) / 2;
}

// A cubic curve as two quadratic ones, split at its middle: close enough at
// the size of a stroke's rounded ends, where the data uses them.
void add_cubic(std::vector<Edge>& edges, QPointF from, QPointF c1, QPointF c2, QPointF to) {
    const QPointF ab = mid(from, c1), bc = mid(c1, c2), cd = mid(c2, to);
    const QPointF abc = mid(ab, bc), bcd = mid(bc, cd), middle = mid(abc, bcd);
    const auto quadratic_control = [](QPointF p0, QPointF p1, QPointF p2, QPointF p3) {
        return (3 * (p1 + p2) - p0 - p3) / 4;
    };
    const auto point = [](QPointF p) { return twips(p.x(), p.y()); };
    edges.push_back({point(quadratic_control(from, ab, abc, middle)), point(middle)});
    edges.push_back({point(quadratic_control(middle, bcd, cd, to)), point(to)});
}

// The path syntax the data uses: "M x y", "L x y", "Q cx cy x y",
// "C c1x c1y c2x c2y x y" and "Z", separated by blanks.
std::optional<Contour> read_outline(const QString& path) {
    const QList<QStringView> tokens = QStringView(path).split(u' ', Qt::SkipEmptyParts);
    Contour contour;
    QPointF at;
    bool started = false;
    qsizetype i = 0;
    const auto number = [&](bool* ok) {
        return i < tokens.size() ? tokens[i++].toDouble(ok) : (*ok = false, 0.0);
    };
    const auto point = [&](bool* ok) {
        const double x = number(ok);
        bool y_ok = false;
        const double y = number(&y_ok);
        *ok = *ok && y_ok;
        return QPointF(x, y);
    };
    while (i < tokens.size()) {
        const QStringView command = tokens[i++];
        bool ok = true;
        if (command == u"Z") {
            // The player closes fills itself; the edge keeps the file whole
            // for other readers.
            if (started && twips(at.x(), at.y()) != contour.start)
                contour.edges.push_back({std::nullopt, contour.start});
            continue;
        }
        if (command == u"M" && !started) {
            at = point(&ok);
            contour.start = twips(at.x(), at.y());
            started = true;
        } else if (command == u"L" && started) {
            at = point(&ok);
            contour.edges.push_back({std::nullopt, twips(at.x(), at.y())});
        } else if (command == u"Q" && started) {
            const QPointF control = point(&ok);
            at = point(&ok);
            contour.edges.push_back({twips(control.x(), control.y()), twips(at.x(), at.y())});
        } else if (command == u"C" && started) {
            const QPointF c1 = point(&ok);
            const QPointF c2 = point(&ok);
            const QPointF to = point(&ok);
            add_cubic(contour.edges, at, c1, c2, to);
            at = to;
        } else {
            return std::nullopt;
        }
        if (!ok)
            return std::nullopt;
    }
    if (!started)
        return std::nullopt;
    return contour;
}

} // namespace

std::optional<std::vector<Stroke>> read_character_strokes(const QByteArray& json) {
    const QJsonObject data = QJsonDocument::fromJson(json).object();
    const QJsonArray outlines = data.value(QLatin1String("strokes")).toArray();
    const QJsonArray medians = data.value(QLatin1String("medians")).toArray();
    if (outlines.isEmpty() || outlines.size() != medians.size())
        return std::nullopt;
    std::vector<Stroke> strokes;
    for (qsizetype i = 0; i < outlines.size(); ++i) {
        const std::optional<Contour> outline = read_outline(outlines[i].toString());
        if (!outline)
            return std::nullopt;
        Stroke stroke{*outline, {}};
        for (const QJsonValue& point : medians[i].toArray()) {
            const QJsonArray xy = point.toArray();
            stroke.median.push_back(twips(xy[0].toDouble(), xy[1].toDouble()));
        }
        if (stroke.median.empty())
            return std::nullopt;
        strokes.push_back(std::move(stroke));
    }
    return strokes;
}

} // namespace movies
