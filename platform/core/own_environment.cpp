/*
 * Changes environment variables of this process and keeps, for each name, the value from before
 * its first change, so that learner_environment can put those values back into a copy of the
 * environment. Both setters go through remember before they touch the variable, and the map behind
 * the mutex is what they share with learner_environment.
 */
#include "platform/core/own_environment.h"

#include "platform/core/never_destroyed.h"

#include <QMutex>
#include <map>
#include <optional>
#include <string>

namespace platform {

namespace {

// The learner's value of each variable changed, as it was before the first
// change; nothing for one the learner had not set.
struct LearnersValues {
    QMutex mutex;
    std::map<std::string, std::optional<QByteArray>> values;
};

LearnersValues& learners_values() {
    static NeverDestroyed<LearnersValues> values;
    return values.get();
}

void remember(const char* name) {
    LearnersValues& learners = learners_values();
    const QMutexLocker lock(&learners.mutex);
    // Later changes leave the entry alone: a variable going from "x" to "1" and then to "2" is
    // still remembered as "x".
    if (learners.values.count(name) == 0)
        learners.values[name] = qEnvironmentVariableIsSet(name)
                                    ? std::optional<QByteArray>(qgetenv(name))
                                    : std::nullopt;
}

} // namespace

void set_own_variable(const char* name, const QByteArray& value) {
    remember(name);
    qputenv(name, value);
}

void unset_own_variable(const char* name) {
    remember(name);
    qunsetenv(name);
}

QProcessEnvironment learner_environment() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    LearnersValues& learners = learners_values();
    const QMutexLocker lock(&learners.mutex);
    for (const auto& [name, value] : learners.values) {
        const QString variable = QString::fromStdString(name);
        if (value)
            environment.insert(variable, QString::fromLocal8Bit(*value));
        else
            environment.remove(variable);
    }
    return environment;
}

} // namespace platform
