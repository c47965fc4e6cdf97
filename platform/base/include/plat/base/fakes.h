#pragma once
// Fakes of the base services for tests: each is in force from its construction to its end.
#include <plat/base/clock.h>
#include <plat/base/datediff.h>
#include <plat/base/export.h>
#include <plat/base/locale.h>
#include <plat/base/random.h>

#include <deque>

namespace plat {

// A clock that only moves when told to; sleeping moves it at once.
class PLAT_BASE_EXPORT FakeClock : public ScopedFake<Clock> {
public:
    explicit FakeClock(uint64_t startMs = 0) : ScopedFake(clockSeam()), now_(startMs) {}
    uint64_t elapsedMs() const override { return now_; }
    void sleep(uint32_t ms, bool pump) override;
    void advance(uint64_t ms) { now_ += ms; }
    void set(uint64_t ms) { now_ = ms; }
    uint64_t sleptMs() const { return slept_; }
    int sleepCount() const { return sleeps_; }

private:
    uint64_t now_;
    uint64_t slept_ = 0;
    int sleeps_ = 0;
};

// A locale of the test's own (the English defaults unless given).
class PLAT_BASE_EXPORT FakeLocale : public ScopedFake<LocaleService> {
public:
    explicit FakeLocale(LocaleInfo info = {}) : ScopedFake(localeSeam()), value(std::move(info)) {}
    const LocaleInfo& info() const override { return value; }

    LocaleInfo value;

    // The English defaults with the number format of much of Europe: "1.234,5".
    static LocaleInfo commaDecimal() {
        LocaleInfo info;
        info.decimalSeparator = QStringLiteral(",");
        info.thousandsSeparator = QStringLiteral(".");
        return info;
    }
};

// A calendar whose present moment the test sets.
class PLAT_BASE_EXPORT FakeCalendar : public ScopedFake<Calendar> {
public:
    explicit FakeCalendar(QDateTime at) : ScopedFake(calendarSeam()), at_(std::move(at)) {}
    QDateTime now() override { return at_; }
    void set(const QDateTime& at) { at_ = at; }

private:
    QDateTime at_;
};

// Answers the numbers queued, in turn; 0 once they are used up.
class PLAT_BASE_EXPORT FakeRandomSource : public ScopedFake<RandomSource> {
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
