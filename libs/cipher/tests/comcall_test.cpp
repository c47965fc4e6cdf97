// Scrivane.cEncrypt driven from outside by ProgID, as a script would.
#include <comcall_run.h>
#include <gtest/gtest.h>

namespace {

TEST(ScrivaneComcall, ScramblesByNameAndReportsTheRangeError) {
    // Three calls on one object, in order: the first two succeed and each prints one typed result
    // per line, and the third passes a shift of 31 and raises the range error.
    const testenv::ComcallRun r =
        testenv::comcall({"Scrivane.cEncrypt", "--call", "EncryptWordToPin", "s:\"Hi\"", "s:\"A\"", "ui1:33", "ui1:7",
                          "--call", "Decrypt_Parser", "s:\"BC\"", "s:\"!!\"", "ui1:32", "ui1:0", "--call",
                          "Encrypt_Parser", "s:\"x\"", "s:\"\"", "ui1:31", "ui1:0"});
    // The run exits with 2 after the failing call, and the two earlier results still reach
    // standard output.
    EXPECT_EQ(r.exit, 2);
    EXPECT_EQ(r.out.toStdString(), "s:\"7D58\"\ns:\"AB\"\n");
    EXPECT_EQ(r.err.toStdString(), "error -2147189123 [Scrivane.cEncrypt] Range shift must be 32 to 255.\n");
}

} // namespace
