#pragma once
// Fakes of the base services for tests; each is in force for its scope.
#include <plat/base/datediff.h>
#include <plat/base/random.h>

#include <deque>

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

// Answers the numbers queued, in turn; 0 once they are used up.
class FakeRandomSource : public ScopedFake<RandomSource> {
public:
    FakeRandomSource() : ScopedFake(randomSourceSeam()) {}
    std::deque<double> numbers;
    int asked = 0;
    double next() override {
        ++asked;
        if (numbers.empty()) return 0;
        const double r = numbers.front();
        numbers.pop_front();
        return r;
    }
};

} // namespace plat
