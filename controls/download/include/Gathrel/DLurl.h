#pragma once
// The download control for hosts that link it (target gathrel_control):
//
//   auto dl = std::make_shared<Gathrel::DLurl>();
//   dl->surface()->setParent(form);       // placed (38 x 38 pixels)
//   dl->initNew();                        // a new control (or load(bag) with saved properties)
//   QString url = ..., path = ...; int32_t options = plat::net::ReadOption::FreshCopy;
//   dl->BeginThisDownload(url, path, options);
//
// Members and events as in Gathrel.h; events through plat::com::connectEvents (or EventSink).
#include <Gathrel/Gathrel.h>

#include <plat/com/com.h>
#include <plat/net/async_reads.h>
#include <plat/ui/user_control.h>

#include <memory>
#include <vector>

class QLabel;

namespace Gathrel {

// The most downloads one control lists at once (counted in 16 bits).
inline constexpr int kMaxDownloads = 32767;
// The side of the control's face in pixels.
inline constexpr int kFacePixels = 38;

class DLurl final : public plat::com::Dispatch<DLurl, _DLurl>,
                    public plat::com::EventSource,
                    public plat::ui::UserControl {
public:
    // Reads through `reader` (tests pass a fake), else through plat::net::AsyncReads.
    explicit DLurl(std::unique_ptr<plat::net::AsyncReader> reader = nullptr);
    ~DLurl() override;

    void BeginThisDownload(QString& URLpath, QString& sSavePath, int32_t& AsyncReadOptions) override;
    void AbortAllDownloads() override;
    void AbortThisDownload(QString& sSavePath) override;
    enmTypeElapsedCount KBsMeasure() override { return kbsMeasure_; }
    void setKBsMeasure(enmTypeElapsedCount value) override;

    // Downloads listed (the scratch entry not counted).
    int listed() const { return int(list_.size()) - 1; }
    plat::net::AsyncReader& reader() const { return *reader_; }
    // The face's label, holding the framed picture.
    QLabel* face() const { return face_; }

    static const plat::com::DispatchTable<DLurl>& dispatchTable();

protected:
    void initProperties() override;
    void readProperties(const plat::ui::PropertyBag& bag) override;
    void writeProperties(plat::ui::PropertyBag& bag) override;
    void resized() override;

private:
    // One download; entry 0 of the list belongs to none.
    struct Entry {
        QString savePath;
        int32_t status = FileStatus::Running;
        int32_t bytesPrevious = 0;
        uint32_t startTick = 0;
        bool reported = false; // startTick holds the first (or, Progressive, the latest) report
        double elapsedSeconds = 0;
    };

    void onProgress(const QString& name, int32_t bytesRead, int32_t maxSize, int32_t status);
    void onCompleted(const QString& name, int32_t status, int32_t size);
    void measure(Entry& entry, int32_t bytesRead, int32_t maxSize);
    void completionCheck();
    size_t lookup(const QString& name) const; // 0 when not listed
    void cancel(const QString& name);
    void statusOfFile(QString name, int32_t status);
    void drawFace();

    std::unique_ptr<plat::net::AsyncReader> reader_;
    QLabel* face_ = nullptr;
    std::vector<Entry> list_{Entry{}};
    enmTypeElapsedCount kbsMeasure_ = Accumulate;
    // The report values StatusProgress passes, shared by every download.
    double dKBs_ = 0;
    double dMBm_ = 0;
    double dPercent_ = 0;
    int32_t lBytesLeft_ = 0;
    int32_t lEstSeconds_ = 0;
};

} // namespace Gathrel
