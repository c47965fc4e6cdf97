#pragma once
// Fakes of the base services for tests.
#include <plat/base/datediff.h>

namespace plat {

// A calendar whose present moment the test sets.
class FakeCalendar : public ScopedFake<Calendar> {
public:
    explicit FakeCalendar(QDateTime at) : ScopedFake(calendarSeam()), at_(std::move(at)) {}
    QDateTime now() override { return at_; }
    void set(const QDateTime& at) { at_ = at; }

private:
    QDateTime at_;
};

} // namespace plat
