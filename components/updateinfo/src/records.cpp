/*
 * Reads and writes the two record files as runs of counted text fields. FieldReader walks a byte
 * view with one position and fails as soon as a count or date runs past the end. The
 * update-information readers stop at the first such failure and report how many fields came whole,
 * while the company-information reader needs all seven texts and a valid date. File readers take
 * at most the largest record the format can hold, and WriteCompanyInfoFile encodes the record
 * first, then rewrites the file in place.
 */
#include <updateinfo/folders.h>
#include <updateinfo/records.h>

#include <plat/base/oledate.h>
#include <plat/files/atomic_file.h>

#include <QFile>
#include <QtEndian>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace updateinfo {
namespace {

constexpr qsizetype kMaxTextField = 0xFFFF;
// 54 fields of at most 2 + 65535 bytes each make 3,538,998 bytes; the company record's limit is 7
// × 65537 + 8 = 458,767.
constexpr qsizetype kMaxUpdateInfoBytes = pui::FieldCount * (2 + kMaxTextField);
constexpr qsizetype kMaxCompanyInfoBytes = pci::TextCount * (2 + kMaxTextField) + 8;

// Reads fields one after the other; any read past the end fails the whole record.
class FieldReader {
public:
    explicit FieldReader(QByteArrayView data) : data_(data) {}

    std::optional<QByteArray> text() {
        // Sizes are compared as remaining bytes, so pos_ + n never has to be formed; with bytes 03
        // 00 61 62 the count says 3 but only 2 remain, so the field fails.
        if (data_.size() - pos_ < 2) return std::nullopt;
        const qsizetype n = qFromLittleEndian<quint16>(data_.data() + pos_);
        pos_ += 2;
        if (data_.size() - pos_ < n) return std::nullopt;
        QByteArray field(data_.data() + pos_, n);
        pos_ += n;
        return field;
    }

    std::optional<double> date() {
        if (data_.size() - pos_ < 8) return std::nullopt;
        const quint64 bits = qFromLittleEndian<quint64>(data_.data() + pos_);
        pos_ += 8;
        double value;
        std::memcpy(&value, &bits, sizeof value);
        // Infinity, NaN and days outside what OleDate can represent fail the record, as a cut file
        // would.
        if (!std::isfinite(value) || !plat::OleDate::fromDays(value).inRange()) return std::nullopt;
        return value;
    }

private:
    QByteArrayView data_;
    qsizetype pos_ = 0;
};

QByteArray readHead(const QString& path, qsizetype maxBytes, bool* ok) {
    QByteArray head;
    *ok = plat::readFileContents(path, head, maxBytes);
    return head;
}

} // namespace

bool appendTextField(QByteArray& out, QByteArrayView text) {
    if (text.size() > kMaxTextField) return false;
    char count[2];
    // The size was checked above, so the cast to 16 bits never drops bits.
    qToLittleEndian<quint16>(static_cast<quint16>(text.size()), count);
    out.append(count, 2);
    out.append(text.data(), text.size());
    return true;
}

UpdateInfoFields readUpdateInfoFields(QByteArrayView data) {
    FieldReader reader(data);
    UpdateInfoFields read;
    for (QByteArray& field : read.record.fields) {
        std::optional<QByteArray> text = reader.text();
        // The first short field stops the loop; later fields stay empty, and fieldsRead counts
        // only the whole ones.
        if (!text) break;
        field = std::move(*text);
        ++read.fieldsRead;
    }
    return read;
}

std::optional<UpdateInfoRecord> readUpdateInfoRecord(QByteArrayView data) {
    UpdateInfoFields read = readUpdateInfoFields(data);
    if (!read.complete()) return std::nullopt;
    return std::move(read.record);
}

std::optional<CompanyInfoRecord> readCompanyInfoRecord(QByteArrayView data) {
    FieldReader reader(data);
    CompanyInfoRecord record;
    for (QByteArray& field : record.texts) {
        std::optional<QByteArray> text = reader.text();
        if (!text) return std::nullopt;
        field = std::move(*text);
    }
    const std::optional<double> date = reader.date();
    // Any bytes after the date are ignored.
    if (!date) return std::nullopt;
    record.checkDate = *date;
    return record;
}

std::optional<UpdateInfoFields> readUpdateInfoFileFields(const QString& path) {
    bool ok = false;
    const QByteArray data = readHead(path, kMaxUpdateInfoBytes, &ok);
    if (!ok) return std::nullopt;
    return readUpdateInfoFields(data);
}

std::optional<UpdateInfoRecord> readUpdateInfoFile(const QString& path) {
    std::optional<UpdateInfoFields> read = readUpdateInfoFileFields(path);
    if (!read || !read->complete()) return std::nullopt;
    return std::move(read->record);
}

std::optional<CompanyInfoRecord> readCompanyInfoFile(const QString& path) {
    bool ok = false;
    const QByteArray data = readHead(path, kMaxCompanyInfoBytes, &ok);
    return ok ? readCompanyInfoRecord(data) : std::nullopt;
}

std::optional<QByteArray> encodeCompanyInfoRecord(const CompanyInfoRecord& record) {
    QByteArray out;
    for (const QByteArray& text : record.texts) {
        if (!appendTextField(out, text)) return std::nullopt;
    }
    quint64 bits;
    // The double's bits are stored as they are, so a date written and read back comes out
    // unchanged.
    std::memcpy(&bits, &record.checkDate, sizeof bits);
    char date[8];
    qToLittleEndian<quint64>(bits, date);
    out.append(date, 8);
    return out;
}

bool WriteCompanyInfoFile(const QString& updateInfoFolder, const QString& programNameEx,
                          const CompanyInfoRecord& record) {
    const std::optional<QByteArray> bytes = encodeCompanyInfoRecord(record);
    if (!bytes) return false;
    const QString path = findInFolder(updateInfoFolder, programNameEx + QStringLiteral(".pci"));
    // A null path means the file name would leave the folder.
    if (path.isNull()) return false;
    // Read and write without truncating, as the record is rewritten in place.
    const int fd = plat::openRegularFile(path, O_RDWR | O_CREAT);
    if (fd < 0) return false;
    QFile file;
    const bool written = file.open(fd, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle) &&
                         file.write(*bytes) == bytes->size() && file.flush();
    // When open fails, QFile does not own the descriptor, so it is closed here; once the file is
    // open, AutoCloseHandle closes it along with the file.
    if (!file.isOpen()) ::close(fd);
    return written;
}

} // namespace updateinfo
