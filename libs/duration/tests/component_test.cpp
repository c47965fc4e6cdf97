// The registered library created by ProgID, in this process: the platform is one per process, so
// the number format the test pins is the one the library reads its arguments with.
#include <Horlane/clsKvd.h>

#include <plat/base/fakes.h>
#include <plat/com/com.h>

#include <gtest/gtest.h>

namespace {

using plat::Variant;

QString timeFromSeconds(const plat::ObjectRef& kvd, const Variant& seconds) {
    const Variant on(uint8_t(1)), off(uint8_t(0));
    std::vector<Variant> args{seconds, off, off, off, off, on, on, on};
    return kvd->invoke(QStringLiteral("TimeFromSeconds"), plat::CallKind::Method, args).toString();
}

TEST(HorlaneComponent, ReadsNumbersInTheLocaleOfTheProcess) {
    const plat::ObjectRef kvd = plat::com::createObject(QString::fromLatin1(Horlane::kClsKvdProgId));
    ASSERT_TRUE(kvd);
    {
        plat::FakeLocale english;
        EXPECT_EQ(timeFromSeconds(kvd, Variant(QStringLiteral("3.661"))), timeFromSeconds(kvd, Variant(int32_t(4))));
    }
    plat::FakeLocale comma(plat::FakeLocale::commaDecimal());
    EXPECT_EQ(timeFromSeconds(kvd, Variant(QStringLiteral("3.661"))), timeFromSeconds(kvd, Variant(int32_t(3661))));
}

} // namespace
