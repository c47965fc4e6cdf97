/*
 * Puts a recorder in place of the alert box class for as long as a ScopedAlertBox lives. Its
 * constructor clears the shared record, sets the answer and registers RecordingFactory under the
 * alert box class id; its destructor revokes that registration. Each object the factory hands out
 * is a new RecordingAlertBox, whose late-bound ShowNewExClam appends to the static shown list and
 * returns answer. Because shown and answer are static, every recorder shares one record, and the
 * most recent ScopedAlertBox sets the answer for all of them.
 */
#pragma once
// A recording alert box, registered in the test process in place of "Klaxel.cAlertBox" for the
// life of a ScopedAlertBox: records every alert and answers as told.
#include <Klaxel/cAlertBox.h>

#include <plat/com/com.h>
#include <plat/ui/picture.h>

#include <QImage>

#include <QString>
#include <vector>

namespace caddixtest {

struct Alert {
    QString caption, message;
    int32_t style;
    QImage picture; // null when none was given
};

// Records every alert and answers as told.
class RecordingAlertBox final : public plat::com::Dispatch<RecordingAlertBox> {
public:
    // Static, so tests can read the record without holding any instance; inline lets this header
    // define the variable once for every file that includes it.
    static inline std::vector<Alert> shown;
    static inline bool answer = true;

    // Of the twelve by-reference arguments only caption, message, style and picture are kept; the
    // other eight are ignored.
    plat::VBool ShowNewExClam(QString& caption, QString& message, QString&, int16_t&, QString&, QString&, int16_t&,
                              plat::VBool&, int32_t& style, QString&, plat::VBool&, plat::Variant& picture) {
        // When no picture resolves, a null QImage is stored, as Alert::picture documents.
        const plat::ui::PictureRef given = plat::ui::pictureFrom(picture);
        shown.push_back({caption, message, style, given ? given->image() : QImage()});
        return answer ? plat::kTrue : plat::kFalse;
    }
    // The table exposes ShowNewExClam alone, with its twelve arguments named positionally a1 to
    // a12.
    static const plat::com::DispatchTable<RecordingAlertBox>& dispatchTable() {
        static const auto table =
            plat::com::DispatchTable<RecordingAlertBox>()
                .method("ShowNewExClam", &RecordingAlertBox::ShowNewExClam,
                        {"a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9", "a10", "a11", "a12"})
                .asBool();
        return table;
    }
};

class RecordingFactory : public plat::com::ClassFactory {
public:
    plat::ObjectRef createInstance() override { return std::make_shared<RecordingAlertBox>(); }
    // Also returns a new recorder, never a shared one.
    plat::ObjectRef threadInstance() override { return createInstance(); }
};

class ScopedAlertBox {
public:
    explicit ScopedAlertBox(bool answer) {
        RecordingAlertBox::shown.clear();
        RecordingAlertBox::answer = answer;
        // The returned cookie is kept only so the destructor can revoke this exact registration.
        cookie_ = plat::com::registerClassObject(Klaxel::CLSID_cAlertBox, std::make_shared<RecordingFactory>());
    }
    ~ScopedAlertBox() { plat::com::revokeClassObject(cookie_); }
    ScopedAlertBox(const ScopedAlertBox&) = delete;
    ScopedAlertBox& operator=(const ScopedAlertBox&) = delete;

private:
    uint32_t cookie_;
};

} // namespace caddixtest
