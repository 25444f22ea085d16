#include "platform/web/engine_switches.h"

#include <optional>

namespace platform {

namespace {

// The arguments the engine makes of the variable: it splits at spaces
// outside double quotes, drops the quotes and keeps every other character,
// tabs and line ends too; nothing when a quote is left open, since the
// engine would then take all that follows, the client's switches with it,
// as one argument.
std::optional<QStringList> engine_arguments(const QString& text) {
    QStringList arguments;
    QString argument;
    bool quoted = false;
    bool started = false;
    for (const QChar c : text) {
        if (c == u'"') {
            quoted = !quoted;
            started = true;
        } else if (c == u' ' && !quoted) {
            if (started)
                arguments << argument;
            argument.clear();
            started = false;
        } else {
            argument += c;
            started = true;
        }
    }
    if (quoted)
        return std::nullopt;
    if (started)
        arguments << argument;
    return arguments;
}

// The argument as the engine reads it: without blanks around it.
QString trimmed_ascii(const QString& argument) {
    const auto blank = [](QChar c) {
        return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
    };
    qsizetype first = 0;
    qsizetype end = argument.size();
    while (first < end && blank(argument[first]))
        ++first;
    while (end > first && blank(argument[end - 1]))
        --end;
    return argument.mid(first, end - first);
}

// The switch's name, as the engine finds it after one or two dashes, or
// nothing for an argument that is no switch.
std::optional<QString> switch_name(const QString& argument) {
    const qsizetype dashes = argument.startsWith(QLatin1String("--")) ? 2
                             : argument.startsWith(u'-')              ? 1
                                                                      : 0;
    if (dashes == 0 || argument.size() == dashes)
        return std::nullopt;
    return argument.mid(dashes).section(u'=', 0, 0).toLower();
}

// Why the engine must not take the learner's switch `name`, or nothing.
// A debugging port or pipe lets every local account read and drive the
// learner's pages; the proxy switches named come before the client's proxy
// whatever their order, and would take the engine's connections past the
// gate.
std::optional<QString> refusal(const QString& name) {
    if (name.startsWith(QLatin1String("remote-debugging")))
        return QStringLiteral("the engine's debugging is never opened");
    for (const char* route : {"no-proxy-server", "proxy-pac-url", "proxy-auto-detect"})
        if (name == QLatin1String(route))
            return QStringLiteral("every connection of the engine goes through the client's gate");
    return std::nullopt;
}

// The argument quoted, so that the engine splits it nowhere; no argument the
// engine splits off holds a double quote.
QByteArray quoted(const QString& argument) {
    return '"' + argument.toLocal8Bit() + '"';
}

} // namespace

EngineSwitches engine_switches(const QString& learners, const QStringList& own) {
    EngineSwitches switches;
    const std::optional<QStringList> arguments = engine_arguments(learners);
    if (!arguments)
        switches.dropped << QStringLiteral("all of it: a double quote in it is left open");
    for (const QString& argument : arguments.value_or(QStringList())) {
        const QString read = trimmed_ascii(argument);
        if (read == QLatin1String("--")) {
            switches.dropped << QStringLiteral("\"--\" and what follows: the engine reads no "
                                               "switch after it");
            break;
        }
        if (read.isEmpty())
            continue;
        const std::optional<QString> name = switch_name(read);
        if (const std::optional<QString> why = name ? refusal(*name) : std::nullopt) {
            switches.dropped << QStringLiteral("\"%1\": %2").arg(read, *why);
            continue;
        }
        switches.text += quoted(argument) + ' ';
    }
    for (const QString& argument : own)
        switches.text += quoted(argument) + ' ';
    switches.text.chop(1);
    return switches;
}

} // namespace platform
