#pragma once
// Fakes of the component runtime's services: each is in force from its construction to its end.
#include <plat/com/com.h>
#include <plat/com/export.h>

#include <functional>
#include <utility>
#include <vector>

namespace plat::com {

// Serves out-of-process classes with `answer` and records what was asked.
class PLAT_COM_EXPORT FakeLocalServers : public ScopedFake<LocalServers> {
public:
    FakeLocalServers() : ScopedFake(localServersSeam()) {}

    ObjectRef create(const Guid& clsid, const QString& program) override {
        asked.emplace_back(clsid, program);
        return answer ? answer() : nullptr;
    }

    std::function<ObjectRef()> answer;
    std::vector<std::pair<Guid, QString>> asked; // class ID and program of each creation
};

} // namespace plat::com
