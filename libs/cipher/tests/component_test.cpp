// The registered library created by ProgID, in this process: the platform is one per process, so
// the number format the test pins is the one the library reads its arguments with.
#include <Scrivane/cEncrypt.h>

#include <plat/base/error.h>
#include <plat/base/fakes.h>
#include <plat/com/com.h>

#include <gtest/gtest.h>

namespace {

using plat::Variant;

QString encrypt(const plat::ObjectRef& cipher, const Variant& shift) {
    std::vector<Variant> args{QStringLiteral("Ormlet"), QStringLiteral("seed"), shift, Variant(uint8_t(2))};
    return cipher->invoke(QStringLiteral("Encrypt_Parser"), plat::CallKind::Method, args).toString();
}

TEST(ScrivaneComponent, ReadsNumbersInTheLocaleOfTheProcess) {
    const plat::ObjectRef cipher = plat::com::createObject(QString::fromLatin1(Scrivane::kCEncryptProgId));
    ASSERT_TRUE(cipher);
    {
        plat::FakeLocale english; // "100,4" is 1004, too big for the byte it goes to
        try {
            encrypt(cipher, Variant(QStringLiteral("100,4")));
            ADD_FAILURE() << "no overflow";
        } catch (const plat::AutoError& e) {
            EXPECT_EQ(e.number(), plat::err::Overflow);
        }
    }
    plat::FakeLocale comma(plat::FakeLocale::commaDecimal());
    EXPECT_EQ(encrypt(cipher, Variant(QStringLiteral("100,4"))), encrypt(cipher, Variant(uint8_t(100))));
}

} // namespace
