#pragma once
// Sets environment variables of this process (null: removes them) and puts them back as they
// were when it ends.
#include <QByteArray>
#include <QtGlobal>

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace testenv {

class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved_) value ? qputenv(name.c_str(), *value) : qunsetenv(name.c_str());
    }
    void set(const char* name, const char* value) {
        if (!saved_.count(name))
            saved_[name] = qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt;
        value ? qputenv(name, value) : qunsetenv(name);
    }
    void set(std::initializer_list<std::pair<const char*, const char*>> variables) {
        for (const auto& [name, value] : variables) set(name, value);
    }

private:
    std::map<std::string, std::optional<QByteArray>> saved_;
};

} // namespace testenv
