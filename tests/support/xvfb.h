#pragma once
// An X server of a test's own (Xvfb, 96 dpi, one screen, no TCP) on the first free display
// number; it ends with the object. Plain processes, no Qt, so that one may live as long as the
// test program, past its application object.
#include <QString>

#include <sys/types.h>

namespace testdisplay {

class Xvfb {
public:
    explicit Xvfb(const char* screenSize = "1280x1024x24");
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    // ":<n>" for DISPLAY; empty when the server could not start, and failure() says why.
    QString name() const { return name_; }
    QString failure() const { return failure_; }

private:
    pid_t pid_ = -1;
    QString name_;
    QString failure_;
};

} // namespace testdisplay
